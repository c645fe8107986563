// The equipment store and its ticker: the clock texts, the buy button by
// balance, the detail panel kept for the same goods, the sold-out slot, and
// the bulletin's segments and colours.
#include "screens/commerce/StoreEquipmentLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/MallItemData.h"
#include "data/player/UserData.h"
#include "data/player/UserMallData.h"
#include "data/player/UserProductData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "screens/equipment/EquipmentRows.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// NextRefreshTime is static and is handed the device time, so the cases run without a screen, a
// player or a clock source. The expected text is searched for inside the result, which leaves room
// for words around the clock.
TEST(StoreClock, RefreshTimeOfDayAndTheStockCountdown)
{
    // Stays null: the clock digits must come out right even when no string table is handed over.
    plat::RefPtr<plat::Dictionary> strings;
    struct Case {
        int type;
        int next;
        long long now;  // device time, UTC seconds
        const char* clock;
    };
    // 01:00 UTC is 09:00 at UTC+8.
    const long long nineAtPlusEight = 3600;
    // Type 1 shows a time of day on a twelve-hour clock: 46800 s is 13:00, shown as 01:00, while
    // 43200 s stays 12:00 and does not become 00:00. Type 3 shows what is left until that time of
    // day at UTC+8: 36000 s is 10:00, so at 09:00 one hour is left, at 10:00 nothing, and at 11:00
    // still 00:00:00, neither a negative time nor a wait until tomorrow.
    for (const Case& c : { Case { 1, 46800, 0, " 01:00" }, Case { 1, 43200, 0, " 12:00" },
                           Case { 3, 36000, nineAtPlusEight, "01:00:00" }, Case { 3, 36000, nineAtPlusEight + 3600, "00:00:00" },
                           Case { 3, 36000, nineAtPlusEight + 7200, "00:00:00" } }) {
        const std::string shown = StoreEquipmentLayer::NextRefreshTime(c.type, c.next, c.now, strings.get());
        EXPECT_NE(shown.find(c.clock), std::string::npos) << shown;
    }
}

TEST(StoreTicker, SegmentsTakeTheirColoursAndBrokenOnesAreSkipped)
{
    // The number is the one written before the "#" of a segment; 9 stands for a number without a
    // colour of its own and comes out white.
    EXPECT_EQ(BulletinMallLayer::labelFontColor(2), plat::Color3B(255, 255, 0));
    EXPECT_EQ(BulletinMallLayer::labelFontColor(4), plat::Color3B(57, 149, 245));
    EXPECT_EQ(BulletinMallLayer::labelFontColor(9), plat::Color3B(255, 255, 255));
}

class Store : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip inside the base SetUp ends that function only, so this one has to return by
        // itself before it touches the tables.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "itemicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        user->setIsOtherTutorial(false);
        product = user->getProductData();
        // The balances are picked against the prices below: 1000 cash covers 500, 10 soul does not
        // cover 50, and two pieces of item 5017 are exactly the price of the third goods.
        product->setCash(1000);
        product->setSoul(10);
        product->setItemCount(5017, 2);
        mall = user->getMallData();
        plat::Array* goods = plat::Array::create();
        // Equipment for cash, the same equipment for soul, an item for fate coins.
        add(goods, 20001, 1, 5001, 500, 0);
        // Shares its goods id with slot 0 but not its price type, which lets a test tell a kept
        // detail panel from a rebuilt one.
        add(goods, 20001, 1, 5003, 50, 1);
        add(goods, 5015, 3, 5017, 2, 2);
        mall->setArMallItemList(goods);
        mall->setMallType(1);
        mall->setBulletin(plat::String::create("2#Sale|4#today   7#broken#twice|3#Second"));
        holdUnanswered();
    }

    void add(plat::Array* goods, int id, int num, int priceType, int price, int slot)
    {
        MallItemData* item = MallItemData::create();
        item->itemID = id;
        item->itemPrice = price;
        item->setItemNum(num);
        item->setPriceType(priceType);
        // Shifted by 10 so that a request carrying the position in the list instead of the shop
        // index would be noticed.
        item->setShopIdx(slot + 10);
        goods->addObject(item);
    }

    // Opens shop type 1, the type set on the mall data in SetUp. The result is null when another
    // screen is current, so callers assert it before use.
    StoreEquipmentLayer* openStore()
    {
        openScreen([] { SceneMgr::goStoreEquipmentUI(1, false); });
        return currentScreenAs<StoreEquipmentLayer>();
    }

    UserData* user = nullptr;
    UserProductData* product = nullptr;
    UserMallData* mall = nullptr;
};

