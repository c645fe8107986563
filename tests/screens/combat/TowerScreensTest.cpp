// The tower's floor list (rows, lock, bosses, the list's stand) and the
// tower talk (typing whole characters on a stepped clock, taps, skip and
// how it ends by mode).
#include "screens/combat/TowerMainLayer.h"
#include "screens/combat/TowerTalkView.h"

#include "Classes/Common/BattleScrollView.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/BossTowerData.h"
#include "data/player/TowerBossProgressInfo.h"
#include "data/player/TowerLevelInfo.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/SceneInspector.h"
#include "screens/common/ScreenKit.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Point;

// The sample is 10 bytes long but only 4 characters, so counting bytes or cutting inside a
// sequence fails here. Asking for 9 characters, more than there are, gives the whole text back.
TEST(TalkTyping, CountsAndCutsWholeUtf8Characters)
{
    // 1-, 2-, 3- and 4-byte characters: "a", "é", "中", "😀".
    const std::string mixed = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(screen_kit::utf8Characters(mixed), 4u);
    EXPECT_EQ(screen_kit::utf8Prefix(mixed, 1), "a");
    EXPECT_EQ(screen_kit::utf8Prefix(mixed, 2), "a\xC3\xA9");
    EXPECT_EQ(screen_kit::utf8Prefix(mixed, 3), "a\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(screen_kit::utf8Prefix(mixed, 9), mixed);
    EXPECT_EQ(screen_kit::utf8Characters(""), 0u);
    // A broken sequence counts byte by byte and never reads past the end.
    const std::string broken = "\xE4\xB8";
    // The lead byte E4 announces three bytes and only two are there, so no whole character can be
    // formed and the two bytes count as one each.
    EXPECT_EQ(screen_kit::utf8Characters(broken), 2u);
    EXPECT_EQ(screen_kit::utf8Prefix(broken, 2), broken);
}

// Gives each test a user with new, empty floor and boss tables and the helpers to fill them. A
// test describes its tower first and opens the screen afterwards.
class TowerScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        // A skip raised in the base set-up returns only from that method, so it has to be looked
        // for here; without the check the rest would still run for a skipped test.
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        UserData* user = UserData::sharedUserData();
        user->setIsNewUser(false);
        // The new battle data takes the place of the user's old one, so floors and bosses added by
        // one test do not reach the next.
        UserBattleData* battles = UserBattleData::create();
        tower = BossTowerData::create();
        tower->setDtBoss(plat::Dictionary::create());
        tower->setDtTowerLevelList(plat::Dictionary::create());
        battles->setBossTowerInfo(tower);
        user->setBattleData(battles);
        holdUnanswered();
    }

    void addFloor(int floor, const std::string& tip = "")
    {
        // The key is the floor number as decimal text, "3" for floor 3. The tip is what a locked
        // row shows, so it stays empty for floors that are open.
        TowerLevelInfo* level = TowerLevelInfo::create();
        level->setTower_lv(floor);
        level->setTowerName(plat::String::create("Floor " + std::to_string(floor)));
        level->setTipWords(plat::String::create(tip));
        tower->getDtTowerLevelList()->setObject(level, std::to_string(floor));
    }

    void addBoss(int id, int floor, bool beaten)
    {
        // Bosses of all floors share one table keyed by boss id, so ids must differ across floors
        // and not just within one. The id doubles as the card type.
        TowerBossProgressInfo* boss = TowerBossProgressInfo::create();
        boss->setBossId(id);
        boss->setTower_lv(floor);
        boss->setIsWin(beaten);
        boss->setCardType(id);
        tower->getDtBoss()->setObject(boss, std::to_string(id));
    }

    TowerMainLayer* openTower(int highest)
    {
        // One floor more than reached is described, and only that one gets a tip: with highest 4,
        // floors 1 to 5 exist and floor 5 is the locked one.
        tower->setFloor(highest);
        for (int floor = 1; floor <= highest + 1; ++floor)
            addFloor(floor, floor == highest + 1 ? "Beat the warden" : "");
        open([] { SceneMgr::goTowerMainUI(); });
        return currentScreenAs<TowerMainLayer>();
    }

    // Set anew in SetUp and also handed to the user's battle data, so a change made through it is
    // what the next opened screen reads.
    BossTowerData* tower = nullptr;
};

