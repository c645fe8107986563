/*
 * Checks how SceneMgr passes replies on to the screen that is showing, and whether a reply lifts
 * the touch block. The table in hookRows() pairs an entry that opens a screen with a hook to call,
 * and is run twice: once on the matching screen and once on the settings screen. Both runs clear
 * the journal after opening and block touches before the hook, so that the lines and any
 * unblocking come from the hook alone. The other tests cover a layer of the wrong class, a screen
 * already destroyed, and replies that open a screen themselves.
 */
#include "NavigationFixture.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/scene/Layer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ScreenId;

using SceneMgrHook = NavigationFixture;

// The hook lines of the journal ("screen: slot(...)"), which it forgets.
std::vector<std::string> takeHookLines(std::vector<std::string>& journal)
{
    std::vector<std::string> lines;
    for (const std::string& line : journal) {
        // A hook line such as "mail: slot()" has a colon and a space after the screen name, while
        // a line such as "subBattle destroyed" has neither and is dropped.
        if (line.find(": ") != std::string::npos)
            lines.push_back(line);
    }
    journal.clear();
    return lines;
}

// The field open brings up the screen that should answer, and hook is the call under test. An
// empty lines means that the screen must hear nothing, which can still go with unblocks being
// true.
struct HookRow {
    const char* name;
    std::function<void()> open;
    std::function<void(SceneMgr&)> hook;
    std::vector<std::string> lines;
    bool unblocks;
};

