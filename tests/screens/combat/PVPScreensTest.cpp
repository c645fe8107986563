/*
 * Drives the duel screens through their buttons and rows, and checks what they show and which
 * requests they send. The fixture freezes the clock, fills in the user's power and keeps requests
 * unanswered. A test then puts its data into UserData, opens a screen through SceneMgr and taps.
 * Since takeSent hands over what was sent since the last call, tests call it once to drop the
 * opening's requests before the tap they examine, and endOutstanding clears a waiting request
 * before the next step.
 */
#include "screens/combat/PVPGradeLayer.h"
#include "screens/combat/PVPInfoLayer.h"
#include "screens/combat/PVPListLayer.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/utility/PackageFiles.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/PVPCardData.h"
#include "data/player/PVPGradeData.h"
#include "data/player/PVPPlayerData.h"
#include "data/player/UserData.h"
#include "data/player/UserFightData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "support/PackTables.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kNow = 1403085600;
// The server's clock runs 28800 seconds, or eight hours, ahead of the local one. End times below
// are built from this value, so a screen that measured against kNow would be eight hours out.
constexpr std::int64_t kServerNow = kNow + 28800;
constexpr const char* kStrings = "font/pvp_strings.xml";

class PVPScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "monpic.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        // With the time fixed, the texts for the time left come out exactly, however long a test
        // takes.
        plat::Clock::setTimeSource([] { return kNow; });
        UserData* user = UserData::sharedUserData();
        user->setIsNewUser(false);
        user->setPower(7);
        user->setMaxPower(9);
        // The power time equals the server's present, so no time has passed since then and the
        // power stays at 7 of 9 for the bar test.
        user->setPowerTime(static_cast<int>(kServerNow));
        holdUnanswered();
    }

    static void opponents(int count)
    {
        // Opponent i has the uid 900001 + i and is stored under that number as text, so a uid in a
        // request tells which row it came from. A count of 0 leaves an empty dictionary, not a
        // null one.
        plat::Dictionary* list = plat::Dictionary::create();
        for (int i = 0; i < count; ++i) {
            PVPPlayerData* player = PVPPlayerData::create();
            player->setUid(static_cast<std::uint32_t>(900001 + i));
            player->setNickname(plat::String::create("rival" + std::to_string(i)));
            player->setIconID(10000 + 26);
            list->setObject(player, std::to_string(900001 + i));
        }
        UserData::sharedUserData()->getFightData()->setDtPVPList(list);
    }

    // The opponent of the duel request takeSent last found.
    unsigned int challenged() const
    {
        // Calling front() on an empty list would be undefined, so that case gives 0, which is no
        // opponent's uid here.
        return sentRequests().empty()
            ? 0
            : sentRequests().front().mgame_block().mgame_pvp_block().mpvp_fight_block().mpvp_fight_request().player_id();
    }
};

TEST_F(PVPScreens, SeasonAndEffectTimesLeft)
{
    UserData* user = UserData::sharedUserData();
    const std::string day = text(kStrings, "pvpDay"), hour = text(kStrings, "pvpHour"), minute = text(kStrings, "pvpMin");
    struct Row {
        std::int64_t left;
        std::string season;
    };
    // Below a full minute the text is empty, and leftover seconds are dropped: 86399 gives 23
    // hours 59 minutes. The day part appears only from 86400 on, and then hours and minutes stay
    // even at zero. The last row is 3 days, 2 hours and 5 minutes.
    const std::vector<Row> seasons = {
        { -100, "" }, { 0, "" }, { 59, "" }, { 60, "0" + hour + "1" + minute },
        { 86399, "23" + hour + "59" + minute }, { 86400, "1" + day + "0" + hour + "0" + minute },
        { 3 * 86400 + 7200 + 300, "3" + day + "2" + hour + "5" + minute },
    };
    for (const Row& row : seasons) {
        SCOPED_TRACE(row.left);
        user->getFightData()->setEndTime(kServerNow + row.left);
        EXPECT_EQ(PVPInfoLayer::stringForLeftTime(), row.season);
    }
    const std::string glow = text(kStrings, "timeEffectSoul");
    // This text counts seconds and does not turn hours into days: 100000 is 27 hours (97200), 46
    // minutes (2760) and 40 seconds. The `season` field holds the expected effect text here.
    const std::vector<Row> effects = { { -5, "" }, { 0, "" }, { 1, glow + "00:00:01" }, { 100000, glow + "27:46:40" } };
    for (const Row& row : effects) {
        SCOPED_TRACE(row.left);
        user->getProductData()->setSoulLampEffect(static_cast<int>(kServerNow + row.left));
        EXPECT_EQ(PVPInfoLayer::stringForLeftTimeEffect(), row.season);
    }
}