// The rule checked is: hold the highest floor between 0 and the number of described floors, then
// add one for the locked row. 4 of 5 gives 5 rows, 9 of 5 is held at 5 and gives 6, and -1 of 5 is
// held at 0 and gives 1.
TEST_F(TowerScreens, AHighestFloorOutsideTheDescribedFloorsCountsAsTheNearestOfThem)
{
    struct Row {
        int highest;
        int described;
        int rows;
    };
    // The two int limits are here because adding one before limiting would overflow at 2147483647.
    // The lowest int is written as a subtraction since 2147483648 does not fit an int literal.
    const std::vector<Row> rows = {
        { 0, 1, 1 },  { 4, 5, 5 },  { 5, 5, 6 },  { 9, 5, 6 },         { 2147483647, 5, 6 },
        { -1, 5, 1 }, { -2147483647 - 1, 5, 1 }, { 3, 0, 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.highest) + " of " + std::to_string(row.described));
        // The same tower serves each row of the table, so the floors of the row before must go
        // first.
        tower->getDtTowerLevelList()->removeAllObjects();
        for (int floor = 1; floor <= row.described; ++floor)
            addFloor(floor);
        tower->setFloor(row.highest);
        EXPECT_EQ(TowerMainLayer::floorRows(tower), row.rows);
    }
    // Without tower data there is still one row, the locked one.
    EXPECT_EQ(TowerMainLayer::floorRows(nullptr), 1);
    // The screen lays out those rows, the last one locked.
    open([] { SceneMgr::goTowerMainUI(); });
    TowerMainLayer* screen = currentScreenAs<TowerMainLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    // The loop ended with highest 3 and no described floors, so this screen has the locked row
    // alone.
    EXPECT_EQ(screen->getList()->getContainer()->getChildrenCount(), 1u);
    tower->setFloor(2147483647);
    for (int floor = 1; floor <= 5; ++floor)
        addFloor(floor);
    open([] { SceneMgr::goTowerMainUI(); });
    screen = currentScreenAs<TowerMainLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_EQ(screen->getList()->getContainer()->getChildrenCount(), 6u);
    plat::Node* list = screen->getList()->getContainer();
    // Row tags are 100 plus the floor. Floor 5 is the last described and has its name; floor 6 has
    // no description at all and still stands as the locked row.
    EXPECT_NE(plat::SceneInspector::findByName(list->getChildByTag(105), "floorName"), nullptr);
    EXPECT_NE(plat::SceneInspector::findByName(list->getChildByTag(106), "lockTip"), nullptr);
}

// Up to floor 4 the view grows by 126 a row and its position drops by as much: 204 at 700 becomes
// 708 at 196, both four rows or 504 apart. From floor 5 the view stays at 698 and the content
// scrolls, again by 126 a row: -102 for floor 5, -354 for floor 7.
TEST_F(TowerScreens, TheListHasAFloorMoreThanReachedTheLastLocked)
{
    struct Case {
        int highest;
        plat::Size view;
        Point position;
        float offsetY;
        bool snaps;
    };
    for (const Case& c : { Case { 0, { 640, 204 }, { 0, 700 }, 0, false }, Case { 4, { 640, 708 }, { 0, 196 }, 0, false },
                           Case { 5, { 640, 698 }, { 0, 166 }, -102, true },
                           Case { 7, { 640, 698 }, { 0, 166 }, -354, true } }) {
        SCOPED_TRACE(c.highest);
        // Floors left from the case before would raise the described count, so each case starts
        // with an empty table.
        tower->getDtTowerLevelList()->removeAllObjects();
        TowerMainLayer* screen = openTower(c.highest);
        ASSERT_NE(screen, nullptr) << dump();
        BattleScrollView* list = screen->getList();
        EXPECT_EQ(list->getContainer()->getChildrenCount(), static_cast<unsigned>(c.highest + 1));
        EXPECT_EQ(list->getViewSize(), c.view);
        EXPECT_EQ(list->getPosition(), c.position);
        EXPECT_EQ(list->getContentOffset().y, c.offsetY);
        EXPECT_EQ(list->canAdjustView(), c.snaps);
        // Floor N - 2 rests on the snap line; without snapping no row is brought to it.
        EXPECT_EQ(list->AdjustView(), c.snaps ? 100 + c.highest - 1 : -1);
        // The top row is the locked floor with its tip; the ones below have names.
        plat::Node* top = list->getContainer()->getChildByTag(100 + c.highest + 1);
        ASSERT_NE(top, nullptr);
        EXPECT_NE(plat::SceneInspector::findByName(top, "lockTip"), nullptr);
        EXPECT_EQ(plat::SceneInspector::findByName(top, "floorName"), nullptr);
        // With highest 0, tag 101 is the locked row itself, so there is no named row to look for.
        if (c.highest > 0) {
            EXPECT_NE(plat::SceneInspector::findByName(list->getContainer()->getChildByTag(101), "floorName"), nullptr);
        }
    }
    EXPECT_TRUE(missingPictures().empty());
}

