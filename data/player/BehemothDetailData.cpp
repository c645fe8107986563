/*
 * Builds an empty boss detail record whose numbers start at 0.
 */
#include "data/player/BehemothDetailData.h"

BehemothDetailData* BehemothDetailData::create()
{
    auto* record = new BehemothDetailData;
    return plat::finishCreate(record, record->init());
}

bool BehemothDetailData::init()
{
    return true;
}
