// The annex and sale screen: the feed's cost and its questions, the sale's
// price, rows deleted from the shared picks, and the two tabs on the screen
// stack.
#include "screens/cards/CardSaleAnnexLayer.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardLists.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "support/LocalServerRun.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include "tools/testserver/GameWorld.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/WorldState.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace {

// Builds the pick list in the order given, which matters because a row's tag is its index in this
// array.
plat::Array* texts(const std::vector<std::string>& values)
{
    plat::Array* array = plat::Array::create();
    for (const std::string& value : values)
        array->addObject(plat::String::create(value));
    return array;
}

// Puts a fresh card collection behind the shared user and keeps requests unanswered, so a test
// fills the collection and the picks, opens a screen, then reads the names of the requests sent.
// No reply changes the records here.
class AnnexSale : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // before the setup goes on.
        if (IsSkipped())
            return;
        std::string error;
        // The tables must be loaded before the type scan below reads them. A fatal failure here
        // also keeps the test body from running.
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        // The tutorial is off by default; the tutorial test turns it on again for itself.
        user->setIsNewUser(false);
        // The user is a shared object that outlives a test, so a new collection replaces the old
        // one and picks left by an earlier test don't carry over.
        cards = UserPictureData::create();
        cards->setDtCards(plat::Dictionary::create());
        user->setPicData(cards);
        BaseData* tables = BaseData::shareBaseData();
        // Finds the first named type of rarity 2 or less and the first above 2, instead of fixing
        // ids that depend on the table data. Ids start at 1, so 0 can mean "not found yet". With
        // rarities 3, 1, 4 for types 1, 2, 3, rare becomes 1 and common 2.
        for (int type = 1; type < 200; ++type) {
            // Ids without a name are gaps in the table and are passed over before their rarity is
            // read.
            if (!tables->getSpiritNameByID(type))
                continue;
            if (!common && tables->getSpiritRareByID(type) <= 2)
                common = type;
            if (!rare && tables->getSpiritRareByID(type) > 2)
                rare = type;
        }
        ASSERT_TRUE(common && rare);
        holdUnanswered();
    }

    // Stores the card under the same uid it carries, since the pick lists refer to cards by that
    // key. The maximum level is 10, which the level cap test relies on being below the table's
    // cap.
    CardData* add(const std::string& uid, int type, int level)
    {
        CardData* card = CardData::create();
        card->setUiD(plat::String::create(uid));
        card->setTypeID(type);
        card->setLevel(level);
        card->setMaxLevel(10);
        cards->getDtCards()->setObject(card, uid);
        return card;
    }

    // Reads one number from a table keyed by integer id. A missing row gives -1 rather than a null
    // access.
    long long column(plat::Dictionary* table, int id, const char* field) const
    {
        const auto* row = table->objectForKeyAs<plat::Dictionary>(id);
        return row ? row->valueForKey(field)->intValue() : -1;
    }

    // Opens the screen anew on each call, so a pointer from an earlier call should be replaced by
    // the new result. Callers check it for null.
    CardSaleAnnexLayer* openAnnex()
    {
        openScreen([] { SceneMgr::goCardAnnexUI(); });
        return currentScreenAs<CardSaleAnnexLayer>();
    }

    std::string label(const std::string& name) const
    {
        auto* found = dynamic_cast<plat::LabelTTF*>(find(name));
        return found ? found->getString() : "<none>";
    }

    // Looks at the node's own flag only. False means hidden or absent alike, so a mistyped name
    // also satisfies a check that something isn't shown.
    bool shown(const std::string& name) const
    {
        plat::Node* node = find(name);
        return node && node->isVisible();
    }

    UserData* user = nullptr;
    UserPictureData* cards = nullptr;
    int common = 0;
    int rare = 0;
};

