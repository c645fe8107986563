/*
 * Turns a wheel picker by taps, drags and calls, and checks which row it centres and what it
 * reports to its owner. The wheel is a table whose first and last rows are empty, so that the
 * first and last texts can reach the middle; two numberings follow from this. The owner's rows
 * start at 0 with the first text and are used by setPIckerSelectRow, PickerSelectRow and titles,
 * while getCurrentRow, textOfRow and the cells count table rows, one higher. A turn is animated,
 * so tickSeconds passes the time before the new offset is read.
 */
#include "Classes/Common/CustomSortPickerView.h"

#include "Classes/Common/CustomSortPickerViewDelegate.h"
#include "ControlFixture.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scroll/TableView.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::Rect;

// An owner that journals the rows picked and may name rows itself, as the
// server list does.
class Owner : public CustomSortPickerViewDelegate {
public:
    void PickerSelectRow(int row) override { picked.push_back(row); }
    plat::String* pickerViewTitleForRow(int row) override
    {
        // Null for a row without an entry leaves the picker's own text in place.
        auto found = titles.find(row);
        return found == titles.end() ? nullptr : plat::String::create(found->second);
    }
    std::vector<int> picked;
    std::map<int, std::string> titles;
};

// Three sort orders in the frame the server list uses. With the pack's
// pictures (the wheel centre 100 points tall, stretched to 200) the rows are
// 60 points: the wheel's table spans y 226..406, its three rows top 346..406,
// middle 286..346, bottom 226..286.
class WheelPicker : public ControlFixture {
protected:
    static constexpr float kRow = 60;
    // The centres of the three rows: 376 is the middle of 346..406, and the next two follow in
    // steps of 60 points down.
    const Point kTop {320, 376};
    const Point kMiddle {320, 316};
    const Point kBottom {320, 256};

    void SetUp() override
    {
        ControlFixture::SetUp();
        picker = make({"Level", "Rarity", "Attack"});
        ASSERT_NE(picker, nullptr);
        picker->setDelegate(&owner);
        scene->addChild(picker, 10);
    }
    CustomSortPickerView* make(const std::vector<std::string>& texts)
    {
        plat::Array* rows = plat::Array::create();
        for (const std::string& text : texts)
            rows->addObject(plat::String::create(text));
        CustomSortPickerView* made = CustomSortPickerView::create(rows, false, Rect(0, 480, 640, 242));
        // Holds a reference of its own, so a picker that closes and leaves the scene stays alive.
        // A second call lets go of the first picker, which then lives on through the scene if it
        // is still there.
        keep = made;
        return made;
    }
    // Offset 0 shows the bottom end. With five rows of 60 in a view of 180 the top end is 180 -
    // 300 = -120.
    float offset() const { return picker->getTableView()->getContentOffset().y; }
    // The indexes of the rows shown, top first.
    std::vector<unsigned int> rowsShown() const
    {
        std::vector<unsigned int> shown;
        for (plat::TableViewCell* cell : picker->getTableView()->getCellsInUse())
            shown.push_back(cell->getIdx());
        return shown;
    }
    // The text of table row idx while it is shown, "" for an empty row.
    std::string textOfRow(unsigned int idx) const
    {
        plat::TableViewCell* cell = picker->getTableView()->cellAtIndex(idx);
        if (!cell || cell->getChildrenCount() == 0)
            return "";
        auto* label = dynamic_cast<plat::LabelTTF*>(cell->getChildren()[0].get());
        // The question mark tells a first child of another type from an empty row.
        return label ? label->getString() : "?";
    }

    Owner owner;
    CustomSortPickerView* picker = nullptr;
    plat::RefPtr<CustomSortPickerView> keep;  // owners retain their picker
};

