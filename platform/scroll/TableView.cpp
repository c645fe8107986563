/*
 * Shows a list of cells in a scroll view while keeping just those that overlap the view in the
 * container, and recycles the ones that leave it. updateCellPositions caches where each cell
 * starts along the list; sizes, placement and hit tests read that cache, so it has to be rebuilt
 * before them when the data changes, as reloadData does. Scrolling arrives through onScrolled,
 * which swaps cells between m_cellsUsed, sorted by index, and m_cellsFreed, from which dequeueCell
 * hands them out. A touch holds at most one cell in m_touchedCell, until a drag, release, cancel,
 * recycling or leaving the tree lets it go.
 */
#include "platform/scroll/TableView.h"

#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"

#include <algorithm>

namespace plat {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container)
{
    auto* table = new TableView;
    if (!table->initWithViewSize(viewSize, container)) {
        table->release();
        return nullptr;
    }
    table->setDataSource(dataSource);
    // Positions come first because the content size is their last entry. Setting the start offset
    // in updateContentSize runs onScrolled, so the data source can be asked for cells before
    // create returns.
    table->updateCellPositions();
    table->updateContentSize();
    table->autorelease();
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    m_fillOrder = TableViewVerticalFillOrder::BottomUp;
    setDirection(ScrollViewDirection::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_tableDelegate = delegate;
    // The same object also receives the scroll notices, which the base class sends through its own
    // pointer.
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order)
{
    if (m_fillOrder == order)
        return;
    m_fillOrder = order;
    // The cached positions do not depend on the order, but cells already placed do, so they have
    // to be laid out again.
    if (!m_cellsUsed.empty())
        reloadData();
}

unsigned int TableView::cellCount() const
{
    return m_dataSource ? m_dataSource->numberOfCellsInTableView(const_cast<TableView*>(this)) : 0;
}

// --- Layout ------------------------------------------------------------------------

void TableView::updateCellPositions()
{
    const unsigned int count = cellCount();
    // One entry more than there are cells: entry i is where cell i starts and entry i + 1 where it
    // ends. Heights 40, 60 and 50 give 0, 40, 100, 150, the last being the length of the list.
    m_cellPositions.assign(static_cast<std::size_t>(count) + 1, 0.0f);
    float position = 0.0f;
    for (unsigned int i = 0; i < count; ++i) {
        m_cellPositions[i] = position;
        const Size size = m_dataSource->tableCellSizeForIndex(this, i);
        position += isVertical() ? size.height : size.width;
    }
    m_cellPositions[count] = position;
}

void TableView::updateContentSize()
{
    const float length = m_cellPositions.empty() ? 0.0f : m_cellPositions.back();
    const Size& view = getViewSize();
    setContentSize(isVertical() ? Size(view.width, length) : Size(length, view.height));
    // An empty list leaves the start offset unset, so the first load that brings cells still
    // begins at the start.
    if (cellCount() == 0)
        return;
    // The start offset is applied once per direction; a later reload keeps the place the user had
    // scrolled to.
    if (m_hasStartOffset && m_startOffsetDirection == getDirection())
        return;
    m_hasStartOffset = true;
    m_startOffsetDirection = getDirection();
    // The minimum offset lines up the top of the content with the top of the view, whichever fill
    // order is used.
    if (isVertical())
        setContentOffset(Point(0.0f, minContainerOffset().y));
    else
        setContentOffset(Point(0.0f, 0.0f));
}

Point TableView::offsetFromIndex(unsigned int idx) const
{
    // On an empty cache the subtraction wraps to a huge number and the first test passes; the
    // second test catches that case.
    if (idx >= m_cellPositions.size() - 1 || m_cellPositions.size() < 2)
        return Point();
    const float start = m_cellPositions[idx];
    if (!isVertical())
        return Point(start, 0.0f);
    if (m_fillOrder == TableViewVerticalFillOrder::TopDown) {
        const float height = m_cellPositions[idx + 1] - start;
        // Top-down rows count from the upper edge, while positions count from the bottom. With
        // heights 40, 60 and 50, cell 1 sits at 150 - 40 - 60 = 50; bottom-up it would be at 40.
        return Point(0.0f, getContentSize().height - start - height);
    }
    return Point(0.0f, start);
}

unsigned int TableView::indexFromOffset(const Point& point) const
{
    if (m_cellPositions.size() < 2)
        return TableViewCell::kInvalidIndex;
    const Size& content = getContentSize();
    float along = isVertical() ? point.y : point.x;
    const float across = isVertical() ? point.x : point.y;
    const float acrossLength = isVertical() ? content.width : content.height;
    if (across < 0.0f || across > acrossLength)
        return TableViewCell::kInvalidIndex;
    // Turns a height above the bottom into a distance from the top, which is how the cache
    // measures a top-down list.
    if (isVertical() && m_fillOrder == TableViewVerticalFillOrder::TopDown)
        along = content.height - along;
    const float end = m_cellPositions.back();
    if (along < 0.0f || along > end)
        return TableViewCell::kInvalidIndex;
    // The cell whose span holds the point; the end of the last cell is its own.
    auto above = std::upper_bound(m_cellPositions.begin(), m_cellPositions.end(), along);
    // With positions 0, 40, 100, 150, a point at 40 finds 100 at entry 2 and so belongs to cell 1.
    // A point at 150 yields 3, which the min below brings back to cell 2.
    auto index = static_cast<unsigned int>(std::distance(m_cellPositions.begin(), above)) - 1;
    const auto count = static_cast<unsigned int>(m_cellPositions.size() - 1);
    return std::min(index, count - 1);
}

void TableView::onScrolled()
{
    // Cells are brought up to date before the delegate hears of the scroll, so it finds the cells
    // for the new offset.
    layOutVisibleCells();
    ScrollView::onScrolled();
}

void TableView::layOutVisibleCells()
{
    const unsigned int count = static_cast<unsigned int>(m_cellPositions.size()) - 1;
    if (m_cellPositions.size() < 2 || count == 0)
        return;
    Node* container = getContainer();
    const Point offset = getContentOffset();
    const Size& view = getViewSize();
    // The view's span along the list, in the container's own units.
    float low = 0.0f;
    float high = 0.0f;
    if (isVertical()) {
        // The offset is in the view's units, so it is divided by the scale. A scale of zero is
        // taken as 1 to avoid dividing by zero.
        const float scale = container->getScaleY() != 0.0f ? container->getScaleY() : 1.0f;
        low = -offset.y / scale;
        high = low + view.height / scale;
        if (m_fillOrder == TableViewVerticalFillOrder::TopDown) {
            const float height = getContentSize().height;
            // For a view of 100 over content of 150 at offset -50, the span 50 to 150 from the
            // bottom becomes 0 to 100 from the top.
            const float flippedLow = height - high;
            high = height - low;
            low = flippedLow;
        }
    } else {
        const float scale = container->getScaleX() != 0.0f ? container->getScaleX() : 1.0f;
        low = -offset.x / scale;
        high = low + view.width / scale;
    }
    // Cells that overlap the open span (low, high): from the first that ends
    // past low up to the last that starts before high. The positions never
    // go down, so both ends are binary searches.
    const auto begin = m_cellPositions.begin();
    // Searches the ends for first and the starts for end. With positions 0, 40, 100, 150 and the
    // span 0 to 100 this gives 0 and 2: cells 0 and 1 are shown, and cell 2, which only touches
    // the edge, is not.
    const auto first = static_cast<unsigned int>(std::upper_bound(begin + 1, m_cellPositions.end(), low) - (begin + 1));
    const auto end = static_cast<unsigned int>(std::lower_bound(begin, begin + count, high) - begin);
    // Works on a copy because moveCellOutOfSight erases from m_cellsUsed. Recycling comes before
    // filling, so the cells just freed can serve the new rows.
    const std::vector<RefPtr<TableViewCell>> used = m_cellsUsed;
    for (const RefPtr<TableViewCell>& cell : used) {
        const unsigned int idx = cell->getIdx();
        if (idx < first || idx >= end)
            moveCellOutOfSight(cell.get());
    }
    // The data source is asked for its count again on each pass, in case it now has fewer cells
    // than the cache.
    for (unsigned int i = first; i < end && i < cellCount(); ++i) {
        if (!cellAtIndex(i))
            updateCellAtIndex(i);
    }
}

// --- Cells -------------------------------------------------------------------------

void TableView::reloadData()
{
    releaseTouchedCell();
    // Cells are taken out before the positions are rebuilt, so the layout that follows fetches
    // each visible row afresh.
    const std::vector<RefPtr<TableViewCell>> used = m_cellsUsed;
    for (const RefPtr<TableViewCell>& cell : used)
        moveCellOutOfSight(cell.get());
    updateCellPositions();
    updateContentSize();
    if (cellCount() == 0)
        return;
    onScrolled();
    // A list that became much shorter may leave the view past its new end,
    // showing no row at all; it is moved back inside the bounds then. An
    // offset that still shows rows stays, even outside the bounds (a
    // carousel centres its end cells that way).
    if (m_cellsUsed.empty())
        setContentOffset(clampToBounds(getContentOffset()));
}

void TableView::updateCellAtIndex(unsigned int idx)
{
    if (!m_dataSource || idx == TableViewCell::kInvalidIndex || idx >= cellCount()
        || idx + 1 >= m_cellPositions.size())
        return;
    // The old cell is freed before the data source is asked, so it can be dequeued for the same
    // row.
    if (TableViewCell* old = cellAtIndex(idx))
        moveCellOutOfSight(old);
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    // With no cell the row stays empty, and the next layout asks for it again while it is in view.
    if (!cell)
        return;
    placeCell(idx, cell);
}

TableViewCell* TableView::dequeueCell()
{
    if (m_cellsFreed.empty())
        return nullptr;
    RefPtr<TableViewCell> cell = m_cellsFreed.front();
    m_cellsFreed.erase(m_cellsFreed.begin());
    // The list's reference is gone and the local one ends on return; the autoreleased one keeps
    // the cell alive for the caller until the pool drains.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const
{
    for (const RefPtr<TableViewCell>& cell : m_cellsUsed) {
        if (cell->getIdx() == idx)
            return cell.get();
    }
    return nullptr;
}

std::vector<TableViewCell*> TableView::getCellsInUse() const
{
    std::vector<TableViewCell*> cells;
    for (const RefPtr<TableViewCell>& cell : m_cellsUsed)
        cells.push_back(cell.get());
    return cells;
}

void TableView::moveCellOutOfSight(TableViewCell* cell)
{
    // The list may hold the last reference to the cell, so this one keeps it alive while it
    // changes lists.
    RefPtr<TableViewCell> keep(cell);
    auto found = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), keep);
    if (found == m_cellsUsed.end())
        return;
    // The delegate is called before reset and removal, so it gets the cell as it stood in its row.
    if (m_tableDelegate)
        m_tableDelegate->tableCellWillRecycle(this, cell);
    if (cell == m_touchedCell.get())
        releaseTouchedCell();
    // The delegate calls above may have changed the list and made the first iterator invalid, so
    // the cell is looked up again.
    found = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), keep);
    if (found != m_cellsUsed.end())
        m_cellsUsed.erase(found);
    m_cellsFreed.push_back(keep);
    cell->reset();
    if (cell->getParent() == getContainer())
        getContainer()->removeChild(cell, true);
}

