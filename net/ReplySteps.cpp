/*
 * Applies parts of a server reply to the shared fight model and to the player's UserData, and
 * looks up the leading card.
 */
#include "net/ReplySteps.h"

#include "data/fight/BattleMgr.h"
#include "data/player/CardData.h"

namespace reply_steps {

// init selects the kind of fight and has to run before the log is parsed. It has already run when
// the log is rejected.
BattleResultData* startFight(void (BattleMgr::*init)(), const std::string& log)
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

void keepPowerAsMaximum(bool levelUp)
{
    if (!levelUp)
        return;
    UserData* user = UserData::sharedUserData();
    // Copies the power held at this moment, so the reply's own power must be stored first.
    user->setMaxPower(user->getPower());
}

void storeEventPoints(int kind, bool present, unsigned int points, bool dropWhenAbsent)
{
    UserData* user = UserData::sharedUserData();
    // When points are absent, no activity record is created merely to remove an event from it.
    if (present)
        made(user, &UserData::getActivityData, &UserData::setActivityData)
            ->setEventPoints(kind, static_cast<int>(points));
    else if (dropWhenAbsent && user->getActivityData())
        user->getActivityData()->removeEvent(kind);
}

CardData* leaderCard()
{
    UserData* user = UserData::sharedUserData();
    plat::String* leader = user->getIconID();
    UserPictureData* cards = user->getPicData();
    return leader && cards ? cards->getCardByUid(leader->getCString()) : nullptr;
}

}  // namespace reply_steps
