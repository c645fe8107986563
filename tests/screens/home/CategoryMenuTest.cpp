/*
 * Exercises the card, fight and other menus that open from the home screen, along with the bottom
 * bar they share. A test sets the player's data, opens a menu through SceneMgr, taps nodes by name
 * and then looks at the requests sent, the screen now current, the labels or the dialogs. The
 * player's data has to be in place before the menu opens, except where a test checks that a later
 * change is picked up. Because a request covers the screen until it is answered, tests that send
 * one open the menu afresh before going on.
 */
#include "screens/HomeFixture.h"
#include "support/ScreenReplies.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/host/HostBridge.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/textinput/IMEDispatcher.h"
#include "screens/home/CardMenuLayer.h"
#include "screens/home/CommonMenuLayer.h"
#include "screens/home/FightMenuLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ScreenId;
using plat::Point;

// Adds to the home fixture a way to open a menu by its screen id, to go back to the home id
// between rounds, and to read the power bar.
class CategoryMenuTest : public HomeFixture {
protected:
    // An id other than the card or fight menu's opens the other menu, and the check at the end
    // catches one that does not belong there. A failed check ends only this function, so the
    // calling test runs on.
    void openMenu(int id)
    {
        switch (id) {
        case kCardMenu:
            open([] { SceneMgr::goCardMenuUI(); });
            break;
        case kFightMenu:
            open([] { SceneMgr::goFightMenuUI(); });
            break;
        default:
            open([] { SceneMgr::goOtherMenuUI(); });
            break;
        }
        ASSERT_EQ(currentScreen(), id);
    }
    // Makes the home screen's id current without opening that screen, so the next openMenu()
    // starts from there even when it opens the same menu again.
    void leaveMenu()
    {
        scenes->setCurUIIndex(kMainMenu);
    }
    // A missing bar reads as -1. That would pass a check for less than 50, so the tests also ask
    // for an exact fill.
    float barFill() const
    {
        auto* bar = dynamic_cast<plat::ProgressTimer*>(find("bcBar"));
        return bar ? bar->getPercentage() : -1.0f;
    }
};

TEST_F(CategoryMenuTest, EveryMenuShowsItsWholeFrame)
{
    for (int id : { kCardMenu, kFightMenu, kOtherMenu }) {
        SCOPED_TRACE(id);
        leaveMenu();
        // Emptied for each menu, so that anything logged afterwards belongs to this id.
        clearLog();
        openMenu(id);
        EXPECT_EQ(missingPictures(), std::vector<std::string>()) << dump();
        EXPECT_NE(find("backButton"), nullptr);
        EXPECT_NE(find("bottomBar"), nullptr);
    }
}

TEST_F(CategoryMenuTest, EveryMenuIsBuiltOnEveryFrameAndItsBackAsksForTheHomeScreen)
{
    // The two helpers below are given the opening call itself and not a menu that is already open.
    const std::vector<std::pair<int, std::function<void()>>> menus = {
        { kCardMenu, [] { SceneMgr::goCardMenuUI(); } },
        { kFightMenu, [] { SceneMgr::goFightMenuUI(); } },
        { kOtherMenu, [] { SceneMgr::goOtherMenuUI(); } },
    };
    for (const auto& [id, entry] : menus) {
        SCOPED_TRACE(id);
        leaveMenu();
        expectBuiltOnEveryFrame(entry);
        expectBackLeaves(entry, { id, { "RequestForBacktoMainUI" } });
    }
}

