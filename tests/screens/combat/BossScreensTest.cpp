// The boss screens on records made here, the server holding every request:
// the list's order and selection, the reward pages, the info screen of
// both kinds with its fight cost rule and boxes, the log's rows and the
// awakening's timeline.
#include "screens/combat/BossGetView.h"
#include "screens/combat/BossInfoLayer.h"
#include "screens/combat/BossListLayer.h"
#include "screens/combat/BossLogLayer.h"
#include "screens/combat/WakenBossLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/BattleInfoData.h"
#include "data/player/BehemothDetailData.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/BossTowerData.h"
#include "data/player/FragmentInfo.h"
#include "data/player/HurtDetailData.h"
#include "data/player/HurtInfoData.h"
#include "data/player/TowerBossInfo.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using plat::Point;

// Turns plain strings into the platform array that the reward views take, keeping their order.
plat::Array* texts(const std::vector<std::string>& values)
{
    plat::Array* array = plat::Array::create();
    for (const std::string& value : values)
        array->addObject(plat::String::create(value));
    return array;
}

TEST(BossRules, TheFindTimeIsShownAsUtcDayFirst)
{
    EXPECT_EQ(BossListLayer::stringFromDate(0), "01/01 00:00:00");
    // 1403085600 is 10:00:00 UTC on 18 June 2014, and 3723 s adds 1 h 2 min 3 s, hence 11:02:03. A
    // date with a day above 12 also shows which number comes first.
    EXPECT_EQ(BossListLayer::stringFromDate(1403085600 + 3723), "18/06 11:02:03");
}

// Gives each test a player called Me with id 7 and an empty boss list in the shared user data.
// Tests add bosses to the list, open a screen through SceneMgr, and compare labels, pictures and
// sent requests with those records.
class BossScreens : public ScreenFixture {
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
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        user->setUserID(7);
        user->setNickname(plat::String::create("Me"));
        user->setPower(10);
        user->setMaxPower(20);
        user->setPowerTime(static_cast<int>(user->getServerTime()));
        bosses = UserBehemothData::create();
        bosses->setDtBehemothList(plat::Dictionary::create());
        user->setBehemothData(bosses);
        // Requests get no answer from here on and stay outstanding, so a test that expects a
        // further request calls endOutstanding() first.
        holdUnanswered();
    }

    // A behemoth of the list; the detail record carries its HP, cost and fighters.
    BehemothInfoData* addBoss(const std::string& uid, int findTime, int status, const std::string& finder,
                              int cost = 5, int restMinutes = 60)
    {
        // The uid is also the key in the list, so adding the same uid again puts a new record in
        // the old one's place. Loops below rely on that.
        BehemothInfoData* boss = BehemothInfoData::create();
        boss->setUID(plat::String::create(uid));
        boss->setTypeID(3);
        boss->setLevel(12);
        // This field takes the moment the boss was found, not a remaining time. The info screen
        // works out what is left from it, the rest time in minutes and the clock.
        boss->setTimeleft(findTime);
        boss->setStatus(status);
        boss->setFindname(plat::String::create(finder));
        boss->setFindIconID(10003);
        boss->setBeast_name(plat::String::create("Beast " + uid));
        boss->setBeast_image_path(plat::String::create("3_1"));
        boss->setElemnt(3);
        boss->setRare_lv(4);
        boss->setRestTime(restMinutes);
        BehemothDetailData* detail = BehemothDetailData::create();
        detail->setCurHP(300);
        detail->setMaxHP(1200);
        detail->setPower(cost);
        // The detail record has to be attached because the info screen reads HP and cost from it.
        // Its hurt data is left unset, which the log test uses as its case without fighters.
        boss->setDetailData(detail);
        bosses->getDtBehemothList()->setObject(boss, uid);
        return boss;
    }

    std::string labelText(const std::string& name) const
    {
        // A cast of null gives null, so an absent node and a node of another type both lead to the
        // marker text. The failed comparison then names the label that was looked for.
        auto* label = dynamic_cast<plat::LabelTTF*>(find(name));
        return label ? label->getString() : std::string("(no label " + name + ")");
    }

    // The server's stamp (UTC+8) of a moment `seconds` from now.
    static int serverStampIn(int seconds) { return static_cast<int>(plat::Clock::now()) + 28800 + seconds; }

    UserData* user = nullptr;
    UserBehemothData* bosses = nullptr;
};

