// The equipment change screen over the card manager and the detail panel:
// candidates of the card's element, the chosen row, the attach on leaving,
// and the row's texts by rarity.
#include "screens/equipment/EquipmentChangeLayer.h"
#include "screens/equipment/EquipmentDetailInfoLayer.h"
#include "screens/equipment/EquipmentRows.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scroll/TableView.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardMangerLayer.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;

TEST(EquipmentRowTexts, RarityColourAndWordAndTheStatsLine)
{
    // Rarity 3 sits inside the known range, so it must give its own colour, while the values in
    // the loop below must all fall back to white.
    EXPECT_EQ(equipment_rows::rareColour(3), plat::Color3B(41, 254, 26));
    // Values are taken from both sides of the range: -1 and 0 below it, 7 above it. Passing a null
    // string table also fixes that an unknown rarity gives an empty word without needing the
    // table.
    for (int outside : { 0, 7, -1 }) {
        EXPECT_EQ(equipment_rows::rareColour(outside), plat::Color3B(255, 255, 255)) << outside;
        EXPECT_EQ(equipment_rows::rareWord(nullptr, outside), "") << outside;
    }
}

// Gives each test a player with two cards and no equipment. Tests add their items first and open
// the screen afterwards, because they check the list as it stands on opening.
class EquipmentChange : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip raised in the base set-up only returns from that function, so it has to be
        // checked again here before anything else is prepared.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "monpic.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        user->setLevel(20);
        // Order 0 lists the newest find time first. The row orders expected below depend on it.
        user->setSortTypeEquip(0);
        cards = UserPictureData::create();
        // The dictionary has to exist before addCard() runs, since that stores straight into it.
        cards->setDtCards(plat::Dictionary::create());
        user->setPicData(cards);
        equipment = UserEquipmentData::create();
        equipment->setDtEquipData(plat::Dictionary::create());
        user->setEquipmentData(equipment);
        strings = StringTable::tableOf(equipment_rows::kStrings);
        // Card type 1 has element 1; the sample equipment 20001 (a weapon)
        // and 20006 (a trinket) share it, 20002 (a weapon) does not.
        card = addCard("c1", 1);
        // The second card is the owner that item 14 names in the first test. It is a real card,
        // unlike "gone", so an item on it is not free.
        addCard("c2", 2);
        holdUnanswered();
    }

    // Stores the card under its uid, the same text that an item's card uid refers to. An item
    // naming a uid that was never added here counts as worn by a card that no longer exists.
    CardData* addCard(const std::string& uid, int type)
    {
        CardData* made = CardData::create();
        made->setUiD(plat::String::create(uid));
        made->setTypeID(type);
        made->setLevel(3);
        made->setMaxLevel(20);
        cards->getDtCards()->setObject(made, uid);
        return made;
    }

    // Stores the item under its uid in decimal, which is the text getRows() and itemByUid() use. A
    // null wornBy leaves the item free. Only the item's side of the attachment is set; the card's
    // own list has to be filled separately by the test.
    EquipmentInfoData* addItem(unsigned uid, int id, const char* wornBy, unsigned findTime = 0)
    {
        EquipmentInfoData* item = EquipmentInfoData::create();
        item->setEquipUid(uid);
        item->setEquipId(id);
        item->setLevel(1);
        item->setFindTime(findTime);
        if (wornBy)
            item->setCardUid(plat::String::create(wornBy));
        equipment->getDtEquipData()->setObject(item, std::to_string(uid));
        return item;
    }

    // The card manager on the card, then its slot of the kind.
    EquipmentChangeLayer* openChange(int kind)
    {
        openScreen([] { SceneMgr::goCardMangerUIWithType(2); });
        auto* manager = currentScreenAs<CardMangerLayer>();
        // A null result means the expected screen did not open. The tests assert on it before
        // using the pointer.
        if (!manager)
            return nullptr;
        // Walks the carousel one card at a time until the wanted card is current. The index bound
        // ends the walk at the last card if the wanted one is never met, and the cast keeps the
        // comparison signed.
        while (manager->getCurCardData() != card && manager->getCurIndex() + 1 < static_cast<int>(manager->getCardList().size())) {
            manager->getCarousel()->setContentOffset(
                Point(CardMangerLayer::offsetForCell(manager->getCurIndex() + 3), 0.0f));
            // Called directly so that the current index follows the new offset before the loop
            // condition is read again. Without progress here the loop would not end.
            manager->scrollViewDidScroll(manager->getCarousel());
        }
        // Slot buttons are named by kind, so kind 3 presses "slot3".
        manager->onEquipClick(find("slot" + std::to_string(kind)));
        // The change screen lies over the card manager in the same scene, so it is looked up by
        // type among the scene's nodes.
        const auto found = plat::SceneInspector::findAllOfType(runningScene(), "EquipmentChangeLayer");
        return found.empty() ? nullptr : dynamic_cast<EquipmentChangeLayer*>(found.front());
    }

    UserData* user = nullptr;
    UserPictureData* cards = nullptr;
    UserEquipmentData* equipment = nullptr;
    CardData* card = nullptr;
    // Held by reference so that the string table stays alive for the whole test.
    plat::RefPtr<plat::Dictionary> strings;
};

