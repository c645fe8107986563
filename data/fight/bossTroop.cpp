/*
 * Builds a boss side that already owns an empty card; init reports failure when that card cannot
 * be made, and finishCreate receives the result.
 */
#include "data/fight/bossTroop.h"

#include "data/fight/playerCardDetail.h"

bossTroop* bossTroop::create()
{
    auto* boss = new bossTroop();
    return plat::finishCreate(boss, boss->init());
}

bossTroop::bossTroop() = default;
bossTroop::~bossTroop() = default;

bool bossTroop::init()
{
    m_BCard = playerCardDetail::create();
    return m_BCard != nullptr;
}

playerCardDetail* bossTroop::getBCard() const
{
    return m_BCard;
}

void bossTroop::setBCard(playerCardDetail* value)
{
    m_BCard = value;
}
