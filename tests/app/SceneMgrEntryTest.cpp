/*
 * Drives the static entries of SceneMgr and checks which screen slot each one builds through,
 * which id lands in the history, and how the director changes scenes. The recording screens write
 * their calls to the fixture's journal, so takeOpened() shows the slots used, while screenStack()
 * and currentScreen() show the recorded ids. Once a scene is running, a change waits for the next
 * frame, so tests that look at the new scene first call step(). Later tests cover entries that
 * refuse to open, ids stored in the player records, slots that fail, and what a scene switch
 * releases.
 */
#include "NavigationFixture.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/FriendDetailBlockData.h"
#include "data/player/UserData.h"
#include "platform/app/Director.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scene/TransitionFade.h"
#include "support/RecordingScreens.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ScreenId;
using testing_support::RecordingScreen;

using SceneMgrEntry = NavigationFixture;

// The slot every entry builds through, with the arguments it passes, and the
// id it records (0: none).
TEST_F(SceneMgrEntry, EachEntryBuildsItsScreenThroughItsSlotAndRecordsItsId)
{
    // The text in opened has to match the recorded call exactly: string arguments stand in quotes,
    // an array shows its size as in array[1], another object shows as object, and a null pointer
    // as null.
    struct Row {
        std::function<void()> entry;
        const char* opened;
        int id;
    };
    // Both objects are held by RefPtr and captured by value in the rows that use them, so they
    // live as long as the table does. The single element is what makes the expected text array[1].
    plat::RefPtr<plat::Array> cards = plat::Array::create();
    cards->addObject(plat::String::create("12"));
    plat::RefPtr<FriendDetailBlockData> record = FriendDetailBlockData::create();
    // Slot and id are checked separately because they don't map one to one. goGuideFightPlayerUI
    // builds through fightPlayer but records kGuideFightPlayer, cardInfo and illustrationCardInfo
    // both record kCardInfo, and bossInfo records kTowerBossInfo for type 1 but kBehemothInfo for
    // type 2. goMallUI takes no type and is expected to pass 1.
    const std::vector<Row> rows = {
        { [] { SceneMgr::goLogoUI(); }, "logo()", SceneMgr::kNoScreenId },
        { [] { SceneMgr::goResLoadingUI(); }, "resLoading()", SceneMgr::kNoScreenId },
        { [] { SceneMgr::goNavigationUI(); }, "navigation()", kNavigation },
        { [] { SceneMgr::goMainMenuUI(); }, "mainMenu()", kMainMenu },
        { [] { SceneMgr::goOtherMenuUI(); }, "otherMenu()", kOtherMenu },
        { [] { SceneMgr::goFightMenuUI(); }, "fightMenu()", kFightMenu },
        { [] { SceneMgr::goCardMenuUI(); }, "cardMenu()", kCardMenu },
        { [] { SceneMgr::goRaffleMenuUI(); }, "raffleMenu()", kRaffleMenu },
        { [] { SceneMgr::goSettingUI(); }, "setting()", kSetting },
        { [] { SceneMgr::goBattleMainUI(); }, "battleMain()", kBattleMain },
        { [] { SceneMgr::goBigBattleUIWithID(10003); }, "bigBattle(10003)", kBigBattle },
        { [] { SceneMgr::goSubBattleUIWithBigID(10003, 5); }, "subBattle(10003, 5)", kSubBattle },
        { [] { SceneMgr::goTowerMainUI(); }, "towerMain()", kTowerMain },
        { [] { SceneMgr::goFightPlayerUI(); }, "fightPlayer()", kFightPlayer },
        { [] { SceneMgr::goBossListUI(); }, "bossList()", kBossList },
        { [] { SceneMgr::goPVPCardInfoUI(); }, "pvpInfo()", kPVPInfo },
        { [] { SceneMgr::goBossInfoUIwithBossID("42", 1); }, "bossInfo(\"42\", 1)", kTowerBossInfo },
        { [] { SceneMgr::goBossInfoUIwithBossID("b9", 2); }, "bossInfo(\"b9\", 2)", kBehemothInfo },
        { [] { SceneMgr::goFightResultUI(); }, "fightResult()", kFightResult },
        { [] { SceneMgr::goPVPListUI(); }, "pvpList()", kPVPList },
        { [] { SceneMgr::goPVPGradeUI(); }, "pvpGrade()", kPVPGrade },
        { [] { SceneMgr::goBossLogUIwithBossID("b9"); }, "bossLog(\"b9\")", kBossLog },
        { [] { SceneMgr::goTowerTalkUIWithTalkID(14, 1); }, "towerTalk(14, 1)", kTowerTalk },
        { [] { SceneMgr::goBossWaken("b10"); }, "wakenBoss(\"b10\")", kWakenBoss },
        { [] { SceneMgr::goStageMainUI(); }, "stageMain()", kStageMain },
        { [] { SceneMgr::goStageSubUI(); }, "stageSub()", kStageSub },
        { [] { SceneMgr::goIllustrationUI(); }, "illustration()", kIllustration },
        { [] { SceneMgr::goCardMangerUIWithType(3); }, "cardManager(3)", kCardManager },
        { [] { SceneMgr::goCardAnnexUI(); }, "cardAnnex()", kCardAnnex },
        { [] { SceneMgr::goCardSaleUI(); }, "cardSale()", kCardSale },
        { [] { SceneMgr::goCardTroopUI(); }, "cardTroop()", kCardTroop },
        { [] { SceneMgr::goCardInfoUI("c5", 2, 3); }, "cardInfo(\"c5\", 2, 3)", kCardInfo },
        { [] { SceneMgr::goIllustrationCardInfoUI("116", 2); }, "illustrationCardInfo(\"116\", 2)", kCardInfo },
        { [] {
             // goCardComposeUI takes no argument; the 8 in the expected cardCompose(8) comes from
             // this record, so it has to be set before the entry runs.
             UserData::sharedUserData()->getPicData()->setTempFormulaID(8);
             SceneMgr::goCardComposeUI();
         },
          "cardCompose(8)", kCardCompose },
        { [] { SceneMgr::goFragmentMainUI(); }, "fragmentMain()", kFragmentMain },
        { [] { SceneMgr::goGetFragmentInfoUI(nullptr); }, "fragmentInfo(null)", kFragmentInfo },
        { [] { SceneMgr::goEquipmentManagerUI(2); }, "equipmentManager(2)", kEquipmentManager },
        { [cards] { SceneMgr::goCardComposeAniUIWithComposeCards(cards.get(), 30); }, "cardComposeAni(array[1], 30)",
          SceneMgr::kNoScreenId },
        { [] { SceneMgr::goFragComposeAniUIWithComposeFrags("26"); }, "fragComposeAni(\"26\")", SceneMgr::kNoScreenId },
        { [] { SceneMgr::goFriendLayerWithType(2); }, "friendLayer(2)", kFriend },
        { [] { SceneMgr::goMailListUI(2); }, "mailList(2)", kMailList },
        { [record] { SceneMgr::goUserInfoUIWithViewType(1, 0, record.get()); }, "userInfo(1, 0, object)", kUserInfo },
        { [] { SceneMgr::goRankListUI(5); }, "rankList(5)", kRankList },
        { [] { SceneMgr::goItemListUI(); }, "itemList()", kItemList },
        { [] { SceneMgr::goMallUI(); }, "mall(1)", kMall },
        { [] { SceneMgr::goMallUIwithType(3); }, "mall(3)", kMall },
        { [] { SceneMgr::goRaffleResultUI(); }, "raffleResult()", kRaffleResult },
        { [] { SceneMgr::goStoreEquipmentUI(2, true); }, "storeEquipment(2, true)", kStoreEquipment },
        { [] { SceneMgr::goGuideFightPlayerUI(); }, "fightPlayer()", kGuideFightPlayer },
        { [] { SceneMgr::goGuideBigBattleUIWithID(10001); }, "guideBigBattle(10001)", kGuideBigBattle },
        { [] { SceneMgr::goGuideSubBattleUIWithBigID(10001, 1); }, "guideSubBattle(10001, 1)", kGuideSubBattle },
        { [] { SceneMgr::goGuideBattleMainUI(); }, "guideBattleMain()", kGuideBattleMain },
        { [] { SceneMgr::goGuideCardInfoUIWhiteScene("2", 1, 4); }, "guideCardInfo(\"2\", 1, 4)", kGuideCardInfo },
        { [] { SceneMgr::goGuideCardMangerUIWithType(2); }, "guideCardManage(2)", kGuideCardManage },
        { [] { SceneMgr::goGuideRaffleMenuUI(); }, "guideRaffleMenu()", kGuideRaffleMenu },
        { [] { SceneMgr::goGuideTalkView(3, 12); }, "guideTalk(3, 12)", kGuideTalk },
        { [] { SceneMgr::goGuidePVPListUI(); }, "guidePVPList()", kGuidePVPList },
    };
    // The rows share one fixture and one director, so each row has to clear its own starting point
    // and let its scene change finish before the next one begins.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opened);
        // A screen that is none of the entries' is current.
        setStack({ kMainMenu, kBossLog });
        journal.clear();
        row.entry();
        EXPECT_EQ(takeOpened(), std::vector<std::string> { row.opened });
        // An entry without an id still opens its screen, but the history must stay as setStack
        // left it, with kBossLog on top.
        if (row.id == SceneMgr::kNoScreenId) {
            EXPECT_EQ(currentScreen(), kBossLog);
            EXPECT_EQ(screenStack(), (std::vector<int> { kMainMenu, kBossLog }));
        } else {
            // Only the top of the history is compared, because what lies below differs by entry:
            // the home screen drops the older ids.
            EXPECT_EQ(currentScreen(), row.id);
            EXPECT_EQ(screenStack().back(), row.id);
            // The cast gives null both when no layer is current and when the layer is of another
            // class, so one check covers both.
            auto* layer = dynamic_cast<RecordingScreen*>(scenes->getCurLayer());
            ASSERT_NE(layer, nullptr);
        }
        step();
        plat::Scene* scene = runningScene();
        ASSERT_NE(scene, nullptr);
        // A row that opens through a fade is still in its transition after one frame, so the child
        // check applies only to rows that switch directly.
        if (!director.getTransition()) {
            ASSERT_EQ(scene->getChildrenCount(), 1u) << "the screen is the scene's only child";
            EXPECT_EQ(scene->getChildren()[0]->getTypeName(), std::string("RecordingScreen"));
        }
        // Half a second is the length of the white fade, so a transition begun by this row is over
        // before the next row starts.
        tickSeconds(0.5);
    }
}

