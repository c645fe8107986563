// The troop editor: entering afresh or back from a pick, dragging, the
// leader rules, the pop-up's actions, auto troop, the totals and troop
// level, and the save with its refusals.
#include "screens/cards/CardTroopLayer.h"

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
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/input/TouchInjector.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardLists.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using plat::Point;

plat::Array* texts(const std::vector<std::string>& values)
{
    plat::Array* array = plat::Array::create();
    for (const std::string& value : values)
        array->addObject(plat::String::create(value));
    return array;
}

TEST(TroopLevel, CountsTheThresholdsReached)
{
    struct Case {
        int strength;
        int level;
    };
    // Strength 0 already counts as the first threshold, so 49999 gives 1 and 50000 gives 2, while
    // a negative strength reaches none. Nothing lies above 6, even at the highest int. The lowest
    // int is written as -2147483647 - 1 because 2147483648 does not fit in an int before the minus
    // is applied.
    for (const Case& c : { Case { -1, 0 }, Case { 0, 1 }, Case { 49999, 1 }, Case { 50000, 2 }, Case { 70000, 3 },
                           Case { 109999, 3 }, Case { 110000, 4 }, Case { 180000, 5 }, Case { 240000, 6 },
                           Case { 999999, 6 }, Case { 2147483647, 6 }, Case { -2147483647 - 1, 0 } })
        EXPECT_EQ(card_lists::troopLevel(c.strength), c.level) << c.strength;
}

class TroopEditor : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before the tables and archives are touched.
        if (IsSkipped())
            return;
        std::string error;
        // The tables come first, because the search for card types further down reads names from
        // them.
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        user->setMaxCost(40);
        // A fresh object with an empty card dictionary replaces whatever an earlier test left in
        // the shared player data.
        cards = UserPictureData::create();
        cards->setDtCards(plat::Dictionary::create());
        user->setPicData(cards);
        BaseData* tables = BaseData::shareBaseData();
        for (int type = 1; type < 200; ++type) {
            // Ids without a name are not in the sample tables. Skipping them keeps types dense, so
            // types[0] to types[5] are real cards.
            if (tables->getSpiritNameByID(type))
                types.push_back(type);
        }
        // storedTroop() uses the first five types and the return from a pick needs a sixth for
        // card "f".
        ASSERT_GE(types.size(), 6u);
        // Returning no layer leaves the editor as the current screen, while the view type that was
        // asked for stays in the list.
        ScreenRegistry::shared().cardManager = [this](int viewType) -> plat::Layer* {
            asked.push_back("cardManager " + std::to_string(viewType));
            return nullptr;
        };
        holdUnanswered();
    }

    // The uid is both the card's own id and its key in the dictionary. The card is handed back so
    // that a test can still change it, for example its level, and the change shows in the owned
    // cards.
    CardData* add(const std::string& uid, int type)
    {
        CardData* card = CardData::create();
        card->setUiD(plat::String::create(uid));
        card->setTypeID(type);
        card->setLevel(1);
        cards->getDtCards()->setObject(card, uid);
        return card;
    }

    // Cards "a" to "e" of five types in the stored troop, "a" the leader.
    void storedTroop()
    {
        for (int i = 0; i < 5; ++i)
            add(std::string(1, static_cast<char>('a' + i)), types[static_cast<std::size_t>(i)]);
        // Five entries for six slots: the editor has to fill the last one with "-1" itself.
        cards->setArTroop(texts({ "a", "b", "c", "d", "e" }));
        user->setIconID(plat::String::create("a"));
        // -1 means that no slot is waiting for a pick, which makes the next opening copy the
        // stored troop over the working one.
        cards->setTroopIndex(-1);
    }

    // Gives null when the screen that came up is not the editor, so callers assert on it before
    // use. Calling it again opens the editor anew from the player data as it stands then.
    CardTroopLayer* openEditor()
    {
        openScreen([] { SceneMgr::goCardTroopUI(); });
        return currentScreenAs<CardTroopLayer>();
    }

    std::vector<std::string> working() const { return card_lists::troopEntries(cards->getArTempTroop()); }
    // A missing leader reads as "<null>", which no test uses as a uid, so a comparison fails with
    // a clear text where a null pointer would crash.
    std::string leader() const { return cards->getTempIcon() ? cards->getTempIcon()->getString() : "<null>"; }

    std::string label(const std::string& name) const
    {
        auto* found = dynamic_cast<plat::LabelTTF*>(find(name));
        return found ? found->getString() : "<none>";
    }

    UserData* user = nullptr;
    UserPictureData* cards = nullptr;
    std::vector<int> types;
    std::vector<std::string> asked;
};

