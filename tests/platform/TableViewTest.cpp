/*
 * Drives a TableView with offsets set by code, simulated finger gestures and stepped frames, then
 * checks which cells are in use, where they sit and what the delegate hears. Rows serves as data
 * source and delegate at once, so one object supplies the cells and records the notices. The usual
 * table shows 438 points of ten 146-point rows, so the content is 1460 high and its offset runs
 * from -1022 (top in view) to 0 (bottom in view). Time is advanced with tick and tickSeconds, and
 * a test that leaves a scroll running calls settle before it relies on a table at rest. A few
 * tests use uneven rows, a plain ScrollView or a layer that forwards touches.
 */
#include "platform/scene/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/scroll/ScrollView.h"
#include "platform/scroll/TableView.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"
#include "support/TouchSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::Size;
using plat::TableView;
using plat::TableViewCell;

// A list of rows of one size; counts the cells it had to make and journals
// touches and scroll notices.
class Rows : public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    // Tests that change this afterwards call reloadData, so that the table lays itself out by the
    // new number.
    unsigned int count = 10;
    Size cellSize { 300, 146 };
    // Grows only when neither handBack nor the table's free cells supply one, so a low number
    // proves that cells are reused.
    int made = 0;
    // Handed back once by tableCellAtIndex instead of a dequeued cell.
    TableViewCell* handBack = nullptr;
    int scrolled = 0;
    int cameToRest = 0;
    std::vector<std::string> journal;

    Size cellSizeForTable(TableView*) override { return cellSize; }
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override
    {
        // With handBack set, dequeueCell is not called, so the table's free cells stay untouched.
        // The pointer is cleared at once, and the next request goes the normal way again.
        TableViewCell* cell = handBack ? handBack : table->dequeueCell();
        handBack = nullptr;
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        // The name is written on reused cells too. expectCellsInPlace compares it with the cell's
        // index, which exposes a cell that changed index without passing through here.
        cell->setName("row " + std::to_string(idx));
        cell->setContentSize(cellSize);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override
    {
        journal.push_back("touched " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override
    {
        journal.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override
    {
        journal.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
    void scrollViewDidScroll(plat::ScrollView*) override { ++scrolled; }
    void scrollViewDidAdjustScroll(plat::ScrollView*) override { ++cameToRest; }

    // Joins the entries and empties the journal, so each expectation covers only what happened
    // since the previous call.
    std::string takeJournal()
    {
        std::string text;
        for (const std::string& line : journal)
            text += (text.empty() ? "" : ", ") + line;
        journal.clear();
        return text;
    }
};

// Lists the cells in the order the table keeps them, without sorting, so comparing the text also
// checks that the cells in use are in index order.
std::string indices(const TableView* table)
{
    std::string text;
    for (TableViewCell* cell : table->getCellsInUse())
        text += (text.empty() ? "" : " ") + std::to_string(cell->getIdx());
    return text;
}

// Whether every cell in use sits at its place and shows its own row.
void expectCellsInPlace(const TableView* table, float cellHeight, bool topDown)
{
    const float height = table->getContentSize().height;
    for (TableViewCell* cell : table->getCellsInUse()) {
        SCOPED_TRACE(cell->getName());
        EXPECT_EQ(cell->getName(), "row " + std::to_string(cell->getIdx()));
        EXPECT_EQ(cell->getParent(), table->getContainer());
        // Positions are lower edges measured up from the bottom of the content. With ten rows of
        // 146, top-down row 0 sits at 1460 - 146 = 1314, the place bottom-up row 9 has.
        const float y = topDown ? height - cellHeight * static_cast<float>(cell->getIdx() + 1)
                                : cellHeight * static_cast<float>(cell->getIdx());
        EXPECT_FLOAT_EQ(cell->getPositionY(), y);
    }
}

// A 300 x 438 view (three rows of 146) at (0, 100) over ten rows.
class TableViewTest : public TouchSceneFixture {
protected:
    // The fill order is set before reloadData so that the first layout already follows it. The
    // table gets the address of the fixture's rows, so a test can change the answers later through
    // that member.
    TableView* makeTable(plat::TableViewVerticalFillOrder order = plat::TableViewVerticalFillOrder::BottomUp)
    {
        TableView* table = TableView::create(&rows, Size(300, 438));
        table->setDelegate(&rows);
        table->setVerticalFillOrder(order);
        table->setPosition(Point(0, 100));
        table->reloadData();
        scene->addChild(table);
        return table;
    }
    // Lets the deceleration and bounce run out.
    void settle() { tickSeconds(3.0); }

    Rows rows;
};

TEST_F(TableViewTest, OpensAtTheTopWithTheCellsOfTheView)
{
    struct Row {
        const char* what;
        plat::TableViewVerticalFillOrder order;
        const char* atTop;
        const char* atBottom;
    };
    const std::vector<Row> cases = {
        { "bottom-up: row 0 is the lowest", plat::TableViewVerticalFillOrder::BottomUp, "7 8 9", "0 1 2" },
        { "top-down: row 0 is the highest", plat::TableViewVerticalFillOrder::TopDown, "0 1 2", "7 8 9" },
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.what);
        Rows local;
        TableView* table = TableView::create(&local, Size(300, 438));
        table->setVerticalFillOrder(row.order);
        table->reloadData();
        scene->addChild(table);
        const bool topDown = row.order == plat::TableViewVerticalFillOrder::TopDown;
        EXPECT_EQ(table->getContentSize(), Size(300, 1460));
        // The offset is where the container's lower left corner lies in the view. At 438 - 1460 =
        // -1022 the content's top edge meets the view's top edge.
        EXPECT_EQ(table->getContentOffset(), Point(0, 438 - 1460));  // the top of the content
        EXPECT_EQ(indices(table), row.atTop);
        expectCellsInPlace(table, 146, topDown);
        table->setContentOffset(Point(0, 0));
        EXPECT_EQ(indices(table), row.atBottom);
        expectCellsInPlace(table, 146, topDown);
        EXPECT_EQ(local.made, 3);  // the second view's rows reused the first view's cells
        // The table points at local, which ends with this pass, so it leaves the scene first.
        scene->removeAllChildren();
    }
}

TEST_F(TableViewTest, CellsAreReusedAcrossScrolling)
{
    TableView* table = makeTable();
    struct Step {
        float offsetY;
        const char* inUse;
    };
    // An offset of -y shows the content from y to y + 438. At -1000 that is 1000 to 1438, and row
    // 6, from 876 to 1022, still shows 22 points. At -876 the span ends at 1314, where row 9
    // begins, and touching edges do not count as visible.
    const std::vector<Step> steps = {
        { -1022, "7 8 9" },
        { -1000, "6 7 8 9" },  // a sliver of row 6 shows at the bottom
        { -876, "6 7 8" },  // exactly rows 6 to 8: row 9 starts at the top edge
        { -500, "3 4 5 6" },
        { -146, "1 2 3" },
        { -73, "0 1 2 3" },
        { 0, "0 1 2" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.offsetY);
        table->setContentOffset(Point(0, step.offsetY));
        EXPECT_EQ(indices(table), step.inUse);
        expectCellsInPlace(table, 146, false);
        // Never more cells than the widest view needed; the rest wait for reuse.
        EXPECT_LE(rows.made, 4);
        // Every cell made is either in use or waiting for reuse; a difference means one was lost
        // or counted twice.
        EXPECT_EQ(table->getCellsInUse().size() + table->getFreeCellCount(), static_cast<std::size_t>(rows.made));
        // Waiting cells must be out of the container, otherwise they would still be drawn at their
        // old places.
        EXPECT_EQ(table->getContainer()->getChildrenCount(), table->getCellsInUse().size());
    }
}

// Rows of the given lengths along the list (zero-length rows included).
class UnevenRows : public plat::TableViewDataSource {
public:
    explicit UnevenRows(std::vector<float> lengths)
        : m_lengths(std::move(lengths))
    {
    }
    // Overriding the size per index, where Rows gives one size for the whole table, is what lets
    // lengths differ. Asking the table for its direction lets the same lengths serve both axes.
    Size tableCellSizeForIndex(TableView* table, unsigned int idx) override
    {
        const float length = m_lengths[idx];
        return table->getDirection() == plat::ScrollViewDirection::Horizontal ? Size(length, 50) : Size(50, length);
    }
    unsigned int numberOfCellsInTableView(TableView*) override { return static_cast<unsigned int>(m_lengths.size()); }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override
    {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
    // The rows that overlap the open span (low, high) along the list.
    std::string overlapping(float low, float high) const
    {
        // A plain walk over all rows, independent of how the table searches, to give the expected
        // answer. The strict comparisons leave out rows that only touch the span. A zero-length
        // row counts when it lies strictly inside: row 1 of the test below, at 30, is in (0, 100)
        // but not in (30, 130).
        std::string text;
        float start = 0;
        for (std::size_t i = 0; i < m_lengths.size(); ++i) {
            const float end = start + m_lengths[i];
            if (end > low && start < high)
                text += (text.empty() ? "" : " ") + std::to_string(i);
            start = end;
        }
        return text;
    }

private:
    std::vector<float> m_lengths;
};

TEST_F(TableViewTest, RowsOfUnevenLengthsShowExactlyWhatOverlapsTheView)
{
    // The lengths are multiples of 5, like the steps of shift, so the view's edges land exactly on
    // row edges. Neighbouring zero-length rows share one start, which is hard on a search by
    // position.
    UnevenRows rows({ 30, 0, 55, 10, 0, 0, 80, 25, 40, 0, 60, 15 });  // 315 long
    const float total = 315;
    const float view = 100;
    struct Layout {
        const char* what;
        plat::ScrollViewDirection direction;
        plat::TableViewVerticalFillOrder order;
    };
    const std::vector<Layout> layouts = {
        { "bottom-up", plat::ScrollViewDirection::Vertical, plat::TableViewVerticalFillOrder::BottomUp },
        { "top-down", plat::ScrollViewDirection::Vertical, plat::TableViewVerticalFillOrder::TopDown },
        { "horizontal", plat::ScrollViewDirection::Horizontal, plat::TableViewVerticalFillOrder::BottomUp },
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        TableView* table = TableView::create(&rows, Size(view, view));
        table->setDirection(layout.direction);
        table->setVerticalFillOrder(layout.order);
        table->reloadData();
        scene->addChild(table);
        const bool horizontal = layout.direction == plat::ScrollViewDirection::Horizontal;
        const bool topDown = !horizontal && layout.order == plat::TableViewVerticalFillOrder::TopDown;
        // From past one end to past the other, landing on row edges too.
        for (float shift = -40; shift <= total + 40 - view; shift += 5) {
            SCOPED_TRACE(shift);
            table->setContentOffset(horizontal ? Point(-shift, 0) : Point(0, -shift));
            // Top-down rows are counted from the content's top while the offset is counted from
            // its bottom, so the span is mirrored. At shift 0 the view shows the last 100 points:
            // 315 - 0 - 100 = 215 to 315.
            const float low = topDown ? total - shift - view : shift;
            EXPECT_EQ(indices(table), rows.overlapping(low, low + view));
        }
        scene->removeAllChildren();
    }
}

TEST_F(TableViewTest, ReloadAndUpdateOneCellAskTheDataSourceAgain)
{
    TableView* table = makeTable();
    TableViewCell* row8 = table->cellAtIndex(8);
    ASSERT_NE(row8, nullptr);
    // A wrong name on the live cell shows whether the update really asks the data source, which
    // writes "row 8" back.
    row8->setName("stale");
    table->updateCellAtIndex(8);
    EXPECT_EQ(table->cellAtIndex(8)->getName(), "row 8");
    EXPECT_EQ(indices(table), "7 8 9");
    table->updateCellAtIndex(10);  // past the end
    table->updateCellAtIndex(TableViewCell::kInvalidIndex);
    EXPECT_EQ(indices(table), "7 8 9");

    // The view now covers 700 to 1138. Seven rows reach up to 1022, so rows 4 to 6 still show,
    // although the lowest regular offset has become 438 - 1022 = -584.
    table->setContentOffset(Point(0, -700));
    rows.count = 7;  // past the new end, but rows still show there: the offset stays
    table->reloadData();
    EXPECT_LT(table->getContentOffset().y, table->minContainerOffset().y);
    EXPECT_EQ(table->getContentOffset(), Point(0, -700));
    EXPECT_EQ(indices(table), "4 5 6");

    // Here the view covers 1022 to 1460, wholly above the 292 points that two rows fill, so the
    // reload has to move the offset.
    table->setContentOffset(Point(0, -1022));
    rows.count = 2;  // the view would show nothing: back inside, the rows at its top
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(300, 292));
    EXPECT_EQ(indices(table), "0 1");
    EXPECT_EQ(table->getContentOffset(), Point(0, 438 - 292));  // moved back from past the new end
    table->setContentOffset(Point(0, 0));  // a bouncing view keeps offsets set by code
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    // Without bounce the same call is clamped. Content shorter than the view has a positive lowest
    // offset, 438 - 292 = 146, which keeps the rows at the top of the view instead of the bottom.
    table->setBounceable(false);
    table->setContentOffset(Point(0, 0));
    EXPECT_EQ(table->getContentOffset(), Point(0, 438 - 292));

    rows.count = 0;
    table->reloadData();
    EXPECT_EQ(indices(table), "");
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, CellStillShownElsewhereMovesToTheIndexItIsHandedBackFor)
{
    TableView* table = makeTable();
    ASSERT_EQ(indices(table), "7 8 9");
    // The data source will answer the request for row 7 with the cell that still shows row 9. A
    // cell can have only one index, so the table must take it away from 9 before using it for 7.
    rows.handBack = table->cellAtIndex(9);
    table->updateCellAtIndex(7);
    EXPECT_EQ(indices(table), "7 8");  // in index order; row 9 has no cell now
    EXPECT_EQ(table->cellAtIndex(9), nullptr);
    expectCellsInPlace(table, 146, false);
    // Setting the offset it already has still runs a layout, which is how the gap at row 9 gets
    // filled.
    table->setContentOffset(table->getContentOffset());  // the next layout fills row 9 again
    EXPECT_EQ(indices(table), "7 8 9");
    expectCellsInPlace(table, 146, false);
    // Three children for three rows: the cell that row 7 had before did not stay behind in the
    // container.
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u);
}

TEST_F(TableViewTest, HorizontalTableFillsLeftToRight)
{
    rows.cellSize = Size(122, 122);
    rows.count = 8;
    // The view is 640 wide and eight cells of 122 make 976, so the table can scroll by 336 points.
    TableView* table = TableView::create(&rows, Size(640, 122));
    table->setDirection(plat::ScrollViewDirection::Horizontal);
    table->reloadData();
    scene->addChild(table);
    EXPECT_EQ(table->getContentSize(), Size(976, 122));
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    EXPECT_EQ(indices(table), "0 1 2 3 4 5");  // 640 / 122: five whole cells and part of a sixth
    EXPECT_FLOAT_EQ(table->cellAtIndex(3)->getPositionX(), 366);
    // Centring cell 4: -(122 * 4 - 320 + 61).
    table->setContentOffset(Point(-229, 0));
    // The view covers 229 to 869: cell 1 ends at 244 and cell 7 begins at 854, so both show in
    // part.
    EXPECT_EQ(indices(table), "1 2 3 4 5 6 7");
    // The point is given in content coordinates: 229 + 320 = 549 is the middle of cell 4, which
    // runs from 488 to 610.
    EXPECT_EQ(table->indexFromOffset(Point(229 + 320, 61)), 4u);
}

TEST_F(TableViewTest, TapReportsTheCellAndADragDoesNot)
{
    TableView* table = makeTable();  // rows 7, 8, 9 from the bottom of the view at y 100
    // On screen row 7 covers 100 to 246, row 8 246 to 392 and row 9 392 to 538, so y 316 hits row
    // 8. The highlight is taken back before the touch is reported.
    finger.tap({ 150, 100 + 146 + 70 });
    EXPECT_EQ(rows.takeJournal(), "highlight 8, unhighlight 8, touched 8");

    finger.press({ 150, 120 });
    finger.move({ 150, 124 });  // below the drag threshold: still a tap
    finger.release();
    EXPECT_EQ(rows.takeJournal(), "highlight 7, unhighlight 7, touched 7");

    finger.press({ 150, 120 });
    // A cancelled touch still has to undo its highlight, but must not count as a tap.
    finger.cancel();
    EXPECT_EQ(rows.takeJournal(), "highlight 7, unhighlight 7");

    finger.drag({ 150, 120 }, { 150, 200 }, 4);
    EXPECT_EQ(rows.takeJournal(), "highlight 7, unhighlight 7");
    // The drag leaves the list gliding; it is brought to rest so that the taps below test only
    // where they land.
    settle();

    finger.tap({ 150, 50 });  // below the view: not taken
    finger.tap({ 450, 200 });  // beside it
    EXPECT_EQ(rows.takeJournal(), "");
    (void)table;
}

TEST_F(TableViewTest, TouchOnTheEmptyPartOfAShortListHitsNoCell)
{
    rows.count = 2;  // rows fill 292 of the 438 points, at the top
    makeTable();
    // The offset is 146, so the rows fill 246 to 538 on screen. Bottom-up, y 528 lies in row 1,
    // and y 110 below lies in the view but under the content.
    finger.tap({ 150, 100 + 438 - 10 });
    EXPECT_EQ(rows.takeJournal(), "highlight 1, unhighlight 1, touched 1");
    finger.tap({ 150, 110 });
    EXPECT_EQ(rows.takeJournal(), "");
}

TEST_F(TableViewTest, DragMovesTheContentWithTheFinger)
{
    TableView* table = makeTable();
    // Kept as the reference because the expected offsets are the start plus the finger's whole way
    // from the press, including the 5 points that did not move anything.
    const Point start = table->getContentOffset();
    finger.press({ 150, 200 });
    finger.move({ 150, 205 });  // below the threshold: nothing moves
    EXPECT_EQ(table->getContentOffset(), start);
    EXPECT_FALSE(table->isTouchMoved());
    finger.move({ 150, 230 });  // past it: the content follows from the press point
    EXPECT_EQ(table->getContentOffset(), Point(0, start.y + 30));
    finger.move({ 250, 260 });  // vertical only
    EXPECT_EQ(table->getContentOffset(), Point(0, start.y + 60));
    finger.move({ 150, 700 });  // outside the view: the content stays
    EXPECT_EQ(table->getContentOffset(), Point(0, start.y + 60));
    // The finger is outside the view by now; cancelling ends the gesture before the fixture goes
    // away.
    finger.cancel();
    settle();
}

TEST_F(TableViewTest, DecelerationEndsWithOneComeToRestNotice)
{
    TableView* table = makeTable();
    table->setContentOffset(Point(0, -500));
    rows.scrolled = 0;
    // Twenty moves of 5 points: the last move sets the speed.
    finger.drag({ 150, 200 }, { 150, 300 }, 20);
    const float released = table->getContentOffset().y;
    EXPECT_FLOAT_EQ(released, -500 + 100);  // past the threshold the content follows from the press
    EXPECT_TRUE(table->isDecelerating());
    EXPECT_EQ(rows.cameToRest, 0);

    tick(kFrame);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, released + 5);  // one frame at the release speed
    float previous = table->getContentOffset().y;
    int frames = 1;
    // The frame cap makes a scroll that never stops fail the checks below instead of hanging the
    // test.
    while (table->isDecelerating() && frames < 600) {
        tick(kFrame);
        ++frames;
        EXPECT_GE(table->getContentOffset().y, previous);  // it only slows down
        previous = table->getContentOffset().y;
    }
    EXPECT_EQ(rows.cameToRest, 1);
    // 5 x 0.95^k falls to 1 point a frame after 32 frames: about 80 points in all.
    EXPECT_EQ(frames, 32);
    // Frame k moves 5 x 0.95^k points, with k from 0 to 31, and the geometric sum is 5 x (1 -
    // 0.95^32) / 0.05, about 80.6.
    EXPECT_NEAR(table->getContentOffset().y - released, 5 * (1 - std::pow(0.95, 32)) / 0.05, 0.01);
    const int scrolls = rows.scrolled;
    settle();
    // Three more seconds must not bring a second notice: one scroll, one notice.
    EXPECT_EQ(rows.cameToRest, 1);
    EXPECT_EQ(rows.scrolled, scrolls);  // nothing moves at rest
    expectCellsInPlace(table, 146, false);
}

TEST_F(TableViewTest, DecelerationDoesNotDependOnTheFrameRate)
{
    std::vector<float> ends;
    for (float frame : { 1.0f / 60.0f, 1.0f / 120.0f, 1.0f / 30.0f }) {
        SCOPED_TRACE(frame);
        Rows local;
        TableView* table = TableView::create(&local, Size(300, 438));
        table->setDelegate(&local);
        table->setPosition(Point(0, 100));
        table->reloadData();
        scene->addChild(table);
        // Starting at -800 leaves the drag and the glide after it room to end before the bound at
        // 0, so no bounce enters the comparison.
        table->setContentOffset(Point(0, -800));
        finger.drag({ 150, 200 }, { 150, 240 }, 4);
        for (int i = 0; i < 600 && local.cameToRest == 0; ++i)
            tick(frame);
        EXPECT_EQ(local.cameToRest, 1);
        // The first run, at 60 frames a second, is the reference for the other two.
        ends.push_back(table->getContentOffset().y);
        scene->removeAllChildren();
    }
    // The stop test runs once per frame, so the paths differ by at most about a frame's travel.
    EXPECT_NEAR(ends[1], ends[0], 1.0f);
    EXPECT_NEAR(ends[2], ends[0], 2.0f);
}

TEST_F(TableViewTest, ContentPastItsEndBouncesBackBeforeTheNotice)
{
    struct Row {
        const char* what;
        Point from;
        Point to;
        float restsAt;
    };
    // Moving the finger down lowers the offset, so from the top the first case goes below -1022.
    // The second starts at -300 and is dragged up by 400 points, past 0. Both paths stay between
    // 100 and 538 on screen, because moves outside the view do not scroll.
    const std::vector<Row> cases = {
        { "pulled down past the top row", { 150, 450 }, { 150, 300 }, 438 - 1460 },
        { "flung up past the bottom row", { 150, 120 }, { 150, 520 }, 0 },
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.what);
        Rows local;
        TableView* table = TableView::create(&local, Size(300, 438));
        table->setDelegate(&local);
        table->setPosition(Point(0, 100));
        table->reloadData();
        scene->addChild(table);
        // The resting place doubles as the mark of the second case, which needs a start near the
        // bottom bound.
        if (row.restsAt == 0)
            table->setContentOffset(Point(0, -300));
        finger.drag(row.from, row.to, 4);
        int frames = 0;
        bool wentPast = false;
        while (local.cameToRest == 0 && frames < 600) {
            tick(kFrame);
            ++frames;
            const float y = table->getContentOffset().y;
            // The half point of slack keeps rounding at a bound from passing as an overshoot.
            wentPast = wentPast || y < 438 - 1460 - 0.5f || y > 0.5f;
        }
        EXPECT_TRUE(wentPast);
        EXPECT_EQ(local.cameToRest, 1);
        // The loop stopped on the frame of the notice, so this also proves that the content was
        // already back at its bound when the notice came.
        EXPECT_FLOAT_EQ(table->getContentOffset().y, row.restsAt);
        EXPECT_FALSE(table->isAnimating());
        scene->removeAllChildren();
    }
}