TEST_F(SceneMgrEntry, TheFirstEntryRunsItsSceneAndLaterOnesReplaceItAtTheNextFrame)
{
    // The test depends on starting with no scene at all; with one running, the first entry would
    // only become pending.
    ASSERT_EQ(director.getRunningScene(), nullptr);
    SceneMgr::goLogoUI();
    plat::Scene* first = director.getRunningScene();
    ASSERT_NE(first, nullptr) << "runs at once";
    EXPECT_EQ(first->getChildren()[0]->getName(), "logo");

    SceneMgr::goNavigationUI();
    EXPECT_EQ(director.getRunningScene(), first) << "the change waits for the next frame";
    ASSERT_NE(director.getPendingScene(), nullptr);
    // The new scene was allocated while the first one was still alive, so their addresses must
    // differ. After this step the first scene may be gone, so its pointer is only compared and
    // never followed.
    step();
    ASSERT_NE(director.getRunningScene(), first);
    EXPECT_EQ(director.getRunningScene()->getChildren()[0]->getName(), "navigation");
    // The destroyed line shows that nothing kept the old screen alive once its scene was replaced.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "logo destroyed"), journal.end());
}

TEST_F(SceneMgrEntry, WhiteSceneFadesThroughWhiteForHalfASecond)
{
    // The card menu supplies the running scene that the white fade starts from.
    openScreen([] { SceneMgr::goCardMenuUI(); });
    SceneMgr::goCardInfoUIWhiteScene("c1", 2, 1);
    step();
    auto* fade = dynamic_cast<plat::TransitionFade*>(director.getTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), plat::Color3B(255, 255, 255));
    // While the fade is still on, runningScene() is already expected to give the incoming card
    // info screen.
    EXPECT_EQ(runningScene()->getChildren()[0]->getName(), "cardInfo");
    // Ticking the full half second must end the transition, and only then is the old card menu
    // required to be destroyed.
    tickSeconds(0.5);
    EXPECT_EQ(director.getTransition(), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "cardMenu destroyed"), journal.end());

    // The first scene of all has nothing to fade from.
    director.reset();
    SceneMgr::goCardInfoUIWhiteScene("c1", 2, 1);
    EXPECT_EQ(director.getTransition(), nullptr);
    EXPECT_NE(director.getRunningScene(), nullptr);
}

