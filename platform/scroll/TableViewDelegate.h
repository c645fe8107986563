#pragma once

#include "platform/scroll/ScrollViewDelegate.h"

namespace plat {

class TableView;
class TableViewCell;

// What a TableView tells its owner, besides the scroll notices.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap on the cell: the touch began on it and ended inside the view
    // without dragging the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    // The touch went down on the cell / the highlight ends (tap, drag, cancel).
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell)
    {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell)
    {
        (void)table;
        (void)cell;
    }
    // The cell leaves the view and goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell)
    {
        (void)table;
        (void)cell;
    }
};

}  // namespace plat
