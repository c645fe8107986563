/*
 * Creates task records; init prepares nothing and cannot fail.
 */
#include "data/TasksInfoData.h"

TasksInfoData* TasksInfoData::create()
{
    auto* record = new TasksInfoData;
    return plat::finishCreate(record, record->init());
}

bool TasksInfoData::init()
{
    return true;
}
