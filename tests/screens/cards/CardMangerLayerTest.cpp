// The card manager: the carousel's geometry, picks and selections by view
// type, the sort picker and its stored setting, the detail panel with its
// picture loaded in the background, and the equipment slots.
#include "screens/cards/CardMangerLayer.h"

#include "Classes/Common/CustomSortPickerView.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/utility/PackageFiles.h"
#include "Classes/utility/TextureCacheZip.h"
#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scroll/TableView.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardItemCell.h"
#include "screens/cards/CardLists.h"
#include "support/OwnedCards.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using plat::Point;

// Drives the card manager through its view types over a small set of owned cards and checks what
// is shown, what is picked and what is written back to the user's data. Tests fill cards, set the
// slot, formula or tutorial state that a view type reads, and then open the manager. They bring a
// card to the middle by setting the carousel's offset and calling scrollViewDidScroll, since picks
// and details act on the centred card. Screens asked for through the registry are noted in asked,
// or answered with a bare layer where the test needs one.
plat::Array* texts(const std::vector<std::string>& values)
{
    plat::Array* array = plat::Array::create();
    for (const std::string& value : values)
        array->addObject(plat::String::create(value));
    return array;
}

// Reads an array back in its order. Placeholders such as "-1" are kept, which lets the troop and
// compose checks compare all the slots.
std::vector<std::string> textsOf(const plat::Array* array)
{
    return card_lists::troopEntries(array);
}

class CardManager : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The base may have skipped the test, which ends its own SetUp but not this one.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "monpic.zip", "headicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        // The equipment slots open at level 10, so 20 keeps them in use; the tests that need them
        // shut lower the level themselves.
        user->setLevel(20);
        user->setSortType(0);
        cards = UserPictureData::create();
        cards->setDtCards(plat::Dictionary::create());
        user->setPicData(cards);
        // Common card types of the sample tables, cheapest first by type.
        BaseData* tables = BaseData::shareBaseData();
        // Stops at three types. The rarity limit matters: cards above 2 are listed for materials
        // and sale only with the switch on, and would be absent from a manager opened plainly.
        for (int type = 1; type < 200 && commonTypes.size() < 3; ++type) {
            if (tables->getSpiritNameByID(type) && type != card_lists::kKeptType && tables->getSpiritRareByID(type) <= 2)
                commonTypes.push_back(type);
        }
        ASSERT_EQ(commonTypes.size(), 3u);
        // Returning no layer leaves the manager as the running screen, so a test can go on using
        // its pointer after the request.
        ScreenRegistry::shared().cardSale = [this]() -> plat::Layer* {
            asked.push_back("cardSale");
            return nullptr;
        };
        ScreenRegistry::shared().cardTroop = [this]() -> plat::Layer* {
            asked.push_back("cardTroop");
            return nullptr;
        };
        holdUnanswered();
    }

    CardData* add(const std::string& uid, int type, int level = 1)
    {
        // 40 is the card's level cap, the number after the slash in the level label.
        return testing_support::addOwnedCard(cards, uid, type, level, 40);
    }

    // Cards of one type, levels 1 to n (one picture between them).
    void addMany(int n)
    {
        // Uids run from "m1" and each card's level equals its number, so the levels tell the cards
        // apart. With the cap at 40, n should stay within it.
        for (int i = 1; i <= n; ++i)
            add("m" + std::to_string(i), commonTypes[0], i);
    }

    // Null when another screen is running, which is why callers check the result first.
    CardMangerLayer* openManager(int viewType)
    {
        openScreen([viewType] { SceneMgr::goCardMangerUIWithType(viewType); });
        return currentScreenAs<CardMangerLayer>();
    }

    // The image a slot button shows, and its rarity frame.
    plat::Node* slotImage(int type) const
    {
        plat::Node* slot = find("slot" + std::to_string(type));
        return slot ? plat::SceneInspector::findByName(slot, "slotImage") : nullptr;
    }

    std::string popBoxText() const
    {
        // Looks at the last box of the list and gives an empty text when there is none, so a
        // search in the result fails without a crash.
        const std::vector<PopBox*> boxes = popBoxes();
        auto* message = boxes.empty() ? nullptr
                                      : dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(boxes.back(), "message"));
        return message ? message->getString() : std::string();
    }

    std::string label(const std::string& name) const
    {
        auto* found = dynamic_cast<plat::LabelTTF*>(find(name));
        return found ? found->getString() : "<none>";
    }

    UserData* user = nullptr;
    UserPictureData* cards = nullptr;
    std::vector<int> commonTypes;
    std::vector<std::string> asked;
};

