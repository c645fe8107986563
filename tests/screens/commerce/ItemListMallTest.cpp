// The item list and the mall: what they list, the two-tap selection, the
// use requests by item, the buy paths and the typed count's check.
#include "screens/commerce/ItemListLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/MallItemData.h"
#include "data/player/UserData.h"
#include "data/player/UserMallData.h"
#include "data/player/UserProductData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/text/LabelTTF.h"
#include "platform/scroll/TableView.h"
#include "screens/commerce/ItemRows.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 0 is the answer for text that is refused, so a caller needs only one check. The whole text must
// be a number: "12a" fails on its tail and " 3" on its leading space. 2147483647 is the largest
// count taken, and one more gives 0 instead of wrapping round.
TEST(MallCount, OnlyAWholeCountOfOneOrMoreIsTaken)
{
    struct Case {
        const char* text;
        int count;
    };
    for (const Case& c : { Case { "5", 5 }, Case { "2147483647", 2147483647 }, Case { "0", 0 }, Case { "-1", 0 },
                           Case { "12a", 0 }, Case { "2147483648", 0 }, Case { "99999999999999999999", 0 },
                           Case { "", 0 }, Case { " 3", 0 } })
        EXPECT_EQ(MallListLayer::countOf(c.text), c.count) << c.text;
    EXPECT_EQ(MallListLayer::countOf(nullptr), 0);
}

// Sets the owned counts before each test, so a test may use up items without changing what the
// next one starts with. The user and the product data are borrowed from the shared user, not
// created here.
class Commerce : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "itemicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        product = user->getProductData();
        // A fatal failure here leaves the set-up before the pointer is used, and the test body
        // does not run.
        ASSERT_NE(product, nullptr);
        // Types 1 (5009, 5010), 4 (5014, 5015) and 2 (5017).
        product->setItemCount(5009, 2);
        // 5014 gets no count and 5017 is of a type the item list leaves out, so both serve as
        // items that must not be listed.
        product->setItemCount(5010, 1);
        product->setItemCount(5015, 7);
        product->setItemCount(5017, 4);
        holdUnanswered();
    }


    UserData* user = nullptr;
    UserProductData* product = nullptr;
};

// Runs one item after another through select, ask and confirm, then uses up an item and refreshes.
// The type 4 item goes first as it ends without a question, so the same screen can serve the next
// case.
TEST_F(Commerce, TheItemListUsesTypeOneItemsOnTheSecondTapAndDropsUsedUpOnes)
{
    openScreen([] { SceneMgr::goItemListUI(); });
    auto* screen = currentScreenAs<ItemListLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    std::vector<int> listed = screen->getarItems();
    // Sorted in a copy, because the check is about which items are listed and not about their
    // order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<int> { 5009, 5010, 5015 })) << "types 1 and 4 that are owned";
    // Rows count from the bottom: of three items the top one has index 2.
    EXPECT_EQ(screen->getSelected(), 2) << "the top row";

    // Looks the row up in the current screen's list. The screen variable is captured by reference,
    // so the lookup follows the screen opened anew at the end of each round. An id that is not
    // listed gives the list's size, one past the last row.
    const auto rowOf = [&](int id) {
        const auto& items = screen->getarItems();
        return static_cast<unsigned int>(std::find(items.begin(), items.end(), id) - items.begin());
    };
    struct Case {
        int id;
        std::vector<std::string> sent;
    };
    for (const Case& c : { Case { 5015, {} }, Case { 5009, { "RequestForUseStaminaMedic" } },
                           Case { 5010, { "RequestForUsePowerMedic" } } }) {
        const unsigned int row = rowOf(c.id);
        // A row that is already selected would take the first tap as the second one and ask at
        // once, so the selecting tap is left out for it.
        if (static_cast<int>(row) != screen->getSelected()) {
            screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(row));
            EXPECT_TRUE(popBoxes().empty()) << "the first tap only selects";
        }
        screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(row));
        if (c.sent.empty()) {
            EXPECT_TRUE(popBoxes().empty()) << "a type 4 item is only shown";
            continue;
        }
        ASSERT_EQ(popBoxes().size(), 1u);
        // Item 5009 was given a count of 2 in the set-up, which is the 2 after the bracket.
        if (c.id == 5009) {
            // The count in brackets after the name.
            expectPopBox(text(item_rows::kStrings, "Title_3") + "Stamina Tonic?",
                         text(item_rows::kStrings, "Title_1") + "Stamina Tonic (2"
                             + text(item_rows::kStrings, "Title_2"),
                         ItemListLayer::kUseTag);
        }
        // Button 0 is the confirming one; the request goes out from this callback and not from the
        // tap.
        screen->popBoxCallBack(0, ItemListLayer::kUseTag);
        EXPECT_EQ(takeSent(), c.sent) << c.id;
        // A newly opened screen starts with its own selection, so the next case does not depend on
        // the one just used.
        openScreen([] { SceneMgr::goItemListUI(); });
        screen = currentScreenAs<ItemListLayer>();
        ASSERT_NE(screen, nullptr);
    }
    product->setItemCount(5010, 0);
    screen->updateUI();
    // The item must leave the list once its count is 0, and the selection must again be the last
    // index, the top row.
    EXPECT_EQ(std::count(screen->getarItems().begin(), screen->getarItems().end(), 5010), 0);
    EXPECT_EQ(screen->getSelected(), static_cast<int>(screen->getarItems().size()) - 1);
}

