/*
 * Files the replies of the tower and the exploration in the user's battle record and opens or
 * refreshes the matching screen. Tower replies work on the tower record and exploration replies on
 * the campaign record, and small helpers create either one on first use. The exploration replies
 * build on each other: a chapter has to be in the campaign record before its stages can be stored.
 * Some steps take the current chapter or stage from that record and not from the reply, so its
 * current ids must be right when a reply arrives.
 */
#include "net/GameParseNavigation.h"

#include "app/SceneMgr.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/FragmentInfo.h"
#include "data/player/TowerBossProgressInfo.h"
#include "data/player/TowerLevelInfo.h"
#include "data/player/UserData.h"
#include "net/ReplySteps.h"
#include "platform/base/String.h"

// Replies of the tower and the exploration.

using namespace google::protobuf;

namespace {

// Event kind of the boss event in the activity record.
constexpr int kBossEvent = 5;
// A found fragment's collection key: its picture number + 12000.
constexpr int kFragmentFlagBase = 12000;

// The tower and campaign helpers both start from this record, so either kind of reply may be the
// first to arrive.
UserBattleData* battleRecord()
{
    return reply_steps::made(UserData::sharedUserData(), &UserData::getBattleData, &UserData::setBattleData);
}

// The boss info is created along with the tower record and its pointer is dropped here. Callers
// can therefore use getTowerBosinfo() on the returned record without testing it.
BossTowerData* towerRecord()
{
    BossTowerData* tower
        = reply_steps::made(battleRecord(), &UserBattleData::getBossTowerInfo, &UserBattleData::setBossTowerInfo);
    reply_steps::made(tower, &BossTowerData::getTowerBosinfo, &BossTowerData::setTowerBosinfo);
    return tower;
}

BattleInfoData* campaignRecord()
{
    return reply_steps::made(battleRecord(), &UserBattleData::getBattleInfo, &UserBattleData::setBattleInfo);
}

}  // namespace

// --- Tower -----------------------------------------------------------------------------

void GameParseNavigation::ParseBossTowerBlcok(const boss_tower_block& block)
{
    // There is no default case: a type outside these three is ignored, with no notice and no
    // change of screen.
    switch (block.type()) {
    case boss_tower_block::MSG_TOWER_ENTER:
        ParseTowerEnterBlock(block.mtower_enter_block());
        break;
    case boss_tower_block::MSG_TOWER_FIGHT:
        ParseTowerFightBlock(block.mtower_fight_block());
        break;
    case boss_tower_block::MSG_TOWER_INFO:
        ParseTowerInfoBlock(block.mtower_boss_info_block());
        break;
    }
}

void GameParseNavigation::ParseTowerEnterBlock(const tower_enter_block& block)
{
    reply_steps::byLeafType(
        block, [&] { ParseTowerEnterBlockSuccess(block.mtower_enter_success()); },
        [&] { ParseTowerEnterBlockErrorCode(block.mtower_enter_failure().error_code()); });
}

void GameParseNavigation::ParseTowerEnterBlockSuccess(const tower_enter_block::tower_enter_success& success)
{
    // Floors the reply leaves out keep what was stored of them.
    BossTowerData* tower = towerRecord();
    tower->setFloor(static_cast<int>(success.tower_floor()));
    // Progress is filed per boss. The fight reply later asks the tower record for the current
    // boss's progress to choose between the talk and the fight screen.
    for (const tower_boss_progress_block& boss : success.mtower_boss_progress_block())
        tower->setBossProgress(TowerBossProgressInfo::createWithBlock(boss));
    for (const tower_level_info& level : success.mtower_level_info())
        tower->setTowerLevel(TowerLevelInfo::createWithBlock(level));
    SceneMgr::goTowerMainUI();
}