TEST_F(SceneMgrEntry, EntriesOfTheScreenAlreadyShowingDoNothing)
{
    // The field current is the id placed on top of the history before the entry is called; it is
    // the only thing about the current screen that a row describes. The mall row asks for type 2
    // and is still expected to be refused.
    struct Row {
        int current;
        std::function<void()> entry;
    };
    const std::vector<Row> rows = {
        { kOtherMenu, [] { SceneMgr::goOtherMenuUI(); } },
        { kFightMenu, [] { SceneMgr::goFightMenuUI(); } },
        { kCardMenu, [] { SceneMgr::goCardMenuUI(); } },
        { kMall, [] { SceneMgr::goMallUIwithType(2); } },
        { kRaffleResult, [] { SceneMgr::goRaffleResultUI(); } },
        { kGuideRaffleMenu, [] { SceneMgr::goGuideRaffleMenuUI(); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.current);
        setStack({ kMainMenu, row.current });
        // Taken after setStack, so the comparison below finds a pushed duplicate as well as a
        // dropped id.
        std::vector<int> before = screenStack();
        journal.clear();
        row.entry();
        EXPECT_TRUE(takeOpened().empty());
        EXPECT_EQ(screenStack(), before);
        // No row in this test opens anything, so a pending scene could only come from the entry
        // just called, and no frame has to pass before looking.
        EXPECT_EQ(director.getPendingScene(), nullptr);
    }
}

TEST_F(SceneMgrEntry, HomeScreenStartsANewHistory)
{
    // Four ids are on the stack, none of them the home screen's. Pushing would leave five and
    // going back to an earlier home entry would find none, so the single kMainMenu shows that the
    // history was replaced.
    setStack({ kOtherMenu, kFriend, kMailList, kUserInfo });
    SceneMgr::goMainMenuUI();
    EXPECT_EQ(screenStack(), (std::vector<int> { kMainMenu }));
}

TEST_F(SceneMgrEntry, ServerListRecordsWhereItWasOpenedFrom)
{
    // One slot records two ids, chosen by the current screen: kNavigation leads to
    // kServerListFromNavigation, and kSetting leads to kServerList.
    setStack({ kNavigation });
    SceneMgr::goServerList(plat::Array::create());
    EXPECT_EQ(currentScreen(), kServerListFromNavigation);
    setStack({ kMainMenu, kSetting });
    SceneMgr::goServerList(nullptr);
    EXPECT_EQ(currentScreen(), kServerList);
    // Read once at the end, so it holds both calls in order. The null list is handed on to the
    // slot rather than refused.
    EXPECT_EQ(takeOpened(), (std::vector<std::string> { "serverList(array[0])", "serverList(null)" }));
}

TEST_F(SceneMgrEntry, PlayerInfoOfAnotherPlayerTakesItsViewFromTheScreenThatAsked)
{
    // The field view is what the caller passes, while opened shows what the slot receives. View 4
    // is translated by the current screen: it stays 4 on the PvP list and becomes 5 on the PvP
    // grade, 6 on the boss log and 7 on the rank list, but opens nothing on the main menu. Views 1
    // and 3 go through unchanged.
    struct Row {
        int current;
        int view;
        const char* opened;  // null: nothing opens
    };
    const std::vector<Row> rows = {
        { kPVPList, 4, "userInfo(4, 9, null)" },   { kPVPGrade, 4, "userInfo(5, 9, null)" },
        { kRankList, 4, "userInfo(7, 9, null)" },  { kBossLog, 4, "userInfo(6, 9, null)" },
        { kMainMenu, 4, nullptr },                 { kFriend, 5, nullptr },
        { kMainMenu, 1, "userInfo(1, 9, null)" },  { kMainMenu, 3, "userInfo(3, 9, null)" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.view) + " on " + std::to_string(row.current));
        // Set again for each row, because a row that opens leaves kUserInfo current and the next
        // translation would start from there.
        setStack({ kMainMenu, row.current });
        journal.clear();
        SceneMgr::goUserInfoUIWithViewType(row.view, 9, nullptr);
        std::vector<std::string> opened = takeOpened();
        if (row.opened) {
            EXPECT_EQ(opened, std::vector<std::string> { row.opened });
            EXPECT_EQ(currentScreen(), kUserInfo);
        } else {
            EXPECT_TRUE(opened.empty());
            // A refused call must also leave the history alone, so the screen that asked is still
            // current.
            EXPECT_EQ(currentScreen(), row.current);
        }
    }
}

