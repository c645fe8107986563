/*
 * Runs the tutorial's exploration by answering each tap with a message built on the device.
 * onExploreClick starts the step, afterGuideExplore moves the sub-step on and asks scriptedStep
 * for its answer, and exploreResultWithSuccess takes that answer into the base class's display
 * chain. From there goForCard opens a won card and afterFinish stores step 9 before it changes the
 * scene. The sub-step in the user data is the only tap counter, so the script and the tap limit
 * both depend on it.
 */
#include "tutorial/GuideSubBattleLayer2.h"

#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "Classes/Common/DescribleDetailLayer.h"
#include "data/explore/ExploreRecords.h"
#include "data/player/UserActivityData.h"
#include "data/player/UserData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "game_block.pb.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "screens/common/ScreenKit.h"

namespace pb = google::protobuf;

namespace {

constexpr int kLastTap = 5;

}  // namespace

pb::subbattle_info_block_subbattle_enter_success GuideSubBattleLayer2::scriptedStep(int subStep)
{
    pb::subbattle_info_block_subbattle_enter_success success;
    // The nine setters share one signature, so a list of member pointers can zero them all. A
    // setter with another parameter type would not fit into this list.
    for (auto set : { &pb::subbattle_info_block_subbattle_enter_success::set_exp_now,
                      &pb::subbattle_info_block_subbattle_enter_success::set_body_now,
                      &pb::subbattle_info_block_subbattle_enter_success::set_body_max,
                      &pb::subbattle_info_block_subbattle_enter_success::set_body_lasttime,
                      &pb::subbattle_info_block_subbattle_enter_success::set_fight_now,
                      &pb::subbattle_info_block_subbattle_enter_success::set_fight_max,
                      &pb::subbattle_info_block_subbattle_enter_success::set_fight_lasttime,
                      &pb::subbattle_info_block_subbattle_enter_success::set_cash,
                      &pb::subbattle_info_block_subbattle_enter_success::set_progress })
        (success.*set)(0);
    success.set_hasbehemoth(false);
    pb::explore_subbattle_reward* reward = success.mutable_mexplore_subbattle_reward();
    // Each answer pays 1 cash and 1 experience; taps 1 and 5 fall to the default case and bring
    // nothing more.
    reward->set_cash(1);
    reward->set_exp(1);
    reward->set_levelup(false);
    switch (subStep) {
    case 2: {
        // The mutable call creates the bonus part of the message, so it is made only in the cases
        // that fill it.
        pb::explore_subbattle_reward_plus* bonus = success.mutable_mexplore_subbattle_reward_plus();
        bonus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_CARD);
        pb::card_result_block* card = bonus->mutable_mcard_result_block();
        card->set_type(pb::card_result_block::MSG_CARD_RESULT_NEW);
        // goForCard later passes this uid on to the card info screen.
        card->set_card_uid("1");
        pb::card_info_block* info = card->mutable_mcard_info_block();
        info->set_cardid("1");
        info->set_cardtype(9);
        info->set_level_now(1);
        info->set_cardexp(0);
        info->set_skill_level(1);
        info->set_level_max(14);
        info->set_find_time(0);
        break;
    }
    case 3: {
        pb::explore_subbattle_reward_plus* bonus = success.mutable_mexplore_subbattle_reward_plus();
        bonus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_ACTIVITY);
        // The points start at 0 in initEventPoints, and this is the one answer that adds to them.
        bonus->set_point_activity(10);
        break;
    }
    case 4: {
        pb::explore_subbattle_reward_plus* bonus = success.mutable_mexplore_subbattle_reward_plus();
        bonus->set_type(pb::explore_subbattle_reward_plus::MSG_RES_BODY_ADD);
        bonus->set_body_add(1);
        break;
    }
    default:
        break;
    }
    return success;
}

GuideSubBattleLayer2* GuideSubBattleLayer2::create()
{
    auto* layer = new GuideSubBattleLayer2;
    return plat::finishCreate(layer, layer->init());
}

bool GuideSubBattleLayer2::init()
{
    // The back key stays off.
    return Layer::init();
}

void GuideSubBattleLayer2::initEventPoints()
{
    UserData* user = UserData::sharedUserData();
    // A new user may have no activity record yet; one is made here because the next call uses it
    // without a check.
    if (!user->getActivityData())
        user->setActivityData(UserActivityData::create());
    user->getActivityData()->setEventPoints(5, 0);
    addEventPoints();
}

std::string GuideSubBattleLayer2::cashText() const
{
    const UserProductData* products = UserData::sharedUserData()->getProductData();
    // A missing product record reads as 0.
    return std::to_string(products ? products->getCash() : 0);
}

void GuideSubBattleLayer2::levelUpOnEntrance()
{
    playerLevelUp(false);
}

void GuideSubBattleLayer2::onExploreClick(plat::Object*)
{
    if (getIsExploring())
        return;
    // The old pop-up goes before the limit is tested, so a tap after the fifth still closes it but
    // starts nothing.
    removeRewardPopUp();
    if (UserData::sharedUserData()->getSubStep() >= kLastTap)
        return;
    beginExploreStep();
    setDescription(getDescString());
    afterGuideExplore();
}

void GuideSubBattleLayer2::afterGuideExplore()
{
    UserData* user = UserData::sharedUserData();
    // The sub-step must move before it is read. The first tap finds 0 and gets the answer for 1;
    // the fifth finds 4, passes the limit and gets the one for 5.
    user->updateForNewUser();
    const pb::subbattle_info_block_subbattle_enter_success result = scriptedStep(user->getSubStep());
    // The answer is a local, so the pointer holds only until this method returns.
    exploreResultWithSuccess(&result);
}

void GuideSubBattleLayer2::goForCard()
{
    const SubBattleEnterData* result = getCurrentResult();
    // Each link from result to uid may be missing, and then no screen is opened.
    SubBattleRewardPlusData* bonus = result && result->getHasRewardPlus() ? result->getSubBattleRewardPlus() : nullptr;
    const CardResultData* card = bonus ? bonus->getCardResult() : nullptr;
    if (card && card->getCardUid())
        SceneMgr::goGuideCardInfoUIWhiteScene(card->getCardUid()->getCString(), card->get_type(), 1);
}

void GuideSubBattleLayer2::afterFinish()
{
    UserData::sharedUserData()->updateStepForNewUser(9);
    SceneMgr::goSceneForGuide();
}

void GuideSubBattleLayer2::onEnterTransitionDidFinish()
{
    SubBattleLayer2::onEnterTransitionDidFinish();
    UserData* user = UserData::sharedUserData();
    // The tip belongs to the very start, so entering again at a later sub-step does not repeat it.
    if (user->getNewStep() != 8 || user->getSubStep() != 0)
        return;
    plat::Dictionary* steps = BaseData::shareBaseData()->getdtTutorialData();
    // The table is keyed by the step as text, here "8"; without a table or entry no notice
    // appears.
    const plat::Dictionary* entry = steps ? steps->objectForKeyAs<plat::Dictionary>(std::to_string(user->getNewStep()))
                                          : nullptr;
    if (entry)
        screen_kit::showNotice(nullptr, entry->valueForKey("tip_content")->getCString(), -5);
}

void registerGuideSubBattleLayer2(ScreenRegistry& registry)
{
    registry.guideSubBattle = [](int chapterId, int stageId) -> plat::Layer* {
        GuideSubBattleLayer2* layer = GuideSubBattleLayer2::create();
        // The stage is set up only on a layer that was created; otherwise null is returned.
        if (layer)
            layer->initWithBigBattleID(chapterId, stageId);
        return layer;
    };
}