TEST_F(CategoryMenuTest, TilesFallIntoPlaceInTheirOwnTime)
{
    openScreen([] { SceneMgr::goFightMenuUI(); });
    struct Row {
        const char* tile;
        Point rest;
        float dropTime;
    };
    // Rows must stay in order of landing, at least 0.05 s apart, because the loop below only moves
    // time forward.
    const std::vector<Row> rows = {
        { "gradeTile", Point(328, 600), 0.15f },  { "bossTile", Point(166, 788), 0.25f },
        { "blankTile1", Point(250, 694), 0.3f },  { "topTenTile", Point(166, 600), 0.4f },
        { "towerTile", Point(490, 788), 0.55f },
    };
    // Before any drop is timed, each tile must still be more than 700 points above its resting
    // place.
    for (const Row& row : rows)
        EXPECT_GT(find(row.tile)->getPositionY(), row.rest.y + 700) << row.tile;
    double now = 1.0 / 60.0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tile);
        // Stops 0.04 s before the landing, then goes to 0.01 s after it. For gradeTile that means
        // 0.11 s and 0.16 s. For blankTile1, which lands 0.05 s after bossTile, this first tick
        // comes to zero.
        tickSeconds(row.dropTime - now - 0.04);
        EXPECT_GT(find(row.tile)->getPositionY(), row.rest.y);
        tickSeconds(0.05);
        now = row.dropTime + 0.01;
        EXPECT_EQ(find(row.tile)->getPosition(), row.rest);
    }
}

TEST_F(CategoryMenuTest, TilesSendTheirRequests)
{
    struct Row {
        int menu;
        const char* tile;
        const char* builder;
    };
    // Builder names are compared letter for letter, so the small first letter of
    // requestForRankListNum counts.
    const std::vector<Row> rows = {
        { kCardMenu, "troopTile", "RequestForEnterTroopCard" },
        { kCardMenu, "illustrationTile", "RequestForIllustration" },
        { kCardMenu, "composeTile", "RequestForEnterComposeCard" },
        { kFightMenu, "bossTile", "RequestForBossList" },
        { kFightMenu, "pvpTile", "RequestForEnterPVP" },
        { kFightMenu, "towerTile", "RequestForEnterTowerMainUI" },
        { kFightMenu, "topTenTile", "requestForRankListNum" },
        { kFightMenu, "gradeTile", "RequestForGrade" },
        { kOtherMenu, "userInfoTile", "RequestForGetUserInfo" },
        { kOtherMenu, "friendsTile", "RequestForFriendList" },
        { kOtherMenu, "mailTile", "RequestForMailList" },
        { kCardMenu, "backButton", "RequestForBacktoMainUI" },
        { kFightMenu, "backButton", "RequestForBacktoMainUI" },
        { kOtherMenu, "backButton", "RequestForBacktoMainUI" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tile) + " of " + std::to_string(row.menu));
        leaveMenu();
        openMenu(row.menu);
        // Throws away whatever opening the menu sent, so the check below sees the tap's request
        // alone.
        takeSent();
        ASSERT_TRUE(tap(row.tile));
        EXPECT_EQ(takeSent(), std::vector<std::string> { row.builder });
    }
}

TEST_F(CategoryMenuTest, BlankTilesAndTheBackKeyDuringARequestDoNothing)
{
    for (int id : { kCardMenu, kFightMenu, kOtherMenu }) {
        SCOPED_TRACE(id);
        leaveMenu();
        openMenu(id);
        takeSent();
        // The card menu is left out of the blank tile check and takes part only in the back key's.
        if (id != kCardMenu) {
            ASSERT_TRUE(tap("blankTile1"));
        }
        // Marks a request as under way. The same key press is repeated after the flag is cleared
        // and must then send, which shows that the flag alone held it back.
        BaseData::shareBaseData()->setIsConnect(true);
        pressBack();
        // Covers the blank tile as well as the back key, since nothing has been taken since before
        // that tap.
        EXPECT_EQ(takeSent(), std::vector<std::string>());
        expectNoPopBox();
        EXPECT_EQ(currentScreen(), id);
        BaseData::shareBaseData()->setIsConnect(false);
        pressBack();
        EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" });
    }
}

