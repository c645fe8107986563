#pragma once

#include <set>
#include <string>
#include <vector>

// What the card manager lists for each view type, before its order is
// applied (screens/cards/CardSort.h), and its selection set's rule. Lists
// hold only uids of owned cards.
namespace card_lists {

constexpr int kMainCard = 2;
constexpr int kMaterials = 3;
constexpr int kSale = 4;
constexpr int kTroopSlot = 5;
constexpr int kComposeSlot = 6;
// A material or sale pick is refused past this many cards.
constexpr std::size_t kMaxSelected = 30;
// The card type that never goes into a material or a sale.
constexpr int kKeptType = 26;

// The uids the view type lists (`switchOn`: type 2 only the troop, types 3
// and 4 the rare cards too), in no particular order. For type 5 the slot's
// own card is left out; `slotCard` gives it (first in the list after the
// sort), or "" for an empty slot or a slot index out of range.
[[nodiscard]] std::vector<std::string> forViewType(int viewType, bool switchOn);
[[nodiscard]] std::string slotCard();

// True for a troop entry that names no card.
[[nodiscard]] bool isEmptySlot(const std::string& entry);

// A material or sale pick: removes a picked uid, adds another while fewer
// than 30 are picked. True when the set changed.
bool togglePick(std::vector<std::string>& picked, const std::string& uid);

}  // namespace card_lists
