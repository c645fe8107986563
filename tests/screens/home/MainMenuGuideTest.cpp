/*
 * Checks what the home screen lays over itself when it opens: tutorial windows, the campaign ring,
 * feature tips, the daily sign-in and the news board. The tests put the player's state into
 * UserData and the seen marks into SettingsStore, open the screen, and read back windows as text,
 * pop boxes and host calls. Both stores outlive a single opening, so a loop that needs a fresh
 * start resets the marks and steps it depends on before each openHome. Several tests rely on the
 * opposite and check what one opening leaves for the next.
 */
#include "screens/HomeFixture.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/Common/TelescopicMenuLayer.h"
#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/host/HostBridge.h"
#include "platform/input/TouchInjector.h"
#include "platform/scene/SceneInspector.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/Sprite.h"
#include "screens/home/MainMenuLayer.h"
#include "screens/social/SignInLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::Rect;

constexpr const char* kTutorial = "font/tutorial_strings.xml";

class MainMenuGuideTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        // The base SetUp may skip the test, and a skip does not leave this method by itself, so
        // the web view is offered only when the test will run.
        if (!IsSkipped())
            offerWebView();
    }

    MainMenuLayer* home() const { return currentScreenAs<MainMenuLayer>(); }

    std::vector<std::string> windows() const { return windowsUnder(home()); }
    // The news board was opened since the last call.
    bool boardOpened()
    {
        plat::HostBridge& host = plat::HostBridge::getInstance();
        const std::vector<std::string> calls = host.getCallTexts();
        // Clearing the recorded calls makes each answer cover just the time since the previous
        // call; a caller can also use it to discard old calls.
        host.clearCalls();
        for (const std::string& call : calls) {
            if (call.find("main.html") != std::string::npos)
                return true;
        }
        return false;
    }
    // A tip counts as seen while its key is set, so removing the key makes it due again.
    void unseeTips(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys)
            plat::SettingsStore::getInstance().removeKey(key);
    }
    SignInLayer* signIn() const { return dynamic_cast<SignInLayer*>(find("signIn")); }
};

TEST_F(MainMenuGuideTest, TheTutorialWindowMatchesTheStep)
{
    struct Row {
        int step;
        std::vector<std::string> windows;
    };
    // A window is written as x, y, width and height. Step 5 expects (40,488,200,200), which spans
    // x 40 to 240 and y 488 to 688; an empty list means that the step lays no window.
    const std::vector<Row> rows = {
        { 1, {} },
        { 5, { "(40,488,200,200)" } },
        { 7, {} },
        { 10, { "(332,12,88,80)" } },
        { 13, { "(112,12,88,80)" } },
        { 14, {} },
        { 22, { "(20,12,88,80)" } },
        { 28, { "(386,330,230,170)" } },
        { 29, {} },
    };
    UserData* user = UserData::sharedUserData();
    user->setIsNewUser(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        // The window is chosen while the screen opens, so the step has to be in place first.
        user->setNewStep(row.step);
        openHome();
        EXPECT_EQ(windows(), row.windows);
        // The tutorial opens neither the sign-in, the board nor a tip.
        EXPECT_EQ(signIn(), nullptr);
        expectNoPopBox();
    }
}