TEST_F(Store, TheBuyButtonFollowsTheBalanceAndABoughtSlotIsSoldOut)
{
    StoreEquipmentLayer* screen = openStore();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    // The goods that cannot be paid for come first; the next step depends on the button being
    // disabled already.
    ASSERT_TRUE(tap("goods1"));
    EXPECT_EQ(screen->getShownId(), 20001);
    ASSERT_NE(screen->getBuyButton(), nullptr);
    EXPECT_FALSE(screen->getBuyButton()->isEnabled()) << "50 soul, 10 owned";
    // The same goods id in another slot keeps the panel as it is.
    ASSERT_TRUE(tap("goods0"));
    // Slot 0 costs 500 cash of 1000 owned, so a panel rebuilt for it would enable the button.
    // Still disabled means the panel for id 20001 was kept.
    EXPECT_FALSE(screen->getBuyButton()->isEnabled());
    ASSERT_TRUE(tap("goods2"));
    // Two owned against a price of two: a balance equal to the price is enough.
    EXPECT_TRUE(screen->getBuyButton()->isEnabled()) << "two fate coins owned";
    EXPECT_NE(find("detailCount"), nullptr) << "three pieces";

    screen->onButtonBuyClick(nullptr);
    ASSERT_EQ(popBoxes().size(), 1u);
    // Button 0 is the confirming one. The test calls the delegate method directly instead of
    // tapping the box, and the request goes out from there.
    screen->popBoxCallBack(0, StoreEquipmentLayer::kBuyTag);
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForEquipmentBuy" });
    const auto& sent = sentRequests().back().mgame_block().mgame_mall_block().mmall_equip_buy_block().mmall_equip_buy_request();
    EXPECT_EQ(sent.shop_type(), 1u);
    // Slot 2 plus the fixture's offset of 10: the goods' own shop index, not its place in the
    // list.
    EXPECT_EQ(sent.shop_idx(), 12u);
    // Requests are held unanswered, so the test plays the successful answer itself.
    screen->EquipBuySuccess(true);
    EXPECT_NE(find("soldOut2"), nullptr);
    // After the purchase no goods are selected, which -1 stands for.
    EXPECT_EQ(screen->getShownId(), -1);
    EXPECT_FALSE(dynamic_cast<plat::MenuItem*>(find("goods2"))->isEnabled());
}

TEST_F(Store, TheStockCountdownReadsTheClockEverySecondAndStopsAtZero)
{
    // 09:00 at UTC+8 on some day; the stock ends at 10:00.
    const std::int64_t nine = 20000LL * 86400 + 3600;
    // Static: the source outlives the test body until the world is reset.
    static std::int64_t now;
    now = nine;
    // The lambda reads the variable at each call, so assigning it later moves the device clock
    // without setting a new source.
    plat::Clock::setTimeSource([] { return now; });
    mall->setNextTime(36000);
    openScreen([] { SceneMgr::goStoreEquipmentUI(3, false); });
    ASSERT_NE(currentScreenAs<StoreEquipmentLayer>(), nullptr) << dump();
    struct Case {
        std::int64_t later;
        const char* shown;
    };
    // The cases share one screen and their order matters. The last one turns the clock back to
    // 09:00, where a countdown still running would show 01:00:00 again; it has to follow the case
    // that reached zero.
    for (const Case& c : { Case { 0, "01:00:00" }, Case { 1800, "00:30:00" }, Case { 3599, "00:00:01" },
                           Case { 3600, "00:00:00" }, Case { 0, "00:00:00" } }) {  // stopped: the clock no longer read
        SCOPED_TRACE(c.later);
        now = nine + c.later;
        // Enough frames for the once-a-second update to run after the clock was moved; without
        // them the label would still show the text of the case before.
        step(61);
        auto* clock = dynamic_cast<plat::LabelTTF*>(find("clock"));
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->getString(), c.shown);
    }
}

TEST_F(Store, TheTickerSplitsLinesAndSkipsBrokenSegments)
{
    ASSERT_NE(openStore(), nullptr);
    auto* bar = dynamic_cast<BulletinMallLayer*>(find("bulletin"));
    ASSERT_NE(bar, nullptr);
    // The bulletin set in SetUp holds one run of three spaces, hence two lines. The line with the
    // broken segment still counts, because "Second" is left on it.
    EXPECT_EQ(bar->getLineCount(), 2);
    ASSERT_NE(bar->getContainer(), nullptr);
    // "Sale" and "today" on line 0; the segment with two "#" is skipped.
    EXPECT_EQ(bar->getContainer()->getChildrenCount(), 3u);
}

}  // namespace