TEST_F(Commerce, TheMallBuysTheLampGlowAtOnceAndAsksACountForTheRest)
{
    UserMallData* mall = user->getMallData();
    ASSERT_NE(mall, nullptr);
    // A missing list is treated as an empty mall: the tip shows and there are no rows.
    mall->setArMallItemList(nullptr);
    openScreen([] { SceneMgr::goMallUI(); });
    auto* screen = currentScreenAs<MallListLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(find("emptyTip")->isVisible());
    EXPECT_EQ(screen->getRowCount(), 0u);

    plat::Array* goods = plat::Array::create();
    // The rows run against the order sent: 5013 comes first and gets row 1 at the top, 5009 gets
    // row 0.
    for (int id : { 5013, 5009 }) {
        MallItemData* item = MallItemData::create();
        item->itemID = id;
        item->itemPrice = 20;
        goods->addObject(item);
    }
    mall->setArMallItemList(goods);
    openScreen([] { SceneMgr::goMallUI(); });
    screen = currentScreenAs<MallListLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    EXPECT_FALSE(find("emptyTip")->isVisible());
    // The top row (the first sent, 5013) starts selected: one tap buys one.
    ASSERT_EQ(screen->getSelected(), 1);
    screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(1));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBuyItem" });

    // 5009 is not selected yet, so the first tap selects it and the second asks for a count. The
    // typed answers are then handed straight to the callback as text, button and item id.
    screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(0));
    screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(0));
    screen->alertViewInputBack("0", 0, 5009);
    expectPopBox(std::nullopt, text(item_rows::kStrings, "countError"), -5);
    EXPECT_TRUE(takeSent().empty()) << "a count of 0 is not sent";
    // The same text is given twice with different buttons: button 0 sends the purchase, button 1
    // sends nothing, so the button alone makes the difference.
    screen->alertViewInputBack("3", 0, 5009);
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForBuyItem" });
    screen->alertViewInputBack("3", 1, 5009);
    EXPECT_TRUE(takeSent().empty()) << "cancel";
}

// The tags are how the parts of a row are found, and the same tag can mean different parts: 102 is
// the description on the item list but the price in the mall, where the description has 103.
TEST_F(Commerce, TheRowsOfTheListAndTheMallCarryTheirChildTags)
{
    // Item 5009 alone on the list and in the mall, so its row is row 0.
    product->setItemCount(5010, 0);
    product->setItemCount(5015, 0);
    plat::Array* goods = plat::Array::create();
    MallItemData* good = MallItemData::create();
    good->itemID = 5009;
    good->itemPrice = 35;
    goods->addObject(good);
    user->getMallData()->setArMallItemList(goods);
    // The expected name and description come from the item table itself, so the test does not
    // depend on their wording.
    const plat::Dictionary* entry = item_rows::itemEntry(5009);
    ASSERT_NE(entry, nullptr);
    const std::string name = entry->valueForKey("name")->getString();
    const std::string description = entry->valueForKey("description")->getString();

    struct Child {
        int tag;
        plat::Point position;
        std::string text;  // a label's text; "" for a picture
    };
    struct Case {
        const char* screen;
        bool mall;
        std::vector<Child> children;
    };
    const std::vector<Case> cases = {
        { "item list", false,
          { { 111, { 0, 0 }, "" }, { 108, { 526, 32 }, "" }, { 100, { 18, 18 }, "" }, { 104, { 222, 116 }, name },
            { 102, { 172, 24 }, description } } },
        { "mall", true,
          { { 111, { 0, 0 }, "" }, { 108, { 526, 32 }, "" }, { 100, { 18, 18 }, "" }, { 104, { 222, 116 }, name },
            { 106, { 406, 116 }, "" }, { 102, { 444, 116 }, "35" }, { 103, { 172, 24 }, description } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        plat::TableView* table = nullptr;
        // The two screens are of different classes, so only the table is kept. A screen that did
        // not open leaves it null, and the one check on the row below catches that as well.
        if (c.mall) {
            openScreen([] { SceneMgr::goMallUI(); });
            auto* screen = currentScreenAs<MallListLayer>();
            table = screen ? screen->getTable() : nullptr;
        } else {
            openScreen([] { SceneMgr::goItemListUI(); });
            auto* screen = currentScreenAs<ItemListLayer>();
            table = screen ? screen->getTable() : nullptr;
        }
        plat::TableViewCell* row = table ? table->cellAtIndex(0) : nullptr;
        ASSERT_NE(row, nullptr) << dump();
        for (const Child& child : c.children) {
            SCOPED_TRACE(child.tag);
            plat::Node* node = row->getChildByTag(child.tag);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getPosition(), child.position);
            auto* label = dynamic_cast<plat::LabelTTF*>(node);
            // The kind of node must fit the expected text: a label where there is text, something
            // else where it is empty. An empty name or description in the table would thus be
            // taken for a picture.
            EXPECT_EQ(label != nullptr, !child.text.empty());
            if (label) {
                EXPECT_EQ(label->getString(), child.text);
            }
        }
    }
}

}  // namespace
