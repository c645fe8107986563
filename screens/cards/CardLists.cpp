/*
 * Works out which of the player's cards may be offered for each purpose, and does the sums for a
 * troop. Most functions read the shared player data afresh and keep nothing between calls, so a
 * result describes the data at the time of the call. The lists point into the player's card
 * dictionary instead of copying from it. Troops travel as lists of uid texts in which some entries
 * stand for an empty slot, so readers test entries with isEmptySlot before looking a card up.
 */
#include "screens/cards/CardLists.h"

#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace card_lists {

// A null array gives an empty list. Objects that are not strings are skipped, so positions in the
// result match those in the array only while it holds nothing but strings.
std::vector<std::string> troopEntries(const plat::Array* array)
{
    std::vector<std::string> texts;
    for (unsigned int i = 0; array && i < array->count(); ++i) {
        if (const auto* text = dynamic_cast<const plat::String*>(array->objectAtIndex(i)))
            texts.push_back(text->getString());
    }
    return texts;
}

namespace {

bool holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The entry at `index`, or "" when the index is outside the list.
std::string entryAt(const std::vector<std::string>& entries, int index)
{
    return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(index)] : std::string();
}

// The card type the current compose formula asks for in the current slot;
// 0 without a formula or with a slot index out of range.
int composeType(const UserPictureData& cards)
{
    // Formulas are keyed by the decimal text of their ID. A missing dictionary or formula gives an
    // empty type list, which the range check below turns into 0.
    const plat::Dictionary* formulas = UserData::sharedUserData()->getDtComposeData();
    const auto* formula = formulas ? formulas->objectForKeyAs<CardComposeData>(std::to_string(cards.getTempFormulaID()))
                                   : nullptr;
    const std::vector<int> types = composeTypesOf(formula);
    const int index = cards.getTempComposeIndex();
    return index >= 0 && index < static_cast<int>(types.size()) ? types[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

std::vector<int> composeTypesOf(const CardComposeData* formula)
{
    std::vector<int> types;
    if (!formula || !formula->getMix_src())
        return types;
    std::stringstream parts(formula->getMix_src()->getString());
    // "12,7" gives 12 and 7. A part that does not start with a number gives 0 but still takes its
    // place, so later parts keep their slot index.
    for (std::string part; std::getline(parts, part, ',');)
        types.push_back(std::atoi(part.c_str()));
    return types;
}

bool isEmptySlot(const std::string& entry)
{
    return entry.empty() || entry == "-1" || entry == "0";
}

std::string slotCard()
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards)
        return std::string();
    // entryAt answers "" for an index outside the troop, which counts as an empty slot. An entry
    // whose card is no longer owned is turned into "" as well, so the caller can rely on the uid
    // naming a card.
    const std::string entry = entryAt(troopEntries(cards->getArTempTroop()), cards->getTroopIndex());
    const plat::Dictionary* owned = cards->getDtCards();
    if (isEmptySlot(entry) || !owned || !owned->objectForKeyAs<CardData>(entry))
        return std::string();
    return entry;
}