TEST(CardCarousel, CentringAndTheCardUnderTheMiddleClampedToTheList)
{
    // Cell i centred: -(122 i - 320 + 61).
    EXPECT_FLOAT_EQ(CardMangerLayer::offsetForCell(2), 15.0f);
    EXPECT_FLOAT_EQ(CardMangerLayer::offsetForCell(5), -351.0f);
    struct Case {
        float offset;
        int cards;
        int index;
    };
    // The card is the cell under x = 320, less the two empty cells in front: (320 - offset) / 122,
    // rounded down, minus 2, then held within the list. Offset -45 gives 365 / 122, cell 2, card
    // 0; -47 gives 367 / 122, cell 3, card 1. Offset 200 gives cell 0 and so -2, held to 0. With
    // no cards there is no index to hold to, and the result is -1.
    for (const Case& c : {
             Case { 15.0f, 5, 0 },     // card 0 centred
             Case { -351.0f, 5, 3 },   // cell 5
             Case { 200.0f, 5, 0 },    // the empty cells before
             Case { -2000.0f, 5, 4 },  // past the end
             Case { -45.0f, 5, 0 },    // cell 3 begins at 366
             Case { -47.0f, 5, 1 },
             Case { 15.0f, 0, -1 },
         })
        EXPECT_EQ(CardMangerLayer::cardIndexAtOffset(c.offset, c.cards), c.index) << c.offset << " " << c.cards;
}

TEST_F(CardManager, ScrollingMovesTheDetailsAndTheMarksFollowTheViewType)
{
    addMany(4);
    CardData* bonus = add("bonus", commonTypes[1], 7);
    bonus->setMulti_Num(120);
    CardMangerLayer* screen = openManager(card_lists::kSale);
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    ASSERT_EQ(screen->getCardList().size(), 5u);
    // Two empty cells stand at either end so that the first and the last card can reach the middle
    // too. Cell numbers are therefore card numbers plus 2 throughout these tests.
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->getCarousel()), 9u) << "n + 4 cells";

    // Every card in turn under the middle; the level label follows it.
    for (int index = 0; index < 5; ++index) {
        screen->getCarousel()->setContentOffset(Point(CardMangerLayer::offsetForCell(index + 2), 0.0f));
        // The details are brought up to date by this callback, so it is called directly after the
        // offset is set and before anything is read.
        screen->scrollViewDidScroll(screen->getCarousel());
        EXPECT_EQ(screen->getCurIndex(), index);
        const CardData* card = screen->getCurCardData();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(label("levelLabel"), std::to_string(card->getLevel()) + "/40");
        // The sale value of the centred card, not a total.
        BaseData* tables = BaseData::shareBaseData();
        // The price has two parts from two tables: "sold" from the row of the card's level and
        // "sale_price" from the row of its type.
        const auto* row = tables->getdtCardExpDatas()->objectForKeyAs<plat::Dictionary>(card->getLevel());
        const auto* spirit = tables->getdtSpiritDatas()->objectForKeyAs<plat::Dictionary>(card->getTypeID());
        ASSERT_TRUE(row && spirit);
        EXPECT_EQ(label("priceLabel"),
                  std::to_string(row->valueForKey("sold")->intValue() + spirit->valueForKey("sale_price")->intValue()));
        // Only the bonus card has a value above 0, so the mark has to go on and off again as the
        // cards pass.
        EXPECT_EQ(find("atkUp")->isVisible(), card->getMulti_Num() > 0);
    }
    // The bonus card's cell carries the badge.
    const auto& list = screen->getCardList();
    // The manager sorts its list, so the place of the bonus card is looked up and not taken from
    // the order of adding.
    const int bonusIndex = static_cast<int>(std::find(list.begin(), list.end(), "bonus") - list.begin());
    auto* cell = dynamic_cast<CardItemCell*>(screen->getCarousel()->cellAtIndex(static_cast<unsigned int>(bonusIndex + 2)));
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell->getBadge(), nullptr);
    EXPECT_TRUE(missingPictures().empty());
}