// Each house and bottom-bar button moves the tutorial on only from the step
// that leads to it; at another step its tap changes nothing.
TEST_F(MainMenuGuideTest, TutorialButtonsActOnlyAtTheirOwnStep)
{
    struct Row {
        int step;
        std::optional<Point> houseAt;
        const char* button;
        int stepAfter;
    };
    // The house points lie in the windows of their steps: (140,588) is the centre of the step 5
    // window, and (500,400) lies in the step 28 window, x 386 to 616 and y 330 to 500. The annex
    // button moves the step from 13 to 15, not 14.
    const std::vector<Row> rows = {
        { 5, Point(140, 588), nullptr, 6 },
        { 28, Point(500, 400), nullptr, 29 },
        { 10, std::nullopt, "raffleButton", 11 },
        { 13, std::nullopt, "annexButton", 15 },
        { 22, std::nullopt, "cardButton", 23 },
        // Wrong steps: the campaign house at 28, the PvP house at 5; the
        // buttons at steps whose windows lie elsewhere.
        { 3, Point(140, 588), nullptr, 3 },
        { 7, Point(500, 400), nullptr, 7 },
        { 9, std::nullopt, "raffleButton", 9 },
        { 12, std::nullopt, "annexButton", 12 },
        { 5, std::nullopt, "cardButton", 5 },
    };
    UserData* user = UserData::sharedUserData();
    user->setIsNewUser(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.step) + " " + (row.button ? row.button : "house"));
        user->setNewStep(row.step);
        openHome();
        // Empties the list of sent requests, so the check after the tap sees nothing from the
        // opening.
        takeSent();
        if (row.houseAt)
            tapAt(*row.houseAt);
        else
            ASSERT_TRUE(tap(row.button));
        EXPECT_EQ(user->getNewStep(), row.stepAfter);
        // Even a tap that moves the tutorial on sends no request from here.
        EXPECT_EQ(takeSent(), std::vector<std::string>());
    }
}

TEST_F(MainMenuGuideTest, TheCampaignRingShowsOnceAtLevelOne)
{
    unseeTips({ "tutorialKeyFrist" });
    UserData* user = UserData::sharedUserData();
    user->setLevel(2);
    openHome();
    EXPECT_EQ(find("firstRing"), nullptr);
    // Opening at level 2 must not use up the mark, or the ring would be lost to a player who has
    // yet to see it at level 1.
    EXPECT_FALSE(plat::SettingsStore::getInstance().getBool("tutorialKeyFrist"));

    user->setLevel(1);
    openHome();
    auto* ring = dynamic_cast<plat::Sprite*>(find("firstRing"));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getPosition(), Point(140, 588));
    EXPECT_FLOAT_EQ(ring->getScale(), 1.2f);
    // Stored in the settings file at once.
    plat::SettingsStore::getInstance().reopen();
    EXPECT_TRUE(plat::SettingsStore::getInstance().getBool("tutorialKeyFrist"));

    // The level is still 1, so it is the stored key that keeps the ring away this time.
    openHome();
    EXPECT_EQ(find("firstRing"), nullptr);
}

TEST_F(MainMenuGuideTest, OneFeatureTipPerEnteringInItsOrder)
{
    unseeTips({ "tutorialKeyEquip", "tutorialKeyStore1", "tutorialKeyStore2", "tutorialKeyStage" });
    UserData* user = UserData::sharedUserData();
    // Level 25 is past the unlocks of all four features, so just the order of the tips decides
    // which one shows.
    user->setLevel(25);
    struct Tip {
        const char* text;
        int tag;
    };
    const std::vector<Tip> tips = {
        { "equipDesc1", MainMenuLayer::kEquipTipTag },
        { "store1Desc1", MainMenuLayer::kStore1TipTag },
        { "store2Desc1", MainMenuLayer::kStore2TipTag },
        { "stageDesc1", MainMenuLayer::kStageTipTag },
    };
    for (const Tip& tip : tips) {
        SCOPED_TRACE(tip.text);
        // Showing a tip sets this flag, as checked below. It is lowered before each opening so
        // that the next tip in the order can come up.
        user->setIsOtherTutorial(false);
        openHome();
        expectPopBox(text(kTutorial, "tipError"), text(kTutorial, tip.text), tip.tag);
        EXPECT_TRUE(user->getIsOtherTutorial());
    }
    // The equipment tip, first in the list, set the step to 1, and the three tips after it left it
    // there.
    EXPECT_EQ(user->getEquipTutorialStep(), 1);
    openHome();
    expectNoPopBox();
}

