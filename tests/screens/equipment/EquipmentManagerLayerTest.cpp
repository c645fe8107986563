// The equipment bag: its orders, the sell mode with its stones and the
// sale's three paths, and the level-up dialog's refusals and animations.
#include "screens/equipment/EquipmentManagerLayer.h"
#include "screens/equipment/EquipmentManagerLvupLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/equipment/EquipmentRows.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;

// Sets up five items: weapon 1 on card "c1", weapon 2 free, weapon 3 on a card that does not
// exist, and trinkets 4 and 5 free. The tests refer to them by these uids.
class EquipmentBag : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The base set-up may have skipped the test, and its return does not end this function.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "itemicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        user->setLevel(20);
        // Any order other than 0 lets the first test see that picking row 0 really writes 0 to the
        // player's data.
        user->setSortTypeEquip(3);
        cards = UserPictureData::create();
        cards->setDtCards(plat::Dictionary::create());
        user->setPicData(cards);
        CardData* card = CardData::create();
        card->setUiD(plat::String::create("c1"));
        card->setTypeID(1);
        // "c1" is the only card stored, which is what makes "gone" an owner that cannot be found.
        cards->getDtCards()->setObject(card, "c1");
        equipment = UserEquipmentData::create();
        equipment->setDtEquipData(plat::Dictionary::create());
        equipment->setMaxCount(50);
        // The level cap that the level-up cases run into with an item of level 30.
        equipment->setMaxLevel(30);
        user->setEquipmentData(equipment);
        // Sample equipment: 20001 weapon rarity 1, 20002 weapon rarity 2,
        // 20005 trinket rarity 2, 20006 trinket rarity 3.
        add(1, 20001, "c1");
        add(2, 20002, nullptr);
        add(3, 20001, "gone");
        add(4, 20005, nullptr);
        add(5, 20006, nullptr);
        holdUnanswered();
    }

    // The key is the uid in decimal, as pick() and itemByUid() expect. A null wornBy leaves the
    // item free.
    EquipmentInfoData* add(unsigned uid, int id, const char* wornBy, int level = 1)
    {
        EquipmentInfoData* item = EquipmentInfoData::create();
        item->setEquipUid(uid);
        item->setEquipId(id);
        item->setLevel(level);
        if (wornBy)
            item->setCardUid(plat::String::create(wornBy));
        equipment->getDtEquipData()->setObject(item, std::to_string(uid));
        return item;
    }

    EquipmentManagerLayer* openBag()
    {
        openScreen([] { SceneMgr::goEquipmentManagerUI(1); });
        return currentScreenAs<EquipmentManagerLayer>();
    }

    // Turns a uid into its present row, since rows move with the order, the tab and the sell mode.
    // The item must be in the list currently shown. In sell mode a pick is a toggle, so a second
    // one on the same uid takes it out of the selection.
    void pick(EquipmentManagerLayer* bag, const std::string& uid)
    {
        const auto& rows = bag->getRows();
        const auto at = std::find(rows.begin(), rows.end(), uid) - rows.begin();
        // An absent uid gives an index equal to the row count, so this stops before a cell outside
        // the list is asked for. The assertion ends only this helper, not the calling test.
        ASSERT_LT(static_cast<std::size_t>(at), rows.size()) << uid;
        bag->tableCellTouched(bag->getTable(), bag->getTable()->cellAtIndex(static_cast<unsigned int>(at)));
    }

    UserData* user = nullptr;
    UserPictureData* cards = nullptr;
    UserEquipmentData* equipment = nullptr;
};