TEST_F(CardManager, TheDetailPanelStandsWhereItsLayoutPutsIt)
{
    addMany(2);
    ASSERT_NE(openManager(card_lists::kSale), nullptr) << dump();
    struct Case {
        const char* name;
        Point position;
        Point anchor;
    };
    const Point topLeft(0.0f, 1.0f);
    const Point bottomLeft(0.0f, 0.0f);
    const Point bottomCentre(0.5f, 0.0f);
    const Point topCentre(0.5f, 1.0f);
    const Point centre(0.5f, 0.5f);
    // Positions are relative to each node's parent. The first slot at (10, 208) in a panel at (2,
    // 554) comes to (12, 762) on the screen, the corner of the tutorial's first window. The slots
    // stand 72 apart.
    for (const Case& c : {
             Case { "stars", Point(378.0f, 906.0f), bottomLeft },  // 262 left of the bar's end, 54 below its top
             Case { "levelLabel", Point(150.0f, 906.0f), topCentre },
             Case { "nameLabel", Point(206.0f, 912.0f), bottomCentre },
             Case { "costLabel", Point(152.0f, 274.0f), bottomCentre },
             Case { "hpLabel", Point(356.0f, 274.0f), bottomCentre },
             Case { "atkLabel", Point(540.0f, 274.0f), bottomCentre },
             Case { "skillStars", Point(40.0f, 344.0f), bottomLeft },
             Case { "turning", Point(320.0f, 564.0f), centre },
             Case { "atkUp", Point(464.0f, 680.0f), centre },
             Case { "equipPanel", Point(2.0f, 554.0f), bottomLeft },
             Case { "slot1", Point(10.0f, 208.0f), bottomLeft },
             Case { "slot2", Point(10.0f, 136.0f), bottomLeft },
             Case { "slot3", Point(10.0f, 64.0f), bottomLeft },
             Case { "skillButton", Point(26.0f, 434.0f), topLeft },
         }) {
        SCOPED_TRACE(c.name);
        plat::Node* node = find(c.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), c.position);
        EXPECT_EQ(node->getAnchorPoint(), c.anchor);
    }
}

