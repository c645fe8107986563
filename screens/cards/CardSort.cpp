#include "screens/cards/CardSort.h"

#include "data/player/CardData.h"
#include "platform/base/Dictionary.h"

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

int validSortType(int stored)
{
    return stored >= 0 && stored < kOrders ? stored : 0;
}

void sortUids(std::vector<std::string>& uids, int sortType, const plat::Dictionary* owned)
{
    const auto recordOf = [owned](const std::string& uid) {
        return owned ? owned->objectForKeyAs<CardData>(uid) : nullptr;
    };
    uids.erase(std::remove_if(uids.begin(), uids.end(), [&](const std::string& uid) { return !recordOf(uid); }),
               uids.end());
    std::sort(uids.begin(), uids.end(), [&](const std::string& a, const std::string& b) {
        return before(sortType, *recordOf(a), *recordOf(b));
    });
}

}  // namespace card_sort
