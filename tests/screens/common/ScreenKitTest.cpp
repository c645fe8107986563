#include "screens/common/ScreenKit.h"

#include "Classes/Common/CommTableViewCell.h"
#include "Classes/Common/DescribleDetailLayer.h"
#include "Classes/utility/PackageFiles.h"
#include "app/PopBox.h"
#include "app/PopBoxDelegate.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/UserData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "platform/actions/Animate.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/app/Director.h"
#include "platform/base/Rect.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scroll/TableView.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

class ScreenKit : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(PackageFiles::copyData("sbg.zip"));
    }
};

// A list screen on the kit: rows of 626 x 146 with their background, the
// selection rule, and what a second touch acted on.
class RowList : public plat::Layer, public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    static RowList* create(int rows)
    {
        auto* list = new RowList;
        list->m_rows = rows;
        return plat::finishCreate(list, list->Layer::init());
    }
    // The selection is reset before the list is added, because the table asks tableCellAtIndex for
    // its rows and that reads the selection to pick the background.
    void build()
    {
        m_selection.reset(m_rows);
        m_table = screen_kit::addList(this, this, this, plat::Rect(8, 80, 634, 766), screen_kit::kListTag, 1);
    }

    plat::Size cellSizeForTable(plat::TableView*) override { return screen_kit::kRowSize; }
    unsigned int numberOfCellsInTableView(plat::TableView*) override { return static_cast<unsigned int>(m_rows); }
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override
    {
        // The table hands back a cell that scrolled out of view, or null when it has none to
        // spare.
        plat::TableViewCell* cell = table->dequeueCell();
        if (!cell)
            cell = CommTableViewCell::create();
        // A reused cell still carries the background of the row it showed before. Without
        // clearing, two backgrounds would share the tag, and the old highlight could show on the
        // wrong row.
        cell->removeAllChildren();
        screen_kit::addRowBackground(cell, m_selection.isSelected(static_cast<int>(idx)));
        return cell;
    }
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override
    {
        // touch returns true when the touched row was already the selected one. Otherwise it moves
        // the highlight and returns false, and nothing is recorded.
        if (m_selection.touch(table, cell))
            acted.push_back(static_cast<int>(cell->getIdx()));
    }

    plat::TableView* table() const { return m_table; }
    int selected() const { return m_selection.getSelected(); }
    std::vector<int> acted;

private:
    RowList() = default;
    int m_rows = 0;
    screen_kit::RowSelection m_selection;
    plat::TableView* m_table = nullptr;
};

// An overlay that takes every touch, over a button that counts its taps.
class Counter : public plat::Layer {
public:
    static Counter* create() { return plat::finishCreate(new Counter, true); }
    void onTap(plat::Object*) { ++taps; }
    // Returning true claims the touch; the count then tells whether the overlay or the button
    // below got it.
    bool onTouchBegan(plat::Touch*) override
    {
        ++overlayTouches;
        return true;
    }
    int taps = 0;
    int overlayTouches = 0;
};

// Keeps each callback as button and tag in the order received, so a test can also see that none
// came or that one came twice.
struct Recorder : PopBoxDelegate {
    void popBoxCallBack(int button, int tag) override { calls.push_back({ button, tag }); }
    std::vector<std::pair<int, int>> calls;
};

std::string backgroundOf(plat::Node* cell)
{
    // A row scrolled out of view has no cell. That gives an empty name, so a comparison fails with
    // a message instead of reading a null pointer.
    auto* sprite = dynamic_cast<plat::Sprite*>(cell ? cell->getChildByTag(screen_kit::kRowBackgroundTag) : nullptr);
    return sprite ? sprite->getPictureName() : std::string();
}