TEST_F(CardManager, MaterialAndSalePicksStopAtThirtyAndOkOrBackDecide)
{
    // Two more than may be picked, so that the 31st pick below really has a card in the middle to
    // refuse.
    addMany(32);
    struct Case {
        int viewType;
        std::vector<std::string> afterBack;  // what "asked" holds after back
    };
    for (const Case& c : { Case { card_lists::kMaterials, {} }, Case { card_lists::kSale, { "cardSale" } } }) {
        asked.clear();
        // Stored picks are read when the manager opens. Both sets are cleared so that the second
        // case does not start with picks already made.
        cards->setArAnnexSub(nullptr);
        cards->setArAnnexSale(nullptr);
        CardMangerLayer* screen = openManager(c.viewType);
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < 31; ++i) {
            screen->getCarousel()->setContentOffset(Point(CardMangerLayer::offsetForCell(i + 2), 0.0f));
            screen->scrollViewDidScroll(screen->getCarousel());
            screen->addSel();
        }
        EXPECT_EQ(screen->getSelection().size(), 30u) << "the 31st is refused";
        EXPECT_EQ(label("selectedCount"), "30");
        // With thirty picked a picked card still comes out.
        screen->getCarousel()->setContentOffset(Point(CardMangerLayer::offsetForCell(2), 0.0f));
        screen->scrollViewDidScroll(screen->getCarousel());
        // addSel toggles: card 0 was picked in the loop above, so this takes it out again, from 30
        // to 29.
        screen->addSel();
        EXPECT_EQ(screen->getSelection().size(), 29u);
        const std::vector<std::string> picked = screen->getSelection();

        screen->onBackClick(nullptr);
        // Back from the sale list asks for the sale screen, while back from the materials asks for
        // neither of the noted screens.
        EXPECT_EQ(asked, c.afterBack);
        EXPECT_EQ(c.viewType == card_lists::kMaterials ? cards->getArAnnexSub() : cards->getArAnnexSale(), nullptr)
            << "back drops the picks";

        screen = openManager(c.viewType);
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < 3; ++i) {
            screen->getCarousel()->setContentOffset(Point(CardMangerLayer::offsetForCell(i + 2), 0.0f));
            screen->scrollViewDidScroll(screen->getCarousel());
            screen->addSel();
        }
        const std::vector<std::string> three = screen->getSelection();
        screen->onOKClick(nullptr);
        plat::Array* stored = c.viewType == card_lists::kMaterials ? cards->getArAnnexSub() : cards->getArAnnexSale();
        // The order counts as well as the content: OK stores the uids as the selection holds them.
        EXPECT_EQ(textsOf(stored), three);
        // Opening again keeps the stored picks marked.
        screen = openManager(c.viewType);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getSelection(), three);
        auto* first = dynamic_cast<CardItemCell*>(screen->getCarousel()->cellAtIndex(2));
        ASSERT_NE(first, nullptr);
        // The mark on the cell must agree with the selection whichever card the sort order has put
        // first.
        EXPECT_EQ(first->getSprsel() != nullptr, screen->SetContainCard(screen->getCardList()[0]));
        // An empty set stores null.
        while (!screen->getSelection().empty()) {
            // Each pass centres the first picked card and toggles it out, so the selection shrinks
            // by one until the loop ends. The card has to be centred first because addSel takes no
            // uid.
            const auto& list = screen->getCardList();
            const std::string uid = screen->getSelection().front();
            const int at = static_cast<int>(std::find(list.begin(), list.end(), uid) - list.begin());
            screen->getCarousel()->setContentOffset(Point(CardMangerLayer::offsetForCell(at + 2), 0.0f));
            screen->scrollViewDidScroll(screen->getCarousel());
            screen->addSel();
        }
        screen->onOKClick(nullptr);
        EXPECT_EQ(c.viewType == card_lists::kMaterials ? cards->getArAnnexSub() : cards->getArAnnexSale(), nullptr);
    }
}

