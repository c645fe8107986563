#pragma once

#include "platform/base/Point.h"
#include "platform/menu/MenuItem.h"

#include <string>
#include <vector>

class CardData;

namespace plat {
class Array;
class Node;
class TableViewCell;
}  // namespace plat

// The rows of picked cards that the annex and sale panels list, and what
// they read of the picks.
namespace card_rows {

constexpr float kRowWidth = 640.0f;
constexpr float kRowHeight = 138.0f;

// Fills an emptied cell with the owned card's row: background, head, name,
// level, HP, ATK and a delete button tagged with the row index. A uid that
// names no owned card leaves the cell empty.
void fillCardRow(plat::TableViewCell* cell, const std::string& uid, int row, plat::Object* target,
                 plat::SEL_MenuHandler onDelete);

// True when a listed card that is owned has a rarity above 2.
[[nodiscard]] bool hasRareCard(const plat::Array* uids);

// The owned card of a uid text entry, or null.
[[nodiscard]] CardData* ownedCard(const std::string& uid);

// The uid texts of the array, in order, and an array of texts.
[[nodiscard]] std::vector<std::string> uidsOf(const plat::Array* uids);
[[nodiscard]] plat::Array* arrayOf(const std::vector<std::string>& texts);

// What feeding the card costs ("cost" of its level in the card-exp table)
// and what selling it pays ("sold" of its level plus its type's
// "sale_price"); missing rows count 0.
[[nodiscard]] int feedCost(const CardData& card);
[[nodiscard]] int saleValue(const CardData& card);

}  // namespace card_rows

// The paged grids of the catalogue and the fragment screen.
namespace card_pages {

// Pages of `perPage` for `items` (0 for none).
[[nodiscard]] int pageCount(int items, int perPage);

// Page 1: left off, right on; the last page (not 1): left on, right off;
// otherwise both on. A single page keeps its right arrow on.
void setPageArrows(plat::MenuItem* left, plat::MenuItem* right, int page, int pages);

// The frame (0 to frames - 1, tagged firstTag + i on `screen`) whose box
// holds the point and that shows a head (a child tagged 1); -1 for none.
[[nodiscard]] int frameWithHeadAt(plat::Node* screen, int firstTag, int frames, const plat::Point& point);

}  // namespace card_pages