// Positions are in design units around the 640 x 960 area. At 640 x 1136 the 176 extra units make
// two strips of 88. At 768 x 1024 there are 64 more on each side and 32 more above and below, so
// the centres lie at 960 + 16 = 976, -16, -32 and 640 + 32 = 672.
TEST_F(ScreenKit, TallAndTabletFramesGetTheirBorderArtAroundTheDesignArea)
{
    struct Picture {
        float width, height, x, y, anchorX, anchorY;
        bool flipped;
    };
    struct Row {
        float width, height;
        std::vector<Picture> pictures;
    };
    // In the order added: top, flipped bottom, left, right.
    const std::vector<Picture> tablet = {
        { 768, 32, 320, 976, 0.5f, 0.5f, false },
        { 768, 32, 320, -16, 0.5f, 0.5f, true },
        { 64, 1024, -32, 480, 0.5f, 0.5f, false },
        { 64, 1024, 672, 480, 0.5f, 0.5f, false },
    };
    // 1536 x 2048 is the same shape as 768 x 1024 and gets the same art at the same design
    // positions. 640 x 960 and 1080 x 1920 get none.
    const std::vector<Row> rows = {
        { 640, 1136, { { 640, 88, 0, 960, 0, 0, false }, { 640, 88, 0, 0, 0, 1, false } } },
        { 768, 1024, tablet },
        { 1536, 2048, tablet },
        { 640, 960, {} },
        { 1080, 1920, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.width)) + "x" + std::to_string(int(row.height)));
        // The frame size must be set before the art is added, since it decides which pictures are
        // chosen.
        director.setFrameSize(row.width, row.height);
        plat::Layer* screen = plat::Layer::create();
        screen_kit::addBorderArt(screen);
        // Fatal on purpose: the loop below indexes the expected pictures by child.
        ASSERT_EQ(screen->getChildrenCount(), row.pictures.size());
        std::size_t index = 0;
        for (const auto& child : screen->getChildren()) {
            SCOPED_TRACE(index);
            const Picture& picture = row.pictures[index++];
            auto* sprite = dynamic_cast<plat::Sprite*>(child.get());
            ASSERT_NE(sprite, nullptr);
            // The high order keeps the borders above whatever the screen draws.
            EXPECT_EQ(sprite->getZOrder(), 2000);
            EXPECT_EQ(sprite->getContentSize().width, picture.width);
            EXPECT_EQ(sprite->getContentSize().height, picture.height);
            EXPECT_EQ(sprite->getPosition().x, picture.x);
            EXPECT_EQ(sprite->getPosition().y, picture.y);
            EXPECT_EQ(sprite->getAnchorPoint().x, picture.anchorX);
            EXPECT_EQ(sprite->getAnchorPoint().y, picture.anchorY);
            EXPECT_EQ(sprite->isFlipY(), picture.flipped);
        }
    }
}


TEST(ScreenKitText, ServerNamesArePlainEntryNamesOrNothing)
{
    struct Row {
        const char* name;
        bool plain;
    };
    // Letters, digits, dot, underscore and hyphen pass. Null, the empty name, "." and "..", both
    // kinds of slash, spaces and bytes beyond ASCII do not, so an accepted name cannot lead into
    // another directory.
    const std::vector<Row> rows = {
        { "26_1", true },     { "board-2.png", true }, { "A.b_c-9", true }, { nullptr, false },
        { "", false },        { ".", false },          { "..", false },     { "../26_1", false },
        { "a/b", false },     { "a\\b", false },       { "/etc", false },   { "a b", false },
        { "na\xc3\xafve", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name ? row.name : "(null)");
        EXPECT_EQ(screen_kit::isPlainName(row.name), row.plain);
    }
}

TEST(ScreenKitText, CashShowsWholeUpTo999999AndTensOfThousandsAbove)
{
    struct Row {
        int cash;
        const char* number;
        bool wan;
    };
    // The short form starts at one million, not at ten thousand, and is rounded to one decimal:
    // 1234567 / 10000 = 123.4567 gives 123.5, and 2147483647 / 10000 = 214748.3647 gives 214748.4.
    const std::vector<Row> rows = {
        { -5, "-5", false },        { 0, "0", false },          { 999999, "999999", false },
        { 1000000, "100.0", true }, { 1234567, "123.5", true }, { 2147483647, "214748.4", true },
    };
    // Without the string tables the "wan" text is empty, never a null joined on.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cash);
        EXPECT_EQ(screen_kit::cashText(row.cash), row.number);
    }
}

