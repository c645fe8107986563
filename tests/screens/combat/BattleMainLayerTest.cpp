/*
 * Checks the battle screen that lists chapters and, inside a chapter, its stages. Two plain tests
 * pin the static rules for list geometry and chapter pictures without opening a screen. The rest
 * use a fixture that hangs an empty battle record under the shared user data; a test fills that
 * record first, then opens the screen through SceneMgr, and reads back the rows, the requests sent
 * and the record itself. Filling comes before opening because the rows checked here are built from
 * what the record holds at that time.
 */
#include "screens/combat/BattleMainLayer.h"

#include "Classes/Common/BattleScrollView.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/BattleInfoData.h"
#include "data/player/BigBattleInfoData.h"
#include "data/player/CardFlagData.h"
#include "data/player/SubBattleInfoData.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/SceneInspector.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plat::Point;

TEST(BattleMainRules, TheListStandsByItsRowCount)
{
    struct Row {
        int rows;
        plat::Size view, content;
        Point position, offset;
        bool bounces;
    };
    // Up to five rows in this table, view and content are equal, so nothing scrolls: three rows
    // give 456 and five give 708, which is 126 a row. From six rows the view stays at 698 and only
    // the content grows, with bouncing on. From six to seven the content gains 136 while the
    // offset moves by 126, so one shared row height can't yield both.
    const std::vector<Row> rows = {
        { 3, { 640, 456 }, { 640, 456 }, { 0, 448 }, { 0, 0 }, false },
        { 5, { 640, 708 }, { 640, 708 }, { 0, 196 }, { 0, 0 }, false },
        { 6, { 640, 698 }, { 640, 806 }, { 0, 166 }, { 0, -102 }, true },
        { 7, { 640, 698 }, { 640, 942 }, { 0, 166 }, { 0, -228 }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rows);
        const BattleMainLayer::ListGeometry geometry = BattleMainLayer::geometryFor(row.rows);
        EXPECT_EQ(geometry.view, row.view);
        EXPECT_EQ(geometry.content, row.content);
        EXPECT_EQ(geometry.position, row.position);
        EXPECT_EQ(geometry.offset, row.offset);
        EXPECT_EQ(geometry.bounces, row.bounces);
    }
}

TEST(BattleMainRules, TwoChaptersShareAPictureAndLateEventChaptersShowTheTower)
{
    // The expected numbers fit (id + 10001) / 2 with the fraction dropped: 10002 gives 20003 / 2 =
    // 10001, and 10013 gives 20014 / 2 = 10007. With the event flag set, 10012 still follows that
    // rule while 10013 shows the tower.
    EXPECT_EQ(BigBattleItemLayer::pictureFor(10001, false), "stageshort-10001.png");
    EXPECT_EQ(BigBattleItemLayer::pictureFor(10002, false), "stageshort-10001.png");
    EXPECT_EQ(BigBattleItemLayer::pictureFor(10003, false), "stageshort-10002.png");
    EXPECT_EQ(BigBattleItemLayer::pictureFor(10013, false), "stageshort-10007.png");
    EXPECT_EQ(BigBattleItemLayer::pictureFor(10013, true), "stageshort-tower.png");
    EXPECT_EQ(BigBattleItemLayer::pictureFor(10012, true), "stageshort-10006.png");
    // Ids from the server at the ends of int name pictures the pack lacks.
    EXPECT_EQ(BigBattleItemLayer::pictureFor(-2147483647 - 1, false), "stageshort--1073736823.png");
    // Here the sum is 2147493648, beyond the range of a 32-bit int, and half of it is 1073746824.
    // The halving must therefore be done in a wider type or in an order that can't overflow.
    EXPECT_EQ(BigBattleItemLayer::pictureFor(2147483647, false), "stageshort-1073746824.png");
}