std::vector<Listed> listedForViewType(int viewType, bool switchOn)
{
    std::vector<Listed> list;
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    if (!owned)
        return list;
    // Only the address of the uid is stored, so callers must pass a key that lives in the
    // dictionary, not a local copy.
    const auto add = [&](const std::string& uid, const CardData* card) { list.push_back({ &uid, card }); };
    // Every owned card, from the last key to the first, with its record.
    const auto walk = [owned](auto visit) {
        // The iterator starts past the last entry, so it steps back before it is read; an empty
        // dictionary ends the loop at once.
        for (auto entry = owned->end(); entry != owned->begin();) {
            --entry;
            if (const auto* card = plat::objectAs<const CardData>(entry->object.get()))
                visit(entry->key, *card);
        }
    };
    const std::vector<std::string> troop = troopEntries(cards->getArTroop());

    switch (viewType) {
    case kMainCard: {
        if (switchOn) {
            // The troop, but only its entries that name an owned card.
            for (const std::string& uid : troop) {
                if (isEmptySlot(uid))
                    continue;
                // The entry is looked up for its key: the uid in hand belongs to the local troop
                // list and would dangle in the result.
                const plat::Dictionary::Entry* entry = owned->entryForKey(uid);
                if (const auto* card = entry ? plat::objectAs<const CardData>(entry->object.get()) : nullptr)
                    add(entry->key, card);
            }
            return list;
        }
        const std::vector<std::string> materials = troopEntries(cards->getArAnnexSub());
        list.reserve(owned->count());
        // Cards already picked as materials cannot be chosen as the main card.
        walk([&](const std::string& uid, const CardData& card) {
            if (materials.empty() || !holds(materials, uid))
                add(uid, &card);
        });
        return list;
    }
    case kMaterials:
    case kSale: {
        const std::string main = cards->getMainUID() ? cards->getMainUID()->getString() : std::string();
        walk([&](const std::string& uid, const CardData& card) {
            // Cards in the troop and cards of the kept type are held back from both lists,
            // whatever the switch says.
            if (card.getTypeID() == kKeptType || holds(troop, uid))
                return;
            // The main card cannot be its own material; the sale list does not apply this test.
            if (viewType == kMaterials && uid == main)
                return;
            // With the switch off, rarity 2 is listed and rarity 3 is not.
            if (!switchOn && card.getSpiritRare() > 2)
                return;
            add(uid, &card);
        });
        return list;
    }
    case kTroopSlot: {
        const std::vector<std::string> slots = troopEntries(cards->getArTempTroop());
        const int index = cards->getTroopIndex();
        std::set<int> taken;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
            // The slot being filled does not count as taken, so its own type can be chosen again.
            // The types in the other slots are blocked, which keeps two cards of one type out of
            // the troop.
            if (i == index || isEmptySlot(slots[static_cast<std::size_t>(i)]))
                continue;
            if (const auto* card = owned->objectForKeyAs<CardData>(slots[static_cast<std::size_t>(i)]))
                taken.insert(card->getTypeID());
        }
        const std::string own = slotCard();
        walk([&](const std::string& uid, const CardData& card) {
            // The slot's own card is left out here because the caller puts it at the front after
            // sorting; adding it here would list it twice.
            if (uid != own && !taken.count(card.getTypeID()))
                add(uid, &card);
        });
        return list;
    }
    case kComposeSlot: {
        const int type = composeType(*cards);
        // 0 means that no type is asked for, so nothing is listed rather than cards whose type
        // happens to be 0.
        if (type == 0)
            return list;
        walk([&](const std::string& uid, const CardData& card) {
            if (card.getTypeID() == type && !holds(troop, uid))
                add(uid, &card);
        });
        return list;
    }
    default:
        return list;
    }
}

std::vector<std::string> forViewType(int viewType, bool switchOn)
{
    return screen_kit::uidsOf(listedForViewType(viewType, switchOn));
}

bool togglePick(std::vector<std::string>& picked, const std::string& uid)
{
    // Removal is tried before the limit is checked, so a pick can be taken back when 30 are held.
    // A 31st uid is refused and leaves the set as it was.
    auto found = std::find(picked.begin(), picked.end(), uid);
    if (found != picked.end()) {
        picked.erase(found);
        return true;
    }
    if (picked.size() >= kMaxSelected)
        return false;
    picked.push_back(uid);
    return true;
}