const std::vector<HookRow>& hookRows()
{
    // Static, so that the lambdas can name it without a capture and it stays alive as long as the
    // table that uses it.
    static plat::RefPtr<plat::Dictionary> materials = plat::Dictionary::create();
    // Some hooks choose their target by the current screen: updatePVPListUI reaches the PvP list,
    // the PvP grade or the player info, and updateItemListUI also refreshes the card menu. Others
    // choose by argument: updateMallUI(2, true) updates and unblocks, (0, false) reports the
    // failure and stays blocked, and (1, true) only unblocks.
    static const std::vector<HookRow> rows = {
        { "explore result", [] { SceneMgr::goSubBattleUIWithBigID(1, 2); },
          [](SceneMgr& s) { s.updateExploreUIWithReward(nullptr); },
          { "subBattle: subBattleExploreResultWithSuccess(null)" }, false },
        { "explore refused for AP", [] { SceneMgr::goSubBattleUIWithBigID(1, 2); },
          [](SceneMgr& s) { s.updateSubBattleUI(); }, { "subBattle: subBattleShowUseAPView()" }, true },
        { "explore walk stopped", [] { SceneMgr::goSubBattleUIWithBigID(1, 2); },
          [](SceneMgr& s) { s.connectErrorExplore(); }, { "subBattle: subBattleStopExploreRunAction()" }, false },
        { "boss list", [] { SceneMgr::goBossListUI(); },
          [](SceneMgr& s) { s.updateBossListUI(plat::Array::create()); }, { "bossList: bossListUpdateUI(array[0])" },
          true },
        { "tower boss info", [] { SceneMgr::goBossInfoUIwithBossID("1", 1); },
          [](SceneMgr& s) { s.updateBossInfoUI(); }, { "bossInfo: bossInfoShowUseBCView()" }, true },
        { "behemoth info", [] { SceneMgr::goBossInfoUIwithBossID("b1", 2); },
          [](SceneMgr& s) { s.updateBossInfoUI(); }, { "bossInfo: bossInfoShowUseBCView()" }, true },
        { "PvP list", [] { SceneMgr::goPVPListUI(); }, [](SceneMgr& s) { s.updatePVPListUI(); },
          { "pvpList: pvpListShowUseBCView()" }, true },
        { "PvP record", [] { SceneMgr::goPVPGradeUI(); }, [](SceneMgr& s) { s.updatePVPListUI(); },
          { "pvpGrade: pvpGradeShowUseBCView()" }, true },
        { "player info", [] { SceneMgr::goUserInfoUIWithViewType(1, 0, nullptr); },
          [](SceneMgr& s) { s.updatePVPListUI(); }, { "userInfo: userInfoShowUseBCView()" }, true },
        { "stage modes", [] { SceneMgr::goStageMainUI(); }, [](SceneMgr& s) { s.showStageTimeOut(); },
          { "stageMain: stageMainShowStageTimeOut()" }, false },
        { "stage run", [] { SceneMgr::goStageSubUI(); }, [](SceneMgr& s) { s.showStageTimeOut(); },
          { "stageSub: stageSubShowStageTimeOut()" }, false },
        { "card menu", [] { SceneMgr::goCardMenuUI(); }, [](SceneMgr& s) { s.updateCardMenuUI(); },
          { "cardMenu: cardMenuUpdateUI()" }, true },
        { "home screen task", [] { SceneMgr::goMainMenuUI(); }, [](SceneMgr& s) { s.updateMainMenuUIofTask(); },
          { "mainMenu: mainMenuScheduleTasksUIShow()" }, true },
        { "equipment attach", [] { SceneMgr::goCardMangerUIWithType(0); },
          [](SceneMgr& s) { s.updateCardManageUIForEquipAttach(); },
          { "cardManager: cardManagerUpdateUIForEquipAttach()" }, false },
        { "equipment level-up cost", [] { SceneMgr::goEquipmentManagerUI(1); },
          [](SceneMgr& s) { s.responseEquipmentUpgradeData(materials, 300, 0); },
          { "equipmentManager: equipmentUpgradeData(dictionary[0], 300, 0)" }, false },
        { "equipment level-up", [] { SceneMgr::goEquipmentManagerUI(1); },
          [](SceneMgr& s) { s.EquipmentUpgradeSuccess(materials, 400); },
          { "equipmentManager: equipmentUpgradeSuccess(dictionary[0], 400)" }, false },
        { "equipment sale", [] { SceneMgr::goEquipmentManagerUI(1); }, [](SceneMgr& s) { s.EquipmentSellSuccess(); },
          { "equipmentManager: equipmentSellSuccess()" }, false },
        { "item list", [] { SceneMgr::goItemListUI(); }, [](SceneMgr& s) { s.updateItemListUI(); },
          { "itemList: itemListUpdateUI()" }, true },
        { "item use elsewhere refreshes the card menu", [] { SceneMgr::goCardMenuUI(); },
          [](SceneMgr& s) { s.updateItemListUI(); }, { "cardMenu: cardMenuUpdateUI()" }, true },
        { "friends", [] { SceneMgr::goFriendLayerWithType(1); }, [](SceneMgr& s) { s.updateFriendListUI(); },
          { "friendLayer: friendUpdateUI()" }, true },
        { "friends seen from a player info only unblock", [] { SceneMgr::goUserInfoUIWithViewType(2, 0, nullptr); },
          [](SceneMgr& s) { s.updateFriendListUI(); }, {}, true },
        { "mail", [] { SceneMgr::goMailListUI(1); }, [](SceneMgr& s) { s.goUpdateMailListUI(); },
          { "mailList: mailListScheduleUpdateMailListUI()" }, true },
        { "card draw on the raffle pot", [] { SceneMgr::goRaffleMenuUI(); },
          [](SceneMgr& s) { s.gachaViewPlayAniwithGachaID(3); }, { "raffleMenu: raffleMenuPlayGachaAni(3)" },
          false },
        { "card draw on the raffle result", [] { SceneMgr::goRaffleResultUI(); },
          [](SceneMgr& s) { s.gachaViewPlayAniwithGachaID(3); }, { "raffleResult: raffleResultPlayGachaAni(3)" },
          false },
        { "item draw", [] { SceneMgr::goRaffleMenuUI(); }, [](SceneMgr& s) { s.gachaViewPlayAniwithResult(5009, 2); },
          { "raffleMenu: raffleMenuPlayGachaAniWithResult(5009, 2)" }, false },
        { "item draw on the raffle result does nothing", [] { SceneMgr::goRaffleResultUI(); },
          [](SceneMgr& s) { s.gachaViewPlayAniwithResult(5009, 2); }, {}, false },
        { "mall purchase", [] { SceneMgr::goMallUI(); }, [](SceneMgr& s) { s.updateMallUI(2, true); },
          { "mall: mallUpdateUI2()" }, true },
        { "mall purchase refused", [] { SceneMgr::goMallUI(); }, [](SceneMgr& s) { s.updateMallUI(0, false); },
          { "mall: mallBuyFailure()" }, false },
        { "mall, any other update only unblocks", [] { SceneMgr::goMallUI(); },
          [](SceneMgr& s) { s.updateMallUI(1, true); }, {}, true },
        { "equipment store purchase", [] { SceneMgr::goStoreEquipmentUI(1, false); },
          [](SceneMgr& s) { s.MallEquipBuySuccess(true); }, { "storeEquipment: storeEquipBuySuccess(true)" }, false },
        { "tutorial card manager", [] { SceneMgr::goGuideCardMangerUIWithType(2); },
          [](SceneMgr& s) { s.updateGuideCardManageUI(); }, { "guideCardManage: guideCardManageNextStep()" }, false },
    };
    return rows;
}