TEST_F(BossScreens, TheListPutsFinishedFirstThenOthersFightsThenTheOwnEachByFindTime)
{
    // Status 3 counts as finished, so B leads whatever its time. C was found by someone else and
    // comes before the player's own two, though D has the earliest time of all. Within the own
    // group 50 precedes 300, so D comes before A.
    addBoss("A", 300, 4, "Me");
    addBoss("B", 100, 3, "Rook");
    addBoss("C", 200, 4, "Rook");
    addBoss("D", 50, 4, "Me");
    open([] { SceneMgr::goBossListUI(); });
    auto* list = currentScreenAs<BossListLayer>();
    ASSERT_NE(list, nullptr) << dump();
    std::vector<std::string> order;
    for (unsigned int i = 0; i < list->getarBoss()->count(); ++i)
        order.push_back(dynamic_cast<plat::String*>(list->getarBoss()->objectAtIndex(i))->getString());
    EXPECT_EQ(order, (std::vector<std::string> { "B", "C", "D", "A" }));
    EXPECT_EQ(list->getSelectedRow(), 3) << "the last row";
    EXPECT_TRUE(missingPictures().empty());

    // The selected row asks for its details at the first tap; another row
    // takes the selection first.
    takeSent();
    // Row 3 is already selected from the start, so one tap is enough to send.
    ASSERT_TRUE(tapRow(list->getTableView(), 3));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBossInfoWithBossID" });
    // Without this, the silence after the next tap could come from the held request and not from
    // the rule that a first tap only selects.
    endOutstanding();
    ASSERT_TRUE(tapRow(list->getTableView(), 1));
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(list->getSelectedRow(), 1);
    ASSERT_TRUE(tapRow(list->getTableView(), 1));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBossInfoWithBossID" });
}

TEST_F(BossScreens, AnEmptyListSelectsNothingAndGetAllFollowsTheFlag)
{
    user->setIsBossCanGet(false);
    open([] { SceneMgr::goBossListUI(); });
    auto* list = currentScreenAs<BossListLayer>();
    ASSERT_NE(list, nullptr);
    // -1 stands for no selection, as 0 would name a row that doesn't exist.
    EXPECT_EQ(list->getSelectedRow(), -1);
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 0u);
    auto* getAll = dynamic_cast<plat::MenuItem*>(find("getAllButton"));
    ASSERT_NE(getAll, nullptr);
    EXPECT_FALSE(getAll->isEnabled());

    // A collection: the card names, then the fragments above them, read first.
    plat::Dictionary* fragments = plat::Dictionary::create();
    FragmentInfo* shard = FragmentInfo::create();
    shard->setFragmentName(plat::String::create("Sun shard"));
    shard->fragmentNum = 2;
    fragments->setObject(shard, "6003");
    // updateUI is handed only the card names; the fragments are read from the user data, so they
    // must be in place before that call.
    user->setDtGetFragmentData(fragments);
    list->updateUI(texts({ "Ember Fox", "Tide Serpent" }));
    auto* shards = dynamic_cast<BossGetView*>(find("fragmentRewards"));
    ASSERT_NE(shards, nullptr);
    EXPECT_GT(shards->getZOrder(), find("cardRewards")->getZOrder());
    // Both views own a label named rewards, so the search has to start from the view that is meant
    // and not from the screen.
    const auto rewardsOf = [this](const char* view) {
        auto* label = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(find(view), "rewards"));
        return label ? label->getString() : std::string();
    };
    EXPECT_EQ(rewardsOf("fragmentRewards"), "[Sun shard] x2.");
    EXPECT_EQ(rewardsOf("cardRewards"), "Ember Fox,Tide Serpent.");
    // The top view takes the tap.
    tapAt(Point(320.0f, 480.0f));
    // One fragment fills a single page, so the first tap already closes that view. The cards
    // beneath must not have received the same tap.
    EXPECT_EQ(find("fragmentRewards"), nullptr);
    EXPECT_NE(find("cardRewards"), nullptr);
}

TEST_F(BossScreens, TheRewardViewPagesByThreeAndTheTapAfterTheLastCloses)
{
    open([] { SceneMgr::goBossListUI(); });
    // The reference keeps the view alive after it leaves the layer, so its parent can still be
    // read at the end.
    plat::RefPtr<BossGetView> view(BossGetView::initWithFrame(texts({ "a", "b", "c", "d", "e", "f", "g" }), 1));
    currentLayer()->addChild(view.get(), 10);
    // Seven names make three pages: a,b,c then d,e,f then g. The first page shows without a tap,
    // two taps turn the pages, and the next tap closes the view.
    EXPECT_EQ(view->stringOfGetFromIndex(0), "a,b,c.");
    for (const char* page : { "d,e,f.", "g." }) {
        tapAt(Point(320.0f, 480.0f));
        EXPECT_EQ(labelText("rewards"), page);
    }
    EXPECT_NE(view->getParent(), nullptr);
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(view->getParent(), nullptr) << "the fourth tap closes it";
}

