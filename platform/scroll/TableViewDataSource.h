#pragma once

#include "platform/base/Size.h"

namespace plat {

class TableView;
class TableViewCell;

// What a TableView asks of its owner: how many cells, their size and the
// cell for an index (dequeued for reuse or new).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    // The size of the cell at an index; by default every cell has
    // cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int idx)
    {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table)
    {
        (void)table;
        return Size();
    }
    // The cell to show at the index, filled for it; null shows nothing there.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace plat