TEST_F(CategoryMenuTest, TheOtherMenuOpensItsScreensPagesAndTheExchangeCode)
{
    offerWebView();
    plat::HostBridge& host = plat::HostBridge::getInstance();
    // Set before the menu is opened, as the invite code label is checked straight afterwards.
    UserData::sharedUserData()->setCodeID(482913);
    openMenu(kOtherMenu);
    expectLabel("inviteCode", "482913");

    for (const auto& [tile, page] : { std::pair { "boardTile", "main.html" }, std::pair { "helpTile", "help.html" } }) {
        SCOPED_TRACE(tile);
        // Cleared for each tile, so the help page cannot pass on the calls that the board page
        // left behind.
        host.clearCalls();
        ASSERT_TRUE(tap(tile));
        // All calls are printed into one text, so the place of the web view and its page can be
        // looked for without fixing the number or order of the calls.
        const std::string calls = ::testing::PrintToString(host.getCallTexts());
        EXPECT_NE(calls.find("displayWebView(0, 30, 630, 900)"), std::string::npos) << calls;
        EXPECT_NE(calls.find(std::string("/android/morvandel/") + page), std::string::npos) << calls;
    }
    host.reset();

    ASSERT_TRUE(tap("itemsTile"));
    step();
    EXPECT_EQ(currentScreen(), ScreenId::kItemList);
    // The items screen has taken the menu's place, so the menu is opened again before the settings
    // tile is tapped.
    open([] { SceneMgr::goOtherMenuUI(); });
    ASSERT_TRUE(tap("settingsTile"));
    step();
    EXPECT_EQ(currentScreen(), kSetting);

    // The exchange code: the text-input dialog titled "codeTitleStr"; only
    // its OK with a code sends it, and an empty field sends nothing.
    struct Row {
        const char* typed;
        const char* button;
        bool sent;
    };
    // The first two rows each lack one condition: a code without OK, then OK without a code. Only
    // the last has both.
    for (const Row& row : { Row { "GIFT2014", "cancel", false }, Row { "", "ok", false },
                            Row { "GIFT2014", "ok", true } }) {
        SCOPED_TRACE(std::string(row.typed) + " " + row.button);
        leaveMenu();
        openMenu(kOtherMenu);
        takeSent();
        ASSERT_TRUE(tap("exchangeCodeTile"));
        ASSERT_EQ(plat::SceneInspector::findAllOfType(runningScene(), "AlertViewInput").size(), 1u) << dump();
        expectLabel("title", text("font/setting_strings.xml", "codeTitleStr"));
        // The text goes to the input dispatcher and not to a field, so the dialog must have taken
        // the keyboard when it opened.
        plat::IMEDispatcher::getInstance().typeText(row.typed);
        ASSERT_TRUE(tap(row.button));
        EXPECT_TRUE(plat::SceneInspector::findAllOfType(runningScene(), "AlertViewInput").empty());
        EXPECT_EQ(takeSent(), row.sent ? std::vector<std::string> { "RequestForExchangeCode" } : std::vector<std::string>());
        // A loop, so the rows that send nothing pass with no request to read.
        for (const google::protobuf::protocol_block& request : sentRequests())
            EXPECT_EQ(request.mgame_block().mexchange_code_block().mexchange_code_request().exchange_code(), "GIFT2014");
    }
}

TEST_F(CategoryMenuTest, TheFightMenuShowsPowerAndOffersThePotion)
{
    UserData* user = UserData::sharedUserData();
    // The 2 comes back in the potion dialog's title below.
    user->getProductData()->setPowerMedicament(2);
    user->setIsBossCanGet(true);
    // Power 10 of 20; one point every 60 s.
    openScreen([] { SceneMgr::goFightMenuUI(); });
    expectLabel("bcLabel", "10/20");
    // The bar fills gradually: it is still under the mark just after opening and reaches 10 / 20 =
    // 50 percent within half a second.
    EXPECT_LT(barFill(), 50.0f);
    tickSeconds(0.5);
    EXPECT_EQ(barFill(), 50.0f);
    EXPECT_NE(find("bossBadge"), nullptr);
    // 120 s at one point every 60 s adds 2 points: 12 of 20, or 60 percent. The clock then stands
    // still, so the dialogs below find the same power each time.
    plat::Clock::setTimeSource([] { return kNow + 120; });
    tickSeconds(1.0);
    expectLabel("bcLabel", "12/20");
    EXPECT_EQ(barFill(), 60.0f);

    const std::string bc = "font/bcap_strings.xml";
    for (const char* button : { "addPowerButton", "recoverButton" }) {
        for (const char* answer : { "cancel", "ok" }) {
            SCOPED_TRACE(std::string(button) + " " + answer);
            takeSent();
            ASSERT_TRUE(tap(button));
            // 8 points are missing at 60 s each, 480 s in all, which the dialog shows as 00:08:00.
            expectPopBox(text(bc.c_str(), "bc1") + "2" + text(bc.c_str(), "title"),
                         text(bc.c_str(), "bc3") + "00:08:00" + text(bc.c_str(), "end"),
                         FightMenuLayer::kPowerPotionTag);
            ASSERT_TRUE(tap(answer));
            step();
            EXPECT_EQ(takeSent(), std::string(answer) == "ok" ? std::vector<std::string> { "RequestForUsePowerMedic" }
                                                              : std::vector<std::string>());
            // A request covers the screen until its reply: a new menu to go on with.
            leaveMenu();
            open([] { SceneMgr::goFightMenuUI(); });
        }
    }
}

