#pragma once

#include "data/player/UserData.h"
#include "net/GameParseNavigation.h"

#include <string>

class BattleMgr;
class BattleResultData;
class CardData;

// Steps that the reply parsers of the campaign, the tower, the bosses, PvP,
// the ranking and the stage modes share. Main thread only.
namespace reply_steps {

// A leaf reply by its own type: 2 the success, 3 the failure; any other type
// (a request echoed back, the tower's relive) gets the parse-error notice.
template <class Leaf, class Success, class Failure>
void byLeafType(const Leaf& leaf, Success success, Failure failure)
{
    switch (static_cast<int>(leaf.type())) {
    case 2:
        success();
        break;
    case 3:
        failure();
        break;
    default:
        GameParseNavigation::shareGameParseNavigation()->showErrorNotAllow();
        break;
    }
}

// The record `owner` holds through get and set, made when it holds none.
template <class Owner, class Record>
Record* made(Owner* owner, Record* (Owner::*get)() const, void (Owner::*set)(Record*))
{
    if (!(owner->*get)())
        (owner->*set)(Record::create());
    return (owner->*get)();
}

// The first step of a fight reply: the fight model set up by `init`, then the
// fight log read into it. The log is read before the reply stores anything,
// so a log that the model rejects ends the reply in the parse-error notice
// with every record as it was, and no replay opens: null. Otherwise the new
// fight's result record, for the reply's reward.
BattleResultData* startFight(void (BattleMgr::*init)(), const std::string& log);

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
    made(user, &UserData::getProductData, &UserData::setProductData)->setCash(static_cast<int>(body.cash()));
}

// A fight whose reward raised the level leaves the BC maximum at the BC now.
void keepPowerAsMaximum(bool levelUp);

// The points of one event kind ("5" the boss event, "3" PvP) when the reply
// carries them; when it does not and `dropWhenAbsent`, the event is removed.
void storeEventPoints(int kind, bool present, unsigned int points, bool dropWhenAbsent);

// The owned card that leads the troop, or null.
[[nodiscard]] CardData* leaderCard();

}  // namespace reply_steps
