/*
 * Creates fragment compose records; init prepares nothing and cannot fail.
 */
#include "data/FragmentComposeInfo.h"

FragmentComposeInfo* FragmentComposeInfo::create()
{
    auto* record = new FragmentComposeInfo;
    return plat::finishCreate(record, record->init());
}

bool FragmentComposeInfo::init()
{
    return true;
}
