/*
 * Creates a damage log whose array exists from init on, empty rather than null.
 */
#include "data/player/HurtInfoData.h"

HurtInfoData* HurtInfoData::create()
{
    auto* record = new HurtInfoData;
    return plat::finishCreate(record, record->init());
}

bool HurtInfoData::init()
{
    m_ArHurt = plat::Array::create();
    return true;
}