void GameParseNavigation::ParseTowerEnterBlockErrorCode(unsigned int code)
{
    switch (code) {
    case 1302:
        showNumberedNotice(code, "ErrorTowerNo");
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParseTowerFightBlock(const tower_fight_block& block)
{
    reply_steps::byLeafType(
        block, [&] { ParseTowerFightBlockSuccess(block.mtower_fight_success(), block.bossid()); },
        [&] { ParseTowerFightBlockErrorCode(block.mtower_fight_failure().error_code()); });
}

// Fills the result of a battle that has already been started, and returns without applying the
// level-up if there is none. It stores gains only; the totals are written by the caller
// afterwards.
void GameParseNavigation::ParseFightRewardForTower(const tower_fight_reward_block& reward)
{
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    if (!result)
        return;
    result->setExpAdd(static_cast<int>(reward.exp_add()));
    // The optional gains count as 0 when the reply leaves them out, so the result does not keep an
    // older amount.
    result->setCashAdd(reward.has_cash_add() ? static_cast<int>(reward.cash_add()) : 0);
    result->setCoinAdd(reward.has_coin_add() ? reward.coin_add() : 0);
    result->setSoulLampAdd(reward.has_soullamp_add() ? static_cast<int>(reward.soullamp_add()) : 0);
    result->setIsLevelUp(reward.level_up());
    ParseCardResultForFight(reward.mcard_result_block());
    UserData::sharedUserData()->applyLevelUp(reward.level_up());
    // The list is emptied first because the next call adds the reply's fragments to the dictionary
    // it is given.
    result->getDtFragLists()->removeAllObjects();
    FragmentInfo::addBlocksToDictionary(reward.mfragment_info_block(), result->getDtFragLists());
    // Nothing in this method fills the item list again, so a tower result does not show items left
    // from before.
    result->getDtItemLists()->removeAllObjects();
}

void GameParseNavigation::ParseTowerFightBlockSuccess(const tower_fight_block::tower_fight_success& success,
                                                      unsigned int)
{
    const tower_fight_detail_block& detail = success.mtower_fight_detail_block();
    // Sets up the battle from the log and yields the result that the reward parser then looks up
    // through BattleMgr. With no result the method stops before any total is touched.
    BattleResultData* result = reply_steps::startFight(&BattleMgr::initForPlayer, detail.fight_log());
    if (!result)
        return;
    ParseFightRewardForTower(success.mtower_fight_reward_block());

    UserData* user = UserData::sharedUserData();
    UserProductData* product = user->getProductData();
    // These are totals and must follow the reward parser, which applies the level-up. In this
    // order the reply's numbers overwrite whatever the level-up changed in the same fields.
    user->setExp(static_cast<int>(success.exp()));
    user->setPower(static_cast<int>(success.fight_now()));
    product->setSoul(static_cast<int>(success.soul()));
    user->setPowerTime(static_cast<int>(success.fight_lasttime()));
    product->setCoin(static_cast<int>(success.coin()));
    product->setCash(static_cast<int>(success.cash()));
    product->setSoulLamp(static_cast<int>(success.soullamp()));
    product->setSoulLampPlus(static_cast<int>(success.soullamp_plus()));
    result->setIsVictory(success.issuccess());
    // Follows both setPower() and the reward parser: the first stores the reply's power, the
    // second the level-up flag passed here.
    reply_steps::keepPowerAsMaximum(result->getIsLevelUp());

    // The talks before and after the floor's boss; the result screen reads the second.
    BossTowerData* tower = towerRecord();
    TowerBossInfo* boss = tower->getTowerBosinfo();
    // The talk ids are kept in the boss info, the same object that the boss info reply fills. The
    // reply's field for the second talk is spelled store_out.
    boss->setStoryIn(static_cast<int>(detail.story_in()));
    boss->setStoryOut(static_cast<int>(detail.store_out()));

    // A boss the floor list never named has no progress to tell a first fight
    // by: it gets no talk.
    TowerBossProgressInfo* progress = tower->getCurrentBossProgress();
    // The talk needs a known boss, one not yet marked as won, and a talk id above 0. With story_in
    // 12 and a boss not yet won, talk 12 opens; with story_in 0, or a boss already won, the fight
    // screen opens directly. This method does not write the outcome into the progress, so a first
    // victory still counts as not won at this point.
    if (progress && !progress->getIsWin() && detail.story_in() > 0)
        SceneMgr::goTowerTalkUIWithTalkID(static_cast<int>(detail.story_in()), 1);
    else
        SceneMgr::goFightPlayerUI();
}

void GameParseNavigation::ParseTowerFightBlockErrorCode(unsigned int code)
{
    switch (code) {
    case 1300:  // not enough BC: the boss info screen offers the medicine
        SceneMgr::shareSceneMgr()->updateBossInfoUI();
        break;
    case 1301:
        SceneMgr::shareSceneMgr()->showCardFullTipsView();
        break;
    case 1302:
        showNumberedNotice(code, "ErrorTowerNo");
        break;
    // These two codes end quietly. Without their own case they would go to the common error
    // handling.
    case 1303:
    case 1304:
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParseTowerInfoBlock(const tower_boss_info_block& block)
{
    reply_steps::byLeafType(
        block, [&] { ParseTowerInfoBlockSuccess(block.mtower_boss_info_success()); },
        [&] { ParseTowerInfoBlockErrorCode(block.mtower_boss_info_failure().error_code()); });
}

void GameParseNavigation::ParseTowerInfoBlockSuccess(const tower_boss_info_block::tower_boss_info_success& success)
{
    // Filled in place, in the one boss info object that the tower record holds.
    TowerBossInfo* boss = towerRecord()->getTowerBosinfo();
    boss->fillWithBlock(success.mtower_boss_info());
    // The id is read back from the filled record, so the fill has to come first. The screen takes
    // it as text: 305 is passed as "305".
    plat::String* id = plat::String::createWithNumber(boss->getBossId());
    SceneMgr::goBossInfoUIwithBossID(id->getCString(), 1);
}

void GameParseNavigation::ParseTowerInfoBlockErrorCode(unsigned int code)
{
    parseCommonErrorCode(code);
}

// --- Exploration --------------------------------------------------------------------

void GameParseNavigation::ParseBattleBlock(const player_battle_block& block)
{
    // As with the tower, a type not listed here is ignored without a notice.
    switch (block.type()) {
    case player_battle_block::MSG_BATTLE_MAIN:
        ParseBattleInfoBlock(block.mbattle_info_block());
        break;
    case player_battle_block::MSG_BATTLE_BIG:
        ParseBigBattleInfoBlock(block.mbigbattle_info_block());
        break;
    case player_battle_block::MSG_BATTLE_SUB:
        ParseSubBattleInfoBlock(block.msubbattle_info_block());
        break;
    case player_battle_block::MSG_BATTLE_SUB_NEXT:
        ParseSubBattleNextBlock(block.msubbattle_next_block());
        break;
    }
}

void GameParseNavigation::ParseBattleInfoBlock(const battle_info_block& block)
{
    // Replaces the chapter list in which the chapter, step and next-stage replies look up their
    // chapter.
    campaignRecord()->replaceBigBattlesWithBlocks(block.mbattle_detail_block());
    SceneMgr::goBattleMainUI();
}

void GameParseNavigation::ParseBigBattleInfoBlock(const bigbattle_info_block& block)
{
    // The chapter id is in the outer block and not in the success part, so it is handed over as a
    // separate argument.
    reply_steps::byLeafType(
        block, [&] { ParseBigBattleEnterSuccess(block.mbigbattle_enter_success(), block.bigid()); },
        [&] { ParseBigBattleInfoBlockErrorCode(block.mbigbattle_enter_failure().error_code()); });
}

void GameParseNavigation::ParseBigBattleEnterSuccess(const bigbattle_info_block::bigbattle_enter_success& success,
                                                     unsigned int bigId)
{
    // Only a chapter that is already in the campaign record can take stages. For an unknown id the
    // reply's stages are dropped and the screen does not change.
    BigBattleInfoData* chapter = campaignRecord()->getBigBattle(static_cast<int>(bigId));
    if (!chapter)
        return;
    chapter->replaceSubBattlesWithBlocks(success.msubbattle_detail_block());
    SceneMgr::goBigBattleUIWithID(static_cast<int>(bigId));
}

void GameParseNavigation::ParseBigBattleInfoBlockErrorCode(unsigned int code)
{
    switch (code) {
    case 1200:
        showNumberedNotice(code, "BigbattleNo");
        break;
    case 1201:
        showNumberedNotice(code, "BigbattleBoss");
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParseSubBattleInfoBlock(const subbattle_info_block& block)
{
    // Mind the order: the stage id goes before the chapter id here, while getSubBattle() takes the
    // chapter first. Both are plain integers, so swapping them would still compile.
    reply_steps::byLeafType(
        block, [&] { ParseSubBattleEnterSuccess(block.msubbattle_enter_success(), block.subid(), block.bigid()); },
        [&] { ParseSubBattleInfoBlockErrorCode(block.msubbattle_enter_failure().error_code()); });
}

void GameParseNavigation::ParseSubBattleEnterSuccess(const subbattle_info_block::subbattle_enter_success& success,
                                                     unsigned int subId, unsigned int bigId)
{
    // The level-up is applied before the bars are stored, so the reply's totals have the last
    // word.
    if (success.has_mexplore_subbattle_reward())
        ParseExploreReward(success.mexplore_subbattle_reward());
    reply_steps::storeBars(success);
    UserData::sharedUserData()->setIsHasBehemoth(success.hasbehemoth());
    // An unknown stage loses only its progress update; the rest of the step is still stored and
    // shown.
    if (SubBattleInfoData* stage = campaignRecord()->getSubBattle(static_cast<int>(bigId), static_cast<int>(subId)))
        stage->set_progress(static_cast<int>(success.progress()));
    // The bonus handler is not given the ids of this reply. It works on the campaign's current
    // stage instead.
    if (success.has_mexplore_subbattle_reward_plus())
        ParseExploreRewardPlus(success.mexplore_subbattle_reward_plus());
    reply_steps::storeEventPoints(kBossEvent, success.has_point_activity(), success.point_activity(), false);
    // The screen gets a pointer into the reply, which is valid only as long as the reply itself,
    // so it must not be kept. The error path makes the same call with null.
    SceneMgr::shareSceneMgr()->updateExploreUIWithReward(&success);
}

void GameParseNavigation::ParseExploreReward(const explore_subbattle_reward& reward)
{
    // Its cash and experience arrive as the step's totals.
    UserData::sharedUserData()->applyLevelUp(reward.levelup());
}

void GameParseNavigation::ParseExploreRewardPlus(const explore_subbattle_reward_plus& bonus)
{
    UserData* user = UserData::sharedUserData();
    BattleInfoData* campaign = campaignRecord();
    // May be null. A found card is still filed then, and only the mark on the stage is skipped.
    SubBattleInfoData* stage = campaign->getCurrentSubBattle();
    switch (bonus.type()) {
    case explore_subbattle_reward_plus::MSG_RES_CARD: {
        UserPictureData* cards = reply_steps::made(user, &UserData::getPicData, &UserData::setPicData);
        // Put back to -1 before the card is handled, so an index from an earlier card does not
        // carry over.
        cards->setTempCardIndex(-1);
        const card_result_block& result = bonus.mcard_result_block();
        const card_info_block& card = result.mcard_info_block();
        switch (result.type()) {
        case card_result_block::MSG_CARD_RESULT_NEW:
        case card_result_block::MSG_CARD_RESULT_OLD:
            // A card that is simply new or old has no annex to show, so a list left by an earlier
            // one is emptied. The list may not exist yet, hence the test.
            if (plat::Array* before = cards->getArCardAnnexBeforeForGacha())
                before->removeAllObjects();
            // Without its record there is no card to file (it would go under "").
            if (result.has_mcard_info_block())
                cards->addCardWithBlock(card);
            break;
        case card_result_block::MSG_CARD_RESULT_ANNEX:
            // Runs ahead of the merge, and also when the reply has no card record to merge.
            cards->resetAnnexBefore();
            if (result.has_mcard_info_block())
                cards->mergeAnnexCardWithBlock(card);
            break;
        default:
            // Leaves the whole method. A break would only end the inner switch and go on to mark a
            // card as found for a result type that is not known here.
            return;
        }
        // Cards are marked under their plain card type, without the offset that fragments get
        // below.
        if (stage)
            stage->markCardFound(static_cast<int>(card.cardtype()));
        break;
    }
    case explore_subbattle_reward_plus::MSG_RES_BEHEMOTH: {
        UserBehemothData* bosses = reply_steps::made(user, &UserData::getBehemothData, &UserData::setBehemothData);
        // Combines the reply's block with two things held locally: the campaign's current stage id
        // and the leader card. The current stage id therefore has to be set before this bonus is
        // handled.
        bosses->replaceWithFoundBehemoth(BehemothInfoData::createWithFoundBlock(
            bonus.mexplore_subbattle_behemoth(), campaign->getCurSubID(), reply_steps::leaderCard()));
        break;
    }
    case explore_subbattle_reward_plus::MSG_RES_FRAGMENT:
        // Fragments are marked through the same call as cards, and the offset moves their keys up
        // by 12000: picture 7 is marked as 12007.
        if (stage)
            stage->markCardFound(static_cast<int>(bonus.mfragment_info_block().fragment_icon()) + kFragmentFlagBase);
        // Raised for every fragment bonus, even when there is no current stage to mark.
        user->setIsNeedFragmentTutorial(true);
        break;
    default:  // activity, stranger, AP, BC and tips: the explore screen shows them
        break;
    }
}

// The refresh comes before the switch, so it happens for every code, including those passed on to
// the common handling.
void GameParseNavigation::ParseSubBattleInfoBlockErrorCode(unsigned int code)
{
    // The explore screen leaves its waiting state first.
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->updateExploreUIWithReward(nullptr);
    switch (code) {
    case 1202:  // not enough AP
        scenes->updateSubBattleUI();
        break;
    case 1203:
        scenes->showCardFullTipsView();
        break;
    case 1205:
        scenes->showSubBattleClosedTipsView(1);
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParseSubBattleNextBlock(const subbattle_next_block& block)
{
    reply_steps::byLeafType(
        block, [&] { ParseSubBattleNextSuccess(block.msubbattle_next_success()); },
        [&] { ParseSubBattleNextBlockErrorCode(block.msubbattle_next_failure().error_code()); });
}

void GameParseNavigation::ParseSubBattleNextSuccess(const subbattle_next_block::subbattle_next_success& success)
{
    // Filed under the current chapter, whatever chapter the stage names.
    BattleInfoData* campaign = campaignRecord();
    // The chapter id comes from the campaign record and the stage id from the reply. With chapter
    // 3 current and stage 14 in the reply, the stage is filed in chapter 3 and the screen opens
    // with 3 and 14. If the current chapter is not in the record, nothing is stored or opened.
    const int bigId = campaign->getCurBigID();
    BigBattleInfoData* chapter = campaign->getBigBattle(bigId);
    if (!chapter)
        return;
    SubBattleInfoData* stage = SubBattleInfoData::createWithBlock(success.msubbattle_detail_block());
    chapter->setSubBattle(stage);
    SceneMgr::goSubBattleUIWithBigID(bigId, stage->getBattleID());
}

// Both closed-stage codes lead to the same tips view. The explore screen is not refreshed here,
// unlike in the step reply's error path.
void GameParseNavigation::ParseSubBattleNextBlockErrorCode(unsigned int code)
{
    switch (code) {
    case 1204:
    case 1205:
        SceneMgr::shareSceneMgr()->showSubBattleClosedTipsView(1);
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

// The caller chooses the stage that receives the flags. Null is accepted, and the block is then
// ignored.
void GameParseNavigation::ParseSubBattleCardVisitBlock(const subbattle_card_visit_block& block,
                                                       SubBattleInfoData* stage)
{
    if (stage)
        stage->addCardFlagsWithBlock(block);
}
