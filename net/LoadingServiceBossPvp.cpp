/*
 * Builds and sends the boss, PvP and ranking requests. Each function opens a game envelope for its
 * feature, sets the selector in the feature wrapper, fills the matching leaf block and sends. The
 * wrapper's selector and the leaf block have to name the same action, since they are set
 * separately. The functions share no state, except that the one-argument ranking request reads the
 * running events and stores the chosen rank type in UserData.
 */
#include "net/LoadingService.h"

#include "data/player/UserData.h"
#include "net/RequestEnvelope.h"
#include "platform/base/String.h"

using google::protobuf::boss_enter_block;
using google::protobuf::boss_fight_block;
using google::protobuf::boss_get_block;
using google::protobuf::boss_info_block;
using google::protobuf::boss_search_block;
using google::protobuf::game_block;
using google::protobuf::game_boss_block;
using google::protobuf::game_pvp_block;
using google::protobuf::game_top10_block;
using google::protobuf::pvp_enter_block;
using google::protobuf::pvp_fight_block;
using google::protobuf::pvp_get_info_block;
using google::protobuf::pvp_grade_block;
using google::protobuf::pvp_list_block;

namespace {

// Ranking pages: PvP points, and boss points while the ranking event runs.
constexpr int kRankPvpPoints = 3;
constexpr int kRankEventPoints = 5;
// Key into the event dictionary, kept as text; it is separate from the rank type 5 above, although
// the digits match.
constexpr const char* kRankingEvent = "5";

}  // namespace

void LoadingService::RequestForBossList()
{
    // The pattern for the functions below: game() gives the block inside the envelope, and each
    // mutable_ call creates the nested message in place and marks it present. The pointers belong
    // to the envelope, so they must not be used after it goes out of scope.
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_BOSS);
    game_boss_block* boss = request.game().mutable_mgame_boss_block();
    // The boss list is asked for with the enter message; there is no separate list selector here.
    boss->set_type(game_boss_block::MSG_BOSS_ENTER);
    boss->mutable_mboss_enter_block()->set_type(boss_enter_block::MSG_BOSS_ENTER_REQUEST);
    request.send();
}

void LoadingService::RequestForBossInfoWithBossID(plat::String* bossUid)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_BOSS);
    game_boss_block* boss = request.game().mutable_mgame_boss_block();
    boss->set_type(game_boss_block::MSG_BOSS_INFO);
    boss_info_block* info = boss->mutable_mboss_info_block();
    info->set_type(boss_info_block::MSG_BOSS_INFO_REQUEST);
    // The protobuf setter cannot take a null pointer, so a missing uid becomes an empty text and
    // the request still goes out.
    info->set_boss_uid(bossUid ? bossUid->getCString() : "");
    request.send();
}

void LoadingService::RequestForFightBossWithBossID(const char* bossUid, int multiplier)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_BOSS);
    game_boss_block* boss = request.game().mutable_mgame_boss_block();
    boss->set_type(game_boss_block::MSG_BOSS_FIGHT);
    boss_fight_block* fight = boss->mutable_mboss_fight_block();
    fight->set_type(boss_fight_block::MSG_BOSS_FIGHT_REQUEST);
    fight->set_boss_uid(bossUid ? bossUid : "");
    // The field takes an unsigned value: 0 or more passes unchanged, while -1 would become
    // 4294967295.
    fight->set_mult(static_cast<unsigned>(multiplier));
    request.send();
}

void LoadingService::RequestForSearchBoss()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_BOSS);
    game_boss_block* boss = request.game().mutable_mgame_boss_block();
    boss->set_type(game_boss_block::MSG_BOSS_SEARCH);
    // This request has no body, so the leaf block carries nothing but its request type.
    boss->mutable_mboss_search_block()->set_type(boss_search_block::MSG_BOSS_SEARCH_REQUEST);
    request.send();
}

void LoadingService::RequestForGetAllBossReward()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_BOSS);
    game_boss_block* boss = request.game().mutable_mgame_boss_block();
    boss->set_type(game_boss_block::MSG_BOSS_GET);
    // Names no boss: the request carries no uid, unlike the info and fight requests.
    boss->mutable_mboss_get_block()->set_type(boss_get_block::MSG_BOSS_GET_REQUEST);
    request.send();
}

