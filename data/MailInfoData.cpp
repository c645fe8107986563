/*
 * Creates mail records; init prepares nothing and cannot fail.
 */
#include "data/MailInfoData.h"

MailInfoData* MailInfoData::create()
{
    auto* record = new MailInfoData;
    return plat::finishCreate(record, record->init());
}

bool MailInfoData::init()
{
    return true;
}