// The three buttons stand 124 apart, at 146, 270 and 394. The beaten boss has another picture than
// the two still to beat.
TEST_F(TowerScreens, AFloorsBossesStandFromTheRightMarkedBeatenOrNewAndATapAsksForOne)
{
    addBoss(1, 1, true);
    addBoss(2, 1, false);
    addBoss(3, 1, false);
    TowerMainLayer* screen = openTower(1);
    ASSERT_NE(screen, nullptr);
    plat::Node* row = screen->getList()->getContainer()->getChildByTag(101);
    std::vector<std::pair<float, std::string>> buttons;
    for (int id : { 1, 2, 3 }) {
        plat::Node* button = nullptr;
        // The search goes through the whole row, since a button may sit at any depth, and needs
        // both name and tag to match. It is a std::function because the lambda has to call itself.
        const std::function<void(plat::Node*)> walk = [&](plat::Node* node) {
            if (node->getName() == "boss" && node->getTag() == id)
                button = node;
            for (const auto& child : node->getChildren())
                walk(child.get());
        };
        walk(row);
        ASSERT_NE(button, nullptr) << id;
        buttons.emplace_back(button->getPosition().x, pictureOf(button));
    }
    EXPECT_EQ(buttons, (std::vector<std::pair<float, std::string>> {
                           { 146.0f, "tl_openk.png" }, { 270.0f, "tl_closek.png" }, { 394.0f, "tl_closek.png" } }));
    // Takes away what opening the screen may have sent, so that the next comparison sees only the
    // request of the selection.
    takeSent();
    screen->onItemSelected(plat::SceneInspector::findByName(row, "boss"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForTowerBossInfo" });
    endOutstanding();
    // Back leads home.
    ASSERT_TRUE(tap("backButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" });
}

class TowerTalk : public TowerScreens {
protected:
    // A talk of the given lines in the talk table (icon, type, name, content).
    void addTalk(int id, const std::vector<std::vector<std::string>>& lines)
    {
        // Each line must hold four strings in the order icon, type, name, content; a shorter one
        // would be read past its end. With no lines the talk still gets its "talk" array, only
        // empty.
        plat::Dictionary* talk = plat::Dictionary::create();
        talk->setObject(plat::String::create("talkbg1.png"), "bg");
        plat::Array* rows = plat::Array::create();
        for (const auto& line : lines) {
            plat::Dictionary* row = plat::Dictionary::create();
            row->setObject(plat::String::create(line[0]), "icon");
            row->setObject(plat::String::create(line[1]), "type");
            row->setObject(plat::String::create(line[2]), "name");
            row->setObject(plat::String::create(line[3]), "content");
            rows->addObject(row);
        }
        talk->setObject(rows, "talk");
        BaseData::shareBaseData()->getdtTalkData()->setObject(talk, std::to_string(id));
    }

    // The mode decides what follows the talk: 1 asks for the fight player, 2 goes back along the
    // screen stack.
    TowerTalkView* openTalk(int id, int mode)
    {
        openScreen([id, mode] { SceneMgr::goTowerTalkUIWithTalkID(id, mode); });
        return currentScreenAs<TowerTalkView>();
    }
};

TEST_F(TowerTalk, ALineTypesOneCharacterPerTickATapCompletesItTheNextMovesOn)
{
    // The "!" also ends the hex escape before it; a digit or a letter from a to f in its place
    // would be read as part of \x80.
    const std::string mixed = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80!";
    addTalk(9001, { { "talkhead1.png", "0", "Hero", mixed }, { "talkhead2.png", "1", "Guide", "ok" } });
    TowerTalkView* talk = openTalk(9001, 2);
    ASSERT_NE(talk, nullptr) << dump();
    EXPECT_EQ(talk->getUnitCount(), 5u);
    EXPECT_EQ(talk->getShownText(), "a");
    std::vector<std::string> shown;
    // The first character is there on opening, so four ticks finish the five characters. The fifth
    // tick shows that a finished line stays as it is.
    for (int i = 0; i < 5; ++i) {
        step(6);
        shown.push_back(talk->getShownText());
    }
    EXPECT_EQ(shown, (std::vector<std::string> { "a\xC3\xA9", "a\xC3\xA9\xE4\xB8\xAD", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
                                                 mixed, mixed }))
        << "whole characters, and the last one too";
    EXPECT_EQ(pictureOf(find("portrait")), "talkhead1.png");

    // The second line: a tap while typing completes it at the next tick.
    tapAt(Point(320.0f, 480.0f));
    // The first line was complete, so this tap moved on instead of completing anything.
    EXPECT_EQ(talk->getLineIndex(), 1);
    EXPECT_TRUE(find("portrait")->isFlipX()) << "type 1 is mirrored on the right";
    EXPECT_EQ(find("portrait")->getPosition(), Point(320.0f, 266.0f));
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(talk->getLineIndex(), 1) << "the tap completed the line";
    step(6);
    EXPECT_EQ(talk->getShownText(), "ok");
}

TEST_F(TowerTalk, TheTapAfterTheLastLineStartsTheFightOrGoesBackByMode)
{
    addTalk(9002, { { "", "0", "Hero", "x" } });
    std::vector<std::string> asked;
    // The hook only records the call and gives no layer, so no fight is built. It keeps a
    // reference to the local list, which must therefore outlive each call of the hook.
    ScreenRegistry::shared().fightPlayer = [&asked]() -> plat::Layer* {
        asked.push_back("fightPlayer");
        return nullptr;
    };
    TowerTalkView* talk = openTalk(9002, 1);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->getShownText(), "x") << "one character shows whole at once";
    EXPECT_EQ(find("portrait"), nullptr) << "no icon, no portrait";
    // The only line is already complete on opening, so a single tap is enough to end the talk.
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(asked, std::vector<std::string> { "fightPlayer" });

    // Mode 2 goes back along the screen stack (home here).
    endOutstanding();
    takeSent();
    // The same talk is opened again with only the mode changed, so the other ending can come from
    // nothing else.
    talk = openTalk(9002, 2);
    ASSERT_NE(talk, nullptr);
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" });
}

TEST_F(TowerTalk, AMissingOrEmptyTalkStillHasItsSkipButton)
{
    std::vector<std::string> asked;
    ScreenRegistry::shared().fightPlayer = [&asked]() -> plat::Layer* {
        asked.push_back("fightPlayer");
        return nullptr;
    };
    addTalk(9003, {});
    // 9003 is in the table with no lines, while 424242 was not added by the test; both must behave
    // alike.
    for (int id : { 9003, 424242 }) {
        SCOPED_TRACE(id);
        // Both rounds record into the same list, so the call from the first would otherwise be
        // found in the second.
        asked.clear();
        TowerTalkView* talk = openTalk(id, 1);
        ASSERT_NE(talk, nullptr);
        tapAt(Point(320.0f, 480.0f));
        tapAt(Point(320.0f, 480.0f));
        EXPECT_TRUE(asked.empty()) << "taps do not end an empty talk";
        // With no line to finish, the skip button is the way out, and it ends the talk by mode as
        // the last tap does elsewhere.
        ASSERT_TRUE(tap("skipButton"));
        EXPECT_EQ(asked, std::vector<std::string> { "fightPlayer" });
        endOutstanding();
    }
}

}  // namespace
