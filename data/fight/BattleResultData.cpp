/*
 * Creates a fight result with three empty dictionaries and empties those it holds on destruction.
 */
#include "data/fight/BattleResultData.h"

BattleResultData* BattleResultData::create()
{
    auto* result = new BattleResultData();
    return plat::finishCreate(result, result->init());
}

BattleResultData::~BattleResultData()
{
    // Emptying also reaches other holders of a dictionary; a setter may have stored null.
    for (plat::Dictionary* dictionary : {m_DtCards.get(), m_DtFragLists.get(), m_DtItemLists.get()}) {
        if (dictionary)
            dictionary->removeAllObjects();
    }
}

bool BattleResultData::init()
{
    m_DtCards = plat::Dictionary::create();
    m_DtFragLists = plat::Dictionary::create();
    m_DtItemLists = plat::Dictionary::create();
    return true;
}
