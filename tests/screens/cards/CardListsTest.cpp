// What the card manager lists by view type, and its selection rule.
#include "screens/cards/CardLists.h"

#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

plat::Array* texts(const std::vector<std::string>& values)
{
    plat::Array* array = plat::Array::create();
    for (const std::string& value : values)
        array->addObject(plat::String::create(value));
    return array;
}

class CardLists : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        cards = UserPictureData::create();
        cards->setDtCards(plat::Dictionary::create());
        UserData::sharedUserData()->setPicData(cards);
        // A rare and a common card type of the sample tables.
        BaseData* tables = BaseData::shareBaseData();
        for (int type = 1; type < 200 && (!common || !rare); ++type) {
            if (!tables->getSpiritNameByID(type) || type == card_lists::kKeptType)
                continue;
            const int rarity = tables->getSpiritRareByID(type);
            if (!common && rarity <= 2)
                common = type;
            if (!rare && rarity > 2)
                rare = type;
        }
        ASSERT_TRUE(common && rare);
        add("c1", common);
        add("c2", common);
        add("r1", rare);
        add("k1", card_lists::kKeptType);
        cards->setArTroop(texts({ "c1", "-1", "0", "sold" }));
    }

    void add(const std::string& uid, int type)
    {
        CardData* card = CardData::create();
        card->setUiD(plat::String::create(uid));
        card->setTypeID(type);
        card->setLevel(1);
        cards->getDtCards()->setObject(card, uid);
    }

    static std::vector<std::string> sorted(std::vector<std::string> list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }

    UserPictureData* cards = nullptr;
    int common = 0;
    int rare = 0;
};

TEST_F(CardLists, EachViewTypeListsItsCards)
{
    cards->setArAnnexSub(texts({ "c2" }));
    cards->setMainUID(plat::String::create("r1"));
    struct Case {
        int view;
        bool switchOn;
        std::vector<std::string> list;
    };
    const std::vector<Case> cases = {
        // The main card: everything but the picked materials; the troop only
        // with the switch, without its placeholders and sold cards.
        { card_lists::kMainCard, false, { "c1", "k1", "r1" } },
        { card_lists::kMainCard, true, { "c1" } },
        // Materials: never type 26, the main card or troop cards; rare ones
        // only with the switch.
        { card_lists::kMaterials, false, { "c2" } },
        { card_lists::kMaterials, true, { "c2" } },
        // Sale: the main card may be sold; rare ones only with the switch.
        { card_lists::kSale, false, { "c2" } },
        { card_lists::kSale, true, { "c2", "r1" } },
        { 0, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view) + (c.switchOn ? " on" : " off"));
        EXPECT_EQ(sorted(card_lists::forViewType(c.view, c.switchOn)), c.list);
    }
}

TEST_F(CardLists, ATroopSlotListsTypesNotInOtherSlotsWithItsOwnCardApart)
{
    cards->setArTempTroop(texts({ "c1", "r1", "-1", "0", "-1", "-1" }));
    // The first slot: its own card apart, the other cards of its type listed,
    // the rare type of the second slot not.
    cards->setTroopIndex(0);
    EXPECT_EQ(card_lists::slotCard(), "c1");
    EXPECT_EQ(sorted(card_lists::forViewType(card_lists::kTroopSlot, false)), (std::vector<std::string> { "c2", "k1" }));
    // An empty slot: every type not yet in the troop.
    cards->setTroopIndex(2);
    EXPECT_EQ(card_lists::slotCard(), "");
    EXPECT_EQ(sorted(card_lists::forViewType(card_lists::kTroopSlot, false)), (std::vector<std::string> { "k1" }));
    // An index that is not set or out of range reads no slot.
    for (int index : { -1, 6, 40 }) {
        SCOPED_TRACE(index);
        cards->setTroopIndex(index);
        EXPECT_EQ(card_lists::slotCard(), "");
        EXPECT_EQ(card_lists::forViewType(card_lists::kTroopSlot, false).size(), 1u);
    }
}

TEST_F(CardLists, AComposeSlotListsTheFormulasTypeOutsideTheTroop)
{
    plat::Dictionary* formulas = plat::Dictionary::create();
    CardComposeData* formula = CardComposeData::create();
    formula->setMix_src(plat::String::create(std::to_string(rare) + "," + std::to_string(common)));
    formulas->setObject(formula, "7");
    UserData::sharedUserData()->setDtComposeData(formulas);
    cards->setTempFormulaID(7);
    cards->setTempComposeIndex(1);
    EXPECT_EQ(card_lists::forViewType(card_lists::kComposeSlot, false), std::vector<std::string> { "c2" });
    cards->setTempComposeIndex(0);
    EXPECT_EQ(card_lists::forViewType(card_lists::kComposeSlot, false), std::vector<std::string> { "r1" });
    for (int index : { -1, 2 }) {
        SCOPED_TRACE(index);
        cards->setTempComposeIndex(index);
        EXPECT_TRUE(card_lists::forViewType(card_lists::kComposeSlot, false).empty()) << "no slot, no list";
    }
}

TEST(CardPicks, ThirtyAtMostAndAPickedCardCanAlwaysBeRemoved)
{
    std::vector<std::string> picked;
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(card_lists::togglePick(picked, "u" + std::to_string(i)));
    EXPECT_FALSE(card_lists::togglePick(picked, "u30")) << "the 31st is refused";
    EXPECT_EQ(picked.size(), 30u);
    EXPECT_TRUE(card_lists::togglePick(picked, "u5"));
    EXPECT_EQ(picked.size(), 29u);
    EXPECT_TRUE(card_lists::togglePick(picked, "u30")) << "a place was freed";
}

}  // namespace