TEST_F(ScreenKit, CashAboveAMillionEndsWithTheWanText)
{
    const std::string wan = text("font/cash_strings.xml", "wan");
    EXPECT_EQ(screen_kit::cashText(1234567), "123.5" + wan);
    // The player's text follows the same rule; 999999 is the largest amount shown whole.
    UserData::sharedUserData()->getProductData()->setCash(999999);
    EXPECT_EQ(screen_kit::playerCashText(), "999999");
}

// The lists' sorts: by key, equal keys in the order they had, at both ends
// of the key's range (the usual key packs into one number).
TEST(ScreenKitSort, ItemsGoByKeyAndEqualKeysKeepTheirOrder)
{
    // Both ends of the range and their neighbours: a sort that packs number and tie into one value
    // would overflow here and misplace the items.
    const std::vector<long long> numbers = { LLONG_MIN, LLONG_MIN + 1, INT_MIN - 1LL, -1, 0, 1, INT_MAX + 1LL,
                                             LLONG_MAX - 1, LLONG_MAX };
    const std::vector<int> ties = { INT_MIN, -1, 0, 1, INT_MAX };
    for (const unsigned seed : { 1u, 2u, 3u }) {
        SCOPED_TRACE(seed);
        // Fixed seeds make a failure repeatable.
        std::mt19937 random(seed);
        std::vector<std::pair<long long, int>> keys;
        std::vector<int> items;
        // Twice as many items as keys: every key held by several.
        for (int i = 0; i < 200; ++i) {
            // Nine numbers times five ties make 45 possible keys for 200 items, so equal keys are
            // certain to occur and the order among them is really tested.
            keys.emplace_back(numbers[random() % numbers.size()], ties[random() % ties.size()]);
            items.push_back(i);
        }
        std::vector<int> expected = items;
        // Each item is its own index, so an item finds its key directly, and the standard stable
        // sort gives the order to match.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        std::vector<int> sorted = items;
        // The keys stay in the items' original order; they are read again below for the nested
        // ones.
        screen_kit::sortByKeys(sorted, keys);
        EXPECT_EQ(sorted, expected);

        // Any other key through the general path, the same way.
        std::vector<std::pair<int, std::pair<long long, int>>> nested;
        // A leading value of -1, 0 or 1 leaves many ties, so the inner key and then the old order
        // still decide.
        for (const auto& key : keys)
            nested.emplace_back(static_cast<int>(random() % 3) - 1, key);
        expected = items;
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return nested[a] < nested[b]; });
        sorted = items;
        screen_kit::sortByKeys(sorted, nested);
        EXPECT_EQ(sorted, expected);
    }
    std::vector<std::string> names = { "b", "a" };
    // One key for two names.
    screen_kit::sortByKeys(names, std::vector<std::pair<long long, int>> { { 1, 0 } });
    EXPECT_EQ(names, (std::vector<std::string> { "b", "a" })) << "keys that do not match the items change nothing";
    screen_kit::sortByKeys(names, std::vector<int> { 2, 1 });
    EXPECT_EQ(names, (std::vector<std::string> { "a", "b" }));
}