TEST_F(TroopEditor, EnteringAfreshCopiesTheStoredTroopAndBackFromAPickKeepsTheWork)
{
    storedTroop();
    CardTroopLayer* screen = openEditor();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    EXPECT_EQ(working(), (std::vector<std::string> { "a", "b", "c", "d", "e", "-1" }));
    EXPECT_EQ(leader(), "a");
    EXPECT_EQ(find("leaderMark")->getPosition(), CardTroopLayer::leaderCorner(0));

    // Back from a pick for slot 5 with "f" put there; the leader is kept.
    add("f", types[5]);
    // Slot 0 is emptied as well, so this list differs from the stored troop at both ends and a
    // second copy of the stored one could not pass unnoticed.
    cards->setArTempTroop(texts({ "-1", "b", "c", "d", "e", "f" }));
    cards->setTempIcon(nullptr);
    // An index of 0 or more says which slot the pick was for. The editor must then keep the
    // working troop and take 5 as its touched slot.
    cards->setTroopIndex(5);
    screen = openEditor();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(working(), (std::vector<std::string> { "-1", "b", "c", "d", "e", "f" }));
    EXPECT_EQ(leader(), "b") << "no leader: the first card";
    EXPECT_EQ(screen->getTouchedSlot(), 5);
    EXPECT_NE(find("head5"), nullptr);
    // Slot 0 holds "-1", and an empty slot has no head node at all, not merely a hidden one.
    EXPECT_EQ(find("head0"), nullptr);
}

TEST_F(TroopEditor, DraggingMovesOrSwapsAndADropOutsideCancels)
{
    struct Case {
        int from;
        Point to;
        std::vector<std::string> troop;
    };
    // A point off every slot, so the drop has no target and the card goes back.
    const Point outside(320.0f, 900.0f);
    for (const Case& c : {
             Case { 0, CardTroopLayer::slotCentre(5), { "-1", "b", "c", "d", "e", "a" } },  // onto the empty slot
             Case { 0, CardTroopLayer::slotCentre(2), { "c", "b", "a", "d", "e", "-1" } },  // a swap
             Case { 0, outside, { "a", "b", "c", "d", "e", "-1" } },                         // cancelled
         }) {
        // Each case starts from the stored troop again; the index of -1 set there discards the
        // order the last drag left behind.
        storedTroop();
        CardTroopLayer* screen = openEditor();
        ASSERT_NE(screen, nullptr);
        plat::TouchInjector().drag(CardTroopLayer::slotCentre(c.from), c.to, 6);
        step();
        EXPECT_EQ(working(), c.troop);
        EXPECT_EQ(screen->getDragSprite(), nullptr);
        // The leader is kept by uid and not by slot, so moving the card must not change it.
        EXPECT_EQ(leader(), "a");
        // The mark follows the leader to wherever it went.
        const auto at = std::find(c.troop.begin(), c.troop.end(), "a") - c.troop.begin();
        // Card "a" ends in slot 5, 2 and 0 in the three cases, and the mark has to be at that
        // slot's corner each time.
        EXPECT_EQ(find("leaderMark")->getPosition(), CardTroopLayer::leaderCorner(static_cast<int>(at)));
        EXPECT_TRUE(asked.empty()) << "a drag opens nothing";
    }
}

