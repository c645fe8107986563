// The nine card orders with their tie-break, and the list that keeps only
// cards the player owns.
#include "screens/cards/CardSort.h"

#include "data/player/CardData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

class CardSort : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        owned = plat::Dictionary::create();
        owned->retain();
    }
    void TearDown() override
    {
        if (owned)
            owned->release();
        ScreenFixture::TearDown();
    }

    void add(const std::string& uid, int type, int level, int findTime)
    {
        CardData* card = CardData::create();
        card->setUiD(plat::String::create(uid));
        card->setTypeID(type);
        card->setLevel(level);
        card->setFindTime(findTime);
        owned->setObject(card, uid);
    }

    std::vector<std::string> sorted(int order, std::vector<std::string> uids) const
    {
        card_sort::sortUids(uids, order, owned);
        return uids;
    }

    const CardData& card(const std::string& uid) const { return *owned->objectForKeyAs<CardData>(uid); }

    plat::Dictionary* owned = nullptr;
};

TEST_F(CardSort, EachOrderSortsByItsKeyAndEqualKeysByType)
{
    // Four card types of the sample tables, each at its own level.
    add("a", 26, 20, 300);
    add("b", 1, 10, 100);
    add("c", 2, 12, 300);
    add("d", 116, 15, 200);
    const std::vector<std::string> all = { "a", "b", "c", "d" };
    for (int order = 0; order < card_sort::kOrders; ++order) {
        SCOPED_TRACE(order);
        const std::vector<std::string> list = sorted(order, all);
        ASSERT_EQ(list.size(), 4u);
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            const CardData& first = card(list[i]);
            const CardData& second = card(list[i + 1]);
            EXPECT_FALSE(card_sort::before(order, second, first)) << list[i] << " before " << list[i + 1];
        }
    }
    // Newest first; the two found at the same second by type.
    EXPECT_EQ(sorted(4, all), (std::vector<std::string> { "c", "a", "d", "b" }));
    // The comparators are strict: a card never comes before itself.
    for (int order = 0; order < card_sort::kOrders; ++order)
        EXPECT_FALSE(card_sort::before(order, card("a"), card("a")));
}

TEST_F(CardSort, EqualCostsGoByTypeInBothDirections)
{
    // Two card types of the sample tables with the same cost.
    BaseData* tables = BaseData::shareBaseData();
    int low = 0, high = 0;
    for (int first = 1; first < 200 && !high; ++first) {
        for (int second = first + 1; second < 200 && !high; ++second) {
            const int cost = tables->getSpiritCostByID(first);
            if (cost > 0 && tables->getSpiritNameByID(first) && tables->getSpiritNameByID(second)
                && cost == tables->getSpiritCostByID(second)) {
                low = first;
                high = second;
            }
        }
    }
    ASSERT_NE(high, 0) << "the sample tables hold two types of one cost";
    add("x", high, 1, 0);
    add("y", low, 1, 0);
    EXPECT_EQ(sorted(0, { "x", "y" }), (std::vector<std::string> { "y", "x" }));
    EXPECT_EQ(sorted(1, { "x", "y" }), (std::vector<std::string> { "y", "x" }));
}

TEST_F(CardSort, PlaceholdersAndSoldCardsLeaveTheList)
{
    add("a", 1, 1, 0);
    add("b", 2, 1, 0);
    EXPECT_EQ(sorted(0, { "-1", "a", "0", "sold", "b" }).size(), 2u);
    EXPECT_TRUE(sorted(0, { "-1", "0" }).empty());
    std::vector<std::string> none = { "a" };
    card_sort::sortUids(none, 0, nullptr);
    EXPECT_TRUE(none.empty()) << "no owned cards at all";
}

// The sort works each card's key out once; it orders exactly as the
// comparator does, and cards alike in key and type keep the order they had
// (a stable sort by the comparator gives the same list).
TEST_F(CardSort, EachOrderMatchesAStableSortByTheComparator)
{
    std::vector<int> types;
    for (const plat::Dictionary::Entry& entry : *BaseData::shareBaseData()->getdtSpiritDatas())
        types.push_back(std::stoi(entry.key));
    types.push_back(9999);  // a type the tables lack: -1 for ATK and HP
    for (const unsigned seed : { 1u, 7u, 2024u }) {
        SCOPED_TRACE(seed);
        owned->removeAllObjects();
        std::mt19937 random(seed);
        std::vector<std::string> uids;
        // Few types, levels and times: many equal keys and equal types.
        for (int i = 0; i < 300; ++i) {
            const std::string uid = "s" + std::to_string(i);
            add(uid, types[random() % types.size()], 1 + static_cast<int>(random() % 12),
                1400000000 + static_cast<int>(random() % 5));
            uids.push_back(uid);
        }
        for (int order = -1; order <= card_sort::kOrders; ++order) {
            SCOPED_TRACE(order);
            std::vector<std::string> expected = uids;
            std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
                return card_sort::before(order, card(a), card(b));
            });
            EXPECT_EQ(sorted(order, uids), expected);
        }
    }
}

TEST_F(CardSort, TheKeyOrdersAsTheComparatorAtTheEndsOfItsRange)
{
    // Find times at both ends of their range, and the smallest and largest types.
    add("low", 1, 1, INT32_MIN);
    add("high", 1, 1, INT32_MAX);
    add("zero", 1, 1, 0);
    add("smallType", INT_MIN, 1, 0);
    add("largeType", INT_MAX, 1, 0);
    const std::vector<std::string> all = { "low", "high", "zero", "smallType", "largeType" };
    for (int order = 0; order < card_sort::kOrders; ++order) {
        SCOPED_TRACE(order);
        for (const std::string& a : all) {
            for (const std::string& b : all) {
                EXPECT_EQ(card_sort::keyOf(order, card(a)) < card_sort::keyOf(order, card(b)),
                          card_sort::before(order, card(a), card(b)))
                    << a << " " << b;
            }
        }
    }
    EXPECT_EQ(sorted(4, all), (std::vector<std::string> { "high", "smallType", "zero", "largeType", "low" }));
}

TEST(CardSortSetting, AStoredValueOutOfRangeFallsBackToTheFirstOrder)
{
    for (const auto& [stored, order] : std::vector<std::pair<int, int>> { { 0, 0 }, { 8, 8 }, { 9, 0 }, { -1, 0 } })
        EXPECT_EQ(card_sort::validSortType(stored), order) << stored;
}

}  // namespace