TEST_F(AnnexSale, TheFeedCostsEachMaterialsLevelAndARareOneAsksFirst)
{
    add("main", common, 3);
    add("m1", common, 2);
    add("m2", common, 5);
    // Owned but not picked at first, so it must neither add to the cost nor raise the warning
    // until it joins the materials.
    add("r1", rare, 1);
    cards->setMainUID(plat::String::create("main"));
    cards->setArAnnexSub(texts({ "m1", "m2" }));
    CardSaleAnnexLayer* screen = openAnnex();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    CardAnnexLayer* annex = screen->getAnnexPanel();
    plat::Dictionary* exp = BaseData::shareBaseData()->getdtCardExpDatas();
    // The cost rows are keyed by material level: m1 is level 2 and m2 level 5, so rows 2 and 5 are
    // added. The main card's level 3 adds nothing.
    const long long cost = column(exp, 2, "cost") + column(exp, 5, "cost");
    EXPECT_EQ(annex->getPayCash(), cost);
    EXPECT_EQ(label("costLabel"), std::to_string(cost));
    EXPECT_FALSE(shown("rareWarning"));
    EXPECT_FALSE(shown("materialFrame"));

    // Common materials go at once.
    annex->onAnnexClick(nullptr);
    // takeSent also empties the list, which is why the later checks see only what was sent since.
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForAnnexCard" });

    // A rare one asks first; OK sends.
    cards->setArAnnexSub(texts({ "m1", "r1" }));
    // The picks are set before the screen is opened again, and both the screen and its panel are
    // fetched anew.
    screen = openAnnex();
    annex = screen->getAnnexPanel();
    EXPECT_TRUE(shown("rareWarning"));
    annex->onAnnexClick(nullptr);
    EXPECT_TRUE(takeSent().empty());
    const plat::Dictionary* special = BaseData::shareBaseData()->getdtSpiritSpecialDatas();
    const auto* row = special ? special->objectForKeyAs<plat::Dictionary>(rare) : nullptr;
    const auto* mainCard = cards->getDtCards()->objectForKeyAs<CardData>("main");
    // Which question is asked depends on the rare material: if its special row has the same
    // element as the main card, the skill text is expected, otherwise the plain one. It is worked
    // out from the tables because the rare type comes from the scan.
    const bool skillUp = row && row->valueForKey("element")->intValue() == mainCard->getSpiritElement();
    expectPopBox(std::nullopt, text(CardAnnexLayer::kStrings, skillUp ? "SkillUpDesc" : "AnnexDesc01"),
                 CardAnnexLayer::kConfirmTag);
    // Button 1 is cancel and button 0 is OK; the tag tells the panel which box is answering.
    annex->popBoxCallBack(1, CardAnnexLayer::kConfirmTag);
    EXPECT_TRUE(takeSent().empty()) << "cancel sends nothing";
    annex->popBoxCallBack(0, CardAnnexLayer::kConfirmTag);
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForAnnexCard" });
}

