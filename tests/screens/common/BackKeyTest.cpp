// The back key of every screen the registry builds, and of the pop-ups that
// take the key over their screen: while a request is out, and while the
// next screen is booked (the screen showing is leaving), the key sends
// nothing, goes nowhere and blocks nothing. The home screen's key asks to
// quit even then; its question belongs to the home screen and leaves with it.

#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/FriendDetailBlockData.h"
#include "data/player/UserData.h"
#include "net/LoadingService.h"
#include "platform/app/Director.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "screens/cards/CardComposeLayer.h"
#include "screens/equipment/EquipmentManagerLvupLayer.h"
#include "screens/home/MainMenuLayer.h"
#include "screens/social/TasksLayer.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "support/SeasonedPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class BackKey : public ScreenFixture {
protected:
    // Requests are held unanswered here because a request has to be still out when the key is
    // pressed; an answer would end the very state under test.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        testing_support::makeSeasonedHomePlayer();
        holdUnanswered();
    }

    // The screen the scene shows (a screen without id is not current).
    plat::Node* shownScreen() const
    {
        plat::Scene* scene = runningScene();
        // The screen is taken to be the first child of the running scene. The result is null when
        // there is no scene or the scene is empty, as the bare one booked by the test is.
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
};

// A pop-up added over the screen showing.
plat::Node* over(plat::Node* screen, plat::Node* panel)
{
    // A panel that could not be built is not added but returned as null, so that the test can
    // report it by the row's name.
    if (screen && panel)
        screen->addChild(panel, 7);
    return panel;
}

// While the key waits: the request out, or the next screen booked.
enum class While { RequestOut, ChangeBooked };

// One way to reach a screen. The test runs each row twice, once per condition, so entry and popUp
// must be repeatable and build everything anew.
struct Row {
    const char* name;
    std::function<void()> entry;
    // A pop-up that takes the key over the screen; null: the screen's own.
    std::function<plat::Node*(plat::Node* screen)> popUp;
    // The home screen asks to quit whatever is going on.
    bool asksToQuit = false;
};

