// The troop editor's effects: the formation and combos of a working troop,
// the effect bar's buttons and descriptions, and the slot pop-up.
#include "screens/cards/CardTroopPanels.h"

#include "Classes/Common/CCTouchMenu.h"
#include "app/SceneMgr.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using plat::Point;

// Works out formations and combos from plain lists of slots and passes the results to the effect
// bar, the description boxes and the slot pop-up, without the troop editor around them. A uid only
// counts once its card is in the dictionary that the fixture puts into the shared player data, so
// cards are added before a list is judged. The pop-up reports its buttons to an owner; the one
// here writes down each call by name, so a test can tell both which button was heard and how
// often.
class Owner : public CardTroopPanelOwner {
public:
    void onPutClick(plat::Object*) override { calls.push_back("put"); }
    void onHeadClick(plat::Object*) override { calls.push_back("head"); }
    void onChangeClick(plat::Object*) override { calls.push_back("change"); }
    void onZhenClick(plat::Object*) override { calls.push_back("zhen"); }
    void onComboClick(plat::Object*) override { calls.push_back("combo"); }
    std::vector<std::string> calls;
};

class TroopPanels : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        // The bar and the descriptions are made here with no screen open, so their sprite sheet is
        // loaded before the first of them is created.
        plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("card/cardtroop.plist");
        cards = UserPictureData::create();
        cards->setDtCards(plat::Dictionary::create());
        UserData::sharedUserData()->setPicData(cards);
    }

    // A card of the type, named by its uid.
    std::string add(const std::string& uid, int type)
    {
        CardData* card = CardData::create();
        card->setUiD(plat::String::create(uid));
        card->setTypeID(type);
        card->setLevel(1);
        cards->getDtCards()->setObject(card, uid);
        // Handing the uid back lets a card be created right inside a list of slots.
        return uid;
    }

    // Card types of the sample tables by element.
    std::vector<int> typesOf(int element) const
    {
        std::vector<int> types;
        BaseData* tables = BaseData::shareBaseData();
        for (int type = 1; type < 200; ++type) {
            // The name is asked for first, so an id the tables lack cannot slip in through
            // whatever element is returned for it.
            if (tables->getSpiritNameByID(type) && tables->getSpiritElementByID(type) == element)
                types.push_back(type);
        }
        return types;
    }

    UserPictureData* cards = nullptr;
};

TEST_F(TroopPanels, FourCardsOfAnElementMakeAFormation)
{
    // Element 2 is the one whose formation is titled "Water formation" in the description test
    // below.
    const std::vector<int> fire = typesOf(2);
    const std::vector<int> other = typesOf(5);
    ASSERT_FALSE(fire.empty());
    ASSERT_FALSE(other.empty());
    std::vector<std::string> slots;
    // All four cards share one type: a formation counts cards of an element, not different types.
    for (int i = 0; i < 4; ++i)
        slots.push_back(add("f" + std::to_string(i), fire[0]));
    slots.push_back(add("o1", other[0]));
    slots.push_back(add("o2", other[0]));
    troop_effects::Formation formation = troop_effects::formationOf(slots);
    EXPECT_EQ(formation.element, 2);
    EXPECT_EQ(formation.count, 4);
    EXPECT_EQ(formation.filled, 6);
    // The bar: the formation's button (tag 24), then the troop size (tag 6).
    plat::RefPtr<CardTroopZhenAndComboLayer> bar(CardTroopZhenAndComboLayer::createWithTarget(nullptr));
    bar->updateWithZhenElm(formation.element, formation.count, formation.filled, {});
    // Picture and tag are gathered in child order, so the comparison also fixes which button comes
    // first.
    std::vector<std::pair<std::string, int>> buttons;
    for (const auto& child : bar->getMenu()->getChildren())
        buttons.emplace_back(pictureOf(child.get()), child->getTag());
    EXPECT_EQ(buttons, (std::vector<std::pair<std::string, int>> { { "base_2.png", 24 }, { "base_3.png", 6 } }));

    // Three of an element and empty slots: no formation; two cards show both size buttons.
    formation = troop_effects::formationOf({ slots[0], "-1", slots[4], "0", "-1", "-1" });
    // slots[0] and slots[4] are one card of element 2 and one of element 5. Both "-1" and "0"
    // count as empty, which leaves 2 filled slots and no element with enough cards.
    EXPECT_EQ(formation.element, 0);
    EXPECT_EQ(formation.filled, 2);
    // The same bar is used again: an update replaces the earlier buttons and does not add to them.
    bar->updateWithZhenElm(formation.element, formation.count, formation.filled, {});
    buttons.clear();
    for (const auto& child : bar->getMenu()->getChildren())
        buttons.emplace_back(pictureOf(child.get()), child->getTag());
    EXPECT_EQ(buttons, (std::vector<std::pair<std::string, int>> { { "base_3.png", 2 }, { "base_7.png", -2 } }));
    // An empty troop: no buttons at all.
    bar->updateWithZhenElm(0, 0, 0, {});
    // With nothing to show there is no menu either, so getMenu() may be null and has to be checked
    // before its children are read.
    EXPECT_EQ(bar->getMenu(), nullptr);
}

