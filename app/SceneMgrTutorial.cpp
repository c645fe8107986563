/*
 * Drives the tutorial from a data table. goSceneForGuide() looks up the player's current step and
 * acts on its type: it shows a talk, opens a screen through goGuideUIByUID(), advances the card
 * management screen, or ends the tutorial. The entries above it open the tutorial's own screens
 * under separate ids, using factory slots from ScreenRegistry. The step number is only read here,
 * so calling goSceneForGuide() again without changing it selects the same table entry.
 */
#include "app/SceneMgr.h"

#include "app/SceneMgrDetail.h"
#include "app/ScreenIds.h"
#include "data/tables/BaseData.h"
#include "data/player/UserData.h"
#include "net/LoadingService.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/settings/SettingsStore.h"

namespace {

// The tutorial's chapter and its first stage.
constexpr int kGuideChapter = 10001;
constexpr int kGuideStage = 1;

// These numbers are compared with the "type" field of the tutorial table, so they must change
// together with the data.
enum GuideStepType {
    // This is step type 1, not the screen id ScreenId::kGuideTalk, which is 1047; the qualifier
    // keeps the two apart.
    kGuideTalk = 1,
    kGuideScreen = 2,
    kGuideCardManageStep = 3,
    kGuideEnd = 4,
};

}  // namespace

// --- Entries -------------------------------------------------------------------

void SceneMgr::goGuideFightPlayerUI()
{
    // Uses the same factory slot as the regular fight player screen; the id given to open() is
    // what marks it as the tutorial's.
    open("goGuideFightPlayerUI", ScreenId::kGuideFightPlayer, ScreenRegistry::shared().fightPlayer, Switch::Plain);
}

void SceneMgr::goGuideBigBattleUIWithID(int bigId)
{
    const auto& slot = ScreenRegistry::shared().guideBigBattle;
    // Tested before the battle data is touched, so a refused slot leaves the current chapter id
    // unchanged.
    if (!scene_mgr_detail::registered("goGuideBigBattleUIWithID", slot))
        return;
    UserBattleData* battle = UserData::sharedUserData()->getBattleData();
    // Either pointer may be null. The id is then not stored, but the screen still opens, because
    // bigId is also passed to the factory.
    if (BattleInfoData* info = battle ? battle->getBattleInfo() : nullptr)
        info->setCurBigID(bigId);
    open("goGuideBigBattleUIWithID", ScreenId::kGuideBigBattle, slot, Switch::Plain, bigId);
}

void SceneMgr::goGuideSubBattleUIWithBigID(int bigId, int subId)
{
    const auto& slot = ScreenRegistry::shared().guideSubBattle;
    if (!scene_mgr_detail::registered("goGuideSubBattleUIWithBigID", slot))
        return;
    UserBattleData* battle = UserData::sharedUserData()->getBattleData();
    // Chapter and stage are stored together and before open(), so a screen that reads them while
    // being built finds the new pair.
    if (BattleInfoData* info = battle ? battle->getBattleInfo() : nullptr) {
        info->setCurBigID(bigId);
        info->setCurSubID(subId);
    }
    open("goGuideSubBattleUIWithBigID", ScreenId::kGuideSubBattle, slot, Switch::Plain, bigId, subId);
}

void SceneMgr::goGuideBattleMainUI()
{
    open("goGuideBattleMainUI", ScreenId::kGuideBattleMain, ScreenRegistry::shared().guideBattleMain, Switch::Plain);
}

void SceneMgr::goGuideCardInfoUIWhiteScene(const char* cardUid, int status, int viewType)
{
    // The order must stay card uid, status, view, as the slot expects. Status and view are both
    // int, so swapping them would still compile.
    open("goGuideCardInfoUIWhiteScene", ScreenId::kGuideCardInfo, ScreenRegistry::shared().guideCardInfo,
         Switch::WhiteFade, cardUid, status, viewType);
}

void SceneMgr::goGuideCardMangerUIWithType(int viewType)
{
    open("goGuideCardMangerUIWithType", ScreenId::kGuideCardManage, ScreenRegistry::shared().guideCardManage,
         Switch::Plain, viewType);
}