TEST_F(TroopEditor, ThePopUpTakesOutNamesTheLeaderAndReplacesAndAnEmptySlotPicks)
{
    storedTroop();
    CardTroopLayer* screen = openEditor();
    ASSERT_NE(screen, nullptr);
    tapAt(CardTroopLayer::slotCentre(1));
    ASSERT_TRUE(screen->getSlotPopUp()->isVisible());
    // The pop-up's actions take no slot: they work on the one tapped last, here slot 1 with "b".
    // The sender is not needed, so null will do.
    screen->onHeadClick(nullptr);
    EXPECT_EQ(leader(), "b");
    EXPECT_FALSE(screen->getSlotPopUp()->isVisible());

    // Taking the leader out makes the first remaining card the leader.
    tapAt(CardTroopLayer::slotCentre(1));
    // "b" has just become the leader, so taking it out also tests the choice of a new one.
    screen->onPutClick(nullptr);
    EXPECT_EQ(working(), (std::vector<std::string> { "a", "-1", "c", "d", "e", "-1" }));
    EXPECT_EQ(leader(), "a");
    EXPECT_EQ(find("head1"), nullptr);

    // Replace: the card manager for that slot.
    tapAt(CardTroopLayer::slotCentre(2));
    screen->onChangeClick(nullptr);
    EXPECT_EQ(cards->getTroopIndex(), 2);
    // The 5 is the view type and not the slot. The slot is 2 here and travels separately in the
    // troop index.
    EXPECT_EQ(asked, std::vector<std::string> { "cardManager 5" });

    // An empty slot picks at once.
    asked.clear();
    // Slot 5 is empty in both the stored and the working troop, so the tap below finds it empty
    // whichever of the two the editor shows.
    screen = openEditor();
    ASSERT_NE(screen, nullptr);
    tapAt(CardTroopLayer::slotCentre(5));
    EXPECT_EQ(cards->getTroopIndex(), 5);
    EXPECT_EQ(asked, std::vector<std::string> { "cardManager 5" });
}

TEST_F(TroopEditor, AutoTroopTakesTheStrongestOfEachTypeWithinTheLimit)
{
    // Two cards of one type and others; costs from the sample tables.
    BaseData* tables = BaseData::shareBaseData();
    // Costs are noted by uid so that the sum of a chosen troop can be checked apart from the code
    // that chose it.
    std::map<std::string, int> costOf;
    int n = 0;
    for (int type : types) {
        if (n >= 8)
            break;
        const std::string uid = "t" + std::to_string(n++);
        CardData* card = add(uid, type);
        // n has already been raised, so "t0" gets level 11, "t1" level 12 and so on up to "t7"
        // with level 18.
        card->setLevel(10 + n);
        costOf[uid] = tables->getSpiritCostByID(type);
    }
    // Same type as "t0" but level 60 against 11, so of the two "twin" must be the one taken.
    add("twin", types[0])->setLevel(60);
    costOf["twin"] = tables->getSpiritCostByID(types[0]);
    for (int limit : { 0, 5, 12, 40, 200 }) {
        const std::vector<std::string> troop = card_lists::autoTroop(limit);
        // Slots that the limit leaves unfilled come back as "-1", so the length is six even for a
        // limit of 0.
        ASSERT_EQ(troop.size(), 6u);
        int cost = 0;
        std::set<int> seen;
        for (const std::string& uid : troop) {
            if (uid == "-1")
                continue;
            cost += costOf[uid];
            const auto* card = cards->getDtCards()->objectForKeyAs<CardData>(uid);
            // insert() reports false in second when the type was already there.
            EXPECT_TRUE(seen.insert(card->getTypeID()).second) << "one card of each type";
        }
        EXPECT_LE(cost, limit);
    }
    // With room for all, the strongest of the twins' type is the one taken.
    const std::vector<std::string> all = card_lists::autoTroop(1000);
    EXPECT_NE(std::find(all.begin(), all.end(), "twin"), all.end());
    EXPECT_EQ(std::find(all.begin(), all.end(), "t0"), all.end());

    // On the screen: the leader is the first card taken.
    user->setMaxCost(1000);
    CardTroopLayer* screen = openEditor();
    ASSERT_NE(screen, nullptr);
    // The screen takes its limit from the player data, set to the same 1000 as the direct call, so
    // both must give the same list in the same order.
    screen->autoTroop(nullptr);
    EXPECT_EQ(working(), all);
    EXPECT_EQ(leader(), all.front());
}