TEST_F(TroopPanels, ACombosTwoTypesAnywhereInTheTroopListItOnceAndLightTheirSlots)
{
    // Combo 1 of the sample table joins types 1 and 2.
    const std::vector<std::string> slots = { add("a", 1), "-1", "-1", add("b", 2), add("c", 1), "-1" };
    // Type 1 is in slots 0 and 4, yet the combo is listed once.
    EXPECT_EQ(troop_effects::combosOf(slots), std::vector<std::string> { "1" });
    // One slot for each of the two types: slot 0 stands for type 1 and slot 3 for type 2, while
    // the second card of type 1 in slot 4 stays unlit.
    EXPECT_EQ(troop_effects::comboSlots(slots, "1"), (std::vector<int> { 0, 3 }));
    // One half of the pair alone makes no combo.
    EXPECT_TRUE(troop_effects::combosOf({ add("d", 1), "-1", "0", "-1", "-1", "-1" }).empty());
    plat::RefPtr<CardTroopZhenComboDescLayer> desc(CardTroopZhenComboDescLayer::createWithComboID("1"));
    EXPECT_EQ(desc->getTitle(), "Steam Burst");
    EXPECT_FALSE(desc->onTouchBegan(nullptr)) << "the editor stays usable under it";
}

TEST_F(TroopPanels, TheDescriptionsOfTheSizeButtons)
{
    // The numbers match the tags of the size buttons: the bar above gave 6 for a full troop and -2
    // for the second button of a troop of two.
    plat::RefPtr<CardTroopZhenComboDescLayer> one(CardTroopZhenComboDescLayer::createWithZhenMaxnum(-1));
    plat::RefPtr<CardTroopZhenComboDescLayer> two(CardTroopZhenComboDescLayer::createWithZhenMaxnum(-2));
    plat::RefPtr<CardTroopZhenComboDescLayer> six(CardTroopZhenComboDescLayer::createWithZhenMaxnum(6));
    EXPECT_EQ(one->getTitle(), textOf("font/cardtroop_strings.xml", "shidan"));
    EXPECT_EQ(two->getTitle(), textOf("font/cardtroop_strings.xml", "shiruo"));
    EXPECT_EQ(six->getText(), textOf("font/cardtroop_strings.xml", "xueliang") + "25%");
    plat::RefPtr<CardTroopZhenComboDescLayer> formation(CardTroopZhenComboDescLayer::createWithZhenElm(2, 4));
    EXPECT_EQ(formation->getTitle(), "Water formation");
}

TEST_F(TroopPanels, TheSlotPopUpShowsTheCardsValuesAndClosesOnATouchOffItsButtons)
{
    Owner owner;
    open([] { SceneMgr::goBossListUI(); });  // any screen to lay the pop-up over
    ASSERT_NE(runningScene(), nullptr);
    plat::RefPtr<CardTroopIconChangeLayer> popUp(CardTroopIconChangeLayer::createWithTarget(&owner));
    // The pop-up is added to the running scene because the taps below go through real touch
    // handling, which a detached node would not receive.
    runningScene()->addChild(popUp.get(), 10);
    const std::string uid = add("a", 1);
    popUp->updateInfoWithCID(uid);
    const CardData* card = cards->getDtCards()->objectForKeyAs<CardData>(uid);
    auto* hp = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(popUp.get(), "hp"));
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->getString(), std::to_string(card->getSpiritHP()));
    // A uid without a card changes nothing, so the labels go on showing the last card that was
    // found.
    popUp->updateInfoWithCID("missing");
    EXPECT_EQ(hp->getString(), std::to_string(card->getSpiritHP())) << "left as it was";
    ASSERT_TRUE(tap("headButton"));
    EXPECT_EQ(owner.calls, std::vector<std::string> { "head" });
    // The pop-up only passes the press on. Hiding it after an action is left to its owner, and
    // this one just records.
    EXPECT_TRUE(popUp->isVisible());
    // The point lies off the buttons, so the touch closes the pop-up and no action reaches the
    // owner.
    tapAt(Point(320.0f, 900.0f));
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_EQ(owner.calls.size(), 1u) << "the troop is left as it was";
    tapAt(Point(320.0f, 900.0f));
    EXPECT_FALSE(popUp->onTouchBegan(nullptr)) << "hidden, it takes no touch";
}

}  // namespace