TEST_F(CardManager, ATroopPickReplacesTheSlotAndALeaderSlotMakesTheNewCardLeader)
{
    add("a", commonTypes[0]);
    add("b", commonTypes[1]);
    add("c", commonTypes[2]);
    cards->setArTempTroop(texts({ "a", "b", "-1", "-1", "-1", "-1" }));
    // The leader is "a", which is also the card in slot 0. Replacing it must move the leader mark
    // along, or the leader would be a card outside the troop.
    cards->setTempIcon(plat::String::create("a"));
    cards->setTroopIndex(0);
    CardMangerLayer* screen = openManager(card_lists::kTroopSlot);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCardList().front(), "a") << "the slot's own card first";
    // "b" stands in another slot: its type is not listed.
    EXPECT_EQ(std::count(screen->getCardList().begin(), screen->getCardList().end(), "b"), 0);
    // "c" is looked up in the sorted list; adding 2 turns its place into the cell to centre.
    const int cAt = static_cast<int>(std::find(screen->getCardList().begin(), screen->getCardList().end(), "c")
                                     - screen->getCardList().begin());
    screen->getCarousel()->setContentOffset(Point(CardMangerLayer::offsetForCell(cAt + 2), 0.0f));
    screen->scrollViewDidScroll(screen->getCarousel());
    // The centred card goes into the slot at the troop index and the other five entries stay as
    // they were.
    screen->endForTroop();
    EXPECT_EQ(textsOf(cards->getArTempTroop()), (std::vector<std::string> { "c", "b", "-1", "-1", "-1", "-1" }));
    EXPECT_EQ(cards->getTempIcon()->getString(), "c");
    EXPECT_EQ(asked, std::vector<std::string> { "cardTroop" });

    // An unset or stale slot index changes nothing.
    for (int index : { -1, 6 }) {
        // The six slots have the indexes 0 to 5, so -1 and 6 lie just outside on either side. The
        // earlier request is cleared to show that no new one comes.
        asked.clear();
        cards->setTroopIndex(index);
        screen = openManager(card_lists::kTroopSlot);
        ASSERT_NE(screen, nullptr);
        screen->endForTroop();
        EXPECT_EQ(textsOf(cards->getArTempTroop()), (std::vector<std::string> { "c", "b", "-1", "-1", "-1", "-1" }));
        EXPECT_TRUE(asked.empty());
    }
}

TEST_F(CardManager, AComposePickStartsTheSlotsFromTheTableAndChecksTheIndex)
{
    add("a", commonTypes[0]);
    add("b", commonTypes[1]);
    CardComposeData* formula = CardComposeData::create();
    formula->setMix_src(plat::String::create(std::to_string(commonTypes[0]) + "," + std::to_string(commonTypes[1])));
    plat::Dictionary* formulas = plat::Dictionary::create();
    // The key is the formula's id as text and has to match the id 7 set below.
    formulas->setObject(formula, "7");
    user->setDtComposeData(formulas);
    cards->setTempFormulaID(7);
    // With no slots stored yet, the pick itself has to create them: five entries of "-1" with the
    // chosen card put in.
    cards->setArCompose(nullptr);

    cards->setTempComposeIndex(1);
    CardMangerLayer* screen = openManager(card_lists::kComposeSlot);
    ASSERT_NE(screen, nullptr);
    // Index 1 reads the second type of the formula's list, which is the type of "b"; "a" has the
    // first type and is left out.
    ASSERT_EQ(screen->getCardList(), std::vector<std::string> { "b" });
    screen->endForCompose();
    EXPECT_EQ(textsOf(cards->getArCompose()), (std::vector<std::string> { "-1", "b", "-1", "-1", "-1" }));
    // The pick uses the index up. The next opening relies on the -1 left here as its unset index.
    EXPECT_EQ(cards->getTempComposeIndex(), -1);

    // An unset slot index lists nothing and picks nothing.
    screen = openManager(card_lists::kComposeSlot);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getCardList().empty());
    screen->endForCompose();
    EXPECT_EQ(textsOf(cards->getArCompose()), (std::vector<std::string> { "-1", "b", "-1", "-1", "-1" }));
}