// Six items each differ in one respect, so the expected rows 11, 12, 13 show which rule drops each
// of the others.
TEST_F(EquipmentChange, TheWornItemLeadsAndOnlyFreeItemsOfTheCardsElementFollow)
{
    addItem(11, 20001, "c1", 10);    // worn by this card
    addItem(12, 20001, nullptr, 30);  // free
    addItem(13, 20001, "gone", 20);   // on a card sold since
    addItem(14, 20001, "c2", 40);     // on another card
    addItem(15, 20002, nullptr, 50);  // another element
    addItem(16, 20006, nullptr, 60);  // another kind
    // The card's side of the attachment: its list holds item uids as strings. Together with item
    // 11 naming "c1", this makes 11 the item in the weapon slot.
    card->setArEquipments([] {
        plat::Array* worn = plat::Array::create();
        worn->addObject(plat::String::create("11"));
        return worn;
    }());
    EquipmentChangeLayer* screen = openChange(1);
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    EXPECT_EQ(screen->getCurrentUid(1), 11u);
    // Newest first after the worn one.
    EXPECT_EQ(screen->getRows(), (std::vector<std::string> { "11", "12", "13" }));
    EXPECT_EQ(screen->getSelectedRow(), 0);
    EXPECT_EQ(equipment_rows::itemByUid("13")->getCardUid(), nullptr) << "unattached from the card gone";

    // Another row chosen, then the same again: the slot changes and back.
    screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(1));
    EXPECT_EQ(screen->getCurrentUid(1), 12u);
    EXPECT_EQ(screen->getSelectedRow(), 1);
    EXPECT_FALSE(screen->isSameWithPre());
    screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(0));
    // The comparison is with the slots as they were on opening, so going from 11 to 12 and back
    // counts as no change.
    EXPECT_TRUE(screen->isSameWithPre());
    // Emptying the slot keeps the row listed until the next sort.
    screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(0));
    // Touching the row already chosen takes the item off, and uid 0 stands for an empty slot.
    EXPECT_EQ(screen->getCurrentUid(1), 0u);
    EXPECT_EQ(screen->getRows().size(), 3u);

    // Leaving unchanged sends nothing and closes; changed, it sends.
    screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(0));
    // The touch above put item 11 back, so the slots match those on opening.
    screen->onBackClick(nullptr);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_TRUE(plat::SceneInspector::findAllOfType(runningScene(), "EquipmentChangeLayer").empty());

    screen = openChange(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRows(), std::vector<std::string> { "16" });
    screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(0));
    screen->onBackClick(nullptr);
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForEquipmentAttach" });
    // The message is read after takeSent() has handed over the names, so the last entry is the
    // attach request just checked.
    const auto& sent = sentRequests().back().mgame_block().mgame_equipment_block().mequipment_attach_block().mequipment_attach_request();
    EXPECT_EQ(sent.card_uid(), "c1");
    // The request carries the whole set of worn items, not just the change: 11 from the untouched
    // weapon slot and 16 from the trinket slot.
    ASSERT_EQ(sent.equip_uid_size(), 2) << "the empty slot left out";
    EXPECT_EQ(sent.equip_uid(0), 11u);
    EXPECT_EQ(sent.equip_uid(1), 16u);
    EXPECT_FALSE(plat::SceneInspector::findAllOfType(runningScene(), "EquipmentChangeLayer").empty())
        << "open until the reply";
}

