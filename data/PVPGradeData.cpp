/*
 * Creates PVP grade records; init prepares nothing and cannot fail.
 */
#include "data/PVPGradeData.h"

PVPGradeData* PVPGradeData::create()
{
    auto* record = new PVPGradeData;
    return plat::finishCreate(record, record->init());
}

bool PVPGradeData::init()
{
    return true;
}