TEST_F(CardManager, TheSortPickerStoresANewOrderAndTheSameRowOnlyCloses)
{
    add("cheap", commonTypes[0]);
    // At level 30 against level 1, this card leads by attack, which makes the new order visible
    // below.
    add("dear", commonTypes[1], 30);
    CardMangerLayer* screen = openManager(card_lists::kMainCard);
    ASSERT_NE(screen, nullptr);
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    // Puts a known value in the store, so that the checks below can tell an untouched setting from
    // a newly written one.
    settings.setText("sortTypeForGrailwick", "0");

    screen->onSortClick(nullptr);
    ASSERT_TRUE(screen->isPickerShown());
    // Buttons are inert while it shows.
    screen->onBackClick(nullptr);
    // No request was sent, so the back press had no effect while the wheel was up.
    EXPECT_EQ(takeSent(), std::vector<std::string> {});
    screen->PickerSelectRow(0);
    EXPECT_FALSE(screen->isPickerShown());
    EXPECT_EQ(settings.getText("sortTypeForGrailwick"), "0");

    screen->onSortClick(nullptr);
    // Choosing another row changes three places together: the screen's order, the user's and the
    // stored text. The carousel also goes back to the first card, so the details show the new
    // leader of the list.
    screen->PickerSelectRow(6);
    EXPECT_FALSE(screen->isPickerShown());
    EXPECT_EQ(screen->getSortType(), 6);
    EXPECT_EQ(user->getSortType(), 6);
    EXPECT_EQ(settings.getText("sortTypeForGrailwick"), "6");
    EXPECT_EQ(screen->getCurIndex(), 0);
    const CardData* first = screen->getCurCardData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getUiD()->getString(), "dear") << "ATK high first";

    // A touch outside the wheel closes it.
    screen->onSortClick(nullptr);
    ASSERT_TRUE(screen->isPickerShown());
    tapAt(Point(320.0f, 900.0f));
    step();
    EXPECT_FALSE(screen->isPickerShown());

    // A damaged stored order opens as the first.
    user->setSortType(42);
    // 42 is no row of the picker. It must be caught on opening, before it is used as an order.
    screen = openManager(card_lists::kMainCard);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSortType(), 0);
}