void LoadingService::RequestForEnterPVP()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_PVP);
    game_pvp_block* pvp = request.game().mutable_mgame_pvp_block();
    pvp->set_type(game_pvp_block::MSG_PVP_ENTER);
    pvp->mutable_mpvp_enter_block()->set_type(pvp_enter_block::MSG_PVP_ENTER_REQUEST);
    request.send();
}

void LoadingService::RequestForPVPList()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_PVP);
    game_pvp_block* pvp = request.game().mutable_mgame_pvp_block();
    // Differs from RequestForEnterPVP only in the selector and leaf block, which must be changed
    // together.
    pvp->set_type(game_pvp_block::MSG_PVP_LIST);
    pvp->mutable_mpvp_list_block()->set_type(pvp_list_block::MSG_PVP_LIST_REQUEST);
    request.send();
}

void LoadingService::RequestForPVPFightWithPlayer(int playerId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_PVP);
    game_pvp_block* pvp = request.game().mutable_mgame_pvp_block();
    pvp->set_type(game_pvp_block::MSG_PVP_FIGHT);
    pvp_fight_block* fight = pvp->mutable_mpvp_fight_block();
    fight->set_type(pvp_fight_block::MSG_PVP_FIGHT_REQUEST);
    // The opponent's id sits one level deeper, in a request body inside the leaf block; creating
    // that body through mutable_ also marks it present.
    fight->mutable_mpvp_fight_request()->set_player_id(static_cast<unsigned>(playerId));
    request.send();
}

void LoadingService::RequestForGrade()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_PVP);
    game_pvp_block* pvp = request.game().mutable_mgame_pvp_block();
    pvp->set_type(game_pvp_block::MSG_PVP_GRADE);
    // Carries no player id of its own; the account in the game block is what tells the server who
    // is asking.
    pvp->mutable_mpvp_grade_block()->set_type(pvp_grade_block::MSG_PVP_GRADE_REQUEST);
    request.send();
}

void LoadingService::RequestForGetPVPPlayerInfoWithUID(int playerUid)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_PVP);
    game_pvp_block* pvp = request.game().mutable_mgame_pvp_block();
    pvp->set_type(game_pvp_block::MSG_PVP_INFO);
    pvp_get_info_block* info = pvp->mutable_mpvp_get_info_block();
    info->set_type(pvp_get_info_block::MSG_PVP_GET_INFO_REQUEST);
    // Here the uid is a field of the leaf block itself, not of a nested request body as in the
    // fight request.
    info->set_player_uid(static_cast<unsigned>(playerUid));
    request.send();
}

void LoadingService::requestForRankListNum(int baseNumber, int rankType)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_TOP10);
    game_top10_block* top10 = request.game().mutable_mgame_top10_block();
    // Ranking has no leaf block: the wrapper's own type already says request, and the parameters
    // are set directly on it.
    top10->set_type(game_top10_block::MSG_TOP10_REQUEST);
    top10->set_base_num(static_cast<unsigned>(baseNumber));
    top10->set_rank_type(static_cast<unsigned>(rankType));
    request.send();
}

void LoadingService::requestForRankListNum(int baseNumber)
{
    UserData* user = UserData::sharedUserData();
    UserActivityData* activity = user->getActivityData();
    // Missing activity data counts as no events, so the choice below falls back to the PvP
    // ranking.
    plat::Dictionary* events = activity ? activity->getDtEvent() : nullptr;
    // Only the presence of the key counts, not the value stored under it: with an entry under "5"
    // the type is 5, otherwise 3.
    int rankType = events && events->objectForKey(kRankingEvent) ? kRankEventPoints : kRankPvpPoints;
    // Without fight data the type is not stored, but the request is still sent, because rankType
    // is passed on as an argument.
    if (UserFightData* fight = user->getFightData())
        fight->setrankCurType(rankType);
    requestForRankListNum(baseNumber, rankType);
}