TEST_F(BossScreens, ABehemothShowsItsTimeLeftAndLogButtonATowerBossItsCost)
{
    // Found 1700 s ago with a rest time of 30 min, which is 1800 s, so 100 s remain and the label
    // reads 00:01:40. The other boss was found 1805 s ago and is 5 s past its end.
    addBoss("A", serverStampIn(-1800 + 100), 4, "Me", 5, 30);
    addBoss("Gone", serverStampIn(-1800 - 5), 4, "Me", 5, 30);
    open([] { SceneMgr::goBossInfoUIwithBossID("A", BossInfoLayer::kBehemoth); });
    ASSERT_NE(currentScreenAs<BossInfoLayer>(), nullptr) << dump();
    EXPECT_EQ(currentScreen(), ScreenId::kBehemothInfo);
    // Opening the info screen also makes this boss the current fight.
    EXPECT_EQ(bosses->getCurFightUID()->getString(), "A");
    const std::string left = labelText("timeLabel");
    // This test runs on the real clock, so a second may pass between making the stamp and reading
    // the label.
    EXPECT_TRUE(left == "00:01:40" || left == "00:01:39") << left;
    EXPECT_NE(find("logButton"), nullptr);
    EXPECT_EQ(find("costLabel"), nullptr);
    EXPECT_EQ(labelText("hpLabel"), "300/1200");
    EXPECT_EQ(pictureOf(find("bossPicture")), "mon3_1.png");
    EXPECT_TRUE(missingPictures().empty());

    open([] { SceneMgr::goBossInfoUIwithBossID("Gone", BossInfoLayer::kBehemoth); });
    EXPECT_EQ(find("timeLabel"), nullptr) << "its time has passed";

    UserBattleData* battles = UserBattleData::create();
    BossTowerData* tower = BossTowerData::create();
    // A tower boss comes from the battle data, not from the behemoth list, so the id 3 used below
    // has no entry there. It carries a single HP value, shown as both current and maximum.
    TowerBossInfo* floorBoss = TowerBossInfo::create();
    floorBoss->setBossName(plat::String::create("Warden"));
    floorBoss->setBossCardType(26);
    floorBoss->setBoss_lv(30);
    floorBoss->setBoss_hp(900);
    floorBoss->setUsed_bc(6);
    tower->setTowerBosinfo(floorBoss);
    battles->setBossTowerInfo(tower);
    user->setBattleData(battles);
    open([] { SceneMgr::goBossInfoUIwithBossID("3", BossInfoLayer::kTowerBoss); });
    EXPECT_EQ(currentScreen(), ScreenId::kTowerBossInfo);
    EXPECT_EQ(labelText("costLabel"), "-6");
    EXPECT_EQ(find("logButton"), nullptr);
    EXPECT_EQ(find("timeLabel"), nullptr);
    EXPECT_EQ(labelText("hpLabel"), "900/900");
    // Drops what opening the screens has sent, so that only the fight request remains to compare.
    takeSent();
    ASSERT_TRUE(tap("fightButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForFightTowerBossWithBossID" });
}

TEST_F(BossScreens, TheTimeLeftFollowsTheClockAndGoesForGoodOnceItRunsOut)
{
    // Static: the source outlives the test body until the world is reset.
    static std::int64_t now;
    // Assigned rather than initialised: a static initialiser runs only once, so a repeated run of
    // the test would start from the time the last one left.
    now = 1800000000;
    // A lambda without captures can read now because it is static, and each later assignment moves
    // the clock at once.
    plat::Clock::setTimeSource([] { return now; });
    // Found 30 minutes (its rest time) less 100 s ago.
    addBoss("A", static_cast<int>(now) + 28800 - 1800 + 100, 4, "Me", 5, 30);
    open([] { SceneMgr::goBossInfoUIwithBossID("A", BossInfoLayer::kBehemoth); });
    ASSERT_NE(currentScreenAs<BossInfoLayer>(), nullptr) << dump();
    const std::int64_t start = now;
    struct Case {
        std::int64_t later;
        const char* shown;  // null: no label
    };
    // Of the 100 s left, 40 s later leave 60, shown as 00:01:00. At exactly 100 s the label still
    // stands at zero, and at 101 s it is removed. The last case turns the clock back to the start,
    // where 100 s would remain again, to prove that the label isn't rebuilt.
    for (const Case& c : { Case { 0, "00:01:40" }, Case { 40, "00:01:00" }, Case { 99, "00:00:01" },
                           Case { 100, "00:00:00" }, Case { 101, nullptr }, Case { 0, nullptr } }) {
        SCOPED_TRACE(c.later);
        now = start + c.later;
        // Stepping frames runs the screen's timers but doesn't change now, so the time shown
        // depends on the case alone. The 61st frame makes sure the tick has come.
        step(61);  // one 1 s tick
        if (c.shown) {
            EXPECT_EQ(labelText("timeLabel"), c.shown);
        } else {
            EXPECT_EQ(find("timeLabel"), nullptr) << "once gone, it stays gone";
        }
    }
}