TEST_F(TroopEditor, TotalsCountEquipmentAndACostOverTheLimitShowsRed)
{
    storedTroop();
    UserEquipmentData* equipment = UserEquipmentData::create();
    equipment->setDtEquipData(plat::Dictionary::create());
    EquipmentInfoData* piece = EquipmentInfoData::create();
    piece->setEquipUid(9);
    piece->setEquipId(20001);
    equipment->getDtEquipData()->setObject(piece, "9");
    user->setEquipmentData(equipment);
    auto* a = cards->getDtCards()->objectForKeyAs<CardData>("a");
    // "gone" names no owned piece. It must add nothing to the totals and must not stop piece "9"
    // from being counted.
    a->setArEquipments(texts({ "9", "gone" }));

    const card_lists::TroopTotals totals = card_lists::totalsOf({ "a", "b", "c", "d", "e", "-1" });
    int hp = 0;
    int atk = 0;
    int cost = 0;
    for (const char* uid : { "a", "b", "c", "d", "e" }) {
        const auto* card = cards->getDtCards()->objectForKeyAs<CardData>(uid);
        hp += card->getSpiritHP();
        atk += card->getSpiritAtk();
        cost += card->getSpiritCost();
    }
    EXPECT_EQ(totals.hp, hp + piece->getHP());
    EXPECT_EQ(totals.atk, atk + piece->getAtk());
    // No card value goes into this total: defence comes from equipment alone.
    EXPECT_EQ(totals.def, piece->getDef());
    EXPECT_EQ(totals.cost, cost);

    // The order matters: the second pass leaves the editor open with a limit one below the cost,
    // and the save after the loop relies on that.
    for (int limit : { cost, cost - 1 }) {
        user->setMaxCost(limit);
        CardTroopLayer* screen = openEditor();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(label("costLabel"), std::to_string(cost));
        EXPECT_EQ(label("maxCostLabel"), "/" + std::to_string(limit));
        EXPECT_EQ(label("defLabel"), std::to_string(piece->getDef()));
        auto* costLabel = dynamic_cast<plat::LabelTTF*>(find("costLabel"));
        // A cost equal to the limit is still allowed, so red is 255 only in the second pass.
        EXPECT_EQ(costLabel->getColor().r, limit < cost ? 255 : 0) << limit;
    }
    // Over the limit it is still sent.
    CardTroopLayer* screen = currentScreenAs<CardTroopLayer>();
    screen->onOKClick(nullptr);
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForTroopCard" });
}

TEST_F(TroopEditor, CardsAtTheHighestLevelSumToTheHighestInt)
{
    // Levels from the server at the highest int: each card's HP and ATK is
    // the highest int, and so is every total; the auto troop still sorts.
    storedTroop();
    for (const char* uid : { "a", "b", "c", "d", "e" })
        cards->getDtCards()->objectForKeyAs<CardData>(uid)->setLevel(2147483647);
    // Five times the highest int would wrap round in an int, so the totals have to stop at that
    // value.
    const card_lists::TroopTotals totals = card_lists::totalsOf({ "a", "b", "c", "d", "e", "-1" });
    EXPECT_EQ(totals.hp, 2147483647);
    EXPECT_EQ(totals.atk, 2147483647);
    EXPECT_EQ(card_lists::autoTroop(1000).size(), 6u);
    user->setMaxCost(1000);
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_EQ(label("hpLabel"), "2147483647");
    EXPECT_EQ(label("atkLabel"), "2147483647");
}

TEST_F(TroopEditor, TheSaveSendsTheCardsInSlotOrderOrRefusesWithoutCardsOrLeader)
{
    storedTroop();
    CardTroopLayer* screen = openEditor();
    ASSERT_NE(screen, nullptr);
    // "-1" and "0" both mean an empty slot. The request must leave them out without gaps, so this
    // list becomes "a,c,e".
    cards->setArTempTroop(texts({ "a", "-1", "c", "0", "-1", "e" }));
    cards->setTempIcon(plat::String::create("c"));
    screen->onOKClick(nullptr);
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForTroopCard" });
    const auto& request = sentRequests().back().mgame_block().mgame_card_block().mcard_troop_block().mcard_troop_request();
    EXPECT_EQ(request.troop(), "a,c,e");
    EXPECT_EQ(request.iconid(), "c");

    // "b" is an owned card but no longer in the working troop, and a leader outside the troop is
    // refused just as a missing one would be.
    cards->setTempIcon(plat::String::create("b"));
    screen->onOKClick(nullptr);
    expectPopBox(std::nullopt, text(CardTroopLayer::kStrings, "touxiang"), -5);
    // takeSent() was emptied by the check of the first save, so anything here would come from the
    // refused one.
    EXPECT_TRUE(takeSent().empty());

    screen = openEditor();
    ASSERT_NE(screen, nullptr);
    screen->onPutAllClick(nullptr);
    EXPECT_EQ(working(), std::vector<std::string>(6, "-1"));
    EXPECT_EQ(cards->getTempIcon(), nullptr);
    // Both refusals apply now, no cards and no leader. The text expected next shows that the check
    // for cards comes first.
    screen->onOKClick(nullptr);
    expectPopBox(std::nullopt, text(CardTroopLayer::kStrings, "xiedai"), -5);
    EXPECT_TRUE(takeSent().empty());
}

}  // namespace
