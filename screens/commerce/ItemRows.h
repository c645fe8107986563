#pragma once

#include <string>

namespace plat {
class Dictionary;
class Node;
class TableView;
class TableViewCell;
}  // namespace plat

// The rows of the item list and the mall: an item's picture, name and
// description on the list row, with a button picture that follows the
// row's highlight.
namespace item_rows {

constexpr const char* kStrings = "font/ItemList_strings.xml";
constexpr int kButtonTag = 108;

// The item table's entry of an id, or null.
[[nodiscard]] const plat::Dictionary* itemEntry(int itemId);

// Fills an emptied cell: background (highlighted when selected), the
// button picture (when given; `highlight` for the selected row), the item
// picture, its name (shrunk to `nameWidth` when longer) and description
// (child tag `descriptionTag`: 102 on the item list, 103 in the mall).
// False (the cell left empty) for an id without a table entry.
bool fillRow(plat::TableViewCell* cell, int itemId, bool selected, const char* button, const char* highlight,
             float nameWidth, int descriptionTag);

// Moves the highlight from the row `from` (when shown) to `to`: their
// backgrounds and button pictures.
void moveHighlight(plat::TableView* table, int from, plat::TableViewCell* to, const char* button,
                   const char* highlight);

}  // namespace item_rows