TEST(ScreenKitBars, RestoreTimeShowsHoursMinutesAndSecondsAndNothingBelowZero)
{
    struct Row {
        int seconds;
        const char* text;
    };
    // Hours are not folded into days: 90000 s is 25 hours, and 360000 s takes three digits. 3661 s
    // is one hour, one minute and one second.
    const std::vector<Row> rows = {
        { -5, "00:00:00" }, { 0, "00:00:00" },    { 1, "00:00:01" },     { 59, "00:00:59" },
        { 60, "00:01:00" }, { 3661, "01:01:01" }, { 90000, "25:00:00" }, { 360000, "100:00:00" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(screen_kit::restoreTimeText(row.seconds), row.text);
    }
}

TEST(ScreenKitNumbers, ASumBeyondIntIsTheNearestInt)
{
    struct Row {
        long long value;
        int clamped;
    };
    // The limits themselves pass unchanged and the first value beyond each is cut back. The lowest
    // int is written as -2147483647 - 1 because 2147483648 does not fit an int before the minus is
    // applied.
    const std::vector<Row> rows = {
        { 0, 0 },
        { -7, -7 },
        { 2147483647LL, 2147483647 },
        { 2147483648LL, 2147483647 },
        { 2147483647LL + 2147483647LL, 2147483647 },
        { -2147483648LL, -2147483647 - 1 },
        { -2147483649LL, -2147483647 - 1 },
        { -9223372036854775807LL - 1, -2147483647 - 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(screen_kit::clampToInt(row.value), row.clamped);
    }
}

TEST(ScreenKitBars, AMaximumOfZeroIsEmptyAndAValueAboveTheMaximumIsFull)
{
    struct Row {
        int value;
        int maximum;
        int percent;
    };
    // Percentages are cut, not rounded: 2 of 3 is 66. A maximum of zero or less gives 0 and is
    // never divided by. The last two rows need arithmetic wider than int, since 2147483647 times
    // 100 overflows it; one below the maximum is still 99, not full.
    const std::vector<Row> rows = {
        { 40, 80, 50 },  { 1, 3, 33 }, { 2, 3, 66 }, { 0, 80, 0 },  { 80, 80, 100 },
        { 95, 80, 100 }, { 5, 0, 0 },  { 0, 0, 0 },  { 5, -4, 0 }, { -3, 80, 0 },
        { 2147483647, 2147483647, 100 }, { 2147483646, 2147483647, 99 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + "/" + std::to_string(row.maximum));
        EXPECT_EQ(screen_kit::fillPercent(row.value, row.maximum), row.percent);
    }
}

TEST(ScreenKitBars, ABarIsSetAndFilledWithinItsEnds)
{
    struct Row {
        float asked;
        float shown;
    };
    // NaN compares false with everything, so a plain pair of limit checks would let it through; it
    // has to come out as an empty bar.
    const std::vector<Row> rows = { { 37.0f, 37.0f }, { 0.0f, 0.0f }, { 100.0f, 100.0f }, { 200.0f, 100.0f },
                                    { 100.5f, 100.0f }, { -20.0f, 0.0f }, { std::nanf(""), 0.0f } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked);
        EXPECT_EQ(screen_kit::barPercent(row.asked), row.shown);
    }
    // A fill from an empty bar to an experience rate of 200 % runs to the full bar.
    plat::RefPtr<plat::ProgressFromTo> fill(screen_kit::barFill(0.5f, -5.0f, 200.0f));
    // Duration first, then start and end: -5 is raised to 0 and 200 lowered to 100.
    EXPECT_EQ(fill->describe(), "ProgressFromTo(0.5,0,100)");
}

TEST_F(ScreenKit, PowerBarRunsToThePlayersPowerAndAZeroMaximumShowsEmpty)
{
    struct Row {
        int power;
        int maximum;
        float percent;
        const char* label;
    };
    // The bar is capped but the label is not: 150 of 120 fills the bar and still reads "150/120".
    const std::vector<Row> rows = { { 30, 120, 25.0f, "30/120" }, { 7, 0, 0.0f, "7/0" }, { 150, 120, 100.0f, "150/120" } };
    // The fill is an action, and it advances only while its bar belongs to a running scene.
    openScreen([] { SceneMgr::goSettingUI(); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        UserData* user = UserData::sharedUserData();
        user->setPower(row.power);
        user->setMaxPower(row.maximum);
        plat::Layer* screen = plat::Layer::create();
        runningScene()->addChild(screen);
        plat::ProgressTimer* bar = screen_kit::addPowerBar(screen, plat::Point(10, 20), 3);
        ASSERT_NE(bar, nullptr);
        // addPowerBar leaves the bar empty; fillPowerBar starts the movement towards the player's
        // power.
        EXPECT_EQ(bar->getPercentage(), 0.0f);
        EXPECT_EQ(screen_kit::powerText(), row.label);
        screen_kit::fillPowerBar(bar);
        step(15);
        // Halfway the bar must have left zero without having passed its target. For an expected 0
        // % the added 1 makes this check pass, as such a bar never moves.
        EXPECT_GT(bar->getPercentage() + (row.percent == 0.0f ? 1.0f : 0.0f), 0.0f);
        EXPECT_LT(bar->getPercentage(), row.percent + 0.001f);
        step(20);
        // By 35 steps in all the fill has ended exactly at its target.
        EXPECT_FLOAT_EQ(bar->getPercentage(), row.percent);
        // Takes this row's bar away before the next one is added.
        screen->removeFromParent();
    }
}

TEST_F(ScreenKit, PowerMedicineBoxCountsTheMedicinesAndTheTimeToFull)
{
    UserData* user = UserData::sharedUserData();
    user->getProductData()->setPowerMedicament(4);
    // At full power nothing is left to restore, so the message holds a fixed 00:00:00 that does
    // not depend on when the test runs.
    user->setPower(user->getMaxPower());
    // The struct names the string table and the keys of the words around the two values: the
    // medicine count goes into the title, the time to full into the message.
    screen_kit::PowerMedicineTexts texts;
    texts.table = "font/bcap_strings.xml";
    texts.titleStart = "bc1";
    texts.titleEnd = "title";
    texts.textStart = "bc3";
    texts.textEnd = "end";
    const auto [title, message] = screen_kit::powerMedicineTexts(texts);
    EXPECT_EQ(title, text(texts.table, "bc1") + "4" + text(texts.table, "title"));
    EXPECT_EQ(message, text(texts.table, "bc3") + "00:00:00" + text(texts.table, "end"));

    Recorder recorder;
    openScreen([] { SceneMgr::goSettingUI(); });
    screen_kit::askPowerMedicine(texts, &recorder);
    step();
    expectPopBox(title, message, PopBoxTag::kPowerMedicine);
    ASSERT_TRUE(tap("ok"));
    step();
    // The tag is written as a number here while the box was checked by its constant, so the test
    // also holds the constant to 500.
    EXPECT_EQ(recorder.calls, (std::vector<std::pair<int, int>> { { PopBoxTag::kButtonOK, 500 } }));
}

TEST_F(ScreenKit, PopBoxesByIntentHaveTheirButtonsAndReachTheirDelegate)
{
    struct Row {
        const char* intent;
        std::function<void(PopBoxDelegate*)> show;
        bool ok;
        bool cancel;
        int tag;
        // What a tap on "ok" (or, without buttons, on the box) reports.
        std::vector<std::pair<int, int>> calls;
    };
    // A notice has no buttons and closes on a tap. An OK notice takes a null title, and without a
    // delegate it closes without telling anyone, so the first two rows expect no calls.
    const std::vector<Row> rows = {
        { "notice", [](PopBoxDelegate*) { screen_kit::showNotice("T", "M", -6); }, false, false, -6, {} },
        { "OK notice", [](PopBoxDelegate*) { screen_kit::showOkNotice(nullptr, "M", -5); }, true, false, -5, {} },
        { "OK notice with a delegate", [](PopBoxDelegate* d) { screen_kit::showOkNotice("T", "M", 7, d); }, true, false,
          7, { { 0, 7 } } },
        { "question", [](PopBoxDelegate* d) { screen_kit::askOkCancel("T", "M", d, 9); }, true, true, 9, { { 0, 9 } } },
    };
    openScreen([] { SceneMgr::goSettingUI(); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.intent);
        Recorder recorder;
        // Each row is given the recorder, but the first two do not pass it on to their box.
        row.show(&recorder);
        step();
        ASSERT_EQ(popBoxes().size(), 1u);
        PopBox* box = popBoxes().front();
        EXPECT_EQ(box->getBoxTag(), row.tag);
        EXPECT_EQ(plat::SceneInspector::findByName(box, "ok") != nullptr, row.ok);
        EXPECT_EQ(plat::SceneInspector::findByName(box, "cancel") != nullptr, row.cancel);
        // Without a button the tap goes to the middle of the 640 x 960 design area.
        if (row.ok)
            ASSERT_TRUE(tap("ok"));
        else
            tapAt(plat::Point(320, 480));
        step();
        EXPECT_TRUE(popBoxes().empty()) << dump();
        EXPECT_EQ(recorder.calls, row.calls);
    }
}

TEST_F(ScreenKit, TheBackKeyWaitsForAnOutstandingRequestAndLeavingBlocksInput)
{
    struct Screen : plat::Object {
        void onBack(plat::Object*) { ++backs; }
        int backs = 0;
    } screen;
    // While connected the key is held back and onBack is not called; once the connection flag is
    // off it goes through. That makes exactly one call over both rounds.
    for (bool connected : { true, false }) {
        BaseData::shareBaseData()->setIsConnect(connected);
        EXPECT_EQ(screen_kit::backKeyWaits(), connected);
        screen_kit::onBackKey(&screen, &Screen::onBack);
    }
    EXPECT_EQ(screen.backs, 1);

    // Back from the settings to the home screen, which asks the server.
    holdUnanswered();
    // The home screen is opened first so that the settings have something below them on the stack
    // to go back to.
    open([] { SceneMgr::goMainMenuUI(); });
    open([] { SceneMgr::goSettingUI(); });
    ASSERT_EQ(screenStack(), (std::vector<int> { ScreenId::kMainMenu, ScreenId::kSetting }));
    // Opening the screens sent requests of its own; they are cleared so that the one sent by going
    // back stands alone.
    takeSent();
    screen_kit::goBackBlocked();
    // The request stays unanswered, so the input block is still in place when it is checked.
    EXPECT_TRUE(touchBlocked());
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" });
}

TEST_F(ScreenKit, AModalOverlaySwallowsEveryTouchBeforeTheScreensControls)
{
    openScreen([] { SceneMgr::goSettingUI(); });
    Counter* screen = Counter::create();
    runningScene()->addChild(screen);
    plat::Menu* menu = screen_kit::addMenu(screen, 1, "menu");
    ASSERT_NE(screen_kit::addButton(menu, "eb_backbt.png", plat::Point(0.5f, 0.5f), plat::Point(100, 100), screen,
                                    &Counter::onTap, "button"),
              nullptr);
    // Shows first that the button works without the overlay; otherwise the unchanged count below
    // would prove nothing.
    ASSERT_TRUE(tap("button"));
    EXPECT_EQ(screen->taps, 1);

    Counter* overlay = Counter::create();
    runningScene()->addChild(overlay, 10);
    screen_kit::swallowAllTouches(overlay);
    // This priority lets the overlay see a touch before the menu does; drawing it on top would not
    // by itself decide who is asked first.
    EXPECT_EQ(overlay->getTouchPriority(), -128);
    // tap reports that the touch was made at the button's place, not that the button received it,
    // so it still succeeds here.
    ASSERT_TRUE(tap("button"));
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(overlay->overlayTouches, 1);
}

TEST_F(ScreenKit, ButtonsTintTheirPressedCopyAndAMissingPictureAddsNothing)
{
    // addButton takes its picture from a loaded sheet and addFileButton from a file of its own, so
    // the sheet has to be in the cache before the rows are built.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("battle/combgk.plist");
    plat::Menu* menu = screen_kit::addMenu(nullptr, 0);
    struct Row {
        const char* what;
        plat::MenuItemSprite* item;
        const char* picture;
    };
    const std::vector<Row> rows = {
        { "frame", screen_kit::addButton(menu, "eb_backbt.png", plat::Point(0, 1), plat::Point(550, 956), nullptr, nullptr, "a"),
          "eb_backbt.png" },
        { "file", screen_kit::addFileButton(menu, "recover-button.png", plat::Point(0, 1), plat::Point(22, 74), nullptr,
                                            nullptr, "b"),
          "recover-button.png" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(row.item, nullptr);
        EXPECT_EQ(row.item->getParent(), menu);
        EXPECT_NE(pictureOf(row.item).find(row.picture), std::string::npos) << pictureOf(row.item);
        const plat::Color3B pressed = row.item->getSelectedImage()->getColor();
        // The pressed copy is the same picture darkened to 166 of 255 per channel, about 65 %.
        EXPECT_EQ(pressed.r, 166);
        EXPECT_EQ(pressed.g, 166);
        EXPECT_EQ(pressed.b, 166);
        EXPECT_EQ(row.item->getAnchorPoint().y, 1.0f);
    }
    EXPECT_EQ(screen_kit::addButton(menu, "no_such_frame.png", plat::Point(), plat::Point(), nullptr, nullptr), nullptr);
    EXPECT_EQ(screen_kit::addFileButton(menu, "no_such_file.png", plat::Point(), plat::Point(), nullptr, nullptr), nullptr);
    // The two failed calls left nothing behind in the menu.
    EXPECT_EQ(menu->getChildrenCount(), 2u);
}

TEST_F(ScreenKit, SheetsStayWhileTheSameScreenIsCurrentAndGoOtherwise)
{
    using Release = std::function<void()>;
    struct Row {
        const char* keepFor;
        Release release;
        bool kept;
    };
    // The settings screen is current throughout. One matching id in the list is enough to keep the
    // sheet; an empty list matches no screen and always releases.
    const std::vector<Row> rows = {
        { "this screen", [] { screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kSetting }, { "questui.plist" }); }, true },
        { "one of its ids",
          [] { screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kMainMenu, ScreenId::kSetting }, { "questui.plist" }); },
          true },
        { "another screen", [] { screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kMainMenu }, { "questui.plist" }); },
          false },
        { "no screen", [] { screen_kit::releaseSheetsUnlessCurrent({}, { "questui.plist" }); }, false },
    };
    openScreen([] { SceneMgr::goSettingUI(); });
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keepFor);
        // Loaded again for each row, because the row before may have released it.
        ASSERT_TRUE(frames->addSpriteFramesWithFile("questui.plist"));
        row.release();
        // One frame of the sheet stands for the whole: it is found only while the sheet is in the
        // cache.
        EXPECT_EQ(frames->spriteFrameByName("questbg.png") != nullptr, row.kept);
    }
}