TroopTotals totalsOf(const std::vector<std::string>& slots)
{
    TroopTotals totals;
    UserData* user = UserData::sharedUserData();
    const UserPictureData* cards = user->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    const UserEquipmentData* equipment = user->getEquipmentData();
    const plat::Dictionary* pieces = equipment ? equipment->getDtEquipData() : nullptr;
    // Summed in 64 bits: a troop of cards and equipment near the highest int
    // shows the highest int.
    long long cost = 0, hp = 0, atk = 0, def = 0;
    for (const std::string& uid : slots) {
        const auto* card = owned && !isEmptySlot(uid) ? owned->objectForKeyAs<CardData>(uid) : nullptr;
        if (!card)
            continue;
        // Cost comes from the cards alone. HP and ATK add card and equipment together, while DEF
        // comes only from equipment.
        cost += card->getSpiritCost();
        hp += card->getSpiritHP();
        atk += card->getSpiritAtk();
        const plat::Array* worn = card->getArEquipments();
        for (unsigned int i = 0; worn && i < worn->count(); ++i) {
            const auto* piece = dynamic_cast<const plat::String*>(worn->objectAtIndex(i));
            // A worn uid that is missing from the player's equipment adds nothing, and the other
            // pieces still count.
            const auto* item = piece && pieces ? pieces->objectForKeyAs<EquipmentInfoData>(piece->getString()) : nullptr;
            if (!item)
                continue;
            hp += item->getHP();
            atk += item->getAtk();
            def += item->getDef();
        }
    }
    totals.cost = screen_kit::clampToInt(cost);
    totals.hp = screen_kit::clampToInt(hp);
    totals.atk = screen_kit::clampToInt(atk);
    totals.def = screen_kit::clampToInt(def);
    return totals;
}

int troopLevel(int strength)
{
    static constexpr int kThresholds[] = { 0, 50000, 70000, 110000, 180000, 240000 };
    int level = 0;
    for (int threshold : kThresholds) {
        // Each threshold reached adds one: 60000 passes 0 and 50000 and gives 2, 240000 gives 6,
        // and a negative strength gives 0.
        if (strength >= threshold)
            ++level;
    }
    return level;
}

// Picks greedily from the strongest card down. With a limit of 20 and costs 12, 10 and 8 in order
// of strength, it takes 12, skips 10 because 22 is too much, takes 8 and stops at 20. A different
// mix could be stronger in total, as no choice is undone.
std::vector<std::string> autoTroop(int costLimit)
{
    std::vector<std::string> troop;
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    std::vector<std::pair<std::string, const CardData*>> all;
    if (owned) {
        for (const std::string& uid : owned->keys()) {
            if (const auto* card = owned->objectForKeyAs<CardData>(uid))
                all.emplace_back(uid, card);
        }
    }
    const auto strength = [](const CardData* card) {
        // Added in 64 bits, since HP and ATK near the highest int would overflow an int sum and
        // upset the order.
        return static_cast<long long>(card->getSpiritHP()) + card->getSpiritAtk();
    };
    // The sort is not stable, so cards of equal strength may come in either order.
    std::sort(all.begin(), all.end(),
              [&strength](const auto& a, const auto& b) { return strength(a.second) > strength(b.second); });
    std::set<int> types;
    long long cost = 0;
    for (const auto& [uid, card] : all) {
        if (troop.size() >= static_cast<std::size_t>(kTroopSlots))
            break;
        const long long own = card->getSpiritCost();
        // A card that is too dear or of a type already taken is passed over, not the end of the
        // search: a weaker, cheaper one may still fit.
        if (cost + own > costLimit || types.count(card->getTypeID()))
            continue;
        troop.push_back(uid);
        types.insert(card->getTypeID());
        if (cost + own == costLimit)
            break;
        cost += own;
    }
    // The loop never takes more than kTroopSlots cards, so this only pads and cuts nothing off.
    troop.resize(static_cast<std::size_t>(kTroopSlots), "-1");
    return troop;
}

// Empty slots leave no gap in the text: "5", "-1", "9" becomes "5,9", so slot positions cannot be
// read back from it.
std::string troopText(const std::vector<std::string>& slots)
{
    std::string text;
    for (const std::string& uid : slots) {
        if (isEmptySlot(uid))
            continue;
        if (!text.empty())
            text += ',';
        text += uid;
    }
    return text;
}

}  // namespace card_lists