TEST_F(AnnexSale, DeletingRowsLeavesTheSharedPicksAndTheLastBringsTheFrameBack)
{
    add("main", common, 3);
    add("m1", common, 2);
    add("r1", rare, 1);
    cards->setMainUID(plat::String::create("main"));
    // The rare card comes first, so deleting row 0 must take the warning away while m1 stays.
    cards->setArAnnexSub(texts({ "r1", "m1" }));
    CardSaleAnnexLayer* screen = openAnnex();
    ASSERT_NE(screen, nullptr);
    CardAnnexLayer* annex = screen->getAnnexPanel();
    EXPECT_TRUE(shown("rareWarning"));
    // The handler takes the row index from the sender's tag, so a free-standing menu item can
    // stand in for a row's delete button.
    plat::MenuItem* row0 = plat::MenuItem::create();
    row0->setTag(0);
    annex->btDelClicked(row0);
    EXPECT_EQ(card_lists::troopEntries(cards->getArAnnexSub()), std::vector<std::string> { "m1" }) << "the same array";
    EXPECT_FALSE(shown("rareWarning"));
    EXPECT_EQ(annex->getRowCount(), 1u);
    // The same tag 0 now hits m1, because the remaining row has moved up from index 1.
    annex->btDelClicked(row0);
    EXPECT_EQ(annex->getRowCount(), 0u);
    EXPECT_EQ(label("costLabel"), "0");
    EXPECT_TRUE(shown("materialFrame"));
    EXPECT_TRUE(shown("materialHint"));
    // A stale tag deletes nothing.
    row0->setTag(3);
    annex->btDelClicked(row0);
    // With no materials left, the click only opens a message and sends no request.
    annex->onAnnexClick(nullptr);
    expectPopBox(std::nullopt, text(CardAnnexLayer::kStrings, "AnnexDesc02"), -5);
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(AnnexSale, AMainCardGoneSinceIsDroppedAndTheLevelCapMarkNeedsItsType)
{
    // No card with this uid is in the collection. Opening the screen has to clear the stored uid
    // as well as show the empty frame.
    cards->setMainUID(plat::String::create("sold"));
    CardSaleAnnexLayer* screen = openAnnex();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(cards->getMainUID(), nullptr);
    EXPECT_TRUE(shown("mainFrame"));
    EXPECT_FALSE(shown("mainCard"));

    const int cap = BaseData::shareBaseData()->getSpiritLevelMaxUPByID(common);
    // The cases use 10 as a maximum still below the cap, so they mean nothing unless the table's
    // cap is higher.
    ASSERT_GT(cap, 10);
    add("main", common, 3);
    add("same", common, 1);
    add("other", rare, 1);
    cards->setMainUID(plat::String::create("main"));
    struct Case {
        bool canLevelMaxUp;
        std::vector<std::string> materials;
        int maxLevel;
        bool marked;
    };
    // The first case meets each condition: the flag is on, the material has the main card's type
    // and the maximum 10 is below the cap. The other three break one condition each, in the order
    // flag, type, maximum, and so lose the mark.
    for (const Case& c : {
             Case { true, { "same" }, 10, true },
             Case { false, { "same" }, 10, false },
             Case { true, { "other" }, 10, false },
             Case { true, { "same" }, cap, false },
         }) {
        cards->setIsCanLevelMaxUp(c.canLevelMaxUp);
        cards->setArAnnexSub(texts(c.materials));
        // Set in each round, since the main card is shared by the cases and keeps the value of the
        // round before.
        cards->getDtCards()->objectForKeyAs<CardData>("main")->setMaxLevel(c.maxLevel);
        screen = openAnnex();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getAnnexPanel()->checkForLevelMaxUp(), c.marked) << c.maxLevel;
        EXPECT_EQ(shown("levelMaxUpMark"), c.marked);
    }
}