TEST_F(TableViewTest, NoNoticeForATapOrForOffsetsSetByCode)
{
    TableView* table = makeTable();
    finger.tap({ 150, 200 });
    table->setContentOffset(Point(0, -300));
    table->setContentOffset(Point(0, -100), true);
    EXPECT_TRUE(table->isAnimating());
    // Cleared after the calls above, so that only the animation's own frames are counted: 0.15 s
    // is nine frames at 60 a second.
    rows.scrolled = 0;
    tickSeconds(0.1);
    EXPECT_GT(table->getContentOffset().y, -300);
    EXPECT_LT(table->getContentOffset().y, -100);
    tickSeconds(0.1);
    EXPECT_EQ(table->getContentOffset(), Point(0, -100));  // 0.15 s animation
    EXPECT_FALSE(table->isAnimating());
    EXPECT_GE(rows.scrolled, 9);  // every animation frame reports the scroll
    settle();
    // The come-to-rest notice belongs to scrolls started by a finger; a tap, a jump and an
    // animated offset leave it at 0.
    EXPECT_EQ(rows.cameToRest, 0);
    EXPECT_EQ(indices(table), "0 1 2 3");
}

TEST_F(TableViewTest, TouchHoldsAScrollInProgressAndItsReleaseEndsIt)
{
    TableView* table = makeTable();
    table->setContentOffset(Point(0, -800));
    finger.drag({ 150, 200 }, { 150, 300 }, 4);
    tick(kFrame, 5);
    ASSERT_TRUE(table->isDecelerating());
    finger.press({ 150, 300 });
    const float held = table->getContentOffset().y;
    // Frames pass with the finger down to show that the press stops the glide and does not merely
    // slow it.
    tick(kFrame, 5);
    EXPECT_FALSE(table->isDecelerating());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, held);
    EXPECT_EQ(rows.cameToRest, 0);  // not while the finger is down
    finger.release();  // a tap ends the scroll where it was held
    EXPECT_EQ(rows.cameToRest, 1);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, held);

    // A tap during the bounce back: the content still ends inside its bounds.
    finger.drag({ 150, 120 }, { 150, 520 }, 4);
    // The loop also ends when a second notice arrives, so a scroll that comes to rest without
    // bouncing fails the assertion below rather than looping for ever.
    while (!table->isAnimating() && rows.cameToRest == 1)
        tick(kFrame);
    ASSERT_TRUE(table->isAnimating());
    finger.tap({ 150, 300 });
    settle();
    // The interrupted bounce counts as one scroll, so it adds one notice to the one from the held
    // glide.
    EXPECT_EQ(rows.cameToRest, 2);
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));

    // An offset animated by code goes on under a tap.
    table->setContentOffset(Point(0, -400), true);
    // Unlike a glide or a bounce, this movement was not started by a finger, so the tap neither
    // stops it nor adds a notice.
    finger.tap({ 150, 300 });
    tickSeconds(0.2);
    EXPECT_EQ(table->getContentOffset(), Point(0, -400));
    EXPECT_EQ(rows.cameToRest, 2);
}