TEST_F(CategoryMenuTest, TheEnlargeDialogUsesAScrollWhenThereIsOneAndPaysOtherwise)
{
    struct Row {
        int scrolls;
        int scrollsAtOk;
        const char* text;
        int tag;
        const char* builder;
    };
    // The count at opening picks the text and the tag, and the count at OK picks the request. With
    // 1 and then 0 the dialog offers the scroll, yet OK sends the paying request; with 0 and then
    // 2 it is the other way round.
    const std::vector<Row> rows = {
        { 0, 0, "EnlargeDesc02", CardMenuLayer::kEnlargeWithCashTag, "RequestForEnlargeCardMax" },
        { 1, 1, "EnlargeDesc01", CardMenuLayer::kEnlargeWithItemTag, "RequestForUseItem" },
        { 5, 5, "EnlargeDesc01", CardMenuLayer::kEnlargeWithItemTag, "RequestForUseItem" },
        // The count is read again on OK.
        { 1, 0, "EnlargeDesc01", CardMenuLayer::kEnlargeWithItemTag, "RequestForEnlargeCardMax" },
        { 0, 2, "EnlargeDesc02", CardMenuLayer::kEnlargeWithCashTag, "RequestForUseItem" },
    };
    const char* strings = CardMenuLayer::kStrings;
    UserProductData* products = UserData::sharedUserData()->getProductData();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.scrolls) + " -> " + std::to_string(row.scrollsAtOk));
        products->setItemCount(5014, row.scrolls);
        leaveMenu();
        openMenu(kCardMenu);
        takeSent();
        ASSERT_TRUE(tap("enlargeButton"));
        expectPopBox(text(strings, "enlargeTitle"), text(strings, row.text), row.tag);
        // Cancel is tried first and must send nothing. It also closes the dialog, so the button is
        // tapped again for the OK.
        ASSERT_TRUE(tap("cancel"));
        step();
        EXPECT_EQ(takeSent(), std::vector<std::string>());
        ASSERT_TRUE(tap("enlargeButton"));
        // Changed while the dialog is open, after its text and tag have been settled.
        products->setItemCount(5014, row.scrollsAtOk);
        ASSERT_TRUE(tap("ok"));
        EXPECT_EQ(takeSent(), std::vector<std::string> { row.builder });
    }
    // No entry at all counts as none.
    products->getDtItems()->removeAllObjects();
    leaveMenu();
    openMenu(kCardMenu);
    ASSERT_TRUE(tap("enlargeButton"));
    expectPopBox(text(strings, "enlargeTitle"), text(strings, "EnlargeDesc02"), CardMenuLayer::kEnlargeWithCashTag);
}

TEST_F(CategoryMenuTest, TheCardCountFollowsTheCollection)
{
    UserPictureData* pictures = UserData::sharedUserData()->getPicData();
    pictures->setCardMax(40);
    plat::Dictionary* cards = plat::Dictionary::create();
    cards->setObject(plat::String::create("a"), "1");
    pictures->setDtCards(cards);
    openMenu(kCardMenu);
    expectLabel("cardCountLabel", "1/40");
    // Added to the same dictionary that was handed over earlier. The label has to follow once the
    // update is asked for, without the menu being opened again.
    cards->setObject(plat::String::create("b"), "2");
    pictures->setCardMax(45);
    scenes->updateCardMenuUI();
    expectLabel("cardCountLabel", "2/45");
}

