// The equipment lists' sorts work each item's key out once; they order
// exactly as the comparators do, and items alike in key and equipment id
// keep the order they had (a stable sort by the comparator gives the same
// list).
#include "screens/equipment/EquipmentRows.h"

#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

// Holds the equipment record the tests read from. seeded() refills it and returns the uids, and
// item() looks a uid up for the comparators.
class EquipmentSort : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip in the base set-up ends only that function, so it has to be asked for here before
        // the tables are loaded.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        equipment = UserEquipmentData::create();
        equipment->setDtEquipData(plat::Dictionary::create());
        UserData::sharedUserData()->setEquipmentData(equipment);
    }

    // Seeded items of the sample table's ids and one it lacks, with few
    // levels and times: many equal keys and equal ids.
    std::vector<std::string> seeded(unsigned seed)
    {
        std::vector<int> ids;
        for (const plat::Dictionary::Entry& entry : *BaseData::shareBaseData()->getdtEquipmentDatas())
            ids.push_back(std::stoi(entry.key));
        ids.push_back(29999);
        equipment->getDtEquipData()->removeAllObjects();
        // The numbers come straight from the generator with %, not from a standard distribution
        // whose results differ between libraries, so a seed gives the same items everywhere.
        std::mt19937 random(seed);
        std::vector<std::string> uids;
        for (unsigned uid = 1; uid <= 300; ++uid) {
            EquipmentInfoData* item = EquipmentInfoData::create();
            item->setEquipUid(uid);
            item->setEquipId(ids[random() % ids.size()]);
            item->setLevel(1 + static_cast<int>(random() % 4));
            // About a third of the times lie at the very top of the unsigned range. A sort key
            // narrowed to a signed int would turn them negative and put them before 1400000000.
            item->setFindTime(random() % 3 == 0 ? UINT32_MAX - random() % 2 : 1400000000u + random() % 3);
            if (random() % 3 == 0)
                item->setCardUid(plat::String::create("c" + std::to_string(random() % 5)));
            equipment->getDtEquipData()->setObject(item, std::to_string(uid));
            uids.push_back(std::to_string(uid));
        }
        return uids;
    }

    // The uid must have a record, because the lookup is dereferenced at once. A stray uid must not
    // be passed here.
    const EquipmentInfoData& item(const std::string& uid) const
    {
        return *equipment->getDtEquipData()->objectForKeyAs<EquipmentInfoData>(uid);
    }

    UserEquipmentData* equipment = nullptr;
};

TEST_F(EquipmentSort, EachOrderAndKindMatchesAStableSortByTheComparator)
{
    for (const unsigned seed : { 3u, 11u, 97u }) {
        SCOPED_TRACE(seed);
        const std::vector<std::string> uids = seeded(seed);
        for (int order = 0; order <= 5; ++order) {
            for (int kind = 1; kind <= 3; ++kind) {
                // The trace packs both numbers into one: order 5 with kind 2 reads 52, order 0
                // with kind 3 reads 3.
                SCOPED_TRACE(order * 10 + kind);
                std::vector<std::string> expected = uids;
                // The uids start as 1 to 300, so items that tie stay in rising uid order here. A
                // sort that shuffled ties would fail the comparison.
                std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
                    return equipment_rows::before(order, kind, item(a), item(b));
                });
                std::vector<std::string> list = uids;
                equipment_rows::sortUids(list, order, kind);
                EXPECT_EQ(list, expected);
            }
        }
        // The bag's opening order: worn first, then rarity down, then the id.
        std::vector<std::string> expected = uids;
        std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
            const bool wornA = equipment_rows::isAttached(item(a));
            // Only a difference in wearing is decided here. Two worn or two unworn items must go
            // on to before(), or each could claim to come first.
            if (wornA != equipment_rows::isAttached(item(b)))
                return wornA;
            return equipment_rows::before(2, 0, item(a), item(b));
        });
        std::vector<std::string> list = uids;
        equipment_rows::sortUidsWornFirst(list);
        EXPECT_EQ(list, expected);
    }
}

TEST_F(EquipmentSort, UnknownOrdersAndUidsWithoutARecordLeaveTheList)
{
    const std::vector<std::string> uids = seeded(5);
    struct Case {
        const char* what;
        int order;
        int kind;
        bool stray;
    };
    // Orders -1 and 6 lie just outside the 0 to 5 of the test above, kinds 0 and 4 just outside
    // its 1 to 3. The stray row has a valid order and kind, so only the missing record can stop
    // the sort.
    const std::vector<Case> cases = {
        { "order below 0", -1, 1, false }, { "order 6", 6, 1, false },   { "the main stat of kind 0", 5, 0, false },
        { "kind 4", 5, 4, false },         { "a stray uid", 1, 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> list = uids;
        if (c.stray)
            list.insert(list.begin() + 7, "stray");
        // Copied after the stray uid goes in, so the expected list holds it in eighth place too.
        const std::vector<std::string> before = list;
        equipment_rows::sortUids(list, c.order, c.kind);
        EXPECT_EQ(list, before);
    }
    std::vector<std::string> list = uids;
    list.push_back("stray");
    const std::vector<std::string> before = list;
    equipment_rows::sortUidsWornFirst(list);
    EXPECT_EQ(list, before);
}

}  // namespace