TEST_F(SceneMgrHook, EachHookReachesItsScreenWhileItIsCurrent)
{
    for (const HookRow& row : hookRows()) {
        SCOPED_TRACE(row.name);
        openScreen(row.open);
        journal.clear();
        // The block is set after the screen has opened, so whether it is still there below depends
        // on the hook and not on the opening.
        scenes->canNotTouch();
        row.hook(*scenes);
        EXPECT_EQ(takeHookLines(journal), row.lines);
        EXPECT_EQ(touchBlocked(), !row.unblocks);
        // Hooks with unblocks false leave the block in place; lifting it here lets the next row
        // start from the same state.
        scenes->canTouch();
    }
}

TEST_F(SceneMgrHook, HooksOnAnotherScreenDoNothing)
{
    for (const HookRow& row : hookRows()) {
        SCOPED_TRACE(row.name);
        // The settings screen answers none of the hooks.
        openScreen([] { SceneMgr::goSettingUI(); });
        journal.clear();
        scenes->canNotTouch();
        row.hook(*scenes);
        EXPECT_TRUE(takeHookLines(journal).empty());
        // This holds even for the rows whose hook unblocks on its own screen: a reply that finds
        // another screen must not release touches.
        EXPECT_TRUE(touchBlocked());
        EXPECT_TRUE(takeOpened().empty());
        scenes->canTouch();
    }
}

TEST_F(SceneMgrHook, HooksOnAScreenOfAnotherClassUnderTheirIdDoNothing)
{
    // Something that is not the explore screen's class, recorded as 1014.
    ScreenRegistry::shared().subBattle = [](int, int) -> plat::Layer* { return plat::Layer::create(); };
    // The id is recorded although the layer is a plain one, so a hook that trusted the id and cast
    // without a check would call methods that the layer doesn't have.
    openScreen([] { SceneMgr::goSubBattleUIWithBigID(1, 1); });
    ASSERT_EQ(currentScreen(), kSubBattle);
    scenes->canNotTouch();
    scenes->updateSubBattleUI();
    scenes->updateExploreUIWithReward(nullptr);
    scenes->connectErrorExplore();
    EXPECT_TRUE(takeHookLines(journal).empty());
    // On the real explore screen updateSubBattleUI() lifts the block, so a block still in place
    // shows that the hook stopped at the class check.
    EXPECT_TRUE(touchBlocked());
}

TEST_F(SceneMgrHook, HooksOnADestroyedScreenDoNothing)
{
    openScreen([] { SceneMgr::goSubBattleUIWithBigID(1, 1); });
    // A screen without id replaces it; the id stays, the screen dies.
    openScreen([] { SceneMgr::goCardComposeAniUIWithComposeCards(nullptr, 9); });
    // The id still names the explore screen, so a check of the id alone would let the hooks
    // through to a layer that no longer exists.
    ASSERT_EQ(currentScreen(), kSubBattle);
    ASSERT_NE(std::find(journal.begin(), journal.end(), "subBattle destroyed"), journal.end());
    journal.clear();

    scenes->canNotTouch();
    scenes->updateSubBattleUI();
    scenes->updateExploreUIWithReward(nullptr);
    scenes->connectErrorExplore();
    // The loading calls are included because they too have to cope with having no current layer.
    scenes->showLoading();
    scenes->hideLoading();  // would remove the explore screen's boss warning
    EXPECT_TRUE(takeHookLines(journal).empty());
    EXPECT_EQ(scenes->getCurLayer(), nullptr);
}

TEST_F(SceneMgrHook, AnnexAndSaleRepliesOpenTheirScreensFromAnywhere)
{
    openScreen([] { SceneMgr::goSettingUI(); });
    // updateAnnexUI() takes no argument, so the card's uid comes from this record, which has to be
    // set first; it turns up as the first argument of the expected cardInfo call.
    UserData::sharedUserData()->getPicData()->setMainUID(plat::String::create("c21"));
    journal.clear();
    scenes->updateAnnexUI();
    EXPECT_EQ(takeOpened(), std::vector<std::string> { "cardInfo(\"c21\", 2, 1)" });
    // The fade only shows up in the director once a frame has passed after the reply.
    step();
    EXPECT_NE(director.getTransition(), nullptr) << "through the white fade";
    // Lets the half-second fade finish, so the sale reply starts from a settled scene.
    tickSeconds(0.5);

    // Forgets the sounds of the steps before, so that the one found below must come from
    // updateSaleUI().
    plat::AudioEngine::getInstance().clearCalls();
    scenes->updateSaleUI();
    EXPECT_EQ(takeOpened(), std::vector<std::string> { "cardSale()" });
    const auto& calls = plat::AudioEngine::getInstance().getCalls();
    // rfind with position 0 matches only at the start of the text, so whatever the engine records
    // after the file name doesn't matter, and neither do other sounds played by the same reply.
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& call) { return call.rfind("playEffect sound/getstone.mp3", 0) == 0; }),
              calls.end());
}

}  // namespace