TEST_F(AnnexSale, TheSalePaysLevelAndTypeAndARareCardAsksFirst)
{
    add("c1", common, 4);
    add("c2", common, 4);
    add("r1", rare, 1);
    // Both cards have the same type and level, so the expected total is simply twice the price of
    // one.
    cards->setArAnnexSale(texts({ "c1", "c2" }));
    openScreen([] { SceneMgr::goCardSaleUI(); });
    auto* screen = currentScreenAs<CardSaleAnnexLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shown("salePanel"));
    EXPECT_FALSE(shown("annexPanel"));
    BaseData* tables = BaseData::shareBaseData();
    // One card's price has two parts: the "sold" value of its level row, here 4, and the
    // "sale_price" of its type.
    const long long one = column(tables->getdtCardExpDatas(), 4, "sold") + column(tables->getdtSpiritDatas(), common, "sale_price");
    EXPECT_EQ(screen->getSalePanel()->getPayCash(), 2 * one);
    screen->getSalePanel()->onSaleClick(nullptr);
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForSaleCardWithCards" });

    // One rare card beside a common one is enough to bring up the question.
    cards->setArAnnexSale(texts({ "c1", "r1" }));
    openScreen([] { SceneMgr::goCardSaleUI(); });
    screen = currentScreenAs<CardSaleAnnexLayer>();
    screen->getSalePanel()->onSaleClick(nullptr);
    // The sale's texts come from the annex panel's string table, while the tag is the sale panel's
    // own.
    expectPopBox(std::nullopt, text(CardAnnexLayer::kStrings, "SaleDesc01"), CardSaleLayer::kConfirmTag);
    EXPECT_TRUE(takeSent().empty());
    screen->getSalePanel()->popBoxCallBack(0, CardSaleLayer::kConfirmTag);
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForSaleCardWithCards" });

    // A null pick list counts as an empty one: the frame is shown, and the click gives a message
    // without sending.
    cards->setArAnnexSale(nullptr);
    openScreen([] { SceneMgr::goCardSaleUI(); });
    screen = currentScreenAs<CardSaleAnnexLayer>();
    EXPECT_TRUE(shown("saleFrame"));
    screen->getSalePanel()->onSaleClick(nullptr);
    expectPopBox(std::nullopt, text(CardAnnexLayer::kStrings, "SaleDesc02"), -5);
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(AnnexSale, TheTutorialOpensOneWindowAStep)
{
    user->setIsNewUser(true);
    struct Case {
        int step;
        float x;
        float y;
    };
    // Steps 15, 17 and 20 each expect one window at the given origin. Step 16 expects none, which
    // its x of 0 marks.
    for (const Case& c : { Case { 15, 12, 800 }, Case { 17, 12, 526 }, Case { 20, 232, 8 }, Case { 16, 0, 0 } }) {
        user->setNewStep(c.step);
        ASSERT_NE(openAnnex(), nullptr);
        // The windows are looked up by class name as a string, so renaming the class means
        // changing it here too.
        const auto windows = plat::SceneInspector::findAllOfType(runningScene(), "GuideCanTouchLayer");
        if (c.x == 0) {
            EXPECT_TRUE(windows.empty()) << c.step;
            continue;
        }
        ASSERT_EQ(windows.size(), 1u) << c.step;
        const plat::Rect rect = dynamic_cast<GuideCanTouchLayer*>(windows.front())->getCanTouchRect();
        // Only the corner of the touch area is compared, not its size.
        EXPECT_EQ(rect.origin, plat::Point(c.x, c.y)) << c.step;
    }
}

TEST_F(AnnexSale, TheTabsKeepOneIdOnTopOfTheStack)
{
    CardSaleAnnexLayer* screen = openAnnex();
    ASSERT_NE(screen, nullptr);
    // A copy of the ids, so it keeps the state from before the tab changes.
    const std::vector<int> before = screenStack();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.back(), ScreenId::kCardAnnex);
    screen->ChangeToSale();
    std::vector<int> expected = before;
    // Changing tabs replaces the top id and leaves the depth alone: a stack ending in the annex id
    // ends in the sale id instead.
    expected.back() = ScreenId::kCardSale;
    EXPECT_EQ(screenStack(), expected);
    // Choosing the tab that is already open must not push its id a second time.
    screen->ChangeToSale();
    EXPECT_EQ(screenStack(), expected);
    screen->ChangeToAnnex();
    EXPECT_EQ(screenStack(), before);
    // Opening on the sale tab over the annex leaves the sale on top alone.
    openScreen([] { SceneMgr::goCardSaleUI(); });
    EXPECT_EQ(screenStack(), expected);
}

// Against the local test server: the returning player feeds two spirits
// into a card and sells another; both replies leave the records consistent.
class AnnexSaleServed : public ScreenFixture {
protected:
    // Unlike the other fixture, this one leaves requests to be answered. The server has to run and
    // the key, port and user id have to be set before loading starts.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "monpic.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        run = testing_support::LocalServerRun::start(testserver::Profile::Returning);
        ASSERT_TRUE(run);
        net->setCipherKey(testing_support::LocalServerRun::kCipherKey);
        net->setServerPort(run->ports().game.at(0));
        UserData* user = UserData::sharedUserData();
        // The uid is looked up in the server's own world, so client and server speak of the same
        // account.
        user->setUserID(run->world().withWorld(
            [](testserver::World& world) { return world.findAccount(testserver::profiles::kReturningAccount)->uid; }));
        LoadingService::LoadingGame();
        ASSERT_TRUE(settle());
        // Read only after loading has settled, because the collection comes from the login data
        // rather than from the test.
        cards = user->getPicData();
        ASSERT_NE(cards, nullptr);
    }

    // The uid of the first owned card of the type.
    std::string cardOfType(int type) const
    {
        // If the type is owned more than once, the first in key order is taken. An empty string
        // means none is owned, which the caller must check.
        const plat::Dictionary* owned = cards->getDtCards();
        for (const std::string& uid : owned->keys()) {
            if (owned->objectForKeyAs<CardData>(uid)->getTypeID() == type)
                return uid;
        }
        return "";
    }

    int cash() const { return UserData::sharedUserData()->getProductData()->getCash(); }

    // Owns the running server, so it lives as long as the fixture and can still be queried after
    // the replies.
    std::unique_ptr<testing_support::LocalServerRun> run;
    UserPictureData* cards = nullptr;
};