// Opened from the card-full dialog's enlarge choice, the enlarge button
// sparkles: each cycle shows the glint at full opacity, then fades it.
TEST_F(CategoryMenuTest, TheEnlargeSparkleIsSeenInEveryCycle)
{
    // Opened in the ordinary way, the menu has no sparkle.
    openMenu(kCardMenu);
    EXPECT_EQ(find("sparkle"), nullptr);
    leaveMenu();
    // Has to be set before the menu opens. Opening uses the flag up, so a later visit does not
    // sparkle again.
    scenes->setShouldEnlarge(true);
    openScreen([] { SceneMgr::goCardMenuUI(); });
    EXPECT_FALSE(scenes->getShouldEnlarge());
    plat::Node* sparkle = find("sparkle");
    ASSERT_NE(sparkle, nullptr);
    // A cycle: 0.1 s wait, seven frames of 0.1 s, a 0.1 s fade, 1.5 s wait.
    const double cycle = 2.4;
    // Each round looks at 0, 0.5 and 1.0 s of the cycle. The fade is over at 0.1 + 0.7 + 0.1 = 0.9
    // s, so the last look finds 0. The remaining 1.4 s lead to the next cycle, where the opacity
    // must be back at 255 or only the first glint would show.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(sparkle->getOpacity(), 255);
        tickSeconds(0.5);
        EXPECT_EQ(sparkle->getOpacity(), 255);
        tickSeconds(0.5);
        EXPECT_EQ(sparkle->getOpacity(), 0);
        tickSeconds(cycle - 1.0);
    }
}

TEST_F(CategoryMenuTest, TheBottomBarLeadsToTheMenusTheRaffleAndTheMall)
{
    struct Row {
        const char* button;
        int screen;           // 0: stays
        const char* builder;  // null: none
        const char* log;      // null: none
    };
    // Four buttons change the screen at once and send nothing. The raffle and the mall only send
    // their request, and the home screen stays current meanwhile.
    const std::vector<Row> rows = {
        { "cardButton", kCardMenu, nullptr, nullptr },
        { "fightButton", kFightMenu, nullptr, nullptr },
        { "menuButton", kOtherMenu, nullptr, nullptr },
        { "annexButton", ScreenId::kCardAnnex, nullptr, nullptr },
        { "raffleButton", 0, "RequestForEnterRaffle", nullptr },
        { "mallButton", 0, "RequestForEnterMall", nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // Each row starts from a freshly opened home screen, as the row before may have left it or
        // covered it with a request.
        open([] { SceneMgr::goMainMenuUI(); });
        takeSent();
        clearLog();
        ASSERT_TRUE(tap(row.button));
        step();
        EXPECT_EQ(currentScreen(), row.screen ? row.screen : kMainMenu);
        EXPECT_EQ(takeSent(), row.builder ? std::vector<std::string> { row.builder } : std::vector<std::string>());
        if (row.log) {
            EXPECT_TRUE(logHas(row.log));
        }
        for (const google::protobuf::protocol_block& request : sentRequests()) {
            // Once the mall's builder sends: the item mall, opened, not refreshed.
            const auto& enter = request.mgame_block().mgame_mall_block().mmall_enter_block().mmall_enter_request();
            EXPECT_EQ(enter.mall_type(), 0u);
            EXPECT_EQ(enter.req_type(), 0u);
        }
    }
}

// The bar's tutorial buttons on a screen without a touch window of its own.
TEST_F(CategoryMenuTest, TheBottomBarMovesTheTutorialOnlyFromItsOwnSteps)
{
    struct Row {
        const char* button;
        int step;
        int stepAfter;
    };
    // A button moves the tutorial only from certain steps: cards from 13 and 22, annex from 13 and
    // 14, raffle from 10. The annex goes to 15 from both of its steps, so from 13 it passes over
    // 14. The other rows must leave the step alone.
    const std::vector<Row> rows = {
        { "cardButton", 13, 14 }, { "cardButton", 22, 23 }, { "cardButton", 5, 5 },   { "cardButton", 23, 23 },
        { "annexButton", 13, 15 }, { "annexButton", 14, 15 }, { "annexButton", 16, 16 }, { "annexButton", 5, 5 },
        { "raffleButton", 10, 11 }, { "raffleButton", 12, 12 }, { "raffleButton", 28, 28 },
    };
    UserData* user = UserData::sharedUserData();
    user->setIsNewUser(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.button) + " at " + std::to_string(row.step));
        user->setNewStep(row.step);
        leaveMenu();
        openMenu(kFightMenu);
        takeSent();
        ASSERT_TRUE(tap(row.button));
        EXPECT_EQ(user->getNewStep(), row.stepAfter);
        // Holds for the steps that do not belong to the button too: during the tutorial a tap on
        // the bar is swallowed and not treated as an ordinary one.
        EXPECT_EQ(takeSent(), std::vector<std::string>());
        step();
        EXPECT_EQ(currentScreen(), kFightMenu) << "the tutorial opens no menu";
    }
}

