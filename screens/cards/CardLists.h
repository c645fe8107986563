#pragma once

#include <set>
#include <string>
#include <vector>

class CardComposeData;
class CardData;

namespace plat {
class Array;
}  // namespace plat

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

// A listed card: its uid (the key text in the player's cards) and its
// record, both owned by the player's cards and valid while they stay as
// they are.
struct Listed {
    const std::string* uid = nullptr;
    const CardData* card = nullptr;
};

// The uids the view type lists (`switchOn`: type 2 only the troop, types 3
// and 4 the rare cards too), in no particular order. For type 5 the slot's
// own card is left out; `slotCard` gives it (first in the list after the
// sort), or "" for an empty slot or a slot index out of range.
[[nodiscard]] std::vector<std::string> forViewType(int viewType, bool switchOn);
// The same list with each card's record, for a sort that reads them.
[[nodiscard]] std::vector<Listed> listedForViewType(int viewType, bool switchOn);
[[nodiscard]] std::string slotCard();

// The card types a compose formula asks for, one per slot (its "Mix_src"
// split at ","); none without a formula.
[[nodiscard]] std::vector<int> composeTypesOf(const CardComposeData* formula);

// True for a troop entry that names no card.
[[nodiscard]] bool isEmptySlot(const std::string& entry);

// A material or sale pick: removes a picked uid, adds another while fewer
// than 30 are picked. True when the set changed.
bool togglePick(std::vector<std::string>& picked, const std::string& uid);

// The entries of a troop array ("-1"/"0" for an empty slot), in order.
[[nodiscard]] std::vector<std::string> troopEntries(const plat::Array* troop);

// A troop's cost and its HP, ATK and DEF with what its cards wear; an entry
// without a card record counts for nothing.
struct TroopTotals {
    int cost = 0;
    int hp = 0;
    int atk = 0;
    int def = 0;
};
[[nodiscard]] TroopTotals totalsOf(const std::vector<std::string>& slots);

// The troop level of HP + ATK: how many of 0, 50000, 70000, 110000, 180000
// and 240000 it reaches.
[[nodiscard]] int troopLevel(int strength);

// The client's troop: the strongest cards by HP + ATK, one of each type,
// within the cost limit, stopping once the cost meets it; six entries,
// padded with "-1".
[[nodiscard]] std::vector<std::string> autoTroop(int costLimit);

// The cards of the troop in slot order, joined by ",".
[[nodiscard]] std::string troopText(const std::vector<std::string>& slots);

constexpr int kTroopSlots = 6;

}  // namespace card_lists