TEST_F(TableViewTest, OffsetsWithoutBounceStayInsideTheBounds)
{
    TableView* table = makeTable();
    table->setBounceable(false);
    const float low = 438 - 1460;
    struct Row {
        float wanted;
        float got;
    };
    // The offsets allowed are -1022 to 0: 50 and -2000 lie beyond either end and are clamped, and
    // -600 is kept as given.
    for (const Row& row : std::vector<Row> { { 50, 0 }, { -2000, low }, { -600, -600 } }) {
        SCOPED_TRACE(row.wanted);
        table->setContentOffset(Point(0, row.wanted));
        EXPECT_EQ(table->getContentOffset(), Point(0, row.got));
        // The jump has already reached the target, so the offset is moved away again; otherwise
        // the animated call would have nothing to do and the check would prove little.
        table->setContentOffset(Point(0, -500));
        table->setContentOffset(Point(0, row.wanted), true);
        // Slightly longer than the 0.15 s an animated offset takes.
        tickSeconds(0.2);
        EXPECT_EQ(table->getContentOffset(), Point(0, row.got));
    }
    table->setContentOffset(Point(0, -100));
    finger.drag({ 150, 120 }, { 150, 520 }, 4);  // a fling past the end stops at it
    settle();
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    // A fling cut off at the bound still ends as a scroll and gives its single notice.
    EXPECT_EQ(rows.cameToRest, 1);
}

