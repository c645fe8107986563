/*
 * Copies the replies of the stage modes into the user's stage record and the running battle's
 * result, then changes the screen. A block goes by its type to the enter, battle or fight parser,
 * and each of these splits into its own success method and one error method that all three share.
 * The enter reply creates the stage records, while the other two only look them up. On success the
 * data is stored before SceneMgr is asked for a screen, so the new screen finds it in place.
 */
#include "net/GameParseNavigation.h"

#include "app/SceneMgr.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/UserData.h"
#include "net/ReplySteps.h"
#include "platform/base/Integer.h"

// Replies of the stage modes.

using namespace google::protobuf;

namespace {

// Event kind of the boss event in the activity record.
constexpr int kBossEvent = 5;
// Lines of the stage modes.
constexpr int kDoorLine = 0;
constexpr int kSkyLine = 1;

}  // namespace

void GameParseNavigation::ParseGameStageBlock(const game_stage_block& block)
{
    switch (block.type()) {
    case game_stage_block::MSG_GAME_STAGE_ENTER:
        ParseStageEnterBlock(block.mstage_enter_block());
        break;
    case game_stage_block::MSG_GAME_STAGE_BATTLE:
        ParseStageBattleBlock(block.mstage_battle_block());
        break;
    case game_stage_block::MSG_GAME_STAGE_FIGHT:
        ParseStageFightBlock(block.mstage_fight_block());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseStageEnterBlock(const stage_enter_block& block)
{
    // Both lambdas hold block by reference, so they have to run before this method returns. The
    // battle and fight parsers below depend on the same thing.
    reply_steps::byLeafType(
        block, [&] { ParseStageEnterSuccess(block.mstage_enter_success()); },
        [&] { ParseGameStageErrorCode(block.mstage_enter_failure().error_code()); });
}

void GameParseNavigation::ParseStageEnterSuccess(const stage_enter_block::stage_enter_success& success)
{
    // Passing getter and setter lets a record that is not there yet be created and stored. The
    // door and sky records below are obtained the same way.
    UserStageData* stages
        = reply_steps::made(UserData::sharedUserData(), &UserData::getStageData, &UserData::setStageData);
    stages->setFightNum(static_cast<int>(success.fight_num()));
    TianMenData* door = reply_steps::made(stages, &UserStageData::getTianMen, &UserStageData::setTianMen);
    door->setCurProgress(static_cast<int>(success.door_progress()));
    door->setMaxProgress(static_cast<int>(success.door_pro_max()));
    door->replaceRewardsWithBlocks(success.mdoor_stage());
    TianGongData* sky = reply_steps::made(stages, &UserStageData::getTianGong, &UserStageData::setTianGong);
    sky->setCurProgress(static_cast<int>(success.sky_progress()));
    sky->setMaxProgress(static_cast<int>(success.sky_pro_max()));
    sky->replaceRewardsWithBlocks(success.msky_stage());
    // A reply without a rule leaves the stored one as it was.
    if (success.has_mstage_rule())
        sky->setRuleWithBlock(success.mstage_rule());
    SceneMgr::goStageMainUI();
}

void GameParseNavigation::ParseStageBattleBlock(const stage_battle_block& block)
{
    reply_steps::byLeafType(
        block, [&] { ParseStageBattleSuccess(block.mstage_battle_success()); },
        [&] { ParseGameStageErrorCode(block.mstage_battle_failure().error_code()); });
}

void GameParseNavigation::ParseStageBattleSuccess(const stage_battle_block::stage_battle_success& success)
{
    // Looked up, not created: with no stage record the whole reply is dropped and the screen
    // stays.
    UserStageData* stages = UserData::sharedUserData()->getStageData();
    if (!stages)
        return;
    stages->setElement(static_cast<int>(success.element()));
    stages->set_Name(plat::String::create(success.name()));
    stages->setLevel(static_cast<int>(success.lv()));
    const int progress = static_cast<int>(success.progress());
    // The reply carries one progress number and does not say whose it is, so the stored stage type
    // decides. With type 0 a progress of 7 goes to the door record, with type 1 to the sky record,
    // and with another type to neither.
    if (stages->getStageType() == kDoorLine) {
        if (TianMenData* door = stages->getTianMen())
            door->setCurProgress(progress);
    } else if (stages->getStageType() == kSkyLine) {
        if (TianGongData* sky = stages->getTianGong()) {
            sky->setCurProgress(progress);
            if (success.has_mstage_rule())
                sky->setRuleWithBlock(success.mstage_rule());
        }
    }
    SceneMgr::goStageSubUI();
}

// Needs a battle that has already been started, because it writes into BattleMgr's current result.
// Without one it returns before the level-up and the items are applied.
void GameParseNavigation::ParseStageFightReward(const stage_fight_reward_block& reward)
{
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    if (!result)
        return;
    result->setExpAdd(static_cast<int>(reward.exp_add()));
    result->setCashAdd(static_cast<int>(reward.cash_add()));
    // Set to 0 explicitly, so no earlier amount can stay in this result.
    result->setCoinAdd(0);
    result->setSoulLampAdd(0);
    result->setActivePointAdd(0);
    result->setIsLevelUp(reward.level_up());
    UserData* user = UserData::sharedUserData();
    user->applyLevelUp(reward.level_up());
    // A missing life coin is stored as 0, which clears the reward of the fight before.
    if (UserStageData* stages = user->getStageData())
        stages->setTianMingReward(reward.has_life_coin() ? reward.life_coin() : 0);
    result->getDtFragLists()->removeAllObjects();
    plat::Dictionary* items = result->getDtItemLists();
    items->removeAllObjects();
    // The stage reward's items are gains, not totals.
    UserProductData* product = user->getProductData();
    // Every item is added to the product data, but only some are listed in the result. An ordinary
    // item with a count of 3 is added as 3 and listed as 3 under its id.
    for (const item_block& item : reward.mitem_block()) {
        const int id = static_cast<int>(item.item_id());
        const int gain = static_cast<int>(item.item_num());
        product->addItemGain(id, gain);
        switch (id) {
        // These four ids are added to the product data above and kept out of the result's item
        // list.
        case UserProductData::kItemCash:
        case UserProductData::kItemCoin:
        case UserProductData::kItemSoul:
        case UserProductData::kItemSoulLampPlus:
            break;
        default:
            items->setObject(plat::Integer::create(gain), id);
            break;
        }
    }
}

void GameParseNavigation::ParseStageFightBlock(const stage_fight_block& block)
{
    reply_steps::byLeafType(
        block, [&] { ParseStageFightSuccess(block.mstage_fight_success()); },
        [&] { ParseGameStageErrorCode(block.mstage_fight_failure().error_code()); });
}

void GameParseNavigation::ParseStageFightSuccess(const stage_fight_block::stage_fight_success& success)
{
    // Has to come first, since the reward parser fetches the result from BattleMgr. If there is no
    // result, nothing of the reply is stored.
    BattleResultData* result = reply_steps::startFight(&BattleMgr::initForStage, success.fight_log());
    if (!result)
        return;
    ParseStageFightReward(success.mstage_fight_reward_block());
    UserData* user = UserData::sharedUserData();
    UserStageData* stages = user->getStageData();
    if (stages)
        stages->setBeStay(false);
    // The totals overwrite the reward's cash gain.
    reply_steps::storeBars(success);
    // Totals, not gains, so they are written after the reward. If the reward holds 20 coins and
    // the reply's total is 120, the stored value ends as 120 whatever the gain did to it.
    UserProductData* product = user->getProductData();
    product->setCoin(static_cast<int>(success.coin()));
    product->setSoulLampEffect(static_cast<int>(success.soullamp_effect()));
    product->setSoulLampPlus(static_cast<int>(success.soullamp_plus()));
    result->setIsVictory(success.issuccess());
    if (stages)
        stages->updateStageFailed(success.issuccess());
    // Uses the level-up flag that the reward parser put into the result, so it cannot move above
    // that call.
    reply_steps::keepPowerAsMaximum(result->getIsLevelUp());
    reply_steps::storeEventPoints(kBossEvent, success.has_point_activity(), success.point_activity(), true);
    SceneMgr::goFightPlayerUI();
}

// Codes with a text of their own set the key and share the notice at the end. The other cases
// return inside the switch, so the key is never null when the notice is shown.
void GameParseNavigation::ParseGameStageErrorCode(unsigned int code)
{
    const char* messageKey = nullptr;
    switch (code) {
    case 2901:
        messageKey = "stageLevelUnenough";
        break;
    case 2902:
        messageKey = "stageTimeUnenough";
        break;
    case 2903:
        messageKey = "stageRuleNotSupported";
        break;
    case 2904:  // the period is over: the showing stage screen says so
        SceneMgr::shareSceneMgr()->showStageTimeOut();
        return;
    default:
        parseCommonErrorCode(code);
        return;
    }
    showTitledNotice("parseError", messageKey);
}
