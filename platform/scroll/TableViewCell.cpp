/*
 * Cells are made in two steps, construction then init, and finishCreate turns init's result into
 * the pointer handed back.
 */
#include "platform/scroll/TableViewCell.h"

namespace plat {

TableViewCell* TableViewCell::create()
{
    auto* cell = new TableViewCell;
    return finishCreate(cell, cell->init());
}

void TableViewCell::describeExtra(std::string& line) const
{
    if (m_idx != kInvalidIndex)
        line += " idx=" + std::to_string(m_idx);
}

}  // namespace plat