class BattleMain : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "itemicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        UserBattleData* battles = UserBattleData::create();
        record = BattleInfoData::create();
        // chapter() writes straight into this dictionary, so it must exist before a test adds
        // anything.
        record->setDtBigBattle(plat::Dictionary::create());
        battles->setBattleInfo(record);
        UserData::sharedUserData()->setBattleData(battles);
        // Entering a stage ends in this recorder; null is returned in place of an exploration
        // layer.
        ScreenRegistry::shared().subBattle = [this](int chapter, int stage) -> plat::Layer* {
            asked.push_back("subBattle " + std::to_string(chapter) + " " + std::to_string(stage));
            return nullptr;
        };
        holdUnanswered();
    }

    // Adds a chapter to the shared record under its id in decimal. The status goes to set_type and
    // decides whether the row is shown and whether it may be entered. Call it before opening the
    // screen.
    BigBattleInfoData* chapter(int id, int status, const char* tower = "")
    {
        BigBattleInfoData* chapter = BigBattleInfoData::create();
        chapter->set_BigBattleID(id);
        chapter->set_type(status);
        chapter->set_name(plat::String::create("Chapter " + std::to_string(id)));
        chapter->setTowerName(plat::String::create(tower));
        chapter->setItemID(5009);
        // Starts empty but not null, so that a stage can be added to the returned chapter
        // directly.
        chapter->setDtSubBattle(plat::Dictionary::create());
        record->getDtBigBattle()->setObject(chapter, std::to_string(id));
        return chapter;
    }

    BattleInfoData* record = nullptr;
    std::vector<std::string> asked;
};

TEST_F(BattleMain, HiddenChaptersLeaveTheRecordAndOpenOrPassedOnesAskForTheirStages)
{
    // Status 3 is the hidden one. Statuses 0 and 2 can be entered, while 1 keeps its row but sends
    // nothing when chosen.
    chapter(10001, 2);
    chapter(10002, 0);
    chapter(10003, 3);
    chapter(10004, 1, "");
    open([] { SceneMgr::goBattleMainUI(); });
    BattleMainLayer* screen = currentScreenAs<BattleMainLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_EQ(record->getDtBigBattle()->count(), 3u);
    // Opening the screen prunes the record itself, not just the rows drawn from it.
    EXPECT_EQ(record->getDtBigBattle()->objectForKey("10003"), nullptr);
    EXPECT_EQ(screen->getList()->getContainer()->getChildrenCount(), 3u);
    EXPECT_EQ(screen->getList()->getViewSize(), plat::Size(640, 456));
    EXPECT_EQ(missingPictures(), std::vector<std::string>());

    struct Row {
        int id;
        std::vector<std::string> sent;
    };
    for (const Row& row : { Row { 10001, { "RequestForEnterBigBattleUIWithBigBattleID" } },
                            Row { 10002, { "RequestForEnterBigBattleUIWithBigBattleID" } }, Row { 10004, {} } }) {
        SCOPED_TRACE(row.id);
        // Ends the request held from the previous row and drops what was sent so far, so the check
        // below sees this row's request alone.
        endOutstanding();
        takeSent();
        // Rows are tagged id + 100, so chapter 10001 is found under 10101.
        plat::Node* rowNode = screen->getList()->getContainer()->getChildByTag(row.id + 100);
        ASSERT_NE(rowNode, nullptr);
        // Calls the handler directly with the row's button as the sender, so no touch position is
        // involved.
        screen->onItemSelected(plat::SceneInspector::findByName(rowNode, "chapter"));
        EXPECT_EQ(takeSent(), row.sent);
    }
}

