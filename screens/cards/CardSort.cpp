/*
 * Gives card lists their order in two matching forms: a direct comparison of two cards, and a sort
 * key worked out from a single card. The list sorts use the keys, so a card's fields are read once
 * and not at each comparison. Sorting uids first pairs them with their owned records, then goes
 * through the sort for such pairs. The two switches number the orders alike, so a change to a case
 * in one must be made in the other too.
 */
#include "screens/cards/CardSort.h"

#include "data/player/CardData.h"
#include "platform/base/Dictionary.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>

namespace card_sort {

namespace {

template <class Key>
bool compare(const CardData& a, const CardData& b, Key key, bool descending)
{
    const auto first = key(a);
    const auto second = key(b);
    if (first != second)
        return descending ? first > second : first < second;
    // Ties go to the smaller type even in a descending order. Cards equal in both values come out
    // false either way round, which a strict ordering needs.
    return a.getTypeID() < b.getTypeID();
}

}  // namespace

bool before(int sortType, const CardData& a, const CardData& b)
{
    switch (sortType) {
    case 0:
        return compare(a, b, [](const CardData& card) { return card.getSpiritCost(); }, false);
    case 1:
        return compare(a, b, [](const CardData& card) { return card.getSpiritCost(); }, true);
    case 2:
        return compare(a, b, [](const CardData& card) { return card.getSpiritRare(); }, true);
    case 3:
        return compare(a, b, [](const CardData& card) { return card.getSpiritRare(); }, false);
    case 4:
        return compare(a, b, [](const CardData& card) { return card.getFindTime(); }, true);
    case 5:
        return compare(a, b, [](const CardData& card) { return card.getSpiritAtk(); }, false);
    case 6:
        return compare(a, b, [](const CardData& card) { return card.getSpiritAtk(); }, true);
    case 7:
        return compare(a, b, [](const CardData& card) { return card.getSpiritHP(); }, false);
    case 8:
        return compare(a, b, [](const CardData& card) { return card.getSpiritHP(); }, true);
    default:
        return a.getTypeID() < b.getTypeID();
    }
}

// In order 1, costs 12 and 5 become -12 and -5, so the dearer card sorts first; the type is not
// negated. An unknown order leaves 0 for every card, so the type alone decides, as in before().
Key keyOf(int sortType, const CardData& card)
{
    // Descending orders by the negated key (an int, so never out of range).
    long long key = 0;
    switch (sortType) {
    case 0:
        key = card.getSpiritCost();
        break;
    case 1:
        key = -static_cast<long long>(card.getSpiritCost());
        break;
    case 2:
        key = -static_cast<long long>(card.getSpiritRare());
        break;
    case 3:
        key = card.getSpiritRare();
        break;
    case 4:
        key = -static_cast<long long>(card.getFindTime());
        break;
    case 5:
        key = card.getSpiritAtk();
        break;
    case 6:
        key = -static_cast<long long>(card.getSpiritAtk());
        break;
    case 7:
        key = card.getSpiritHP();
        break;
    case 8:
        key = -static_cast<long long>(card.getSpiritHP());
        break;
    default:
        break;
    }
    return { key, card.getTypeID() };
}

int validSortType(int stored)
{
    return stored >= 0 && stored < kOrders ? stored : 0;
}

void sortUids(std::vector<std::string>& uids, int sortType, const plat::Dictionary* owned)
{
    std::vector<card_lists::Listed> list;
    list.reserve(uids.size());
    for (const std::string& uid : uids) {
        // With no owned table nothing is listed, and the caller's uids end up empty.
        if (const CardData* card = owned ? owned->objectForKeyAs<CardData>(uid) : nullptr)
            list.push_back({ &uid, card });
    }
    sortListed(list, sortType);
    // The list points at the strings inside uids, so the new vector is built before the old one is
    // replaced; the list must not be read after this.
    uids = screen_kit::uidsOf(list);
}

void sortListed(std::vector<card_lists::Listed>& list, int sortType)
{
    // keys[i] belongs to list[i], so both must be filled in the same order. Each entry needs a
    // record, since it is dereferenced unchecked.
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (const card_lists::Listed& entry : list)
        keys.push_back(keyOf(sortType, *entry.card));
    screen_kit::sortByKeys(list, keys);
}

}  // namespace card_sort