TEST_F(AnnexSaleServed, AFeedAndASaleChangeTheCollectionAndTheCash)
{
    // The four types differ, so the uids do too, and no card is both fed and sold. The returning
    // profile must own one of each.
    const std::string main = cardOfType(1);
    const std::string spirit1 = cardOfType(9);
    const std::string spirit2 = cardOfType(10);
    const std::string sold = cardOfType(8);
    ASSERT_FALSE(main.empty() || spirit1.empty() || spirit2.empty() || sold.empty());
    const int expBefore = cards->getDtCards()->objectForKeyAs<CardData>(main)->getExp();
    cards->setMainUID(plat::String::create(main));
    cards->setArAnnexSub(texts({ spirit1, spirit2 }));
    openScreen([] { SceneMgr::goCardAnnexUI(); });
    auto* screen = currentScreenAs<CardSaleAnnexLayer>();
    ASSERT_NE(screen, nullptr);
    // Cost and cash are read before the click, since the reply changes the cash and moves on to
    // the card info screen. The panel pointer shouldn't be used after that.
    const int cost = screen->getAnnexPanel()->getPayCash();
    const int cashBefore = cash();
    screen->getAnnexPanel()->onAnnexClick(nullptr);
    ASSERT_TRUE(settle());
    step(2);
    EXPECT_EQ(currentScreen(), ScreenId::kCardInfo) << dump();
    EXPECT_EQ(cash(), cashBefore - cost);
    EXPECT_EQ(cards->getDtCards()->objectForKey(spirit1), nullptr);
    EXPECT_EQ(cards->getDtCards()->objectForKey(spirit2), nullptr);
    EXPECT_GT(cards->getDtCards()->objectForKeyAs<CardData>(main)->getExp(), expBefore);

    cards->setArAnnexSale(texts({ sold }));
    openScreen([] { SceneMgr::goCardSaleUI(); });
    screen = currentScreenAs<CardSaleAnnexLayer>();
    ASSERT_NE(screen, nullptr);
    // Taken before the sale for the same reason: the reply clears the picks this price is based
    // on.
    const int price = screen->getSalePanel()->getPayCash();
    const int cashBeforeSale = cash();
    screen->getSalePanel()->onSaleClick(nullptr);
    ASSERT_TRUE(settle());
    step(2);
    // A sale stays on its own screen, unlike the feed, which ends on the fed card's page.
    EXPECT_EQ(currentScreen(), ScreenId::kCardSale);
    EXPECT_EQ(cash(), cashBeforeSale + price);
    EXPECT_EQ(cards->getDtCards()->objectForKey(sold), nullptr);
    EXPECT_EQ(cards->getArAnnexSale(), nullptr) << "the reply clears the picks";
    // The client's record alone wouldn't prove the sale, so the server's copy is checked too. The
    // lambda returns a plain bool, and no pointer into the world leaves the call.
    const bool serverHasIt = run->world().withWorld([&](testserver::World& world) {
        const testserver::Player* player = world.findAccount(testserver::profiles::kReturningAccount);
        return player->cards.count(sold) > 0;
    });
    EXPECT_FALSE(serverHasIt);
}

}  // namespace