TEST_F(EquipmentBag, ItOpensAttachedFirstThenRarerAndTheSortButtonStartsFromNewest)
{
    EquipmentManagerLayer* bag = openBag();
    ASSERT_NE(bag, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    EXPECT_EQ(bag->getSortOrder(), EquipmentManagerLayer::kOpeningOrder) << "whatever order was saved";
    // Item 1 is worn and comes first although its rarity is 1. Of the other two, item 2 with
    // rarity 2 goes before item 3 with rarity 1.
    EXPECT_EQ(bag->getRows(), (std::vector<std::string> { "1", "2", "3" }));
    EXPECT_EQ(equipment_rows::itemByUid("3")->getCardUid(), nullptr) << "its card is gone";
    // The total covers the two trinkets as well, though only the three weapons are listed.
    EXPECT_EQ(bag->getTotalCount(), 5) << "every kind counts";
    expectLabel("countLabel", text(equipment_rows::kStrings, "equipmentNum") + "5/50");

    bag->onSortClick(nullptr);
    EXPECT_EQ(bag->getSortOrder(), 0);
    // The sort button has already set order 0, so this picks the current order again. The saved
    // value still has to change from 3 to 0.
    bag->PickerSelectRow(0);
    EXPECT_EQ(user->getSortTypeEquip(), 0) << "row 0 sorts even when it is the order";
    bag->onTrinketClick(nullptr);
    EXPECT_EQ(bag->getRows().size(), 2u);
}

TEST_F(EquipmentBag, SellModeLeavesWornItemsOutCountsStonesAndCancelClears)
{
    EquipmentManagerLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    bag->onSellClick(nullptr);
    // The direction is the reverse of the opening order: item 3 with rarity 1 comes before item 2
    // with rarity 2. Item 3 may be sold because its missing card was cleared from it.
    EXPECT_EQ(bag->getRows(), (std::vector<std::string> { "3", "2" })) << "no worn item; rarer last";
    pick(bag, "2");
    pick(bag, "3");
    EXPECT_EQ(bag->getPickedCount(), 2);
    // The expected total is built from the same per-item function, so this checks the adding up
    // and not the value of a single item.
    const int stones = EquipmentManagerLayer::getStone(*equipment_rows::itemByUid("2"))
        + EquipmentManagerLayer::getStone(*equipment_rows::itemByUid("3"));
    EXPECT_EQ(bag->getStoneTotal(), stones);
    // The second pick of item 3 removes it and leaves item 2 alone in the selection.
    pick(bag, "3");
    EXPECT_EQ(bag->getPickedCount(), 1);
    // Tabs keep the selection.
    bag->onTrinketClick(nullptr);
    // Item 2 is a weapon and is not in the trinket list, yet it stays selected. The selection does
    // not depend on the rows shown.
    EXPECT_EQ(bag->getSaleSelection()->count(), 1u);
    bag->onCancelClick(nullptr);
    EXPECT_FALSE(bag->getIsSell());
    EXPECT_EQ(bag->getSaleSelection()->count(), 0u);
    EXPECT_EQ(bag->getStoneTotal(), 0);
}

TEST_F(EquipmentBag, TheSaleGoesAtOnceOrConfirmsRareItemsWithoutDoubledMaterials)
{
    EquipmentManagerLayer* bag = openBag();
    ASSERT_NE(bag, nullptr);
    bag->onSellClick(nullptr);
    // Pressing OK with nothing selected only shows the hint; no request may go out.
    bag->onSellOkClick(nullptr);
    expectPopBox(std::nullopt, text(equipment_rows::kStrings, "noSelTips"), -5);
    EXPECT_TRUE(takeSent().empty());

    pick(bag, "2");
    bag->onSellOkClick(nullptr);
    // Item 2 has rarity 2, which is not enough to ask for confirmation.
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForEquipmentSale" }) << "no rare item: at once";

    bag->onTrinketClick(nullptr);
    // Item 5 has rarity 3, so this press has to open the dialog and hold the request back until OK
    // is pressed there.
    pick(bag, "5");
    bag->onSellOkClick(nullptr);
    EXPECT_TRUE(takeSent().empty());
    plat::Node* dialog = find("sellDialog");
    ASSERT_NE(dialog, nullptr) << dump();
    // Captures the dialog pointer by reference, so after it is pointed at the second dialog the
    // same call reads the new labels.
    const auto count = [&](int i) {
        auto* label = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(dialog, "count" + std::to_string(i)));
        return label ? label->getString() : std::string("<none>");
    };
    const std::string first = count(0);
    // The totals are gathered anew on each press. If they were left in place, the second dialog
    // would add to them and show doubled counts.
    EXPECT_EQ(bag->getSaleMaterials()->count(), 0u) << "emptied once drawn";
    // The first dialog has to close here, so that the next lookup by name finds the one opened by
    // the second press.
    dynamic_cast<EquipmentManagerSellLayer*>(dialog)->onCancelClick(nullptr);
    bag->onSellOkClick(nullptr);
    dialog = find("sellDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(count(0), first) << "a second press shows the same totals";
    dynamic_cast<EquipmentManagerSellLayer*>(dialog)->onOkClick(nullptr);
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForEquipmentSale" });

    // The reply: the dialog goes, the selection empties, sell mode stays.
    bag->EquipmentSellSuccess();
    EXPECT_EQ(find("sellDialog"), nullptr);
    EXPECT_EQ(bag->getSaleSelection()->count(), 0u);
    EXPECT_TRUE(bag->getIsSell());
}

TEST_F(EquipmentBag, SaleMaterialsFillTheLowerRowThenRunAlongTheUpperOne)
{
    // The bag only provides a running scene for the dialogs, which are built directly below.
    ASSERT_NE(openBag(), nullptr);
    struct Place {
        float x, y;
    };
    struct Case {
        int materials;
        std::vector<Place> places;
        float countGap;  // between a picture's right edge and its count
    };
    // Columns are 120 apart, starting at 62. With 4 or 8 materials the first three fill the lower
    // row at y 144 and the rest go along y 206 from the left again. Index 7 is the fifth of the
    // upper row: 62 + 4 * 120 = 542. With only 2 materials there is a single row at y 44 and no
    // gap before the count.
    for (const Case& c : {
             Case { 2, { { 62, 44 }, { 182, 44 } }, 0.0f },
             Case { 4, { { 62, 144 }, { 182, 144 }, { 302, 144 }, { 62, 206 } }, 4.0f },
             Case { 8, { { 62, 144 }, { 182, 144 }, { 302, 144 }, { 62, 206 }, { 182, 206 }, { 302, 206 },
                         { 422, 206 }, { 542, 206 } }, 4.0f },
         }) {
        SCOPED_TRACE(c.materials);
        // Items of the sample pack's pictures.
        const char* ids[] = { "5001", "5002", "5003", "5005", "5009", "5010", "5013", "5014" };
        // Maps an item id to its count as a string. The counts run from 1 upwards, but only
        // positions are compared, so which material lands in which place does not matter.
        plat::Dictionary* materials = plat::Dictionary::create();
        for (int i = 0; i < c.materials; ++i)
            materials->setObject(plat::String::create(std::to_string(i + 1)), ids[i]);
        EquipmentManagerSellLayer* dialog = EquipmentManagerSellLayer::initWithTarget(materials, plat::Array::create());
        ASSERT_NE(dialog, nullptr);
        runningScene()->addChild(dialog);
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            SCOPED_TRACE(i);
            plat::Node* picture = plat::SceneInspector::findByName(dialog, "material" + std::to_string(i));
            plat::Node* count = plat::SceneInspector::findByName(dialog, "count" + std::to_string(i));
            ASSERT_NE(picture, nullptr);
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(picture->getPosition(), Point(c.places[i].x, c.places[i].y));
            // The picture's x is its left edge, so the right edge is x plus the scaled width.
            // Leaving the scale out would misplace the expected count whenever the picture is
            // resized.
            const float right = c.places[i].x + picture->getContentSize().width * picture->getScale();
            EXPECT_EQ(count->getPosition(), Point(right + c.countGap, c.places[i].y));
        }
        // Takes the dialog out before the next case so that they do not pile up in the scene.
        dialog->removeFromParent();
    }
}