TEST_F(WheelPicker, WheelHasAnEmptyRowAtEachEnd)
{
    plat::TableView* table = picker->getTableView();
    EXPECT_EQ(table->getViewRect(), Rect(40, 226, 560, 180));
    EXPECT_FLOAT_EQ(picker->getRowHeight(), kRow);
    EXPECT_EQ(picker->numberOfCellsInTableView(table), 5u);

    // The top: rows 0 to 2, row 1 centred.
    EXPECT_FLOAT_EQ(offset(), -2 * kRow);
    EXPECT_EQ(picker->getCurrentRow(), 1);
    EXPECT_EQ(rowsShown(), (std::vector<unsigned int> {0, 1, 2}));
    EXPECT_EQ(textOfRow(0), "");
    EXPECT_EQ(textOfRow(1), "Level");
    EXPECT_EQ(textOfRow(2), "Rarity");

    // The bottom: rows 2 to 4, row 3 centred.
    table->setContentOffset(Point(0, 0));
    EXPECT_EQ(picker->getCurrentRow(), 3);
    EXPECT_EQ(rowsShown(), (std::vector<unsigned int> {2, 3, 4}));
    EXPECT_EQ(textOfRow(3), "Attack");
    EXPECT_EQ(textOfRow(4), "");

    auto* label = dynamic_cast<plat::LabelTTF*>(table->cellAtIndex(3)->getChildren()[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
    EXPECT_EQ(label->getFontSize(), 32);
    EXPECT_EQ(label->getColor(), plat::Color3B::white());
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(label->getPosition(), Point(280, 30));
    EXPECT_EQ(label->getChildrenCount(), 4u) << "outlined";
}

TEST_F(WheelPicker, PicturesFrameTheWheel)
{
    // The heights follow from the frame's top at 480: the wheel pieces start 64 lower at 416, the
    // selection bar 102 lower at 378. The right-hand pieces are anchored at their right edge, so x
    // 620 and 640 are where they end.
    struct Row {
        const char* picture;
        Point at;
        Point anchor;
        float scaleX;
        int opacity;
    };
    // Selection bar 60 + 42 points below the frame's top.
    const std::vector<Row> rows = {
        {"pickerimages/date_bg.png", {0, 480}, {0, 1}, 2, 255},
        {"pickerimages/date_wheel_left.png", {20, 416}, {0, 1}, 1, 255},
        {"pickerimages/date_wheel_right.png", {620, 416}, {1, 1}, 1, 255},
        {"pickerimages/date_wheel_center.png", {40, 416}, {0, 1}, 14, 255},
        {"pickerimages/date_selection_left.png", {0, 378}, {0, 1}, 1, 125},
        {"pickerimages/date_selection_right.png", {640, 378}, {1, 1}, 1, 125},
        {"pickerimages/date_selection_center.png", {16, 378}, {0, 1}, 19, 125},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picture);
        plat::Node* found = nullptr;
        for (const auto& child : picker->getChildren())
            if (pictureOf(child.get()) == row.picture)
                found = child.get();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getPosition(), row.at);
        EXPECT_EQ(found->getAnchorPoint(), row.anchor);
        EXPECT_FLOAT_EQ(found->getScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(found->getScaleY(), 2);
        EXPECT_EQ(found->getOpacity(), row.opacity);
    }
}

TEST_F(WheelPicker, SelectingARowTurnsTheWheelToIt)
{
    struct Row {
        int row;
        int current;
        float offsetAfter;
    };
    // Owner's row r centres table row r + 1 at offset (r - 2) * 60, so row 1 gives -60. Numbers
    // out of range go to the nearest end: 7 acts as 2 and -3 as 0.
    const std::vector<Row> rows = {
        {2, 3, 0}, {0, 1, -2 * kRow}, {1, 2, -kRow}, {7, 3, 0}, {-3, 1, -2 * kRow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        picker->setPIckerSelectRow(row.row);
        EXPECT_EQ(picker->getCurrentRow(), row.current);
        EXPECT_TRUE(picker->getTableView()->isAnimating());
        tickSeconds(0.2);
        EXPECT_FLOAT_EQ(offset(), row.offsetAfter);
        EXPECT_EQ(picker->getCurrentRow(), row.current);
    }
    EXPECT_TRUE(owner.picked.empty());
}

TEST_F(WheelPicker, TapOnTheCentredRowPicksItAnotherRowTurnsTheWheel)
{
    // Table row 1 is centred at the start, which the owner sees as row 0.
    finger.tap(kMiddle);
    EXPECT_EQ(owner.picked, std::vector<int> {0});

    finger.tap(kBottom);  // "Rarity", below the centre: the wheel turns
    EXPECT_EQ(owner.picked, std::vector<int> {0});
    EXPECT_EQ(picker->getCurrentRow(), 2);
    tickSeconds(0.2);
    EXPECT_FLOAT_EQ(offset(), -kRow);

    finger.tap(kMiddle);
    EXPECT_EQ(owner.picked, (std::vector<int> {0, 1}));

    // Back to the top end, where the empty row 0 stands above the centre; a tap on it must neither
    // pick nor turn.
    picker->setPIckerSelectRow(0);
    tickSeconds(0.2);
    finger.tap(kTop);  // the empty row above the first text
    EXPECT_EQ(picker->getCurrentRow(), 1);
    EXPECT_FLOAT_EQ(offset(), -2 * kRow);
    EXPECT_EQ(owner.picked, (std::vector<int> {0, 1}));
}

TEST_F(WheelPicker, ReleasedWheelSettlesOnTheNearestRow)
{
    struct Row {
        const char* what;
        Point from;
        Point to;
    };
    const std::vector<Row> rows = {
        {"a short push up", {320, 300}, {320, 340}},
        {"a long fling up", {320, 240}, {320, 400}},
        {"back down", {320, 400}, {320, 250}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        finger.drag(row.from, row.to, 8);
        // Gives a fling time to run out and settle; the next row then starts from wherever this
        // one came to rest.
        tickSeconds(3);
        const float settled = offset();
        EXPECT_GE(settled, -2 * kRow);
        EXPECT_LE(settled, 0.0f);
        const float rowsFromTop = settled / kRow;
        // The cast drops the fraction, so the two sides agree at whole rows: -60 gives -1 on both,
        // while -90 would give -1.5 against -1.
        EXPECT_FLOAT_EQ(rowsFromTop, static_cast<float>(static_cast<int>(rowsFromTop))) << settled;
        // The centred row is the one whose offset this is.
        EXPECT_FLOAT_EQ(picker->offsetForRow(picker->getCurrentRow()).y, settled);
    }
    EXPECT_TRUE(owner.picked.empty()) << "drags pick nothing";
}

TEST_F(WheelPicker, TouchOutsideTheWheelClosesThePicker)
{
    scene->addChild(ScreenBehind::create(&log));

    // The frame spans y 238..480, so this point is below it.
    finger.press(Point(320, 100));
    EXPECT_EQ(picker->getParent(), scene) << "closes when the touch ends";
    finger.release();
    EXPECT_EQ(takeLog(), "") << "the picker took it";
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->getParent(), nullptr);

    // Opened again by its owner, it works as before.
    picker->setVisible(true);
    // Closing both hides the picker and takes it out of the scene, so an owner has to undo both.
    scene->addChild(picker, 10);
    finger.tap(kMiddle);
    EXPECT_EQ(owner.picked, std::vector<int> {0});

    // Hidden but still on the screen, it takes no touch.
    picker->setVisible(false);
    // Hiding by itself does not close it: the picker keeps its parent, and the touch goes through
    // to the screen.
    finger.tap(kMiddle);
    EXPECT_EQ(owner.picked, std::vector<int> {0});
    EXPECT_EQ(takeLog(), "screen");
    EXPECT_EQ(picker->getParent(), scene);
}

TEST_F(WheelPicker, OwnerMayNameTheRows)
{
    owner.titles[1] = "Mistral (busy1)";
    CustomSortPickerView* servers = make({"a", "b", "c"});
    servers->setDelegate(&owner);
    // Loads the rows again now that the delegate is set, so that its titles are asked for.
    // titles[1] is the owner's row 1 and so appears in table row 2.
    servers->getTableView()->reloadData();
    picker = servers;
    EXPECT_EQ(textOfRow(1), "a");
    EXPECT_EQ(textOfRow(2), "Mistral (busy1)");
}

TEST_F(WheelPicker, FontSettingsAreKept)
{
    // These are the stored settings; the row labels checked earlier are Helvetica-Bold at 32,
    // which does not come from these defaults.
    EXPECT_EQ(picker->getFontName(), "MINIZBHJ.ttf");
    EXPECT_EQ(picker->getFontSize(), 28);
    EXPECT_EQ(picker->getFontColor(), plat::Color3B::white());
    picker->setFontName("Arial");
    picker->setFontSize(20);
    picker->setFontColor(plat::Color3B(1, 2, 3));
    EXPECT_EQ(picker->getFontName(), "Arial");
    EXPECT_EQ(picker->getFontSize(), 20);
    EXPECT_EQ(picker->getFontColor(), plat::Color3B(1, 2, 3));
}

TEST_F(WheelPicker, EmptyListShowsTwoEmptyRowsAndPicksNothing)
{
    // Takes the first picker off the screen, so the taps below reach the empty one.
    scene->removeAllChildren();
    picker = make({});
    picker->setDelegate(&owner);
    scene->addChild(picker);
    EXPECT_EQ(picker->numberOfCellsInTableView(picker->getTableView()), 2u);
    picker->setPIckerSelectRow(0);
    finger.tap(kMiddle);
    finger.tap(kTop);
    tickSeconds(1);
    EXPECT_TRUE(owner.picked.empty());
}

TEST_F(WheelPicker, MissingWheelPictureMakesNoPicker)
{
    CapturedLog captured;
    testing_support::ScratchFolder empty;
    plat::FileUtils::getInstance().setPackageFolder(empty.path());
    // A picture still in the cache could be found without the folder, so the cache is emptied as
    // well.
    plat::TextureCache::sharedTextureCache()->removeAllTextures();
    EXPECT_EQ(make({"a"}), nullptr);
}

}  // namespace