std::vector<Row> rows()
{
    // These objects are captured by value as RefPtr in the lambdas below, so the returned rows
    // keep them alive after this function has ended.
    plat::RefPtr<plat::Array> servers = plat::Array::create();
    plat::RefPtr<plat::Array> cards = plat::Array::create();
    cards->addObject(plat::String::create("c1"));
    plat::RefPtr<FriendDetailBlockData> record = FriendDetailBlockData::create();
    // An empty function tests as false, which is how the test knows that the row has no pop-up.
    const auto none = std::function<plat::Node*(plat::Node*)>();
    return {
        { "logo", [] { SceneMgr::goLogoUI(); }, none },
        { "resource loading", [] { SceneMgr::goResLoadingUI(); }, none },
        { "navigation", [] { SceneMgr::goNavigationUI(); }, none },
        { "server list", [servers] { SceneMgr::goServerList(servers.get()); }, none },
        { "home", [] { SceneMgr::goMainMenuUI(); }, none, true },
        { "home's tasks",
          [] { SceneMgr::goMainMenuUI(); },
          [](plat::Node* home) {
              // The row leaves asksToQuit at false although it opens the home screen: the task
              // list takes the key, so the home screen's question must not appear.
              TasksLayer* tasks = TasksLayer::create();
              return over(home, tasks ? tasks->tasksInitWithColor({ 0, 0, 0, 180 }, 640.0f, 960.0f) : nullptr);
          } },
        { "other menu", [] { SceneMgr::goOtherMenuUI(); }, none },
        { "fight menu", [] { SceneMgr::goFightMenuUI(); }, none },
        { "card menu", [] { SceneMgr::goCardMenuUI(); }, none },
        { "raffle pot", [] { SceneMgr::goRaffleMenuUI(); }, none },
        { "settings", [] { SceneMgr::goSettingUI(); }, none },
        { "chapter list", [] { SceneMgr::goBattleMainUI(); }, none },
        { "stage list", [] { SceneMgr::goBigBattleUIWithID(10001); }, none },
        { "explore", [] { SceneMgr::goSubBattleUIWithBigID(10001, 1); }, none },
        { "tower", [] { SceneMgr::goTowerMainUI(); }, none },
        { "fight replay", [] { SceneMgr::goFightPlayerUI(); }, none },
        { "boss list", [] { SceneMgr::goBossListUI(); }, none },
        { "PvP hub", [] { SceneMgr::goPVPCardInfoUI(); }, none },
        { "tower boss", [] { SceneMgr::goBossInfoUIwithBossID("1", 1); }, none },
        { "behemoth", [] { SceneMgr::goBossInfoUIwithBossID("b9", 2); }, none },
        { "fight result", [] { SceneMgr::goFightResultUI(); }, none },
        { "PvP list", [] { SceneMgr::goPVPListUI(); }, none },
        { "PvP record", [] { SceneMgr::goPVPGradeUI(); }, none },
        { "boss log", [] { SceneMgr::goBossLogUIwithBossID("b9"); }, none },
        { "tower talk", [] { SceneMgr::goTowerTalkUIWithTalkID(14, 1); }, none },
        { "awakening", [] { SceneMgr::goBossWaken("b10"); }, none },
        { "stage modes", [] { SceneMgr::goStageMainUI(); }, none },
        { "stage run", [] { SceneMgr::goStageSubUI(); }, none },
        { "catalogue", [] { SceneMgr::goIllustrationUI(); }, none },
        { "card manager", [] { SceneMgr::goCardMangerUIWithType(3); }, none },
        { "annex", [] { SceneMgr::goCardAnnexUI(); }, none },
        { "sale", [] { SceneMgr::goCardSaleUI(); }, none },
        { "troop", [] { SceneMgr::goCardTroopUI(); }, none },
        { "card info", [] { SceneMgr::goCardInfoUI("c1", 2, 1); }, none },
        { "catalogue card", [] { SceneMgr::goIllustrationCardInfoUI("1", 1); }, none },
        { "compose", [] { SceneMgr::goCardComposeUI(); }, none },
        { "compose's formulas",
          [] { SceneMgr::goCardComposeUI(); },
          [](plat::Node* compose) {
              // When the entry led to another screen the cast gives null, no pop-up is made, and
              // the test fails on the missing pop-up instead of on a bad pointer.
              auto* screen = dynamic_cast<CardComposeLayer*>(compose);
              return over(compose, screen ? CardComposeFormulaLayer::initWithTarget(screen) : nullptr);
          } },
        { "fragments", [] { SceneMgr::goFragmentMainUI(); }, none },
        { "fragment gained", [] { SceneMgr::goGetFragmentInfoUI(nullptr); }, none },
        { "equipment bag", [] { SceneMgr::goEquipmentManagerUI(1); }, none },
        { "equipment level-up",
          [] { SceneMgr::goEquipmentManagerUI(1); },
          [](plat::Node* bag) {
              // An empty dictionary is enough content, since the row is about the key and not
              // about what the panel shows.
              return over(bag, EquipmentManagerLvupLayer::initWithTarget(plat::Dictionary::create(), 10,
                                                                                 nullptr, 1));
          } },
        { "equipment sale",
          [] { SceneMgr::goEquipmentManagerUI(1); },
          [](plat::Node* bag) {
              // Built from empty collections as well: nothing chosen for sale, but a panel that
              // takes the key.
              return over(bag, EquipmentManagerSellLayer::initWithTarget(plat::Dictionary::create(),
                                                                                 plat::Array::create()));
          } },
        { "compose animation", [cards] { SceneMgr::goCardComposeAniUIWithComposeCards(cards.get(), 30); }, none },
        { "fragment animation", [] { SceneMgr::goFragComposeAniUIWithComposeFrags("1"); }, none },
        { "friends", [] { SceneMgr::goFriendLayerWithType(1); }, none },
        { "mail", [] { SceneMgr::goMailListUI(1); }, none },
        { "player info", [record] { SceneMgr::goUserInfoUIWithViewType(1, 0, record.get()); }, none },
        { "rankings", [] { SceneMgr::goRankListUI(3); }, none },
        { "items", [] { SceneMgr::goItemListUI(); }, none },
        { "mall", [] { SceneMgr::goMallUI(); }, none },
        { "raffle result", [] { SceneMgr::goRaffleResultUI(); }, none },
        { "equipment store", [] { SceneMgr::goStoreEquipmentUI(1, false); }, none },
        { "tutorial replay", [] { SceneMgr::goGuideFightPlayerUI(); }, none },
        { "tutorial chapter", [] { SceneMgr::goGuideBigBattleUIWithID(10001); }, none },
        { "tutorial explore", [] { SceneMgr::goGuideSubBattleUIWithBigID(10001, 1); }, none },
        { "tutorial chapter list", [] { SceneMgr::goGuideBattleMainUI(); }, none },
        { "tutorial card info", [] { SceneMgr::goGuideCardInfoUIWhiteScene("2", 1, 4); }, none },
        { "tutorial card manager", [] { SceneMgr::goGuideCardMangerUIWithType(2); }, none },
        { "tutorial raffle", [] { SceneMgr::goGuideRaffleMenuUI(); }, none },
        { "tutorial talk", [] { SceneMgr::goGuideTalkView(3, 12); }, none },
        { "tutorial PvP list", [] { SceneMgr::goGuidePVPListUI(); }, none },
    };
}

