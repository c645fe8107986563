#pragma once

#include "data/UserData.h"

#include <string>

class BattleMgr;
class BattleResultData;
class CardData;

// Steps that the fight replies (boss, PvP, tower, stage) and the explore step
// share. Main thread only.
namespace fight_reply {

// The first step of a fight reply: the fight model set up by `init`, then the
// fight log read into it. The log is read before the reply stores anything,
// so a log that the model rejects ends the reply in the parse-error notice
// with every record as it was, and no replay opens: null. Otherwise the new
// fight's result record, for the reply's reward.
BattleResultData* start(void (BattleMgr::*init)(), const std::string& log);

// The player's bars after a reply: experience, AP and BC with their maxima and
// restore stamps, and cash.
template <class Body>
void storeBars(const Body& body)
{
    UserData* user = UserData::sharedUserData();
    user->setExp(static_cast<int>(body.exp_now()));
    user->setStamina(static_cast<int>(body.body_now()));
    user->setMaxStamina(static_cast<int>(body.body_max()));
    user->setPower(static_cast<int>(body.fight_now()));
    user->setMaxPower(static_cast<int>(body.fight_max()));
    user->setStaminaTime(static_cast<int>(body.body_lasttime()));
    user->setPowerTime(static_cast<int>(body.fight_lasttime()));
    user->getProductData()->setCash(static_cast<int>(body.cash()));
}

// A fight whose reward raised the level leaves the BC maximum at the BC now.
void keepPowerAsMaximum(bool levelUp);

// The points of one event kind ("5" the boss event, "3" PvP) when the reply
// carries them; when it does not and `dropWhenAbsent`, the event is removed.
void storeEventPoints(int kind, bool present, unsigned int points, bool dropWhenAbsent);

// The owned card that leads the troop, or null.
[[nodiscard]] CardData* leaderCard();

}  // namespace fight_reply
