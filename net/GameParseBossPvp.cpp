/*
 * Turns decoded server replies about bosses, PvP and the ranking into changes of the user's
 * records, then opens or refreshes a screen that shows them. For bosses and PvP a hub method
 * switches on the block's type and passes the matching sub-block to its handler; a handler gives
 * reply_steps::byLeafType one callable for success and one for failure. Success branches store the
 * data before they call SceneMgr, so a screen finds the new state when it opens. Fight replies
 * need one more order: the fight is started first, because the reward methods write into the
 * result held by BattleMgr and do nothing when there is none.
 */
#include "net/GameParseNavigation.h"

#include "app/SceneMgr.h"
#include "data/tables/BaseData.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/CardData.h"
#include "data/player/FragmentInfo.h"
#include "data/player/FriendDetailBlockData.h"
#include "data/player/UserData.h"
#include "net/ReplySteps.h"
#include "platform/base/Array.h"
#include "platform/base/Integer.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

// Replies of the bosses, PvP and the top-10 ranking.

using namespace google::protobuf;

namespace {

// Event kinds of the activity record.
constexpr int kBossEvent = 5;
constexpr int kPvpEvent = 3;

// Hands the user's getter and setter to reply_steps::made, as the two helpers below do for their
// records. Callers in this file use the returned pointer without a null check, so it must always
// yield a record.
UserBehemothData* behemothRecord()
{
    return reply_steps::made(UserData::sharedUserData(), &UserData::getBehemothData, &UserData::setBehemothData);
}

UserFightData* fightRecord()
{
    return reply_steps::made(UserData::sharedUserData(), &UserData::getFightData, &UserData::setFightData);
}

UserPictureData* cardRecord()
{
    return reply_steps::made(UserData::sharedUserData(), &UserData::getPicData, &UserData::setPicData);
}

// A boss list or search: the bosses replace the list unless there are none.
void showBossList(const RepeatedPtrField<boss_base_info_block>& bosses)
{
    // The list is stored before the screen opens. Enter and search share this path, so a change
    // here affects both replies.
    behemothRecord()->replaceBehemothListWithBlocks(bosses);
    SceneMgr::goBossListUI();
}

// The card must not be null; only its UID may be missing.
void logCard(const CardData* card)
{
    // A null pointer for %s is undefined behaviour, so a card without a UID logs an empty text.
    plat::log("UID----->%s", card->getUiD() ? card->getUiD()->getCString() : "");
    plat::log("TypeID----->%d", card->getTypeID());
    plat::log("Level----->%d", card->getLevel());
    plat::log("Exp----->%d", card->getExp());
    plat::log("SkillLevel----->%d", card->getSkillLevel());
    plat::log("getMaxLevel----->%d", card->getMaxLevel());
    // The cast makes the argument match %ld: a variadic call does not convert it to the type the
    // format expects.
    plat::log("getFindTime----->%ld", static_cast<long>(card->getFindTime()));
}

}  // namespace

// --- Bosses --------------------------------------------------------------------------

void GameParseNavigation::ParseGameBossBlock(const game_boss_block& block)
{
    // There is no default case: a type not listed changes no record and opens no screen. A
    // sub-block that is not set reads as protobuf's default instance, so the handlers get a valid
    // reference in any case.
    switch (block.type()) {
    case game_boss_block::MSG_BOSS_ENTER:
        ParseBossEnterBlock(block.mboss_enter_block());
        break;
    case game_boss_block::MSG_BOSS_INFO:
        ParseBossInfoBlock(block.mboss_info_block());
        break;
    case game_boss_block::MSG_BOSS_FIGHT:
        ParseBossFightBlock(block.mboss_fight_block());
        break;
    case game_boss_block::MSG_BOSS_SEARCH:
        ParseBossSearchBlock(block.mboss_search_block());
        break;
    case game_boss_block::MSG_BOSS_GET:
        ParseBossGetBlock(block.mboss_get_block());
        break;
    }
}

