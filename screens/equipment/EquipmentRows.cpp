/*
 * Draws equipment rows and provides the lookups and sort orders for lists of equipment. itemOf
 * copies a record into a plain Item, and drawItem turns that into icon, frame and labels. For
 * sorting, uids are matched to their records once, each record gets a key, and the list is ordered
 * by those keys, smallest first. The lookups start from the shared user data on each call and
 * treat absent data like a missing entry.
 */
#include "screens/equipment/EquipmentRows.h"

#include "Classes/Common/CCLabelHelper.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <cstdlib>

namespace equipment_rows {

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";

plat::LabelTTF* addLabel(plat::Node* row, const std::string& text, const Point& at, const Point& anchor,
                         const plat::Color3B& colour, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), kFont, 24.0f, at, 1.0f, colour, { 0, 0, 0 },
                                                           anchor);
    label->setName(name);
    row->addChild(label, 2);
    return label;
}

// Any kind other than weapon and armor is measured by HP. before and keyOf both use this, so the
// two agree on what order 5 compares.
int mainStat(int kind, const EquipmentInfoData& item)
{
    switch (kind) {
    case kWeapon:
        return item.getAtk();
    case kArmor:
        return item.getDef();
    default:
        return item.getHP();
    }
}

}  // namespace

// Rarities count from 1 and the table from 0, so rarity 3 takes entry 2, the green. Outside 1 to 6
// the colour is white, the same as for rarity 2.
plat::Color3B rareColour(int rare)
{
    static const plat::Color3B kColours[] = { { 175, 170, 160 }, { 255, 255, 255 }, { 41, 254, 26 },
                                              { 57, 149, 245 },  { 222, 84, 242 },  { 240, 128, 12 } };
    return rare >= 1 && rare <= 6 ? kColours[rare - 1] : plat::Color3B(255, 255, 255);
}

std::string rareWord(const plat::Dictionary* strings, int rare)
{
    if (rare < 1 || rare > 6)
        return std::string();
    const char* word = StringTable::textAt(strings, "rareArray", rare - 1);
    // A std::string must not be built from a null pointer, so a word missing from the table
    // becomes empty text.
    return word ? word : "";
}

// Only stats above 0 appear. With atk 12, def 0 and hp 30 the line holds the atk word with +12 and
// the hp word with +30, each followed by two spaces; with all three at 0 it is empty.
std::string statsLine(const plat::Dictionary* strings, int atk, int def, int hp)
{
    std::string line;
    const auto part = [&](const char* key, int value) {
        if (value > 0)
            line += std::string(StringTable::textIn(strings, key)) + "+" + std::to_string(value) + "  ";
    };
    part("atk", atk);
    part("def", def);
    part("hp", hp);
    return line;
}

Item itemOf(const EquipmentInfoData& equipment)
{
    Item item;
    // The record's texts may be null. They become empty here, so drawItem can join them without
    // checks.
    item.icon = equipment.getIcon() ? equipment.getIcon() : "";
    item.name = equipment.getName() ? equipment.getName() : "";
    item.rare = equipment.getRare();
    item.level = equipment.getLevel();
    item.atk = equipment.getAtk();
    item.def = equipment.getDef();
    item.hp = equipment.getHP();
    item.desc = equipment.getDesc() ? equipment.getDesc() : "";
    return item;
}

void drawItem(plat::Node* row, const plat::Dictionary* strings, const Item& item)
{
    const Point corner(16.0f, 24.0f);
    if (plat::Sprite* icon = screen_kit::addFrame(row, (item.icon + ".png").c_str(), Point(0.0f, 0.0f), corner, 1)) {
        icon->setScale(0.7f);
        icon->setName("icon");
    }
    if (item.rare >= 1 && item.rare <= 6) {
        const std::string frame = "ei_0_" + std::to_string(item.rare) + ".png";
        // Same corner, scale and order as the icon, and added after it, so the frame lies over the
        // icon's edge.
        if (plat::Sprite* ring = screen_kit::addFrame(row, frame.c_str(), Point(0.0f, 0.0f), corner, 1)) {
            ring->setScale(0.7f);
            ring->setName("rareFrame");
        }
    }
    addLabel(row, item.name + rareWord(strings, item.rare), Point(128.0f, 84.0f), Point(0.0f, 0.0f),
             rareColour(item.rare), "name");
    // Anchored at its right edge, so a longer level grows to the left and stays inside the row.
    addLabel(row, std::to_string(item.level) + StringTable::textIn(strings, "ji"), Point(468.0f, 84.0f),
             Point(1.0f, 0.0f), { 255, 255, 255 }, "level");
    addLabel(row, statsLine(strings, item.atk, item.def, item.hp), Point(116.0f, 50.0f), Point(0.0f, 0.0f),
             { 255, 255, 255 }, "stats");
    addLabel(row, item.desc, Point(116.0f, 16.0f), Point(0.0f, 0.0f), { 255, 255, 255 }, "desc");
}