TEST_F(TableViewTest, ViewIsClippedToItsRectangle)
{
    TableView* table = makeTable();
    plat::DrawList list;
    director.drawScene(list);
    ASSERT_FALSE(list.getCommands().empty());
    // The clip has to open the list, since anything drawn before it would not be cut to the view.
    EXPECT_EQ(list.getCommands().front().kind, plat::DrawList::Kind::BeginClip);
    EXPECT_EQ(list.getCommands().front().clipInPixels, plat::Rect(0, 100, 300, 438));
    EXPECT_EQ(table->getViewRect(), plat::Rect(0, 100, 300, 438));
    EXPECT_TRUE(table->isNodeVisible(table->cellAtIndex(7)));
    table->setClippingToBounds(false);
    // Emptied so that the loop below sees only the commands drawn with clipping off.
    list.clear();
    director.drawScene(list);
    for (const auto& command : list.getCommands())
        EXPECT_NE(command.kind, plat::DrawList::Kind::BeginClip);
}

TEST_F(TableViewTest, LeavingTheSceneDropsTheTouch)
{
    TableView* table = makeTable();
    // The scene's reference goes away with removeFromParent; this one keeps the table valid until
    // it is added again.
    plat::RefPtr<TableView> keep(table);
    finger.press({ 150, 200 });
    EXPECT_TRUE(table->isDragging());
    table->removeFromParent();
    EXPECT_FALSE(table->isDragging());
    EXPECT_EQ(rows.takeJournal(), "highlight 7, unhighlight 7");
    // The table dropped this touch when it left, so the release must report nothing. A stray
    // "touched" would show up in the journal check below.
    finger.release();
    scene->addChild(table);
    finger.tap({ 150, 200 });  // a fresh touch is taken again
    EXPECT_EQ(rows.takeJournal(), "highlight 7, unhighlight 7, touched 7");
}

