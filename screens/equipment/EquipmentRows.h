#pragma once

#include "platform/base/Color3B.h"

#include <string>
#include <utility>
#include <vector>

class EquipmentInfoData;

namespace plat {
class Dictionary;
class Node;
}  // namespace plat

// What the equipment lists, the change screen and the detail panel share:
// the row's drawing, the rarity colour and word, and the sort orders.
namespace equipment_rows {

constexpr const char* kStrings = "font/equipment_strings.xml";
constexpr int kWeapon = 1;
constexpr int kArmor = 2;
constexpr int kTrinket = 3;

// The colour of an equipment name by rarity 1-6; white outside.
[[nodiscard]] plat::Color3B rareColour(int rare);
// Element rare - 1 of "rareArray"; "" outside 1-6 or without the text.
[[nodiscard]] std::string rareWord(const plat::Dictionary* strings, int rare);
// "atk+N  def+N  hp+N  ", each part only for a value above 0.
[[nodiscard]] std::string statsLine(const plat::Dictionary* strings, int atk, int def, int hp);

struct Item {
    std::string icon;
    std::string name;
    int rare = 0;
    int level = 0;
    int atk = 0;
    int def = 0;
    int hp = 0;
    std::string desc;
};
[[nodiscard]] Item itemOf(const EquipmentInfoData& equipment);

// The row's icon with its rarity frame (none outside 1-6), name, level,
// stats and description, at their places in a 626 x 134 row; every node
// named after its part ("icon", "rareFrame", "name", "level", "stats",
// "desc").
void drawItem(plat::Node* row, const plat::Dictionary* strings, const Item& item);

// The sort orders of the lists: 0 newest first, 1 rarity up, 2 rarity
// down, 3 level up, 4 level down, 5 the kind's main stat down (ATK, DEF,
// HP); equal keys put the smaller equipment id first. False for other
// orders (the list stays as it is).
[[nodiscard]] bool before(int order, int kind, const EquipmentInfoData& a, const EquipmentInfoData& b);
// The item's place in the order as one value: `before(o, k, a, b)` exactly
// when `keyOf(o, k, a) < keyOf(o, k, b)` for the orders 0-5. The sorts work
// it out once per item.
using Key = std::pair<long long, int>;
[[nodiscard]] Key keyOf(int order, int kind, const EquipmentInfoData& item);
// Sorts uid texts of the player's equipment by the order; unknown orders
// and uids without a record leave the list as it is. Items of equal keys
// and equipment ids keep their order.
void sortUids(std::vector<std::string>& uids, int order, int kind);
// The bag's opening order: items with a card uid first, then rarity down,
// then the smaller equipment id; uids without a record leave the list as
// it is.
void sortUidsWornFirst(std::vector<std::string>& uids);
// A listed item: its uid (the key text in the player's equipment) and its
// record, both owned by the player's equipment and valid while it stays as
// it is.
struct Listed {
    const std::string* uid = nullptr;
    const EquipmentInfoData* item = nullptr;
};
// The same two sorts of a list with its records at hand.
void sortListed(std::vector<Listed>& list, int order, int kind);
void sortListedWornFirst(std::vector<Listed>& list);

// The player's item by uid text, or null.
[[nodiscard]] EquipmentInfoData* itemByUid(const std::string& uid);
// True when the uid text names an owned card.
[[nodiscard]] bool cardExists(const std::string& uid);
// A decimal uid text as a number.
[[nodiscard]] unsigned uidOf(const std::string& text);
// True when the item has a card uid.
[[nodiscard]] bool isAttached(const EquipmentInfoData& item);
// True when the item is on a card the player owns; an item left on a card
// that is gone is unattached here (its card uid cleared: the item changes,
// not the dictionary the lists walk).
bool wornByOwnedCard(EquipmentInfoData& item);

}  // namespace equipment_rows