class LevelUpDialog : public EquipmentBag {
protected:
    // Opens the bag, presses the level-up button of the item and then hands over the cost as the
    // server's reply would. The item's and the player's levels must be set before this call. A
    // needed count of 0 leaves the materials empty, so only levels and cash decide.
    EquipmentManagerLvupLayer* openDialog(unsigned uid, int cashCost, int needed)
    {
        EquipmentManagerLayer* bag = openBag();
        if (!bag)
            return nullptr;
        plat::Dictionary* materials = plat::Dictionary::create();
        if (needed > 0)
            materials->setObject(plat::String::create(std::to_string(needed)), "5015");
        plat::MenuItemSprite* button = plat::MenuItemSprite::create(plat::Sprite::create(), plat::Sprite::create());
        // The bag learns which item is meant from the button's tag, so a bare button with the uid
        // as its tag is enough.
        button->setTag(static_cast<int>(uid));
        bag->onLvupClick(button);
        // Discards whatever the press sent, so that a later takeSent() holds only what the test
        // itself causes.
        takeSent();
        bag->EquipmentUpgradeData(materials, cashCost, 0);
        return dynamic_cast<EquipmentManagerLvupLayer*>(find("lvupDialog"));
    }

    std::string label(plat::Node* dialog, const char* name) const
    {
        auto* found = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(dialog, name));
        // A missing label gives a text that matches no expected value, so the comparison fails
        // visibly instead of a null being used.
        return found ? found->getString() : "<none>";
    }
};