// Says whether a stands before b, by the same rules keyOf puts into numbers; a change to one order
// has to be made in both. An order outside 0 to 5 ranks nothing, and the answer is false either
// way round.
bool before(int order, int kind, const EquipmentInfoData& a, const EquipmentInfoData& b)
{
    // Equal values fall back to the lower equipment id in both directions: of two items of rarity
    // 5 with ids 20 and 11, 11 comes first whether rarity runs up or down. Items equal in both
    // give false both ways, as a sort needs.
    const auto tie = [&](long long left, long long right, bool descending) {
        if (left != right)
            return descending ? left > right : left < right;
        return a.getEquipId() < b.getEquipId();
    };
    // Order 0 is latest found first, 1 and 2 are rarity up and down, 3 and 4 level up and down,
    // and 5 the main stat of the kind, highest first.
    switch (order) {
    case 0:
        return tie(a.getFindTime(), b.getFindTime(), true);
    case 1:
        return tie(a.getRare(), b.getRare(), false);
    case 2:
        return tie(a.getRare(), b.getRare(), true);
    case 3:
        return tie(a.getLevel(), b.getLevel(), false);
    case 4:
        return tie(a.getLevel(), b.getLevel(), true);
    case 5:
        return tie(mainStat(kind, a), mainStat(kind, b), true);
    default:
        return false;
    }
}

// Gives the live record and not a copy, so changes made through it reach the user data. Null means
// no equipment data or no such uid.
EquipmentInfoData* itemByUid(const std::string& uid)
{
    const UserEquipmentData* equipment = UserData::sharedUserData()->getEquipmentData();
    const plat::Dictionary* items = equipment ? equipment->getDtEquipData() : nullptr;
    return items ? items->objectForKeyAs<EquipmentInfoData>(uid) : nullptr;
}

bool cardExists(const std::string& uid)
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    return owned && owned->objectForKeyAs<CardData>(uid) != nullptr;
}

// Text that does not start with a number gives 0, and digits followed by other characters give the
// number before them.
unsigned uidOf(const std::string& text)
{
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
}

// Looks only at the record: a card uid that names a card no longer owned still counts as attached
// until wornByOwnedCard has cleared it.
bool isAttached(const EquipmentInfoData& item)
{
    return item.getCardUid() && !item.getCardUid()->getString().empty();
}

// More than a question: when the card is gone, the uid is wiped from the record, so isAttached and
// the worn-first sort treat the item as free from then on.
bool wornByOwnedCard(EquipmentInfoData& item)
{
    if (!isAttached(item))
        return false;
    if (cardExists(item.getCardUid()->getString()))
        return true;
    item.setCardUid(nullptr);
    return false;
}

// Smaller keys come first: with rarity down, rarity 5 becomes -5 and precedes rarity 3 at -3. The
// equipment id in second place settles ties, as in before.
Key keyOf(int order, int kind, const EquipmentInfoData& item)
{
    // Descending orders by the negated key (an int, so never out of range).
    long long key = 0;
    switch (order) {
    case 0:
        key = -static_cast<long long>(item.getFindTime());
        break;
    case 1:
        key = item.getRare();
        break;
    case 2:
        key = -static_cast<long long>(item.getRare());
        break;
    case 3:
        key = item.getLevel();
        break;
    case 4:
        key = -static_cast<long long>(item.getLevel());
        break;
    case 5:
        key = -static_cast<long long>(mainStat(kind, item));
        break;
    default:
        break;
    }
    return { key, item.getEquipId() };
}

namespace {

// The uids with their records, in order; false when one has none.
bool listOf(const std::vector<std::string>& uids, std::vector<Listed>& list)
{
    const UserEquipmentData* equipment = UserData::sharedUserData()->getEquipmentData();
    const plat::Dictionary* owned = equipment ? equipment->getDtEquipData() : nullptr;
    list.reserve(uids.size());
    for (const std::string& uid : uids) {
        const EquipmentInfoData* item = owned ? owned->objectForKeyAs<EquipmentInfoData>(uid) : nullptr;
        if (!item)
            return false;
        // The entry points at the string inside the caller's vector, so that vector must not
        // change until the sorted uids have been read back.
        list.push_back({ &uid, item });
    }
    return true;
}

}  // namespace

void sortUids(std::vector<std::string>& uids, int order, int kind)
{
    std::vector<Listed> list;
    // One uid without a record stops the whole sort, and the list keeps its order; no uid is
    // dropped.
    if (!listOf(uids, list))
        return;
    sortListed(list, order, kind);
    // The new list is built in full from the strings in uids before the assignment replaces them.
    uids = screen_kit::uidsOf(list);
}

void sortUidsWornFirst(std::vector<std::string>& uids)
{
    std::vector<Listed> list;
    if (!listOf(uids, list))
        return;
    sortListedWornFirst(list);
    uids = screen_kit::uidsOf(list);
}

void sortListed(std::vector<Listed>& list, int order, int kind)
{
    // An unknown order leaves the list as it came, where keyOf would have ranked it by equipment
    // id. The kind matters only for order 5, the one that compares main stats.
    if (order < 0 || order > 5 || (order == 5 && (kind < 1 || kind > 3)))
        return;
    // keys[i] belongs to list[i], so the keys are added in list order, one for each entry.
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (const Listed& entry : list)
        keys.push_back(keyOf(order, kind, *entry.item));
    screen_kit::sortByKeys(list, keys);
}

void sortListedWornFirst(std::vector<Listed>& list)
{
    // Worn before not worn (the key of rarity down, an int, moved past every
    // worn one), then rarity down, then the equipment id.
    constexpr long long kNotWorn = 1LL << 40;
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (const Listed& entry : list) {
        // Order 2 does not look at the kind, so 0 will do here.
        Key key = keyOf(2, 0, *entry.item);
        // The offset is 1099511627776, far beyond any int. A worn item of rarity 1 has key -1, an
        // unworn one of rarity 6 has 1099511627770, so the worn one still comes first.
        if (!isAttached(*entry.item))
            key.first += kNotWorn;
        keys.push_back(key);
    }
    screen_kit::sortByKeys(list, keys);
}

}  // namespace equipment_rows