TEST_F(BossScreens, AnImagePathThatIsNotAPlainNameShowsTheCardsOwnPicture)
{
    for (const char* path : { "../3_1", "a/3_1", "" }) {
        SCOPED_TRACE(path);
        // The expected picture fits the type 3 that addBoss sets. The path must be replaced before
        // the screen opens, since the picture is chosen from the record.
        addBoss("A", 0, 4, "Me")->setBeast_image_path(plat::String::create(path));
        open([] { SceneMgr::goBossInfoUIwithBossID("A", BossInfoLayer::kBehemoth); });
        EXPECT_EQ(pictureOf(find("bossPicture")), "mon3_1.png");
    }
}

TEST_F(BossScreens, TheFightCostsItsBcAndTheLackBoxStillFightsOnOk)
{
    addBoss("A", 0, 4, "Me", 8);
    struct Case {
        int power;
        bool box;
    };
    // The cost is 8, so a power of exactly 8 is enough and sends the fight at once, while 7 brings
    // up the box first.
    for (const Case& c : { Case { 8, false }, Case { 7, true } }) {
        SCOPED_TRACE(c.power);
        user->setPower(c.power);
        open([] { SceneMgr::goBossInfoUIwithBossID("A", BossInfoLayer::kBehemoth); });
        auto* info = currentScreenAs<BossInfoLayer>();
        ASSERT_NE(info, nullptr);
        takeSent();
        ASSERT_TRUE(tap("fightButton"));
        if (!c.box) {
            EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForFightBossWithBossID" });
            endOutstanding();
            continue;
        }
        EXPECT_TRUE(takeSent().empty());
        expectPopBox(textOf(BossInfoLayer::kStrings, "tishi"), text(BossInfoLayer::kStrings, "lackbc"),
                     BossInfoLayer::kLackBcTag);
        // A first argument of 1 is not OK and must send nothing, whereas 0 is OK. The fight then
        // goes out although the power is still one short.
        info->popBoxCallBack(1, BossInfoLayer::kLackBcTag);
        EXPECT_TRUE(takeSent().empty());
        info->popBoxCallBack(0, BossInfoLayer::kLackBcTag);
        EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForFightBossWithBossID" });
        endOutstanding();
    }
    // The power medicine: the box, then OK uses one.
    open([] { SceneMgr::goBossInfoUIwithBossID("A", BossInfoLayer::kBehemoth); });
    auto* info = currentScreenAs<BossInfoLayer>();
    ASSERT_TRUE(tap("addBCButton"));
    // An assertion that stops the test, because calling front() on an empty list is undefined.
    ASSERT_EQ(popBoxes().size(), 1u);
    EXPECT_EQ(popBoxes().front()->getBoxTag(), BossInfoLayer::kPowerMedicineTag);
    takeSent();
    info->popBoxCallBack(0, BossInfoLayer::kPowerMedicineTag);
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForUsePowerMedic" });
}

TEST_F(BossScreens, BackWaitsForAnOutstandingRequest)
{
    addBoss("A", 0, 4, "Me");
    // Nothing before it on the screen stack: back leads home.
    expectBackLeaves([] { SceneMgr::goBossInfoUIwithBossID("A", BossInfoLayer::kBehemoth); },
                     { ScreenId::kBehemothInfo, { "RequestForBacktoMainUI" } });
}