void SceneMgr::goGuideRaffleMenuUI()
{
    // A repeated request while this screen is current is dropped.
    if (shareSceneMgr()->isSameUI(ScreenId::kGuideRaffleMenu))
        return;
    open("goGuideRaffleMenuUI", ScreenId::kGuideRaffleMenu, ScreenRegistry::shared().guideRaffleMenu, Switch::Plain);
}

void SceneMgr::goGuideTalkView(int talkId, int step)
{
    open("goGuideTalkView", ScreenId::kGuideTalk, ScreenRegistry::shared().guideTalk, Switch::Plain, talkId, step);
}

void SceneMgr::goGuidePVPListUI()
{
    open("goGuidePVPListUI", ScreenId::kGuidePVPList, ScreenRegistry::shared().guidePVPList, Switch::Plain);
}

// --- Tutorial steps ----------------------------------------------------------------

void SceneMgr::goGuideUIByUID(int id)
{
    // The id comes from the table's "content_id". Only the ids listed here can be opened this way;
    // another one, such as 1045 for card management, falls to the default and does nothing.
    switch (id) {
    case ScreenId::kMainMenu:
        goMainMenuUI();
        break;
    case ScreenId::kFightMenu:
        goFightMenuUI();
        break;
    case ScreenId::kCardMenu:
        goCardMenuUI();
        break;
    case ScreenId::kCardAnnex:
        goCardAnnexUI();
        break;
    case ScreenId::kCardTroop:
        goCardTroopUI();
        break;
    case ScreenId::kPVPInfo:
        goPVPCardInfoUI();
        break;
    case ScreenId::kGuideFightPlayer:
        goGuideFightPlayerUI();
        break;
    case ScreenId::kGuideBigBattle:
        // The table supplies just a screen id, so the arguments are fixed: 1041 opens chapter
        // 10001, and 1042 opens stage 1 of that chapter.
        goGuideBigBattleUIWithID(kGuideChapter);
        break;
    case ScreenId::kGuideSubBattle:
        goGuideSubBattleUIWithBigID(kGuideChapter, kGuideStage);
        break;
    case ScreenId::kGuideBattleMain:
        goGuideBattleMainUI();
        break;
    case ScreenId::kGuideRaffleMenu:
        goGuideRaffleMenuUI();
        break;
    case ScreenId::kGuidePVPList:
        goGuidePVPListUI();
        break;
    default:
        break;
    }
}

void SceneMgr::goSceneForGuide()
{
    plat::Dictionary* steps = BaseData::shareBaseData()->getdtTutorialData();
    UserData* user = UserData::sharedUserData();
    int step = user->getNewStep();
    // Table keys are decimal strings, so step 12 is looked up as "12". A missing table or a step
    // without an entry ends the call with nothing opened.
    auto* entry = steps ? steps->objectForKeyAs<plat::Dictionary>(std::to_string(step)) : nullptr;
    if (!entry)
        return;
    switch (entry->valueForKey("type")->intValue()) {
    case kGuideTalk:
        // The meaning of "content_id" depends on the type: here it is a talk id, while for
        // kGuideScreen it is a screen id, so 1046 there opens the tutorial raffle menu.
        goGuideTalkView(entry->valueForKey("content_id")->intValue(), step);
        break;
    case kGuideScreen:
        goGuideUIByUID(entry->valueForKey("content_id")->intValue());
        break;
    case kGuideCardManageStep:
        // This step opens no screen; it moves on the card management screen that should already be
        // current.
        shareSceneMgr()->updateGuideCardManageUI();
        break;
    case kGuideEnd: {
        user->setIsNewUser(false);
        plat::SettingsStore& settings = plat::SettingsStore::getInstance();
        settings.setBool("tutorialForGrailwick", true);
        // Flushed before loading starts, so the finished mark does not wait for a later write.
        settings.flush();
        LoadingService::LoadingGame();
        break;
    }
    default:
        break;
    }
}

// --- Update hooks ----------------------------------------------------------------

void SceneMgr::updateGuideCardManageUI()
{
    // The answer of runHook() is dropped, so nothing happens or is reported when another screen is
    // current.
    runHook({ ScreenId::kGuideCardManage }, ScreenRegistry::shared().guideCardManageNextStep);
}