TEST_F(SceneMgrEntry, FriendDetailsOpenOnlyFromTheFriendsScreenWithTheViewOfItsTab)
{
    // Tabs 1 and 3 both lead to view 2, and tab 2 leads to view 3; the 4 is passed on as the
    // second argument in every row.
    struct Row {
        int tab;
        const char* opened;
    };
    for (const Row& row : std::vector<Row> { { 1, "userInfo(2, 4, object)" }, { 3, "userInfo(2, 4, object)" },
                                             { 2, "userInfo(3, 4, object)" } }) {
        SCOPED_TRACE(row.tab);
        openScreen([] { SceneMgr::goFriendLayerWithType(1); });
        // The screen was opened with type 1 and its tab is changed on the layer afterwards, so
        // SceneMgr has to ask the layer for its tab instead of remembering the type it opened
        // with. The static_cast relies on the slot building a RecordingScreen.
        static_cast<RecordingScreen*>(scenes->getCurLayer())->setViewType(row.tab);
        EXPECT_EQ(scenes->isFriendTypeUI(), row.tab == 1);
        EXPECT_EQ(scenes->isFriendSearchTypeUI(), row.tab == 3);
        journal.clear();
        SceneMgr::goFriendInfoUIWithDetailInfo(FriendDetailBlockData::create(), 4);
        EXPECT_EQ(takeOpened(), std::vector<std::string> { row.opened });
    }
    // From the mail screen the same call has to open nothing, and the tab query must answer false
    // for a layer that isn't the friends screen.
    openScreen([] { SceneMgr::goMailListUI(1); });
    journal.clear();
    SceneMgr::goFriendInfoUIWithDetailInfo(FriendDetailBlockData::create(), 4);
    EXPECT_TRUE(takeOpened().empty());
    EXPECT_FALSE(scenes->isFriendTypeUI());
}