TEST_F(BattleMain, ChaptersAtTheEndsOfIntBuildTheirRowsWithoutAPicture)
{
    // The lowest int is written as a subtraction because 2147483648 doesn't fit an int, and
    // negating that literal would give a wider type.
    chapter(-2147483647 - 1, 0);
    chapter(2147483647, 2);
    open([] { SceneMgr::goBattleMainUI(); });
    BattleMainLayer* screen = currentScreenAs<BattleMainLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_EQ(screen->getList()->getContainer()->getChildrenCount(), 2u);
    // Only the two chapter pictures are missing, each once.
    const std::vector<std::string> missing = missingPictures();
    EXPECT_EQ(missing.size(), 2u);
    for (const char* picture : { "stageshort--1073736823.png", "stageshort-1073746824.png" }) {
        // A substring search, so a reported line may hold more than the file name. Together with
        // the size of 2 above it proves that no other picture is missing.
        EXPECT_EQ(std::count_if(missing.begin(), missing.end(),
                                [picture](const std::string& line) { return line.find(picture) != std::string::npos; }),
                  1)
            << picture;
    }
    // The row's tag (id + 100) is the nearest int; its button still asks.
    plat::Node* last = screen->getList()->getContainer()->getChildByTag(2147483647);
    ASSERT_NE(last, nullptr);
    // At the low end adding 100 can't overflow, so this row keeps the plain tag, -2147483548.
    EXPECT_NE(screen->getList()->getContainer()->getChildByTag(-2147483647 - 1 + 100), nullptr);
    screen->onItemSelected(plat::SceneInspector::findByName(last, "chapter"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForEnterBigBattleUIWithBigBattleID" });
}

TEST_F(BattleMain, AStageRowPlacesItsCollectionAndATapOpensTheExploration)
{
    BigBattleInfoData* first = chapter(10001, 0);
    // Marks 10001 as the chapter being viewed; its id comes back as the first number of the
    // recorded request.
    record->setCurBigID(10001);
    struct Row {
        std::vector<std::pair<int, bool>> flags;  // key, rare
        std::vector<float> plainX;
        float rareX;
    };
    SubBattleInfoData* stage = SubBattleInfoData::create();
    stage->setBattleID(2);
    stage->set_name(plat::String::create("Stage 2,The Plains"));
    stage->set_cost(5);
    stage->set_progress(100);
    plat::Dictionary* flags = plat::Dictionary::create();
    // Two plain entries and one rare one, added in an order that differs from their numeric order.
    for (const auto& [key, rare] : { std::pair { 26, false }, std::pair { 116, false }, std::pair { 9, true } }) {
        CardFlagData* flag = CardFlagData::create();
        flag->setVisit(false);
        flag->setRarity(rare);
        flags->setObject(flag, std::to_string(key));
    }
    stage->setDtCardFlag(flags);
    first->getDtSubBattle()->setObject(stage, "2");
    open([] { SceneMgr::goBigBattleUIWithID(10001); });
    BattleMainLayer* screen = currentScreenAs<BattleMainLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_EQ(screen->getViewType(), 2);
    plat::Node* row = screen->getList()->getContainer()->getChildren().front().get();
    const float w = row->getContentSize().width;
    std::vector<float> plain;
    // Stays negative when the row has no rareIcon, which makes the comparison below fail instead
    // of reading an unset value.
    float rare = -1.0f;
    for (const auto& child : row->getChildren()) {
        if (child->getName() == "icon")
            plain.push_back(child->getPosition().x);
        if (child->getName() == "rareIcon")
            rare = child->getPosition().x;
    }
    // Icons are placed from the row's right edge in steps of 92: w - 198, w - 106, then w - 14,
    // where the rare one stands.
    EXPECT_EQ(plain, (std::vector<float> { w - 198.0f, w - 106.0f }));
    EXPECT_EQ(rare, w - 14.0f);
    EXPECT_EQ(missingPictures(), std::vector<std::string>());
    screen->onItemSelected(plat::SceneInspector::findByName(row, "stage"));
    EXPECT_EQ(asked, std::vector<std::string> { "subBattle 10001 2" });
}

TEST_F(BattleMain, BackLeavesTheStagesForTheChaptersAndTheChaptersForHome)
{
    chapter(10001, 0);
    expectBuiltOnEveryFrame([] { SceneMgr::goBattleMainUI(); });
    expectBackLeaves([] { SceneMgr::goBattleMainUI(); }, { ScreenId::kBattleMain, { "RequestForBacktoMainUI" } });
    // With a chapter current, back stays within the battle screen and sends no request. It also
    // has to clear the current id, or the record would still name the chapter that was left.
    record->setCurBigID(10001);
    expectBackLeaves([] { SceneMgr::goBigBattleUIWithID(10001); }, { ScreenId::kBattleMain, {} });
    EXPECT_EQ(record->getCurBigID(), 0);
}

}  // namespace