TEST_F(PVPScreens, TheHubShowsLampsTheTroopOfSevenAndTheDrawButtonOnlyWithDraws)
{
    UserData* user = UserData::sharedUserData();
    // `lit` and `unlit` count the lamps by picture, `drawButton` follows `draws`, and `cards`
    // tells whether the troop is drawn at all.
    struct Row {
        int lampLevel;
        int draws;
        int troop;
        std::size_t lit, unlit;
        bool drawButton;
        bool cards;
    };
    // Below ten lamps the row is filled up with unlit ones, so level 3 gives 3 and 7; above ten
    // all are lit. The troop is drawn for exactly seven cards: both six and eight leave it out.
    const std::vector<Row> rows = {
        { 3, 0, 7, 3, 7, false, true },
        { 12, 1, 6, 12, 0, true, false },
        { 0, 2, 8, 0, 10, true, false },
        // Lamps 44 points wide end with the row's width of 640: 15 at most.
        { 2147483647, 0, 7, 15, 0, false, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lampLevel);
        user->getProductData()->setSoulLamp(row.lampLevel);
        user->getProductData()->setSoulLampPlus(row.draws);
        plat::Array* troop = plat::Array::create();
        for (int i = 0; i < row.troop; ++i) {
            PVPCardData* card = PVPCardData::create();
            // Card 1 is not owned and card 2 has no type, while the others are plain owned cards.
            // The head checks below rely on these two places.
            card->setType(i == 2 ? 0 : 26);
            card->setIsHas(i != 1);
            troop->addObject(card);
        }
        user->getFightData()->setArPic(troop);
        open([] { SceneMgr::goPVPCardInfoUI(); });
        PVPInfoLayer* hub = currentScreenAs<PVPInfoLayer>();
        ASSERT_NE(hub, nullptr) << dump();
        plat::Node* lamps = find("lamps");
        ASSERT_NE(lamps, nullptr);
        std::size_t lit = 0, unlit = 0;
        // The conditional picks which counter to raise. Any picture other than pvp_ll.png counts
        // as unlit, so a wrong picture shows up in the numbers.
        for (const auto& lamp : lamps->getChildren())
            (pictureOf(lamp.get()) == "pvp_ll.png" ? lit : unlit) += 1;
        EXPECT_EQ(lit, row.lit);
        EXPECT_EQ(unlit, row.unlit);
        EXPECT_EQ(find("gachaButton") != nullptr, row.drawButton);
        EXPECT_EQ(find("bigCard") != nullptr, row.cards);
        if (row.cards) {
            EXPECT_NE(find("head0"), nullptr);
            EXPECT_EQ(find("head0")->getOpacity(), 255);
            // Not owned: a black silhouette left out of sight; type 0: no head.
            ASSERT_NE(find("head1"), nullptr);
            EXPECT_EQ(find("head1")->getOpacity(), 0);
            EXPECT_EQ(find("head2"), nullptr);
        }
        EXPECT_EQ(missingPictures(), std::vector<std::string>());
        clearLog();
    }
}

TEST_F(PVPScreens, TheTwoInformationButtonsShareOnePanel)
{
    // The taps depend on each other: each one finds the panel as the tap before left it.
    open([] { SceneMgr::goPVPCardInfoUI(); });
    PVPInfoLayer* hub = currentScreenAs<PVPInfoLayer>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(tap("soulLampButton"));
    ASSERT_NE(hub->getDetailLayer(), nullptr);
    // The other button closes the panel without opening its own.
    ASSERT_TRUE(tap("soulPlusButton"));
    EXPECT_EQ(hub->getDetailLayer(), nullptr);
    // The same button as before, but with the panel now closed, so this time it opens its own.
    ASSERT_TRUE(tap("soulPlusButton"));
    EXPECT_NE(hub->getDetailLayer(), nullptr);
}