TEST_F(SceneMgrEntry, EntriesStoreTheIdsTheyAreGivenInThePlayerRecords)
{
    UserData* user = UserData::sharedUserData();
    BattleInfoData* battle = user->getBattleData()->getBattleInfo();
    // Each call passes an id that differs from the one stored just before, so a value left over
    // from an earlier call can't satisfy the next check.
    SceneMgr::goBigBattleUIWithID(10004);
    EXPECT_EQ(battle->getCurBigID(), 10004);
    SceneMgr::goSubBattleUIWithBigID(10005, 6);
    EXPECT_EQ(battle->getCurBigID(), 10005);
    EXPECT_EQ(battle->getCurSubID(), 6);
    SceneMgr::goGuideBigBattleUIWithID(10001);
    EXPECT_EQ(battle->getCurBigID(), 10001);
    SceneMgr::goGuideSubBattleUIWithBigID(10006, 2);
    EXPECT_EQ(battle->getCurBigID(), 10006);
    EXPECT_EQ(battle->getCurSubID(), 2);

    SceneMgr::goBossInfoUIwithBossID("31", 1);
    // Type 1 keeps the boss id as a number, so the text "31" is stored as 31; type 2 keeps the
    // text itself in the behemoth record.
    EXPECT_EQ(user->getBattleData()->getBossTowerInfo()->getCurBossID(), 31);
    // The behemoth's uid text is copied before the record is changed.
    user->getBehemothData()->setCurFightUID(plat::String::create("b1"));
    // The argument points into the string that the record itself holds, so replacing that string
    // first could free the text while it is still being read.
    SceneMgr::goBossInfoUIwithBossID(user->getBehemothData()->getCurFightUID()->getCString(), 2);
    EXPECT_EQ(user->getBehemothData()->getCurFightUID()->getString(), "b1");
    SceneMgr::goBossInfoUIwithBossID("b2", 2);
    EXPECT_EQ(user->getBehemothData()->getCurFightUID()->getString(), "b2");
    // Still 31: the type 2 calls above must not write to the tower record.
    EXPECT_EQ(user->getBattleData()->getBossTowerInfo()->getCurBossID(), 31);
}