TEST_F(MainMenuGuideTest, TipRulesByLevelAndWhatWasSeen)
{
    struct Row {
        int level;
        std::vector<const char*> unseen;
        int equipStep;
        const char* tip;  // null: none
        std::vector<std::string> windows;
        int equipStepAfter;
    };
    // The rows show the lowest levels: equipment 10, store 1 11, stage 20, store 2 21. With both
    // store 2 and stage unseen, level 20 gives the stage tip, while level 21 gives store 2, which
    // comes earlier in the order.
    const std::vector<Row> rows = {
        { 9, { "tutorialKeyEquip", "tutorialKeyStore1", "tutorialKeyStage" }, 0, nullptr, {}, 0 },
        { 10, { "tutorialKeyEquip" }, 0, "equipDesc1", {}, 1 },
        { 10, { "tutorialKeyStore1", "tutorialKeyStage" }, 0, nullptr, {}, 0 },
        { 11, { "tutorialKeyStore1" }, 0, "store1Desc1", {}, 0 },
        { 20, { "tutorialKeyStore2", "tutorialKeyStage" }, 0, "stageDesc1", {}, 0 },
        { 21, { "tutorialKeyStore2", "tutorialKeyStage" }, 0, "store2Desc1", {}, 0 },
        // The equipment mini-tutorial back at step 8 comes before any tip but the first.
        { 30, { "tutorialKeyStore1" }, 8, nullptr, { "(114,104,90,90)" }, 9 },
        { 30, { "tutorialKeyEquip" }, 8, "equipDesc1", {}, 1 },
        { 9, {}, 8, nullptr, {}, 8 },
    };
    UserData* user = UserData::sharedUserData();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.level) + " step " + std::to_string(row.equipStep));
        // Marks the four tips as seen before the row's own keys are removed, so nothing left by
        // the row before can bring up a tip.
        for (const char* key : { "tutorialKeyEquip", "tutorialKeyStore1", "tutorialKeyStore2", "tutorialKeyStage" })
            plat::SettingsStore::getInstance().setBool(key, true);
        for (const char* key : row.unseen)
            plat::SettingsStore::getInstance().removeKey(key);
        user->setLevel(row.level);
        user->setEquipTutorialStep(row.equipStep);
        openHome();
        // The tag handed in is the box's own, so this comparison rests on the title and text; the
        // test of the tip order compares the tags.
        if (row.tip)
            expectPopBox(text(kTutorial, "tipError"), text(kTutorial, row.tip), popBoxes().front()->getBoxTag());
        else
            expectNoPopBox();
        EXPECT_EQ(windows(), row.windows);
        EXPECT_EQ(user->getEquipTutorialStep(), row.equipStepAfter);
    }
}

TEST_F(MainMenuGuideTest, TipAnswersLayTheirWindowsAndTheStoreWindowsMoveOn)
{
    struct Row {
        int level;
        const char* unseen;
        std::vector<std::string> afterOk;
        int equipStep;
        // The windows after each press of the store button.
        std::vector<std::string> afterStore;
    };
    // OK on the equipment tip takes the equipment step from 1 to 2. A store tip first covers the
    // store button, then, once the menu is open, the store inside it: the window moves from y 104
    // to 200 for store 1 and to 294 for store 2.
    const std::vector<Row> rows = {
        { 15, "tutorialKeyEquip", { "(204,852,200,40)" }, 2, {} },
        { 25, "tutorialKeyStage", { "(328,104,90,90)" }, 0, {} },
        { 15, "tutorialKeyStore1", { "(222,104,90,90) tag 508" }, 0, { "(222,200,90,90)" } },
        { 25, "tutorialKeyStore2", { "(222,104,90,90) tag 509" }, 0, { "(222,294,90,90)" } },
    };
    UserData* user = UserData::sharedUserData();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unseen);
        plat::SettingsStore::getInstance().removeKey(row.unseen);
        user->setLevel(row.level);
        // The equipment row leaves step 2 behind, and the other rows expect 0.
        user->setEquipTutorialStep(0);
        openHome();
        ASSERT_EQ(popBoxes().size(), 1u);
        ASSERT_TRUE(tap("ok"));
        step();
        EXPECT_EQ(windows(), row.afterOk);
        EXPECT_EQ(user->getEquipTutorialStep(), row.equipStep);
        if (row.afterStore.empty())
            continue;
        // The store button lies inside the window; the next window covers store 1 or 2.
        ASSERT_TRUE(tap("storeButton"));
        EXPECT_TRUE(home()->getStoreMenu()->isShown());
        EXPECT_EQ(windows(), row.afterStore);
        // Now the store button lies outside the window: the press is swallowed.
        ASSERT_TRUE(tap("storeButton"));
        EXPECT_EQ(windows(), row.afterStore);
        EXPECT_TRUE(home()->getStoreMenu()->isShown());
    }
}

