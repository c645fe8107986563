/*
 * Opens the battle, tower, boss, PVP and stage screens and passes combat replies to the one
 * showing. Entries that open a chapter, a stage or a boss also write the choice into the player's
 * records, so the order of writing, building and showing matters in them. The update methods call
 * a slot through runHook, and several lift the touch blocker afterwards, but only when the slot
 * reports that it acted.
 */
#include "app/SceneMgr.h"

#include "app/SceneMgrDetail.h"
#include "app/ScreenIds.h"
#include "data/player/UserData.h"
#include "platform/base/String.h"

namespace {

// Null when the player has no battle data or the data holds no battle info. Callers then skip the
// store and still open the screen.
BattleInfoData* battleRecord()
{
    UserBattleData* battle = UserData::sharedUserData()->getBattleData();
    return battle ? battle->getBattleInfo() : nullptr;
}

}  // namespace

// --- Entries -------------------------------------------------------------------

void SceneMgr::goBattleMainUI()
{
    open("goBattleMainUI", ScreenId::kBattleMain, ScreenRegistry::shared().battleMain, Switch::Plain);
}

void SceneMgr::goBigBattleUIWithID(int bigId)
{
    const auto& slot = ScreenRegistry::shared().bigBattle;
    // Checked ahead of open, which checks again, so that an unregistered screen leaves the
    // record's chapter untouched.
    if (!scene_mgr_detail::registered("goBigBattleUIWithID", slot))
        return;
    // Stored before open because open runs the factory at once: a screen that reads the record
    // while it is being built already finds the new chapter.
    if (BattleInfoData* battle = battleRecord())
        battle->setCurBigID(bigId);
    open("goBigBattleUIWithID", ScreenId::kBigBattle, slot, Switch::Plain, bigId);
}

void SceneMgr::goSubBattleUIWithBigID(int bigId, int subId)
{
    const auto& slot = ScreenRegistry::shared().subBattle;
    if (!scene_mgr_detail::registered("goSubBattleUIWithBigID", slot))
        return;
    // Chapter and stage are written together, so the record does not pair a new stage with the old
    // chapter. Chapter 3, stage 2 leaves 3 and 2 in the record and passes the same two numbers to
    // the factory.
    if (BattleInfoData* battle = battleRecord()) {
        battle->setCurBigID(bigId);
        battle->setCurSubID(subId);
    }
    open("goSubBattleUIWithBigID", ScreenId::kSubBattle, slot, Switch::Plain, bigId, subId);
}

void SceneMgr::goTowerMainUI()
{
    open("goTowerMainUI", ScreenId::kTowerMain, ScreenRegistry::shared().towerMain, Switch::Plain);
}

void SceneMgr::goFightPlayerUI()
{
    open("goFightPlayerUI", ScreenId::kFightPlayer, ScreenRegistry::shared().fightPlayer, Switch::Plain);
}

void SceneMgr::goBossListUI()
{
    open("goBossListUI", ScreenId::kBossList, ScreenRegistry::shared().bossList, Switch::Plain);
}

void SceneMgr::goPVPCardInfoUI()
{
    open("goPVPCardInfoUI", ScreenId::kPVPInfo, ScreenRegistry::shared().pvpInfo, Switch::Plain);
}

void SceneMgr::goBossInfoUIwithBossID(const char* uid, int kind)
{
    const auto& slot = ScreenRegistry::shared().bossInfo;
    if (!scene_mgr_detail::registered("goBossInfoUIwithBossID", slot))
        return;
    // One string object serves the whole method: its text goes to the factory, its integer value
    // to the tower record, and the object itself to the behemoth record.
    plat::String* text = plat::String::create(uid);
    // open is not used here because the records have to be written between building and showing. A
    // failed build returns first and leaves both records as they were.
    plat::Layer* layer = slot(text->getCString(), kind);
    if (!layer) {
        plat::log("SceneMgr::goBossInfoUIwithBossID: the screen could not be built");
        return;
    }
    // The records name the boss after the screen is built.
    UserData* user = UserData::sharedUserData();
    // Kind 1 with uid "12" stores 12 as the tower's boss. If the tower record is missing nothing
    // is stored, and the behemoth branch is not tried in its place.
    if (kind == 1) {
        UserBattleData* battle = user->getBattleData();
        if (BossTowerData* tower = battle ? battle->getBossTowerInfo() : nullptr)
            tower->setCurBossID(text->intValue());
    } else if (UserBehemothData* behemoths = user->getBehemothData()) {
        behemoths->setCurFightUID(text);
    }
    // Both kinds come from one slot but are recorded under different ids, so the back step can
    // tell them apart. updateBossInfoUI accepts either id.
    shareSceneMgr()->show(kind == 1 ? ScreenId::kTowerBossInfo : ScreenId::kBehemothInfo, layer, Switch::Plain);
}