// Each pass opens the screen, puts its pop-up on top, brings about one of the two conditions,
// presses back, and compares what was sent, the screen stack and the boxes with what they were
// before the press. Passes do not build on each other, so a failure names one screen and one
// condition.
TEST_F(BackKey, EveryScreensKeyWaitsWhileARequestIsOutOrItsScreenIsLeaving)
{
    const std::string quitTitle = text(MainMenuLayer::kStrings, "mainExitTitle");
    for (const Row& row : rows()) {
        for (While condition : { While::RequestOut, While::ChangeBooked }) {
            SCOPED_TRACE(std::string(row.name)
                         + (condition == While::RequestOut ? ", a request out" : ", the next screen booked"));
            // Ends the request the pass before left out. Otherwise the next pass would start with
            // loading under way, and the key could wait for the wrong reason.
            endOutstanding();
            open(row.entry);
            plat::Node* screen = shownScreen();
            ASSERT_NE(screen, nullptr) << "the entry opened no screen";
            // The reference keeps the pop-up alive even if the key removes it from its screen, so
            // its parent can still be asked for at the end.
            plat::RefPtr<plat::Node> popUp(row.popUp ? row.popUp(screen) : nullptr);
            if (row.popUp) {
                ASSERT_NE(popUp.get(), nullptr) << "the pop-up was not built";
            }
            step();
            // Taken after the screen has settled and before the key, so that a difference can only
            // come from what follows.
            const std::vector<int> stack = screenStack();
            // Drops what the screen sent while opening; the comparison below is to see this pass's
            // own request and whatever the key adds.
            takeSent();

            std::vector<std::string> ours;
            if (condition == While::RequestOut) {
                // Sent straight from the service, not by the screen, so the same request is out
                // whichever screen is shown.
                LoadingService::RequestForBacktoMainUI();
                ours.push_back("RequestForBacktoMainUI");
            } else {
                // The new scene is only booked here and takes over on a later step. No step may
                // come between this line and the key, or the old screen would be gone before it is
                // asked.
                plat::Director::getInstance().replaceScene(plat::Scene::create());
            }
            // Makes sure the two conditions are really apart: with a change booked, no request may
            // be out, or that pass would test the request guard a second time.
            ASSERT_EQ(scenes->getLoadingCount() > 0, condition == While::RequestOut);
            // A box the screen opened by itself is in this list too, so it is not mistaken for the
            // key's doing.
            const std::vector<PopBox*> before = popBoxes();
            pressBack();
            // Has to be read before stepping: with a change booked, the home screen's question
            // vanishes with its scene during the steps below.
            const bool boxAsked = popBoxes() != before;
            // Gives a wrong reaction time to show: a late request, a move to another screen, or a
            // pop-up closing itself.
            step(40);

            // Expects exactly the test's own request in the first condition and none in the
            // second.
            EXPECT_EQ(takeSent(), ours) << "the key sent";
            EXPECT_EQ(screenStack(), stack) << "the key went back";
            EXPECT_FALSE(touchBlocked()) << "the key blocked input";
            // With a change booked, the screen and its pop-up leave with the old scene as they
            // should, so staying is checked for the request only.
            if (condition == While::RequestOut) {
                EXPECT_EQ(shownScreen(), screen) << "the key left the screen";
                if (popUp) {
                    EXPECT_NE(popUp->getParent(), nullptr) << "the key closed the pop-up";
                }
            }
            // With a request out, the home screen stays, and so does its question; after all the
            // steps the box can still be checked for its texts and tag.
            if (row.asksToQuit && condition == While::RequestOut) {
                expectPopBox(quitTitle, text(MainMenuLayer::kStrings, "mainExitDec"), MainMenuLayer::kExitTag);
            } else {
                // The right side is true for the home row with a change booked and false for the
                // other rows. There the box must have come up at the press, although it is gone by
                // now.
                EXPECT_EQ(boxAsked, row.asksToQuit && condition == While::ChangeBooked)
                    << "only the home screen asks";
                if (condition == While::ChangeBooked) {
                    EXPECT_TRUE(popBoxes().empty()) << "a question outlived its screen";
                }
            }
        }
    }
    // The loop cleans up at the start of a pass, so the request of the last one is ended here.
    endOutstanding();
}

}  // namespace