TEST_F(EquipmentChange, ASlotButtonSwitchesTheKindAndTheSortIsKept)
{
    addItem(21, 20001, nullptr, 10);
    addItem(23, 20001, nullptr, 5);
    addItem(22, 20006, nullptr, 20);
    EquipmentChangeLayer* screen = openChange(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRows(), std::vector<std::string> { "22" });
    // Nothing is worn in this slot, so no row is chosen.
    EXPECT_EQ(screen->getSelectedRow(), -1);
    plat::Node* weaponSlot = nullptr;
    // The search is limited to the change screen because the card manager beneath has a "slot1" of
    // its own.
    for (plat::Node* node : plat::SceneInspector::findAll(screen, [](const plat::Node* n) { return n->getName() == "slot1"; }))
        weaponSlot = node;
    ASSERT_NE(weaponSlot, nullptr);
    screen->onChangeClick(weaponSlot);
    EXPECT_EQ(screen->getCurKind(), 1);
    EXPECT_EQ(screen->getRows(), (std::vector<std::string> { "21", "23" }));
    // The list grows from one row to two. A scroll offset left from the shorter list could hide
    // row 0, and its cell would then be null.
    EXPECT_NE(screen->getTable()->cellAtIndex(0), nullptr) << "the longer list shows from its top row";
    EXPECT_EQ(find("arrow")->getPosition(), EquipmentChangeLayer::postionOfAr(1));
    screen->PickerSelectRow(2);
    // The picked order has to reach the player's data as well as the screen, so that it is there
    // for the next opening.
    EXPECT_EQ(user->getSortTypeEquip(), 2);
    EXPECT_EQ(screen->getSortOrder(), 2);
}

TEST_F(EquipmentChange, TheDetailPanelShowsTheRowAndTheNextTouchClosesIt)
{
    openScreen([] { SceneMgr::goCardMangerUIWithType(2); });
    // The 3 is the rarity, which drives the word and colour of the name. The values 0, 12 and 30
    // go to the stats line in that order.
    EquipmentDetailInfoLayer* panel = EquipmentDetailInfoLayer::create("e1", "Blade", 3, 4, 0, 12, 30, "Sharp.");
    ASSERT_NE(panel, nullptr);
    runningScene()->addChild(panel, 500);
    step();
    auto* name = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(panel, "name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Blade" + equipment_rows::rareWord(strings.get(), 3));
    EXPECT_EQ(name->getColor(), equipment_rows::rareColour(3));
    auto* stats = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(panel, "stats"));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->getString(), equipment_rows::statsLine(strings.get(), 0, 12, 30));
    // A stat of 0 drops its whole part, label included, instead of showing a zero.
    EXPECT_EQ(stats->getString().find(StringTable::textIn(strings.get(), "atk")), std::string::npos) << "no ATK part for 0";
    tapAt(Point(320.0f, 900.0f));
    step();
    EXPECT_TRUE(plat::SceneInspector::findAllOfType(runningScene(), "EquipmentDetailInfoLayer").empty());
    EXPECT_TRUE(takeSent().empty()) << "the touch reached nothing beneath";
}

}  // namespace