TEST_F(BossScreens, TheLogListsTheFightersAndOpensTheOwnOrAnotherPlayersInfo)
{
    BehemothInfoData* boss = addBoss("A", 0, 4, "Me");
    open([] { SceneMgr::goBossLogUIwithBossID("A"); });
    auto* log = currentScreenAs<BossLogLayer>();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->numberOfCellsInTableView(nullptr), 0u) << "no hurt data";

    HurtInfoData* hurt = HurtInfoData::create();
    plat::Array* rows = plat::Array::create();
    // 7 is the player's own id from SetUp and 900002 belongs to somebody else, so the two rows
    // lead to different requests.
    for (const auto& [uid, name] : std::vector<std::pair<unsigned, std::string>> { { 900002, "Rook" }, { 7, "Me" } }) {
        HurtDetailData* row = HurtDetailData::create();
        row->setUID(uid);
        row->set_Name(plat::String::create(name));
        row->setIconID(10002);
        row->setAttackNum(3);
        row->setAttackTotal(420);
        rows->addObject(row);
    }
    hurt->setArHurt(rows);
    boss->getDetailData()->setHurtData(hurt);
    // The screen is opened again now that the fighters are attached, and the pointer is fetched
    // anew because the old one belongs to the earlier screen.
    open([] { SceneMgr::goBossLogUIwithBossID("A"); });
    log = currentScreenAs<BossLogLayer>();
    ASSERT_NE(log, nullptr);
    // Row 1 is the last of the two and also the player's own. It starts out selected, so a single
    // tap opens it.
    EXPECT_EQ(log->getSelectedRow(), 1);
    takeSent();
    ASSERT_TRUE(tapRow(log->getTableView(), 1));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForGetUserInfo" }) << "the player's own row";
    // The tap also leaves the row's name in the shared boss data.
    EXPECT_EQ(bosses->getCurNickName()->getString(), "Me");
    endOutstanding();
    // Row 0 isn't selected yet, so the first tap selects it and the second asks. The check
    // afterwards covers both taps and expects just one request.
    ASSERT_TRUE(tapRow(log->getTableView(), 0));
    ASSERT_TRUE(tapRow(log->getTableView(), 0));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForGetPVPPlayerInfoWithUID" });
}

TEST_F(BossScreens, TheAwakeningBlinksTheOldIntoTheNewAndOpensTheNewOneAt13_6s)
{
    addBoss("Old", 0, 1, "Me");
    // A different image path from the old boss, so that the two pictures can be told apart.
    addBoss("New", 0, 4, "Me")->setBeast_image_path(plat::String::create("4_1"));
    bosses->setCurFightUID(plat::String::create("Old"));
    openScreen([] { SceneMgr::goBossWaken("New"); });
    auto* waken = currentScreenAs<WakenBossLayer>();
    ASSERT_NE(waken, nullptr) << dump();
    // The current fight changes as the screen opens, not when the timeline ends.
    EXPECT_EQ(bosses->getCurFightUID()->getString(), "New") << "at once";
    EXPECT_TRUE(missingPictures().empty());
    auto* older = dynamic_cast<plat::Sprite*>(find("oldPicture"));
    auto* newer = dynamic_cast<plat::Sprite*>(find("newPicture"));
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    // Times from the entrance's end, the frame that showed the screen.
    int frames = 0;
    // Targets count from the start of the timeline and not from the last call, as frames carries
    // over between calls. It stops before a frame that would pass the target: after about 264
    // frames for 4.4 s, going on to 12 s takes some 456 more.
    const auto stepTo = [this, &frames](float seconds) {
        while (static_cast<float>(frames + 1) / 60.0f <= seconds) {
            step();
            ++frames;
        }
    };
    stepTo(4.4f);
    EXPECT_EQ(older->getOpacity(), 255);
    EXPECT_EQ(newer->getOpacity(), 0);
    stepTo(12.0f);
    EXPECT_EQ(newer->getOpacity(), 255) << "the new one stays";
    EXPECT_EQ(older->getOpacity(), 0);
    // Both inputs arrive while the timeline is running and must neither leave the screen nor
    // shorten it.
    pressBack();
    tapAt(Point(320.0f, 480.0f));
    // 13.4 s and 13.8 s lie on either side of the 13.6 s end, which leaves room for rounding of
    // frame times.
    stepTo(13.4f);
    EXPECT_FALSE(waken->getIsEnded());
    EXPECT_EQ(currentScreen(), ScreenId::kWakenBoss) << "touches and the back key do nothing";
    stepTo(13.8f);
    // Two further frames, not counted in frames, let the screen change take effect before it is
    // checked.
    step(2);
    EXPECT_EQ(currentScreen(), ScreenId::kBehemothInfo);
    auto* info = currentScreenAs<BossInfoLayer>();
    ASSERT_NE(info, nullptr);
    // The info screen must show the new boss, whose id was handed to goBossWaken, and not the one
    // that was current before.
    EXPECT_EQ(info->getBossId(), "New");
}

}  // namespace