TEST_F(CardManager, TheBigPictureLoadsInTheBackgroundAndIsDroppedForAScreenLeft)
{
    add("a", commonTypes[0]);
    // A second type, because two cards of one type and level share a picture and moving between
    // them would leave nothing to load.
    add("b", commonTypes[1]);
    CardMangerLayer* screen = openManager(card_lists::kMainCard);
    ASSERT_NE(screen, nullptr);
    step(30);
    // Nothing arrives until the test delivers it, which lets it choose whether the screen is still
    // there at that moment.
    ASSERT_TRUE(deliverPictures());
    step();
    auto* picture = dynamic_cast<SpriteForCard*>(find("picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSprName()->getString(), screen->getCurCardPicName());

    // The next card's picture is asked for; the screen is left before it comes.
    screen->getCarousel()->setContentOffset(Point(CardMangerLayer::offsetForCell(3), 0.0f));
    screen->scrollViewDidScroll(screen->getCarousel());
    screen->updateImage(0.4f);
    // Makes sure a request is really under way; otherwise the rest would pass without testing a
    // late arrival.
    ASSERT_GE(TextureCacheZip::getRequestsInFlight(), 1);
    // View type 0 lists no cards, so the new manager has no picture of its own and one found
    // afterwards could only come from the screen that was left.
    openScreen([] { SceneMgr::goCardMangerUIWithType(0); });
    ASSERT_TRUE(deliverPictures());
    step(3);
    EXPECT_EQ(find("picture"), nullptr) << "the left screen's picture went nowhere";
}

TEST_F(CardManager, EquipmentSlotsShowWhatTheCardWearsFromLevelTen)
{
    CardData* card = add("a", commonTypes[0]);
    UserEquipmentData* equipment = UserEquipmentData::create();
    equipment->setDtEquipData(plat::Dictionary::create());
    // An armor of the sample tables.
    int armorId = 0;
    // Takes the first id in the range that is of type 2 and has an icon, so the test does not
    // depend on one fixed row of the tables.
    for (int id = 20001; id < 20100 && !armorId; ++id) {
        EquipmentInfoData* probe = EquipmentInfoData::create();
        probe->setEquipId(id);
        if (probe->getType() == 2 && probe->getIcon())
            armorId = id;
    }
    ASSERT_NE(armorId, 0);
    EquipmentInfoData* armor = EquipmentInfoData::create();
    armor->setEquipUid(77);
    armor->setEquipId(armorId);
    // Owned equipment is found by its own uid, 77, and not by the table id that says what it is.
    equipment->getDtEquipData()->setObject(armor, "77");
    user->setEquipmentData(equipment);
    // "404" has no entry in the equipment data. It must be passed over, leaving slots 1 and 3
    // empty.
    card->setArEquipments(texts({ "77", "404" }));

    CardMangerLayer* screen = openManager(card_lists::kMainCard);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(find("equipPanel")->isVisible());
    const int element = card->getSpiritElement();
    // An empty slot shows a picture named after the slot number and the card's element; a worn
    // item shows its icon instead, in the slot of its type.
    EXPECT_EQ(pictureOf(slotImage(1)), "ev_1_" + std::to_string(element) + ".png");
    EXPECT_EQ(pictureOf(slotImage(2)), std::string(armor->getIcon()) + ".png");
    ASSERT_NE(slotImage(2), nullptr);
    EXPECT_EQ(pictureOf(plat::SceneInspector::findByName(slotImage(2), "rareFrame")),
              "ei_0_" + std::to_string(armor->getRare()) + ".png");
    EXPECT_EQ(pictureOf(slotImage(3)), "ev_3_" + std::to_string(element) + ".png");
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());

    // Level 9: no panel, and a slot tap explains why.
    user->setLevel(9);
    screen = openManager(card_lists::kMainCard);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(find("equipPanel")->isVisible());
    // The slot node goes in as the sender, since the handler is shared by the slots.
    screen->onEquipClick(find("slot1"));
    expectPopBox(text("font/main_strings.xml", "mainExitTitle"), text("font/main_strings.xml", "EquipmentClickDesc"),
                 -5);
}

TEST_F(CardManager, TheSkillPopShowsABonusEndWithinAYearOnly)
{
    CardData* card = add("a", commonTypes[0]);
    card->setMulti_Num(130);
    struct Case {
        long long endsIn;
        bool dated;
    };
    // Measured against the running clock, so time may pass between setting the end and opening the
    // box. That only shortens the span: 31564799 stays within the limit, and 40000000 is far
    // enough beyond it. The exact limit needs the fixed clock of the next test.
    for (const Case& c : { Case { 3600, true }, Case { 31564799, true }, Case { 40000000, false } }) {
        // The end time is held in 32 bits while the clock counts in 64, hence the cast; the sum
        // has to stay below 2^31.
        card->setEndTime(static_cast<std::int32_t>(plat::Clock::now() + c.endsIn));
        CardMangerLayer* screen = openManager(card_lists::kMainCard);
        ASSERT_NE(screen, nullptr);
        screen->onSkillInfoClick(nullptr);
        const std::string shown = popBoxText();
        EXPECT_EQ(shown.find(text(CardMangerLayer::kStrings, "multi1")) != std::string::npos, c.dated) << shown;
    }
}

TEST_F(CardManager, TheBonusEndIsJudgedAgainstTheClock)
{
    const std::int32_t end = 1800007200;  // 2027-01-15 10:00 as a calendar time in UTC
    CardData* card = add("a", commonTypes[0]);
    card->setMulti_Num(130);
    card->setEndTime(end);
    // Static: the source outlives the test body until the world is reset.
    static std::int64_t now;
    // Set on each run, because a static keeps its last value if the test is repeated in the same
    // process.
    now = 0;
    // The lambda can read now without capturing it because now is static, so it holds no reference
    // into the test's stack.
    plat::Clock::setTimeSource([] { return now; });
    const auto word = [](const char* key) { return text(CardMangerLayer::kStrings, key); };
    // The expected text is put together from the string table, with month, day and hour written
    // without leading zeros.
    const std::string date = word("multi1") + "2027" + word("nian") + "1" + word("yue") + "15" + word("ri") + "10"
        + word("shi");
    struct Case {
        std::int64_t before;  // seconds from the clock to the end
        bool dated;
    };
    // The limit lies between 31564799 and 31564800 seconds: the first is still dated, the second
    // is not. An end a minute in the past is dated as well, as there is no lower limit.
    for (const Case& c : { Case { 3600, true }, Case { 31564799, true }, Case { 31564800, false },
                           Case { 40000000, false }, Case { -60, true } }) {
        SCOPED_TRACE(c.before);
        // The end stays fixed and the clock moves, so the same date text serves all the cases.
        now = end - c.before;
        CardMangerLayer* screen = openManager(card_lists::kMainCard);
        ASSERT_NE(screen, nullptr);
        screen->onSkillInfoClick(nullptr);
        const std::string shown = popBoxText();
        EXPECT_EQ(shown.find(date) != std::string::npos, c.dated) << shown;
    }
}

TEST_F(CardManager, TheEquipmentTutorialWalksItsWindowsAndEndsOnTheHomeBox)
{
    add("a", commonTypes[0]);
    // Set before opening, because the first window is already up when the manager appears.
    user->setIsOtherTutorial(true);
    CardMangerLayer* screen = openManager(card_lists::kMainCard);
    ASSERT_NE(screen, nullptr);
    const auto window = [this]() -> std::string {
        // Each step has to take its window down before the next goes up. Any number but one comes
        // back as a count, so a window left behind shows in the failed comparison.
        const auto found = plat::SceneInspector::findAllOfType(runningScene(), "GuideCanTouchLayer");
        if (found.size() != 1)
            return std::to_string(found.size()) + " windows";
        const plat::Rect rect = dynamic_cast<GuideCanTouchLayer*>(found.front())->getCanTouchRect();
        return std::to_string(static_cast<int>(rect.origin.x)) + "," + std::to_string(static_cast<int>(rect.origin.y));
    };
    EXPECT_EQ(window(), "12,762") << "over the weapon slot";
    EXPECT_EQ(user->getEquipTutorialStep(), 5);
    // This one returns a real layer, unlike the lambdas in SetUp, because the tutorial goes on
    // with the change list open over the manager.
    ScreenRegistry::shared().equipmentChange = [](int, const char*) -> plat::Layer* { return plat::Layer::create(); };
    screen->onEquipClick(find("slot1"));
    EXPECT_EQ(window(), "530,512") << "over the change list";
    EXPECT_EQ(user->getEquipTutorialStep(), 6);
    screen->updateForOtherTutorial();
    EXPECT_EQ(window(), "546,866");
    EXPECT_EQ(user->getEquipTutorialStep(), 7);
    // The last window goes and a box takes its place; the step number still moves on to 8.
    screen->updateUIForEquipAttach();
    EXPECT_EQ(window(), "0 windows");
    EXPECT_EQ(user->getEquipTutorialStep(), 8);
    expectPopBox(text("font/tutorial_strings.xml", "tipError"), text("font/tutorial_strings.xml", "equipDesc2"),
                 CardMangerLayer::kHomeBoxTag);
    // The answer is passed in by hand with the home box's tag, which is how the handler knows
    // which box it belongs to.
    screen->popBoxCallBack(0, CardMangerLayer::kHomeBoxTag);
    step();
    EXPECT_EQ(currentScreen(), ScreenId::kMainMenu);
}

TEST_F(CardManager, AnEmptyListShowsNoCarouselAndPicksDoNothing)
{
    // SetUp adds no cards, so the list is empty and there is no centred card. Each handler called
    // below has to cope with that.
    CardMangerLayer* screen = openManager(card_lists::kMaterials);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getCarousel()->isVisible());
    screen->addSel();
    screen->onSkillInfoClick(nullptr);
    expectNoPopBox();
    screen->onOKClick(nullptr);
    EXPECT_EQ(cards->getArAnnexSub(), nullptr);
}

}  // namespace