// The button is enabled only when the item is below twice the player's level and below the cap of
// 30, and both cash and materials suffice. Only the two level rules add a note to the level text.
TEST_F(LevelUpDialog, ItRefusesBelowTwiceThePlayersLevelAtTheCapOrShortOfCashOrMaterials)
{
    UserProductData* product = user->getProductData();
    ASSERT_NE(product, nullptr);
    // Makes the cost of 100 affordable and the cost of 5000 not.
    product->setCash(1000);
    const std::string ji = text(equipment_rows::kStrings, "ji");
    struct Case {
        int itemLevel;
        int playerLevel;
        int cash;
        int needed;
        bool enabled;
        std::string levelText;
    };
    const std::string low = "(" + text(equipment_rows::kStrings, "cardLevelLow") + ")";
    const std::string full = "(" + text(equipment_rows::kStrings, "equipLevelFull") + ")";
    // With player level 10 the limit is 20: an item at 19 may rise, one at 20 may not. At 30 both
    // rules fail and the level note wins; with player level 20 the limit is 40, so only the cap is
    // left. Twice 1073741824 is 2147483648, one more than an int holds, and a wrapped negative
    // limit would wrongly refuse level 5. In the last case the item is still below twice the
    // player's level, so the cap note is expected.
    for (const Case& c : {
             Case { 19, 10, 100, 0, true, "19" + ji },
             Case { 20, 10, 100, 0, false, "20" + ji + low },
             Case { 30, 10, 100, 0, false, "30" + ji + low },  // at the cap too: the level rule shows
             Case { 30, 20, 100, 0, false, "30" + ji + full },
             Case { 5, 20, 5000, 0, false, "5" + ji },          // short of cash
             Case { 5, 20, 100, 999, false, "5" + ji },         // short of materials
             // Levels from the server where twice the player's, or the next
             // one, is beyond int.
             Case { 5, 1073741824, 100, 0, true, "5" + ji },
             Case { 2147483647, 2147483647, 100, 0, false, "2147483647" + ji + full },
         }) {
        // The same item is reused in each case, and its level is set first because the dialog
        // draws its text when it opens.
        equipment_rows::itemByUid("2")->setLevel(c.itemLevel);
        user->setLevel(c.playerLevel);
        EquipmentManagerLvupLayer* dialog = openDialog(2, c.cash, c.needed);
        ASSERT_NE(dialog, nullptr) << dump();
        EXPECT_EQ(dialog->getLvupButton()->isEnabled(), c.enabled) << c.itemLevel << "/" << c.playerLevel;
        EXPECT_EQ(label(dialog, "levelLabel"), c.levelText);
    }
}

TEST_F(LevelUpDialog, ManyMaterialsShowStarsAndTheSecondLevelUpPlaysOnlyTheShine)
{
    UserProductData* product = user->getProductData();
    ASSERT_NE(product, nullptr);
    // 150 owned is too many to be written out, so the label shows stars after the 3 needed.
    product->setItemCount(5015, 150);
    product->setCash(1000);
    EquipmentManagerLvupLayer* dialog = openDialog(2, 10, 3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(label(dialog, "material0"), "3/**");
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());

    dialog->getLvupButton()->activate();
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForEquipmentUpgard" });
    // The new level is put into the player's data before the success call, because the dialog
    // takes the level it shows from there.
    equipment_rows::itemByUid("2")->setLevel(2);
    dialog->upgradeSuccess(plat::Dictionary::create(), 20);
    // The flag changes as soon as the first success arrives, not when its animation ends.
    EXPECT_FALSE(dialog->isFirstLevelUp());
    // The full animation reaches its shine (and the new values) at 2.4 s.
    step(140);
    // 140 steps at 60 a second are about 2.33 s, just before the shine, so the old level must
    // still be showing.
    EXPECT_NE(label(dialog, "levelLabel"), "2" + text(equipment_rows::kStrings, "ji"));
    // Brings the total to 150 steps, or 2.5 s, just past the 2.4 s mark.
    step(10);
    EXPECT_EQ(label(dialog, "levelLabel"), "2" + text(equipment_rows::kStrings, "ji"));
    // Brings the total to 240 steps, or 4 s, beyond the end of the animation at 3.6 s.
    step(90);
    EXPECT_EQ(plat::SceneInspector::findByName(dialog, "levelUpAnimation"), nullptr) << "gone by 3.6 s";
    // The second: the shine at once.
    equipment_rows::itemByUid("2")->setLevel(3);
    // Since the first level-up is over, a single step has to be enough for the new level to
    // appear.
    dialog->upgradeSuccess(plat::Dictionary::create(), 30);
    step();
    EXPECT_EQ(label(dialog, "levelLabel"), "3" + text(equipment_rows::kStrings, "ji"));
}

}  // namespace