TEST_F(CategoryMenuTest, TheCardMenuTutorialWindowAndTroopTile)
{
    struct Row {
        int step;
        std::vector<std::string> windows;
        int stepAfterTroop;
    };
    // A window is not enough to move the tutorial: step 14 has one, yet the troop tile leaves the
    // step as it is. Step 23 has its window elsewhere and goes on to 24, and step 20 has none.
    const std::vector<Row> rows = {
        { 14, { "(286,778,90,88)" }, 14 },
        { 23, { "(100,740,90,88)" }, 24 },
        { 20, {}, 20 },
    };
    UserData* user = UserData::sharedUserData();
    user->setIsNewUser(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        user->setNewStep(row.step);
        leaveMenu();
        openMenu(kCardMenu);
        takeSent();
        EXPECT_EQ(windowsUnder(scenes->getCurLayer()), row.windows);
        ASSERT_TRUE(tap("troopTile"));
        EXPECT_EQ(user->getNewStep(), row.stepAfterTroop);
        // Outside the tutorial this tile sends RequestForEnterTroopCard; at these steps it must
        // send nothing.
        EXPECT_EQ(takeSent(), std::vector<std::string>());
    }
}

TEST_F(CategoryMenuTest, BottomBarBadgesShowWhatWaitsAndPulse)
{
    struct Row {
        int levelStones;
        bool bossRewards;
        bool raffleBadge;
        bool fightBadge;
    };
    // The two badges are independent: level stones light the raffle's, boss rewards the fight
    // button's. The rows go through all four combinations, and a count of 3 does the same as 1.
    for (const Row& row : { Row { 0, false, false, false }, Row { 1, false, true, false },
                            Row { 0, true, false, true }, Row { 3, true, true, true } }) {
        SCOPED_TRACE(std::to_string(row.levelStones) + (row.bossRewards ? " boss" : ""));
        UserData::sharedUserData()->getProductData()->setLevelStone(row.levelStones);
        UserData::sharedUserData()->setIsBossCanGet(row.bossRewards);
        leaveMenu();
        openMenu(kOtherMenu);
        auto* bar = dynamic_cast<CommonMenuLayer*>(find("bottomBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getRaffleBadge() != nullptr, row.raffleBadge);
        EXPECT_EQ(bar->getFightBadge() != nullptr, row.fightBadge);
        for (plat::Sprite* badge : { bar->getRaffleBadge(), bar->getFightBadge() }) {
            // A badge with nothing to announce is null, which the two checks above have already
            // compared with the row.
            if (!badge)
                continue;
            EXPECT_EQ(badge->getNumberOfRunningActions(), 1u);
            // A scale other than 1 shows that the pulse is already moving, where the action count
            // alone shows only that something was started.
            EXPECT_NE(badge->getScale(), 1.0f);
        }
    }
}

}  // namespace