void TableView::placeCell(unsigned int idx, TableViewCell* cell)
{
    RefPtr<TableViewCell> keep(cell);
    // A data source may hand back a cell that waits for reuse without
    // dequeuing it.
    m_cellsFreed.erase(std::remove(m_cellsFreed.begin(), m_cellsFreed.end(), keep), m_cellsFreed.end());
    cell->setAnchorPoint(Point(0.0f, 0.0f));
    cell->ignoreAnchorPointForPosition(false);
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
    if (cell->getParent() != getContainer()) {
        // A node can have only one parent, so it leaves the old one first, without cleanup since
        // it is about to be shown again.
        if (cell->getParent())
            cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    // A cell still shown at another index moves here: take it out first so
    // the list of cells in use stays sorted by index.
    m_cellsUsed.erase(std::remove(m_cellsUsed.begin(), m_cellsUsed.end(), keep), m_cellsUsed.end());
    // With cells 3, 4 and 6 in use, a new cell 5 is inserted before 6.
    auto at = std::lower_bound(m_cellsUsed.begin(), m_cellsUsed.end(), idx,
        [](const RefPtr<TableViewCell>& used, unsigned int index) { return used->getIdx() < index; });
    m_cellsUsed.insert(at, keep);
}

// --- Touches -----------------------------------------------------------------------

bool TableView::onTouchBegan(Touch* touch)
{
    if (!ScrollView::onTouchBegan(touch))
        return false;
    releaseTouchedCell();
    // Converting into the container's space takes the scroll offset and scale into account,
    // matching the space the cells are placed in.
    const Point point = getContainer()->convertToNodeSpace(touch->getLocation());
    const unsigned int idx = indexFromOffset(point);
    if (idx != TableViewCell::kInvalidIndex)
        m_touchedCell = cellAtIndex(idx);
    if (m_touchedCell && m_tableDelegate)
        m_tableDelegate->tableCellHighlight(this, m_touchedCell.get());
    return true;
}

void TableView::onTouchMoved(Touch* touch)
{
    ScrollView::onTouchMoved(touch);
    // Once the touch has become a drag the cell is let go, so the release no longer counts as a
    // tap on it.
    if (m_touchedCell && isTouchMoved())
        releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch)
{
    if (!touch || touch != getTrackedTouch()) {
        ScrollView::onTouchEnded(touch);
        return;
    }
    // The delegate may drop the last outside reference to the table during the tap, yet the base
    // class still has to run on it afterwards.
    RefPtr<TableView> guard(this);
    // releaseTouchedCell clears the member, so the cell is kept here. The delegate hears the
    // unhighlight before the tap.
    RefPtr<TableViewCell> cell = m_touchedCell;
    const bool inside = getViewRect().containsPoint(touch->getLocation());
    releaseTouchedCell();
    if (cell && inside && m_tableDelegate && cell->getIdx() != TableViewCell::kInvalidIndex)
        m_tableDelegate->tableCellTouched(this, cell.get());
    ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(Touch* touch)
{
    ScrollView::onTouchCancelled(touch);
    releaseTouchedCell();
}

void TableView::releaseTouchedCell()
{
    if (!m_touchedCell)
        return;
    // The member is emptied before the delegate is called, so a callback that leads back here,
    // through reloadData for example, does not send a second unhighlight.
    RefPtr<TableViewCell> cell = std::move(m_touchedCell);
    m_touchedCell = nullptr;
    if (m_tableDelegate)
        m_tableDelegate->tableCellUnhighlight(this, cell.get());
}

void TableView::exitTreeInternal()
{
    releaseTouchedCell();
    ScrollView::exitTreeInternal();
}

}  // namespace plat
