/*
 * Stores the player lists, grades, ranks and cards used for fights. An empty or null argument
 * clears the cards but leaves the other three lists as they were.
 */
#include "data/UserFightData.h"

#include "data/PVPPlayerData.h"
#include "platform/base/Clock.h"

UserFightData* UserFightData::create()
{
    auto* record = new UserFightData;
    return plat::finishCreate(record, record->init());
}

bool UserFightData::init()
{
    return true;
}

std::int64_t UserFightData::getCurrentTime() const
{
    return plat::Clock::now() * 1000;
}

void UserFightData::replacePic(plat::Array* cards)
{
    // An empty array is stored as null, so readers need only the one test.
    setArPic(cards && !cards->empty() ? plat::Array::createWithArray(cards) : nullptr);
}

void UserFightData::replacePVPList(plat::Array* players)
{
    if (!players || players->empty())
        return;
    // A new dictionary is filled and then set, so the former one is not changed while this runs.
    // Objects that are no players are left out.
    plat::Dictionary* list = plat::Dictionary::create();
    for (const plat::RefPtr<plat::Object>& object : *players) {
        if (auto* player = dynamic_cast<PVPPlayerData*>(object.get()))
            list->setObject(player, static_cast<std::int64_t>(player->getUid()));
    }
    setDtPVPList(list);
}

void UserFightData::replaceGrades(plat::Array* grades)
{
    if (grades && !grades->empty())
        setArGrade(plat::Array::createWithArray(grades));
}

void UserFightData::replaceRanks(plat::Array* ranks)
{
    if (ranks && !ranks->empty())
        setArRank(plat::Array::createWithArray(ranks));
}