TEST_F(PVPScreens, TheHubsOkListsTheOpponentsAndMovesTheTutorialAtStep29)
{
    open([] { SceneMgr::goPVPCardInfoUI(); });
    // Drops the requests made while the screen opened, so the next check sees only what the button
    // sent.
    takeSent();
    ASSERT_TRUE(tap("okButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForPVPList" });
    endOutstanding();

    UserData* user = UserData::sharedUserData();
    // The tutorial state is set before the screen is opened again, because the touch window is
    // looked for right after opening.
    user->setIsNewUser(true);
    user->setNewStep(29);
    open([] { SceneMgr::goPVPCardInfoUI(); });
    std::vector<std::string> windows;
    // Collects every touch window in the scene, so a second one would fail the comparison as well
    // as a wrong rectangle.
    for (plat::Node* node : plat::SceneInspector::findAllOfType(runningScene(), "GuideCanTouchLayer"))
        windows.push_back(rectText(dynamic_cast<GuideCanTouchLayer*>(node)->getCanTouchRect()));
    EXPECT_EQ(windows, std::vector<std::string> { "(232,8,176,76)" });
    takeSent();
    // The point lies inside the window, which spans x 232 to 408 and y 8 to 84. At step 29 the tap
    // moves the tutorial on and sends nothing, unlike the same button for a user outside the
    // tutorial.
    tapAt(plat::Point(300, 40));
    EXPECT_EQ(user->getNewStep(), 30);
    EXPECT_EQ(takeSent(), std::vector<std::string>());
}

TEST_F(PVPScreens, TheOpponentListSelectsTheTopRowAndFightsTheRightOpponent)
{
    opponents(4);
    open([] { SceneMgr::goPVPListUI(); });
    PVPListLayer* list = currentScreenAs<PVPListLayer>();
    ASSERT_NE(list, nullptr) << dump();
    // Row 0 is the lowest, so with four opponents the top row is 3.
    EXPECT_EQ(list->getSelectedRow(), 3);
    // 7 of 9 power: whole percent.
    auto* bar = dynamic_cast<plat::ProgressTimer*>(find("bcBar"));
    ASSERT_NE(bar, nullptr);
    // 7 of 9 is 77.78 percent, and the fraction is cut off, not rounded up to 78.
    EXPECT_EQ(bar->getPercentage(), 77.0f);
    takeSent();

    // `selected` is the row expected after the tap. `opponent` is 0 where the step sends no duel
    // request, and is then not compared.
    struct Step {
        const char* what;
        std::function<bool()> tap;
        std::vector<std::string> sent;
        int selected;
        unsigned int opponent;  // of a duel request
    };
    plat::TableView* table = list->getTableView();
    // The order counts: the third step is a second tap only because the second step moved the
    // highlight to row 1. Row i belongs to uid 900001 + i, so row 3 is 900004 and row 2 is 900003.
    // The challenge button on row 2 leaves the highlight on row 1, which shows that it does not go
    // by the selection.
    const std::vector<Step> steps = {
        { "the fight button: the top row's opponent", [this] { return tap("fightButton"); },
          { "RequestForPVPFightWithPlayer" }, 3, 900004 },
        { "a first tap on another row moves the highlight", [this, table] { return tapRow(table, 1); }, {}, 1, 0 },
        { "a second tap asks for that opponent's details", [this, table] { return tapRow(table, 1); },
          { "RequestForGetPVPPlayerInfoWithUID" }, 1, 0 },
        { "a row's challenge button challenges its own opponent", [this, table] { return tapRow(table, 2, "challenge"); },
          { "RequestForPVPFightWithPlayer" }, 1, 900003 },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].what);
        // Ends the request the step before left waiting, so that each tap starts with none under
        // way.
        endOutstanding();
        ASSERT_TRUE(steps[i].tap());
        EXPECT_EQ(takeSent(), steps[i].sent);
        EXPECT_EQ(list->getSelectedRow(), steps[i].selected);
        if (steps[i].opponent != 0) {
            EXPECT_EQ(challenged(), steps[i].opponent);
        }
    }
}

