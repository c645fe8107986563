/*
 * Holds a side's cards and finds them by type id or position. The id lookups all go through
 * getCardIndex, and its -1 passes on to getCardAtIndex, which turns it into null.
 */
#include "data/fight/playerTroop.h"

#include "data/fight/playerCardDetail.h"

playerTroop* playerTroop::create()
{
    auto* troop = new playerTroop();
    return plat::finishCreate(troop, troop->init());
}

playerTroop::~playerTroop()
{
    // The arrays are emptied, not merely released, so another holder of one finds it empty
    // afterwards.
    if (m_ArCards)
        m_ArCards->removeAllObjects();
    if (m_ArCombs)
        m_ArCombs->removeAllObjects();
}

bool playerTroop::init()
{
    m_ArCards = plat::Array::create();
    return true;
}

int playerTroop::getCardIndex(int id) const
{
    if (!m_ArCards)
        return -1;
    int index = 0;
    for (const auto& object : *m_ArCards) {
        auto* card = dynamic_cast<playerCardDetail*>(object.get());
        if (card && card->getCid() == id)
            return index;
        // Entries that are not cards still count, which keeps the result a true array position.
        ++index;
    }
    return -1;
}

playerCardDetail* playerTroop::getCardByID(int id) const
{
    return getCardAtIndex(getCardIndex(id));
}

int playerTroop::getNextCardIndex(int id) const
{
    int index = getCardIndex(id);
    if (index < 0)
        return -1;
    // A found card means the count is at least 1, so the modulo is valid; with three cards, index
    // 2 gives 3 % 3 = 0.
    return static_cast<int>((static_cast<std::size_t>(index) + 1) % m_ArCards->count());
}

playerCardDetail* playerTroop::getNextCardByID(int id) const
{
    return getCardAtIndex(getNextCardIndex(id));
}

playerCardDetail* playerTroop::getCardAtIndex(int index) const
{
    if (!m_ArCards || index < 0 || static_cast<std::size_t>(index) >= m_ArCards->count())
        return nullptr;
    return m_ArCards->objectAtIndexAs<playerCardDetail>(static_cast<std::size_t>(index));
}
