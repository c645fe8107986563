/*
 * Creates mall item records; init prepares nothing and cannot fail.
 */
#include "data/MallItemData.h"

MallItemData* MallItemData::create()
{
    auto* record = new MallItemData;
    return plat::finishCreate(record, record->init());
}

bool MallItemData::init()
{
    return true;
}
