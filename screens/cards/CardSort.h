#pragma once

#include "screens/cards/CardLists.h"

#include <string>
#include <utility>
#include <vector>

class CardData;

namespace plat {
class Dictionary;
}  // namespace plat

// The nine sort orders of the card lists (the card manager and its
// tutorial twin): cost up and down, rarity down and up, newest first, ATK
// up and down, HP up and down; equal keys put the smaller card type first.
namespace card_sort {

constexpr int kOrders = 9;
constexpr const char* kSettingsKey = "sortTypeForGrailwick";

// True when `a` comes before `b` in the order (a strict weak ordering).
[[nodiscard]] bool before(int sortType, const CardData& a, const CardData& b);

// The card's place in the order as one value: `before(t, a, b)` exactly
// when `keyOf(t, a) < keyOf(t, b)`. The sorts work it out once per card.
using Key = std::pair<long long, int>;
[[nodiscard]] Key keyOf(int sortType, const CardData& card);

// The order of a stored value: 0-8 as they are, anything else the first.
[[nodiscard]] int validSortType(int stored);

// Keeps only the uids with a record among the owned cards (a troop list
// holds "-1"/"0" placeholders and may name a card sold since), then sorts
// them by the order; cards of equal keys and types keep their order.
void sortUids(std::vector<std::string>& uids, int sortType, const plat::Dictionary* owned);
// The same sort of a list with its records at hand.
void sortListed(std::vector<card_lists::Listed>& list, int sortType);

}  // namespace card_sort