TEST_F(MainMenuGuideTest, TheSignInComesFirstAndTheBoardOrATipWaitsUntilItCloses)
{
    unseeTips({ "tutorialKeyEquip" });
    UserData* user = UserData::sharedUserData();
    struct Row {
        int signInDay;
        bool board;
        bool boardAtOnce;
        bool boardAfterSignIn;
        bool tipAfterSignIn;
    };
    // With day 3 pending the sign-in holds back the board, and without a board it holds back the
    // tip. With no day pending the board opens at once, and it also keeps the unseen tip away.
    const std::vector<Row> rows = {
        { 3, true, false, true, false },
        { 3, false, false, false, true },
        { 0, true, true, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.signInDay) + (row.board ? " board" : ""));
        plat::SettingsStore::getInstance().removeKey("tutorialKeyEquip");
        user->setSignInDay(row.signInDay);
        user->setSignInReward(plat::String::create("5009,2,26,1,5010,1,5015,3"));
        user->setIsBoard(row.board);
        // Called for its side effect: it discards host calls from the row before.
        boardOpened();
        openHome();
        EXPECT_EQ(boardOpened(), row.boardAtOnce);
        if (row.signInDay == 0) {
            EXPECT_EQ(signIn(), nullptr);
            expectNoPopBox();
            continue;
        }
        ASSERT_NE(signIn(), nullptr);
        // The pending day and reward are taken when the sign-in opens, not when it closes, so a
        // later opening cannot show them again.
        EXPECT_EQ(user->getSignInDay(), 0);
        EXPECT_EQ(user->getSignInReward(), nullptr);
        expectNoPopBox();
        // Closable 3.6 s after it opened; 40 frames have run.
        tickSeconds(3.6 - 40.0 / 60.0 + 0.05);
        tapAt(Point(320, 480));
        step();
        EXPECT_EQ(signIn(), nullptr);
        EXPECT_EQ(boardOpened(), row.boardAfterSignIn);
        EXPECT_FALSE(user->getIsBoard());
        if (row.tipAfterSignIn)
            expectPopBox(text(kTutorial, "tipError"), text(kTutorial, "equipDesc1"), MainMenuLayer::kEquipTipTag);
        else
            expectNoPopBox();
    }
    // The sign-in showed once per reply that brought it.
    openHome();
    EXPECT_EQ(signIn(), nullptr);
}

TEST_F(MainMenuGuideTest, ANewPlayerGetsNoSignInEvenWhenADayIsPending)
{
    UserData* user = UserData::sharedUserData();
    user->setIsNewUser(true);
    // Step 7 lays no tutorial window, so nothing but the new player's state holds back the sign-in
    // and the board.
    user->setNewStep(7);
    user->setSignInDay(2);
    user->setSignInReward(plat::String::create("5009,2,26,1"));
    user->setIsBoard(true);
    openHome();
    EXPECT_EQ(signIn(), nullptr);
    EXPECT_FALSE(boardOpened());
    // The day stays pending, since no sign-in was shown to use it up.
    EXPECT_EQ(user->getSignInDay(), 2);
}

}  // namespace
