/*
 * Holds the raffle pots in two containers that addRaffle fills together, an ordered list of id
 * texts and a dictionary from id to pot. addRaffle only appends, so resetForEntry comes first when
 * a new set replaces the old one.
 */
#include "data/player/UserRaffleData.h"

#include "platform/base/String.h"

UserRaffleData* UserRaffleData::create()
{
    auto* record = new UserRaffleData;
    return plat::finishCreate(record, record->init());
}

bool UserRaffleData::init()
{
    m_ArRaffles = plat::Array::create();
    m_DtItems = plat::Dictionary::create();
    m_DtRaffleInfo = plat::Dictionary::create();
    return true;
}

void UserRaffleData::resetForEntry()
{
    // The containers are emptied in place, so code already holding one sees the new content. The
    // current raffle index and id are kept.
    if (m_ArRaffles)
        m_ArRaffles->removeAllObjects();
    else
        m_ArRaffles = plat::Array::create();
    if (m_DtItems)
        m_DtItems->removeAllObjects();
    else
        m_DtItems = plat::Dictionary::create();
    if (m_DtRaffleInfo)
        m_DtRaffleInfo->removeAllObjects();
    else
        m_DtRaffleInfo = plat::Dictionary::create();
    setFragInfoData(nullptr);
}

void UserRaffleData::addRaffle(RaffleInfo* raffle)
{
    if (!raffle)
        return;
    if (!m_ArRaffles)
        m_ArRaffles = plat::Array::create();
    if (!m_DtRaffleInfo)
        m_DtRaffleInfo = plat::Dictionary::create();
    // Adding the same id twice leaves two list entries but one pot, the later.
    m_ArRaffles->addObject(plat::String::createWithNumber(raffle->getRaffleId()));
    m_DtRaffleInfo->setObject(raffle, raffle->getRaffleId());
}

void UserRaffleData::initForNewUser()
{
    // No pot is stored for this id, and earlier list entries stay.
    if (!m_ArRaffles)
        m_ArRaffles = plat::Array::create();
    m_ArRaffles->addObject(plat::String::create("1"));
}