void SceneMgr::goFightResultUI()
{
    open("goFightResultUI", ScreenId::kFightResult, ScreenRegistry::shared().fightResult, Switch::Plain);
}

void SceneMgr::goPVPListUI()
{
    open("goPVPListUI", ScreenId::kPVPList, ScreenRegistry::shared().pvpList, Switch::Plain);
}

void SceneMgr::goPVPGradeUI()
{
    open("goPVPGradeUI", ScreenId::kPVPGrade, ScreenRegistry::shared().pvpGrade, Switch::Plain);
}

void SceneMgr::goBossLogUIwithBossID(const char* uid)
{
    open("goBossLogUIwithBossID", ScreenId::kBossLog, ScreenRegistry::shared().bossLog, Switch::Plain, uid);
}

void SceneMgr::goTowerTalkUIWithTalkID(int talkId, int mode)
{
    open("goTowerTalkUIWithTalkID", ScreenId::kTowerTalk, ScreenRegistry::shared().towerTalk, Switch::Plain, talkId,
         mode);
}

void SceneMgr::goBossWaken(const char* uid)
{
    open("goBossWaken", ScreenId::kWakenBoss, ScreenRegistry::shared().wakenBoss, Switch::Plain, uid);
}

void SceneMgr::goStageMainUI()
{
    open("goStageMainUI", ScreenId::kStageMain, ScreenRegistry::shared().stageMain, Switch::Plain);
}

void SceneMgr::goStageSubUI()
{
    open("goStageSubUI", ScreenId::kStageSub, ScreenRegistry::shared().stageSub, Switch::Plain);
}

// --- Update hooks ----------------------------------------------------------------

void SceneMgr::updateExploreUIWithReward(const ScreenRegistry::ExploreReply* reply)
{
    runHook({ ScreenId::kSubBattle }, ScreenRegistry::shared().subBattleExploreResultWithSuccess, reply);
}

void SceneMgr::updateSubBattleUI()
{
    // The blocker stays up when the slot did not act, for instance because the player has moved to
    // another screen.
    if (runHook({ ScreenId::kSubBattle }, ScreenRegistry::shared().subBattleShowUseAPView))
        canTouch();
}

void SceneMgr::connectErrorExplore()
{
    runHook({ ScreenId::kSubBattle }, ScreenRegistry::shared().subBattleStopExploreRunAction);
}

void SceneMgr::updateBossListUI(plat::Array* names)
{
    if (runHook({ ScreenId::kBossList }, ScreenRegistry::shared().bossListUpdateUI, names))
        canTouch();
}

void SceneMgr::updateBossInfoUI()
{
    if (runHook({ ScreenId::kTowerBossInfo, ScreenId::kBehemothInfo }, ScreenRegistry::shared().bossInfoShowUseBCView))
        canTouch();
}

void SceneMgr::updatePVPListUI()
{
    const ScreenRegistry& registry = ScreenRegistry::shared();
    // Tried in order until one reports that it acted. On the user info screen the first call fails
    // its id check, the second runs, and the third is skipped if the second returned true.
    bool acted = runHook({ ScreenId::kPVPList }, registry.pvpListShowUseBCView)
        || runHook({ ScreenId::kUserInfo }, registry.userInfoShowUseBCView)
        || runHook({ ScreenId::kPVPGrade }, registry.pvpGradeShowUseBCView);
    if (acted)
        canTouch();
}

void SceneMgr::showStageTimeOut()
{
    const ScreenRegistry& registry = ScreenRegistry::shared();
    // The || is used for its short circuit: the sub stage slot is tried only when the main stage
    // one did not act. The result is dropped.
    runHook({ ScreenId::kStageMain }, registry.stageMainShowStageTimeOut)
        || runHook({ ScreenId::kStageSub }, registry.stageSubShowStageTimeOut);
}