TEST(ScrollView, ChildrenGoIntoTheContainer)
{
    plat::ScrollView* view = plat::ScrollView::create(Size(200, 100));
    plat::Node* row = plat::Node::create();
    view->addChild(row, 0, 5);
    EXPECT_EQ(row->getParent(), view->getContainer());
    EXPECT_EQ(row->getAnchorPoint(), Point(0, 0));
    view->setContentSize(Size(200, 400));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(200, 400));
    // The view's height less the content's: 100 - 400 = -300, the offset at which the content's
    // top meets the view's top.
    EXPECT_EQ(view->minContainerOffset(), Point(0, -300));
    // The result depends on the pointer's type: called on a scroll view, getContentSize gives the
    // size of the content; through Node it gives the size of the view.
    EXPECT_EQ(static_cast<plat::Node*>(view)->getContentSize(), Size(200, 100));  // the node is its view
    view->removeChild(row);
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 0u);
}

}  // namespace

namespace {

// A swallowing layer at -128 that passes the touches beginning inside its
// table on to the table, as the wheel picker does.
class Picker : public plat::Layer {
public:
    static Picker* create(TableView* table)
    {
        // The table is stored before init runs. Until autorelease is called nothing else looks
        // after the object, so a failed init has to delete it here.
        auto* picker = new Picker;
        picker->m_table = table;
        if (!picker->init()) {
            delete picker;
            return nullptr;
        }
        picker->setTouchPriority(-128);
        picker->setTouchEnabled(true);
        picker->autorelease();
        return picker;
    }
    bool onTouchBegan(plat::Touch* touch) override
    {
        // The table is asked only about touches inside its rectangle and may still decline; in
        // both cases m_tracking is false and the later events are not passed on.
        m_tracking = m_table->getViewRect().containsPoint(touch->getLocation()) && m_table->onTouchBegan(touch);
        // Claims the touch even when the table does not get it, which keeps it from whatever lies
        // behind. The handlers below therefore have to check m_tracking themselves.
        return true;
    }
    void onTouchMoved(plat::Touch* touch) override
    {
        if (m_tracking)
            m_table->onTouchMoved(touch);
    }
    void onTouchEnded(plat::Touch* touch) override
    {
        if (m_tracking)
            m_table->onTouchEnded(touch);
        // Reset whether or not the table had the touch, so the next one starts from a clean state.
        m_tracking = false;
    }
    void onTouchCancelled(plat::Touch* touch) override
    {
        if (m_tracking)
            m_table->onTouchCancelled(touch);
        m_tracking = false;
    }

private:
    // A plain pointer that does not keep the table alive; in the test below the scene holds both.
    TableView* m_table = nullptr;
    bool m_tracking = false;
};

TEST_F(TableViewTest, OwnerMayPassItsTouchesOnToTheTable)
{
    TableView* table = makeTable(plat::TableViewVerticalFillOrder::TopDown);
    scene->addChild(Picker::create(table));
    finger.tap({ 150, 100 + 438 - 20 });  // the top row: row 0
    // One entry of each kind shows that the table received the touch once, through the picker, and
    // not a second time by itself.
    EXPECT_EQ(rows.takeJournal(), "highlight 0, unhighlight 0, touched 0");
    // Top-down at the top, row 2 covers 100 to 246 on screen, so the press at 200 highlights row 2
    // before the drag takes over.
    finger.drag({ 150, 200 }, { 150, 260 }, 6);
    settle();
    EXPECT_EQ(rows.cameToRest, 1);
    EXPECT_EQ(rows.takeJournal(), "highlight 2, unhighlight 2");  // a drag, not a tap
    finger.tap({ 500, 500 });  // outside the table: the picker swallows it
    EXPECT_EQ(rows.takeJournal(), "");
}

}  // namespace
