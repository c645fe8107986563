/*
 * Carries out the steps that fight replies have in common on the shared fight model and user
 * record. start must succeed before a reply stores anything.
 */
#include "net/FightReply.h"

#include "data/BattleMgr.h"
#include "data/CardData.h"
#include "net/GameParseNavigation.h"

namespace fight_reply {

BattleResultData* start(void (BattleMgr::*init)(), const std::string& log)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    (fight->*init)();
    // The replay divides by the sides' maxima: a fight that did not read
    // whole must never reach it.
    if (!fight->parseLog(log)) {
        GameParseNavigation::shareGameParseNavigation()->showErrorNotAllow();
        return nullptr;
    }
    return fight->getResult();
}

// Belongs after storeBars, which writes the power and its maximum from the reply and would undo
// this: with power 120 and maximum 100 the maximum becomes 120.
void keepPowerAsMaximum(bool levelUp)
{
    if (!levelUp)
        return;
    UserData* user = UserData::sharedUserData();
    user->setMaxPower(user->getPower());
}

void storeEventPoints(int kind, bool present, unsigned int points, bool dropWhenAbsent)
{
    UserData* user = UserData::sharedUserData();
    UserActivityData* activity = user->getActivityData();
    if (present) {
        // The activity record is made only when there are points to store; removing an event never
        // creates one.
        if (!activity) {
            activity = UserActivityData::create();
            user->setActivityData(activity);
        }
        activity->setEventPoints(kind, static_cast<int>(points));
    } else if (dropWhenAbsent && activity) {
        activity->removeEvent(kind);
    }
}

CardData* leaderCard()
{
    UserData* user = UserData::sharedUserData();
    plat::String* leader = user->getIconID();
    UserPictureData* cards = user->getPicData();
    // Null without a leader id or without cards.
    return leader && cards ? cards->getCardByUid(leader->getCString()) : nullptr;
}

}  // namespace fight_reply