TEST_F(SceneMgrEntry, ScreenNotRegisteredOrNotBuiltOpensNothingAndSaysSoOnce)
{
    openScreen([] { SceneMgr::goMailListUI(1); });
    // Two different failures are set up here: bossList has no builder at all, while bigBattle has
    // one that returns null. Each has its own message in the log.
    ScreenRegistry::shared().bossList = nullptr;
    ScreenRegistry::shared().bigBattle = [](int) -> plat::Layer* { return nullptr; };
    UserData::sharedUserData()->getBattleData()->getBattleInfo()->setCurBigID(3);
    clearLog();

    SceneMgr::goBossListUI();
    SceneMgr::goBigBattleUIWithID(10009);
    SceneMgr::goBossInfoUIwithBossID("77", 1);  // still registered
    ScreenRegistry::shared().bossInfo = nullptr;
    // The same entry worked with 77 one call earlier. With its slot now empty it must stop before
    // storing 78.
    SceneMgr::goBossInfoUIwithBossID("78", 1);
    EXPECT_EQ(logLines(), (std::vector<std::string> { "SceneMgr::goBossListUI: the screen is not registered",
                                                     "SceneMgr::goBigBattleUIWithID: the screen could not be built",
                                                     "SceneMgr::goBossInfoUIwithBossID: the screen is not registered" }));
    // Only the mail list and the one boss info that opened are in the history; the three failed
    // calls pushed no id.
    EXPECT_EQ(screenStack(), (std::vector<int> { kMailList, kTowerBossInfo }));
    EXPECT_EQ(UserData::sharedUserData()->getBattleData()->getBossTowerInfo()->getCurBossID(), 77)
        << "an unregistered screen stores nothing";
}

TEST_F(SceneMgrEntry, ScreenWithoutIdLeavesTheCurrentScreenWhichItsSwitchDestroys)
{
    // The boss list is opened first so that there is both a recorded id and a live layer to lose.
    openScreen([] { SceneMgr::goBossListUI(); });
    ASSERT_NE(scenes->getCurLayer(), nullptr);
    openScreen([] { SceneMgr::goFragComposeAniUIWithComposeFrags("3"); });
    EXPECT_EQ(currentScreen(), kBossList) << "the id stays";
    // The recorded id and the layer can disagree from here on, so code that acts on the current
    // screen can't go by the id alone; getCurLayer() has to give null instead of a dangling
    // pointer.
    EXPECT_EQ(scenes->getCurLayer(), nullptr) << "but its screen is gone";
}

TEST_F(SceneMgrEntry, SwitchDropsTheTexturesNoSpriteUses)
{
    plat::TextureCache* textures = plat::TextureCache::sharedTextureCache();
    // The image is loaded into the cache but given to no sprite, so no screen keeps it alive when
    // the switch below happens.
    ASSERT_NE(textures->addImage("tips/tv_ok.png"), nullptr);
    step();  // only the cache holds it now
    openScreen([] { SceneMgr::goBossListUI(); });
    EXPECT_EQ(textures->textureForKey("tips/tv_ok.png"), nullptr);
}

}  // namespace
