#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scroll/ScrollView.h"
#include "platform/scroll/TableViewCell.h"

#include <vector>

namespace plat {

class TableViewDataSource;
class TableViewDelegate;

// Where cell 0 of a vertical table sits: at the top (TopDown) or at the
// bottom (BottomUp, the default) of the content.
enum class TableViewVerticalFillOrder { TopDown, BottomUp };

// A scroll view whose content is a list of cells from a data source: a
// vertical list (the default) or, with ScrollViewDirection::Horizontal, a
// row of cells from left to right. Only the cells that overlap the view are
// children of the container; a cell that leaves the view is recycled (its
// index reset) and handed out again by dequeueCell, so a long list needs
// only about a view's worth of cells.
//
// Layout: the cells follow each other without gaps, each of its size from
// the data source; the content is as long as all of them together and as
// wide (tall) as the view. A cell is anchored at (0, 0) at its place.
//
// - reloadData drops every cell in use (recycled), asks for the count and
//   sizes again and fills the view at the current offset (moved back inside
//   the bounds only when the list became so short that the view would show
//   no cell at all). The first time the
//   content gets a size the offset goes to the start: the top of a vertical
//   list (minContainerOffset().y), the left end of a horizontal one.
// - Every change of the offset brings the cells in and out, before the
//   delegate hears scrollViewDidScroll.
// - updateCellAtIndex asks the data source again for one cell in the view
//   (the cell in use there is recycled first); an index outside the list
//   does nothing.
// - Touch: the cell under the touch where it goes down is highlighted; a
//   drag, a cancellation or the end unhighlights it; a touch that ends
//   inside the view without having dragged reports tableCellTouched. A touch
//   on the empty part of a view larger than its content hits no cell.
//
// The data source and the delegate are not retained.
class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);

    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    [[nodiscard]] TableViewDataSource* getDataSource() const { return m_dataSource; }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    [[nodiscard]] TableViewDelegate* getDelegate() const { return m_tableDelegate; }

    void setVerticalFillOrder(TableViewVerticalFillOrder order);
    [[nodiscard]] TableViewVerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    void reloadData();
    void updateCellAtIndex(unsigned int idx);
    // A recycled cell to fill again, or null when none waits.
    TableViewCell* dequeueCell();
    // The cell in use at the index, or null.
    [[nodiscard]] TableViewCell* cellAtIndex(unsigned int idx) const;

    // The cells in use, by index.
    [[nodiscard]] std::vector<TableViewCell*> getCellsInUse() const;
    [[nodiscard]] std::size_t getFreeCellCount() const { return m_cellsFreed.size(); }
    // The offset of cell idx's corner in the container (its position).
    [[nodiscard]] Point offsetFromIndex(unsigned int idx) const;
    // The cell under a point of the container's space, or kInvalidIndex.
    [[nodiscard]] unsigned int indexFromOffset(const Point& point) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "TableView"; }

protected:
    TableView() = default;

    void onScrolled() override;
    void exitTreeInternal() override;

private:
    [[nodiscard]] unsigned int cellCount() const;
    [[nodiscard]] bool isVertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    void updateCellPositions();
    void updateContentSize();
    void layOutVisibleCells();
    void moveCellOutOfSight(TableViewCell* cell);
    void placeCell(unsigned int idx, TableViewCell* cell);
    void releaseTouchedCell();

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    TableViewVerticalFillOrder m_fillOrder = TableViewVerticalFillOrder::BottomUp;
    // Start of each cell along the list and the end of the last: count + 1.
    std::vector<float> m_cellPositions;
    std::vector<RefPtr<TableViewCell>> m_cellsUsed;  // by index
    std::vector<RefPtr<TableViewCell>> m_cellsFreed;  // oldest first
    RefPtr<TableViewCell> m_touchedCell;
    bool m_hasStartOffset = false;
    ScrollViewDirection m_startOffsetDirection = ScrollViewDirection::None;
};

}  // namespace plat