TEST_F(ScreenKit, FrameAnimationsPadTheirNumbersAndNeedEveryFrame)
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/exploremenuani.plist", "menu/xingguang.plist" })
        ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet)) << sheet;
    struct Row {
        const char* prefix;
        int count;
        int digits;
        bool made;
    };
    // The frame number is padded with zeros to the given digits and joined to the prefix. With
    // four digits the 22 frames are found, with one digit their names do not match, and a 23rd
    // frame does not exist. Zeros may also be part of the prefix, as in "xingguang000". One
    // missing frame means no animation at all, not a shorter one.
    for (const Row& row : { Row { "baoshixingxing", 22, 4, true }, Row { "baoshixingxing", 22, 1, false },
                            Row { "baoshixingxing", 23, 4, false }, Row { "xingguang000", 7, 1, true } }) {
        plat::Animate* animation = screen_kit::frameAnimation(row.prefix, row.count, 0.1f, row.digits);
        EXPECT_EQ(animation != nullptr, row.made) << row.prefix << " " << row.count << " " << row.digits;
        if (animation) {
            // The delay counts for each frame, so 22 frames at 0.1 s last 2.2 s.
            EXPECT_NEAR(animation->getDuration(), 0.1 * row.count, 1e-6);
        }
    }
}

TEST_F(ScreenKit, ListRowsFillFromTheBottomOpenAtTheTopAndActOnTheSecondTouch)
{
    openScreen([] { SceneMgr::goSettingUI(); });
    // Nine rows of 146 are 1314 high against a view of 766, so about five are in sight and row 0
    // has no cell at the start.
    RowList* list = RowList::create(9);
    runningScene()->addChild(list, 5);
    list->build();
    plat::TableView* table = list->table();
    ASSERT_EQ(table, listOf(screen_kit::kListTag));
    // Row 0 is the lowest, and the view shows the top rows (the last ones).
    EXPECT_LT(table->offsetFromIndex(0).y, table->offsetFromIndex(8).y);
    EXPECT_NE(table->cellAtIndex(8), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    // The selection starts on the last row, count minus one, which is the top row in view.
    EXPECT_EQ(list->selected(), 8);
    EXPECT_EQ(backgroundOf(table->cellAtIndex(8)), screen_kit::kRowHighlight);
    EXPECT_EQ(backgroundOf(table->cellAtIndex(7)), screen_kit::kRowNormal);

    // The first touch on another row moves the highlight, the second acts.
    ASSERT_TRUE(tapRow(table, 7));
    EXPECT_EQ(list->selected(), 7);
    EXPECT_EQ(backgroundOf(table->cellAtIndex(7)), screen_kit::kRowHighlight);
    EXPECT_EQ(backgroundOf(table->cellAtIndex(8)), screen_kit::kRowNormal);
    // Moving the highlight alone must not act, so nothing has been recorded yet.
    EXPECT_TRUE(list->acted.empty());
    ASSERT_TRUE(tapRow(table, 7));
    EXPECT_EQ(list->acted, std::vector<int> { 7 });

    // A row far down is scrolled to; the old one, now off screen, is not touched.
    ASSERT_TRUE(tapRow(table, 0));
    // The first touch on row 0 only selects it, although another row was selected and acted on
    // before.
    EXPECT_EQ(list->selected(), 0);
    EXPECT_EQ(backgroundOf(table->cellAtIndex(0)), screen_kit::kRowHighlight);
    // The rows run from 0 to 8, so there is no row 9 to tap.
    EXPECT_FALSE(tapRow(table, 9));

    RowList* empty = RowList::create(0);
    empty->build();
    // Without rows the same start value gives -1, which means that nothing is selected.
    EXPECT_EQ(empty->selected(), -1);
}

TEST_F(ScreenKit, HoldToShowOpensThePanelOnThePressAndRemovesItOnTheRelease)
{
    plat::Layer* screen = plat::Layer::create();
    plat::RefPtr<DescribleDetailLayer> shown;
    // The reference handed in carries the state between calls: null means the panel is opened and
    // kept there with true returned; set means it is removed and cleared with false returned. The
    // caller therefore has to pass the same variable on press and on release.
    EXPECT_TRUE(screen_kit::toggleDetail(screen, shown, "Soul", "Buys goods.", 3));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), screen);
    EXPECT_EQ(shown->getZOrder(), 3);
    EXPECT_EQ(screen->getChildrenCount(), 1u);
    EXPECT_FALSE(screen_kit::toggleDetail(screen, shown, "Soul", "Buys goods.", 3));
    // Cleared along with the removal, so the next press opens a new panel instead of trying to
    // remove the old one.
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

}  // namespace
