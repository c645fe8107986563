#pragma once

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

// The uid texts of the array, in order.
[[nodiscard]] std::vector<std::string> uidsOf(const plat::Array* uids);

}  // namespace card_rows