void GameParseNavigation::ParseBossEnterBlock(const boss_enter_block& block)
{
    // Both lambdas capture the block by reference, so they may run only while this call is active.
    // Storing them for later would leave them with a dangling reference; the same holds for the
    // other byLeafType calls here.
    reply_steps::byLeafType(
        block, [&] { showBossList(block.mboss_enter_success().mboss_base_info_block()); },
        [&] { ParseBossEnterErrorCode(block.mboss_enter_failure().error_code()); });
}

void GameParseNavigation::ParseBossEnterErrorCode(unsigned int code)
{
    switch (code) {
    case 1805:  // no boss is found: the list is empty
        // Clears the old list, so the screen does not show bosses from an earlier reply. The same
        // code means something milder for a search: 1805 on enter gives a null list and the list
        // screen, 1805 on search gives a text and leaves the list as it was.
        behemothRecord()->setDtBehemothList(nullptr);
        SceneMgr::goBossListUI();
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParseBossSearchBlock(const boss_search_block& block)
{
    reply_steps::byLeafType(
        block, [&] { showBossList(block.mboss_search_success().mboss_base_info_block()); },
        [&] { ParseBossSearchErrorCode(block.mboss_search_failure().error_code()); });
}

void GameParseNavigation::ParseBossSearchErrorCode(unsigned int code)
{
    // Touches no boss data: after a failed search the list still holds what the last successful
    // reply stored.
    showErrorText(code, { { 1805, "BossFightNoexist" } });
}

void GameParseNavigation::ParseBossInfoBlock(const boss_info_block& block)
{
    reply_steps::byLeafType(
        block,
        [&] {
            // The uid is read from the block itself, not from its success part. It is a reference
            // into the block, so the c_str() pointers below are valid only as long as the block
            // lives.
            const std::string& uid = block.boss_uid();
            UserBehemothData* bosses = behemothRecord();
            // The update comes first so that the hit points tested below are those of this reply.
            // When it reports false, the info screen opens with the uid alone and the branch ends,
            // because getBehemoth's result is used below without a null check.
            if (!bosses->updateDetailWithBlock(uid, block.mboss_info_success().mboss_detail_info_block())) {
                SceneMgr::goBossInfoUIwithBossID(uid.c_str(), 2);
                return;
            }
            // Both conditions must hold for the info screen. With 500 hit points and the fighting
            // status it opens; with 0 hit points, or with 500 and another status, the log opens
            // instead.
            BehemothInfoData* boss = bosses->getBehemoth(uid);
            // A boss without hit points or no longer fought shows its log.
            if (boss->getDetailData()->getCurHP() == 0 || boss->getStatus() != BehemothInfoData::kStatusFighting) {
                // Set before the log screen opens, and only on this path: the info screen leaves
                // the current fight's uid as it was.
                bosses->setCurFightUID(plat::String::create(uid));
                SceneMgr::goBossLogUIwithBossID(uid.c_str());
            } else {
                SceneMgr::goBossInfoUIwithBossID(uid.c_str(), 2);
            }
        },
        [&] { ParseBossInfoErrorCode(block.mboss_info_failure().error_code()); });
}

void GameParseNavigation::ParseBossInfoErrorCode(unsigned int code)
{
    switch (code) {
    case 1:
        showNumberedNotice(code, "BossClose");
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParseBossGetBlock(const boss_get_block& block)
{
    reply_steps::byLeafType(
        block,
        [&] {
            const boss_get_block::boss_get_success& success = block.mboss_get_success();
            UserData* user = UserData::sharedUserData();
            UserPictureData* cards = cardRecord();
            plat::Array* names = plat::Array::create();
            // Names are gathered in reply order, one per card, so two cards of the same type give
            // the name twice. Without cards the screen gets an empty array, not null.
            for (const card_info_block& card : success.mcard_info_block()) {
                cards->addCardWithBlock(card);
                names->addObject(plat::String::create(
                    BaseData::shareBaseData()->getSpiritNameByID(static_cast<int>(card.cardtype()))));
            }
            UserBehemothData* bosses = behemothRecord();
            // The looted marks and the flag below must be in place before updateBossListUI, which
            // comes last.
            for (const std::string& uid : success.boss_list())
                bosses->markLooted(uid);
            user->setIsBossCanGet(success.boss_get());
            user->addGetFragmentsWithBlocks(success.mfragment_info_block());
            SceneMgr::shareSceneMgr()->updateBossListUI(names);
        },
        [&] { ParseBossGetErrorCode(block.mboss_get_failure().error_code()); });
}

void GameParseNavigation::ParseBossGetErrorCode(unsigned int code)
{
    showErrorText(code, { { 1806, "BossFightCardFull" }, { 1808, "BossDropBonusNoexist" } });
}

// Records how each card of a fight turned out and adds cards to the user's collection. It needs a
// fight result to write to; without one the cards are not added either.
void GameParseNavigation::ParseCardResultForFight(const RepeatedPtrField<card_result_block>& results)
{
    BattleResultData* fight = BattleMgr::shareBattleMgr()->getResult();
    if (!fight)
        return;
    plat::Dictionary* won = fight->getDtCards();
    for (const card_result_block& result : results) {
        // Noted before the checks below, so skipped results are kept too. An annex result for card
        // "7" gives an entry under "7" but adds nothing to the collection.
        won->setObject(plat::Integer::create(result.type()), result.card_uid());
        if (result.type() == card_result_block::MSG_CARD_RESULT_ANNEX)
            continue;
        // A new or already owned card joins the collection; without its record
        // there is nothing to add (an empty record would file a card under "").
        if (!result.has_mcard_info_block())
            continue;
        // logCard dereferences what addCardWithBlock returns, so that must be a card.
        logCard(cardRecord()->addCardWithBlock(result.mcard_info_block()));
    }
}

// Fills the current fight's result with the gains of a boss fight. Without a result the whole
// reward is dropped, including the level-up and the cards, so the fight has to be started before
// this is called.
void GameParseNavigation::ParseBossFightReward(const boss_fight_reward_block& reward)
{
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    if (!result)
        return;
    result->setExpAdd(static_cast<int>(reward.exp_add()));
    result->setCashAdd(static_cast<int>(reward.cash_add()));
    result->setCoinAdd(reward.coin_add());
    // The value is written even when the field is absent: the 0 replaces whatever the result held
    // before.
    result->setActivePointAdd(reward.has_point_activity_add() ? static_cast<int>(reward.point_activity_add()) : 0);
    // Both lists are emptied before the fragments are added, so nothing from an earlier reward
    // stays. Only the fragment list is filled again here; the item list stays empty.
    result->getDtFragLists()->removeAllObjects();
    result->getDtItemLists()->removeAllObjects();
    FragmentInfo::addBlocksToDictionary(reward.mfragment_info_block(), result->getDtFragLists());
    // Kept in the result as well as applied to the user, because ParseBossFightBlock reads it back
    // through getIsLevelUp after this method returns.
    result->setIsLevelUp(reward.levelup());
    UserData::sharedUserData()->applyLevelUp(reward.levelup());
    ParseCardResultForFight(reward.mcard_result_block());
}

void GameParseNavigation::ParseBossFightBlock(const boss_fight_block& block)
{
    reply_steps::byLeafType(
        block,
        [&] {
            const boss_fight_block::boss_fight_success& success = block.mboss_fight_success();
            // Must precede the reward, which writes into the fight's result. If no fight could be
            // started, the branch ends here: no reward, no new coin total and no fight screen.
            BattleResultData* result = reply_steps::startFight(&BattleMgr::initForBehemoth,
                                                               success.mboss_fight_detaillog_block().fight_log());
            if (!result)
                return;
            ParseBossFightReward(success.mboss_fight_reward_block());
            reply_steps::storeBars(success);
            // This is the new total and overwrites the old one, while setCoinAdd in the reward
            // keeps only the gain. Adding the gain to this total would count it twice.
            UserData::sharedUserData()->getProductData()->setCoin(static_cast<int>(success.coin()));
            result->setIsVictory(success.cleanup());
            // Reads the level-up flag that ParseBossFightReward has just set, so it cannot move
            // above that call.
            reply_steps::keepPowerAsMaximum(result->getIsLevelUp());
            // The presence flag travels with the value, so the helper can tell an absent field
            // from a real 0.
            reply_steps::storeEventPoints(kBossEvent, success.has_point_activity(), success.point_activity(), true);
            if (success.has_mexplore_subbattle_behemoth())
                ParseWakenSubbattleBehemoth(success.mexplore_subbattle_behemoth());
            SceneMgr::goFightPlayerUI();
        },
        [&] { ParseBossFightErrorCode(block.mboss_fight_failure().error_code()); });
}

// A notice is shown for the listed codes except 1801, which refreshes the boss info screen
// instead.
void GameParseNavigation::ParseBossFightErrorCode(unsigned int code)
{
    switch (code) {
    case 1800:
        showKeyedNotice("BossFightDead");
        break;
    case 1801:  // not enough BC: the boss info screen offers the medicine
        SceneMgr::shareSceneMgr()->updateBossInfoUI();
        break;
    case 1802:
        showKeyedNotice("BossFightCardFull");
        break;
    case 1803:
        showKeyedNotice("BossFightNoexist");
        break;
    case 1804:
        showKeyedNotice("BossFightEscape");
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

// Adds a boss that a fight has woken to the user's list and notes its id in the fight result. The
// two steps are independent: without a result the boss is still added.
void GameParseNavigation::ParseWakenSubbattleBehemoth(const explore_subbattle_behemoth& behemoth)
{
    if (BattleResultData* result = BattleMgr::shareBattleMgr()->getResult())
        result->setBossWakeUID(plat::String::create(behemoth.behemothid()));
    UserBattleData* battle = UserData::sharedUserData()->getBattleData();
    BattleInfoData* campaign = battle ? battle->getBattleInfo() : nullptr;
    // Each link may be missing, so the scene falls back to 0. With a current sub ID of 12 the boss
    // is recorded as found in scene 12; without battle data or a campaign, in scene 0.
    const int findScene = campaign ? campaign->getCurSubID() : 0;
    behemothRecord()->addBehemoth(
        BehemothInfoData::createWithFoundBlock(behemoth, findScene, reply_steps::leaderCard()));
}

// --- PvP -------------------------------------------------------------------------------

void GameParseNavigation::ParseGamePVPBlock(const game_pvp_block& block)
{
    // As in the boss hub, a type without a case is ignored silently.
    switch (block.type()) {
    case game_pvp_block::MSG_PVP_ENTER:
        ParsePVPEnterBlock(block.mpvp_enter_block());
        break;
    case game_pvp_block::MSG_PVP_LIST:
        ParsePVPListBlock(block.mpvp_list_block());
        break;
    case game_pvp_block::MSG_PVP_FIGHT:
        ParsePVPFightBlock(block.mpvp_fight_block());
        break;
    case game_pvp_block::MSG_PVP_GRADE:
        ParsePVPGradeBlock(block.mpvp_grade_block());
        break;
    case game_pvp_block::MSG_PVP_INFO:
        ParsePVPGetInfoBlock(block.mpvp_get_info_block());
        break;
    }
}

void GameParseNavigation::ParsePVPEnterBlock(const pvp_enter_block& block)
{
    reply_steps::byLeafType(
        block, [&] { ParsePVPEnterSuccess(block.mpvp_enter_success()); },
        [&] { ParsePVPEnterErrorCode(block.mpvp_enter_failure().error_code()); });
}

// Copies the PvP entry data into three places: product data, the user's power values and the fight
// record. The product data is used unchecked, so it must exist by the time this reply arrives.
void GameParseNavigation::ParsePVPEnterSuccess(const pvp_enter_block::pvp_enter_success& success)
{
    UserData* user = UserData::sharedUserData();
    UserProductData* product = user->getProductData();
    product->setSoulLamp(static_cast<int>(success.soullamp()));
    product->setSoulLampEffect(static_cast<int>(success.soullamp_effect()));
    product->setSoulLampPlus(static_cast<int>(success.soullamp_plus()));
    reply_steps::storeEventPoints(kPvpEvent, success.has_point_activity(), success.point_activity(), true);
    user->setPower(static_cast<int>(success.fight_now()));
    user->setMaxPower(static_cast<int>(success.fight_max()));
    user->setPowerTime(static_cast<int>(success.fight_lasttime()));
    UserFightData* pvp = fightRecord();
    pvp->setVictoryNum(static_cast<int>(success.point_victory()));
    pvp->setLoseNum(static_cast<int>(success.point_lose()));
    pvp->setEndTime(success.end_time());
    pvp->setBcCost(static_cast<int>(success.bc_cost()));
    pvp->replacePicWithBlocks(success.card_list());
    SceneMgr::goPVPCardInfoUI();
}

// Also serves the list and player info failures, which forward their codes here. A case added to
// this switch therefore takes effect for all three replies.
void GameParseNavigation::ParsePVPEnterErrorCode(unsigned int code)
{
    switch (code) {
    case 1:  // below the PvP level
        showNumberedNotice(code, "PVPnotOpen");
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParsePVPListBlock(const pvp_list_block& block)
{
    reply_steps::byLeafType(
        block,
        [&] {
            // Replaces the stored opponents before the list screen opens.
            fightRecord()->replacePVPListWithBlocks(block.mpvp_list_success().pvp_player());
            SceneMgr::goPVPListUI();
        },
        [&] { ParsePVPListErrorCode(block.mpvp_list_failure().error_code()); });
}

void GameParseNavigation::ParsePVPListErrorCode(unsigned int code)
{
    // The hub's map.
    ParsePVPEnterErrorCode(code);
}

// The PvP counterpart of ParseBossFightReward, with the same need for a started fight. It handles
// no cards and leaves the result's fragment and item lists alone.
void GameParseNavigation::ParsePVPFightReward(const pvp_fight_reward_block& reward)
{
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    if (!result)
        return;
    result->setExpAdd(static_cast<int>(reward.exp_add()));
    // Absent gains are stored as 0, so the result does not keep an older figure. A reply with 50
    // coins and no cash gives a coin gain of 50 and a cash gain of 0.
    result->setCashAdd(reward.has_cash_add() ? static_cast<int>(reward.cash_add()) : 0);
    result->setCoinAdd(reward.has_coin_add() ? reward.coin_add() : 0);
    result->setSoulLampAdd(reward.has_soullamp_add() ? static_cast<int>(reward.soullamp_add()) : 0);
    result->setActivePointAdd(reward.has_point_activity_add() ? static_cast<int>(reward.point_activity_add()) : 0);
    result->setIsLevelUp(reward.level_up());
    UserData::sharedUserData()->applyLevelUp(reward.level_up());
}

void GameParseNavigation::ParsePVPFightBlock(const pvp_fight_block& block)
{
    reply_steps::byLeafType(
        block,
        [&] {
            const pvp_fight_block::pvp_fight_success& success = block.mpvp_fight_success();
            // Same order as for a boss fight: start, reward, totals, then the screen. A null
            // result ends the branch before any of the user's data is changed by the steps below.
            BattleResultData* result = reply_steps::startFight(&BattleMgr::initForPlayer, success.fight_log());
            if (!result)
                return;
            ParsePVPFightReward(success.mpvp_fight_reward_block());
            reply_steps::storeBars(success);
            UserProductData* product = UserData::sharedUserData()->getProductData();
            product->setSoulLampEffect(static_cast<int>(success.soullamp_effect()));
            product->setSoulLampPlus(static_cast<int>(success.soullamp_plus()));
            product->setCoin(static_cast<int>(success.coin()));
            result->setIsVictory(success.issuccess());
            // Depends on the flag set in ParsePVPFightReward, so the reward has to be parsed
            // first.
            reply_steps::keepPowerAsMaximum(result->getIsLevelUp());
            reply_steps::storeEventPoints(kPvpEvent, success.has_point_activity(), success.point_activity(), false);
            SceneMgr::goFightPlayerUI();
        },
        [&] { ParsePVPFightErrorCode(block.mpvp_fight_failure().error_code()); });
}

void GameParseNavigation::ParsePVPFightErrorCode(unsigned int code)
{
    // The two codes that share a case refresh the PvP screen without a notice from here.
    switch (code) {
    case 1801:
    case 1900:  // not enough BC: the showing PvP screen offers the medicine
        SceneMgr::shareSceneMgr()->updatePVPListUI();
        break;
    case 1901:
        showKeyedNotice("PvpRepeat");
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParsePVPGradeBlock(const pvp_grade_block& block)
{
    reply_steps::byLeafType(
        block,
        [&] {
            const pvp_grade_block::pvp_grade_success& success = block.mpvp_grade_success();
            UserFightData* pvp = fightRecord();
            // The cost also arrives with a failure, so ParsePvpGradeErrorCode stores it as well.
            pvp->setBcCost(static_cast<int>(success.bc_cost()));
            pvp->replaceGradesWithBlocks(success.pvp_grade());
            SceneMgr::goPVPGradeUI();
        },
        [&] { ParsePvpGradeErrorCode(block.mpvp_grade_failure().error_code(), block.mpvp_grade_failure().bc_cost()); });
}

// Takes the cost along with the code because one failure still opens the record screen. For the
// other codes the cost is ignored and the stored one stays.
void GameParseNavigation::ParsePvpGradeErrorCode(unsigned int code, unsigned int bcCost)
{
    switch (code) {
    case 1411:  // no fights yet: the record screen without new entries
        // Treated almost like a success: the cost is updated and the same screen opens, but the
        // stored grades are not touched.
        fightRecord()->setBcCost(static_cast<int>(bcCost));
        SceneMgr::goPVPGradeUI();
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParsePVPGetInfoBlock(const pvp_get_info_block& block)
{
    // The player's uid sits in the outer block, not in the success part, so it is passed on
    // separately for the screen.
    reply_steps::byLeafType(
        block, [&] { ParsePVPGetInfoSuccess(block.mpvp_get_info_success(), block.player_uid()); },
        [&] { ParsePVPGetInfoErrorCode(block.mpvp_get_info_failure().error_code()); });
}

void GameParseNavigation::ParsePVPGetInfoSuccess(const pvp_get_info_block::pvp_get_info_success& success,
                                                 unsigned int playerUid)
{
    FriendDetailBlockData* record = FriendDetailBlockData::createWithBlock(success.mfriend_detail_block());
    SceneMgr::goUserInfoUIWithViewType(4, playerUid, record);
}

void GameParseNavigation::ParsePVPGetInfoErrorCode(unsigned int code)
{
    // The hub's map.
    ParsePVPEnterErrorCode(code);
}

// --- Ranking -------------------------------------------------------------------------

void GameParseNavigation::ParseGameTop10Block(const game_top10_block& block)
{
    reply_steps::byLeafType(
        block,
        [&] {
            UserFightData* ranking = fightRecord();
            // The list is replaced with each successful reply, but the user's own rank only when
            // the reply carries one. If 8 was stored and my_rank is absent, 8 remains.
            ranking->replaceRanksWithBlocks(block.mgame_top10_success().rank_list());
            if (block.has_my_rank())
                ranking->setMyRank(static_cast<int>(block.my_rank()));
            // The page asked for, not the reply's rank_type.
            plat::log("CurType------>%d", ranking->getrankCurType());
            // The page must have been set in the record before the reply arrives, since nothing
            // here changes it. If the record says 1 and the reply's rank_type is 2, page 1 opens.
            SceneMgr::goRankListUI(ranking->getrankCurType());
        },
        [&] { ParseGameTop10ErrorCode(block.mgame_top10_failure().error_code()); });
}

// On failure the stored ranks and the user's own rank stay as they were, and no ranking page is
// opened from here.
void GameParseNavigation::ParseGameTop10ErrorCode(unsigned int code)
{
    switch (code) {
    case 1902:
        showNumberedNotice(code, "PvpNoRank");
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}