TEST_F(PVPScreens, AnEmptyListsFightButtonFreesInputAndTheBackKeyWaitsForARequest)
{
    // The list is present but holds nobody, so the fight button has no row to take an opponent
    // from.
    opponents(0);
    open([] { SceneMgr::goPVPListUI(); });
    ASSERT_NE(currentScreenAs<PVPListLayer>(), nullptr);
    takeSent();
    ASSERT_TRUE(tap("fightButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string>());
    // A button that blocks input until an answer comes must free it again when it sends nothing,
    // or the screen would stay dead.
    EXPECT_FALSE(touchBlocked()) << "input stayed blocked with nothing sent";
    // Opened on its own, back goes home through the home request.
    expectBackLeaves([] { SceneMgr::goPVPListUI(); }, { ScreenId::kPVPList, { "RequestForBacktoMainUI" } });
}

TEST_F(PVPScreens, TheFightRecordShowsTheNewestOnTopWithItsResultAndDate)
{
    struct Row {
        std::int64_t stamp;
        const char* text;
    };
    // The date is day/month, and stamp 0 gives midnight on 1 January, so the stamp is read without
    // any time zone shift, not even the server's eight hours.
    for (const Row& row : { Row { 0, "01/01 00:00:00" }, Row { 1400000000, "13/05 16:53:20" } }) {
        SCOPED_TRACE(row.stamp);
        EXPECT_EQ(PVPGradeLayer::stringFromDate(row.stamp), row.text);
    }

    plat::Array* records = plat::Array::create();
    // The times are out of order on purpose, so the sorting has work to do. Each uid is 900000
    // plus the time, which lets the duel request below name its record. Only the fight at 100 is
    // lost.
    for (const auto& [time, won] : { std::pair { 300, true }, std::pair { 100, false }, std::pair { 200, true } }) {
        PVPGradeData* record = PVPGradeData::create();
        record->setUid(static_cast<std::uint32_t>(900000 + time));
        record->setFightTime(time);
        record->setFightResult(won);
        record->setIconID(10026);
        records->addObject(record);
    }
    UserData::sharedUserData()->getFightData()->setArGrade(records);
    open([] { SceneMgr::goPVPGradeUI(); });
    PVPGradeLayer* grade = currentScreenAs<PVPGradeLayer>();
    ASSERT_NE(grade, nullptr) << dump();
    // Oldest first in the array: row 0 lowest, the newest (300) on top and selected.
    std::vector<int> times;
    // Reads the very array handed to the screen, so the order found here shows that the screen
    // sorts that array in place.
    for (unsigned int i = 0; i < records->count(); ++i)
        times.push_back(dynamic_cast<PVPGradeData*>(records->objectAtIndex(i))->getFightTime());
    EXPECT_EQ(times, (std::vector<int> { 100, 200, 300 }));
    EXPECT_EQ(grade->getSelectedRow(), 2);
    // The newest record, at 300, was won, so its row must carry the victory picture.
    plat::TableViewCell* top = grade->getTableView()->cellAtIndex(2);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(pictureOf(plat::SceneInspector::findByName(top, "resultTab")), "pvp/pvp_victorytab.png");
    plat::TableViewCell* lowest = nullptr;
    ASSERT_TRUE(tapRow(grade->getTableView(), 0));
    lowest = grade->getTableView()->cellAtIndex(0);
    ASSERT_NE(lowest, nullptr);
    EXPECT_EQ(pictureOf(plat::SceneInspector::findByName(lowest, "resultTab")), "pvp/pvp_losetab.png");
    takeSent();
    ASSERT_TRUE(tap("fightButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForPVPFightWithPlayer" });
    // The record at time 100 has the uid 900100. Had the tap not moved the selection, the request
    // would name 900300.
    EXPECT_EQ(challenged(), 900100u) << "the selected (lowest) record";
    EXPECT_EQ(missingPictures(), std::vector<std::string>());

    // A null list is a different case from an empty one: the screen must still open, and its fight
    // button must send nothing.
    UserData::sharedUserData()->getFightData()->setArGrade(nullptr);
    // The duel request from above is still waiting and is ended before the screen opens again.
    endOutstanding();
    open([] { SceneMgr::goPVPGradeUI(); });
    takeSent();
    ASSERT_TRUE(tap("fightButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string>());
}

}  // namespace
