// The compose screen, its formula chooser and the compose animation: slots
// by formula, the picks kept or dropped, the request and its refusals, the
// chooser's order, and the animation's times on a stepped clock.
#include "screens/cards/CardComposeAniLayer.h"
#include "screens/cards/CardComposeLayer.h"

#include "Classes/Common/BattleScrollView.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/Sprite.h"
#include "screens/cards/CardLists.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;

// Builds the list form used for picks and for card types. In a list of picks the position is the
// slot and "-1" marks a slot without a card.
plat::Array* texts(const std::vector<std::string>& values)
{
    plat::Array* array = plat::Array::create();
    for (const std::string& value : values)
        array->addObject(plat::String::create(value));
    return array;
}

// Gives each test a player with three formulas, no cards and no formula chosen. Tests add cards
// with add(), open the screen with openCompose() and read from `asked` which other screens were
// requested.
class Compose : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        // The tables and archives are loaded before any player data is made. A failed ASSERT
        // returns from SetUp, and the test body is then not run.
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        cards = UserPictureData::create();
        cards->setDtCards(plat::Dictionary::create());
        user->setPicData(cards);
        formulas = plat::Dictionary::create();
        user->setDtComposeData(formulas);
        // The ids go in unsorted, and 12 is among them because sorting as text would put it before
        // 3. The chooser test can thus tell numeric order from both insertion order and text
        // order.
        addFormula(3, "1,2,8", 5);
        addFormula(12, "2,3", 6);
        addFormula(7, "1,2", 5);
        // Records the view number instead of building the card manager, so a test can check that
        // it was asked for without a second screen appearing.
        ScreenRegistry::shared().cardManager = [this](int view) -> plat::Layer* {
            asked.push_back("cardManager " + std::to_string(view));
            return nullptr;
        };
        holdUnanswered();
    }

    // `sources` lists one card type per slot, separated by commas, and `result` is the type
    // gained. The costs follow from the id, so formula 3 costs 300 cash and 30 coins. The
    // dictionary key is the id as text.
    void addFormula(int id, const char* sources, int result)
    {
        CardComposeData* formula = CardComposeData::create();
        formula->setMixID(id);
        formula->setMix_src(plat::String::create(sources));
        formula->setmix_des(result);
        formula->setcash_cost(100 * id);
        formula->setcoin_cost(10 * id);
        formulas->setObject(formula, std::to_string(id));
    }

    // Adds a card to the player's collection under its uid, the same text that the picks refer to.
    // Adding the same uid again would put the new card in place of the old one.
    CardData* add(const std::string& uid, int type, int level)
    {
        CardData* card = CardData::create();
        card->setUiD(plat::String::create(uid));
        card->setTypeID(type);
        card->setLevel(level);
        card->setMaxLevel(60);
        cards->getDtCards()->setObject(card, uid);
        return card;
    }

    // The formula id has to be stored before the screen opens, as the screen takes it from the
    // player data. With 0 there is no formula and the chooser opens as well. The result is null if
    // another screen is showing, so callers check it.
    CardComposeLayer* openCompose(int formula)
    {
        cards->setTempFormulaID(formula);
        openScreen([] { SceneMgr::goCardComposeUI(); });
        return currentScreenAs<CardComposeLayer>();
    }

    UserData* user = nullptr;
    UserPictureData* cards = nullptr;
    plat::Dictionary* formulas = nullptr;
    std::vector<std::string> asked;
};

TEST_F(Compose, WithoutAFormulaTheChooserOpensAndListsTheSmallestIdOnTop)
{
    CardComposeLayer* screen = openCompose(0);
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    ASSERT_NE(find("formulaChooser"), nullptr);
    EXPECT_EQ(CardComposeFormulaLayer::formulaIds(), (std::vector<int> { 12, 7, 3 })) << "row 0 at the bottom";
    // y grows upwards, so the formula with the largest y is the top row.
    const float y3 = find("formula3")->getPosition().y;
    const float y7 = find("formula7")->getPosition().y;
    const float y12 = find("formula12")->getPosition().y;
    EXPECT_GT(y3, y7);
    EXPECT_GT(y7, y12);
    auto* list = dynamic_cast<CardComposeFormulaLayer*>(find("formulaChooser"))->getList();
    // Three rows of 122 less 2 make a content height of 364. The offset is then 544 - 364 = 180,
    // which puts the upper edge of the content at 180 + 364 = 544.
    EXPECT_FLOAT_EQ(list->getContentSize().height, 122.0f * 3 - 2);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 544.0f - (122.0f * 3 - 2)) << "opens at the top";

    // A pick shows the formula and closes the chooser.
    auto* chooser = dynamic_cast<CardComposeFormulaLayer*>(find("formulaChooser"));
    // A bare menu item stands in for the tapped row. Its tag is the formula id, not the row index:
    // 3 selects formula 3, although the rows are numbered 0 to 2.
    plat::MenuItem* row = plat::MenuItem::create();
    row->setTag(3);
    chooser->onItemSelected(row);
    step();
    EXPECT_EQ(find("formulaChooser"), nullptr);
    EXPECT_EQ(screen->getShownFormula(), 3);
    // Formula 3 has the sources 1,2,8, so slot 2 shows type 8 and slot 3, which has no source,
    // shows 0.
    EXPECT_EQ(screen->getSlot(2)->getShownType(), 8);
    EXPECT_EQ(screen->getSlot(3)->getShownType(), 0);
}

TEST_F(Compose, SlotsShowGhostsOrPicksAndOnlyTheFormulasSlotsOpenTheCardManager)
{
    add("a", 1, 2);
    // Formula 7 takes types 1 and 2. Slot 0 holds card "a" of type 1, while slot 1 has no pick and
    // shows a dimmed head of type 2, at opacity 120 out of 255.
    cards->setArCompose(texts({ "a", "-1", "-1", "-1", "-1" }));
    // Starts from -1 so that the 1 expected further down can only come from the click.
    cards->setTempComposeIndex(-1);
    CardComposeLayer* screen = openCompose(7);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(find("formulaChooser"), nullptr);
    EXPECT_EQ(screen->getSlot(0)->getShownUid(), "a");
    EXPECT_NE(find("levelTip"), nullptr) << "below its first level cap";
    ASSERT_NE(screen->getSlot(1)->getHead(), nullptr);
    EXPECT_EQ(screen->getSlot(1)->getShownType(), 2);
    EXPECT_EQ(screen->getSlot(1)->getHead()->getOpacity(), 120);

    plat::MenuItem* item = plat::MenuItem::create();
    // Here the tag is the slot index. Formula 7 has slots 0 and 1, so 3 must be ignored and 1 must
    // be stored before the card manager is asked for.
    item->setTag(3);
    screen->onItemSelClick(item);
    EXPECT_TRUE(asked.empty()) << "beyond the formula's two types";
    EXPECT_FALSE(touchBlocked());
    item->setTag(1);
    screen->onItemSelClick(item);
    EXPECT_EQ(cards->getTempComposeIndex(), 1);
    EXPECT_EQ(asked, std::vector<std::string> { "cardManager 6" });
}

// Works on the player data alone, without a screen. Passing the current id 7 again leaves the
// picks as they are; passing 3 removes them and sets the slot index back to -1.
TEST_F(Compose, TheSameFormulaKeepsThePicksAnotherDropsThem)
{
    cards->setTempFormulaID(7);
    cards->setArCompose(texts({ "a", "-1", "-1", "-1", "-1" }));
    cards->updateFormulaID(7);
    EXPECT_NE(cards->getArCompose(), nullptr);
    cards->updateFormulaID(3);
    EXPECT_EQ(cards->getArCompose(), nullptr);
    EXPECT_EQ(cards->getTempComposeIndex(), -1);
}

TEST_F(Compose, ComposingSendsThePicksInSlotOrderOrSaysWhatIsMissing)
{
    add("a", 1, 6);
    add("b", 2, 6);
    CardComposeLayer* screen = openCompose(0);
    ASSERT_NE(screen, nullptr);
    // The checks run in order: without a formula the click reports composeErr02, with a formula
    // but an empty slot composeErr01, and only a full set of picks sends a request.
    screen->onComposeClick(nullptr);
    expectPopBox(std::nullopt, text("font/cardcompse_strings.xml", "composeErr02"), -5);

    screen = openCompose(7);
    // The picks are set after the screen has opened, so the click has to read them at that moment
    // and not rely on what was there at opening.
    cards->setArCompose(texts({ "-1", "b", "-1", "-1", "-1" }));
    screen->onComposeClick(nullptr);
    expectPopBox(std::nullopt, text("font/cardcompse_strings.xml", "composeErr01"), -5);
    EXPECT_TRUE(takeSent().empty());

    cards->setArCompose(texts({ "a", "b", "-1", "-1", "-1" }));
    screen->onComposeClick(nullptr);
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForComposeCardWithFormulaID" });
    const auto& request = sentRequests().back().mgame_block().mgame_card_block().mcard_compose_block().mcard_compose_request();
    EXPECT_EQ(request.compose_id(), 7u);
    // The list of picks has five entries, but only the two real uids are sent. The "-1" fillers
    // must not reach the server.
    ASSERT_EQ(request.card_list_size(), 2);
    EXPECT_EQ(request.card_list(0), "a");
    EXPECT_EQ(request.card_list(1), "b");

    // Back forgets the formula and the picks.
    screen->onBackClick(nullptr);
    EXPECT_EQ(cards->getTempFormulaID(), 0);
    EXPECT_EQ(cards->getArCompose(), nullptr);
}

// The step is 360 divided by the number of types in whole degrees, so 7 types give 51, and 0 types
// give 0 instead of a division by zero. The places lie on a circle of radius 230 around (320,
// 480): of four heads the first is at 480 + 230 = 710 and the second, a quarter turn clockwise, at
// 320 + 230 = 550.
TEST(ComposeRing, HeadsGoRoundFromTheTopClockwiseAndNoTypesDivideNothing)
{
    EXPECT_EQ(CardComposeAniRotateLayer::stepFor(0), 0);
    EXPECT_EQ(CardComposeAniRotateLayer::stepFor(2), 180);
    EXPECT_EQ(CardComposeAniRotateLayer::stepFor(7), 51);
    const Point top = CardComposeAniRotateLayer::placeOf(0, 4);
    EXPECT_NEAR(top.x, 320.0f, 0.01f);
    EXPECT_NEAR(top.y, 710.0f, 0.01f);
    const Point right = CardComposeAniRotateLayer::placeOf(1, 4);
    EXPECT_NEAR(right.x, 550.0f, 0.01f);
    EXPECT_NEAR(right.y, 480.0f, 0.01f);
}

// Adds a frame-stepped clock to the compose fixture, so that a test can look at the animation just
// before and just after a moment.
class ComposeAni : public Compose {
protected:
    CardComposeAniLayer* openAni(const std::vector<std::string>& types, int result)
    {
        plat::Array* list = texts(types);
        openScreen([list, result] { SceneMgr::goCardComposeAniUIWithComposeCards(list, result); });
        return shownAni();
    }

    // The animation has no screen id: found on the running scene.
    CardComposeAniLayer* shownAni() const
    {
        const auto found = plat::SceneInspector::findAllOfType(runningScene(), "CardComposeAniLayer");
        return found.empty() ? nullptr : dynamic_cast<CardComposeAniLayer*>(found.front());
    }

    // Steps whole frames until `seconds` have passed since the start.
    void stepTo(double seconds)
    {
        // `seconds` is an absolute time, so calls must go upwards; an earlier time does nothing.
        // The small margin keeps rounding in the sum of sixtieths from adding a frame: 1.45 s is
        // 87 frames, not 88.
        while (elapsed + 1e-9 < seconds) {
            step();
            elapsed += 1.0 / 60.0;
        }
    }

    // False both for a card that is hidden and for one that is no longer in the scene.
    bool cardShown(int index) const
    {
        plat::Node* card = find("materialHead" + std::to_string(index));
        return card && card->isVisible();
    }

    // Counts only the frames run by stepTo and knows nothing of the screen, so a test that opens a
    // second animation has to set it back to 0.
    double elapsed = 0.0;
};

TEST_F(ComposeAni, FiveTypesAppearInPairsThenFlyInAndTheCardInfoFollowsAtEight)
{
    ScreenRegistry::shared().cardInfo = [this](const char* uid, int status, int view) -> plat::Layer* {
        asked.push_back(std::string("cardInfo ") + uid + " " + std::to_string(status) + " " + std::to_string(view));
        return nullptr;
    };
    // The gained card has to be in the player data before the animation runs, as its uid is what
    // the card info request at the end carries.
    CardGachaData* gained = CardGachaData::create();
    gained->setCardID(plat::String::create("new1"));
    cards->setArCardGacha(plat::Array::create());
    cards->getArCardGacha()->addObject(gained);
    CardComposeAniLayer* screen = openAni({ "1", "2", "3", "4", "5" }, 6);
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    // Appearance effects of 0.5 s: card 0 from 1.0, cards 1 and 4 from 1.5,
    // cards 2 and 3 from 2.0.
    stepTo(1.45);
    // A card becomes visible when its effect ends, not when it starts: card 0 at 1.0 + 0.5 = 1.5,
    // cards 1 and 4 at 2.0, cards 2 and 3 at 2.5. The times checked lie close to either side of
    // these.
    EXPECT_FALSE(cardShown(0));
    stepTo(1.6);
    EXPECT_TRUE(cardShown(0));
    EXPECT_FALSE(cardShown(1));
    stepTo(2.1);
    EXPECT_TRUE(cardShown(1));
    EXPECT_TRUE(cardShown(4));
    EXPECT_FALSE(cardShown(2));
    stepTo(2.6);
    EXPECT_TRUE(cardShown(2) && cardShown(3));
    EXPECT_EQ(find("chain1"), nullptr) << "the chains start with the round at 3.0";
    stepTo(3.1);
    EXPECT_NE(find("chain1"), nullptr);
    // The last card reaches the centre at 3.0 + 0.3 + 0.8 + 1.6 = 5.7.
    stepTo(5.6);
    EXPECT_TRUE(cardShown(4));
    stepTo(5.8);
    EXPECT_FALSE(cardShown(4));
    // The cards are gone by now, but the card info must still wait until 8 seconds.
    EXPECT_TRUE(asked.empty());
    stepTo(8.05);
    EXPECT_EQ(asked, std::vector<std::string> { "cardInfo new1 0 1" });
    EXPECT_EQ(cards->getTempCardIndex(), 0);
}

TEST_F(ComposeAni, TwoTypesRoundAtTwoAndAHalfAndOneTypeNeverRounds)
{
    cards->setArCardGacha(plat::Array::create());
    ASSERT_NE(openAni({ "1", "2" }, 5), nullptr);
    stepTo(1.45);
    EXPECT_FALSE(cardShown(1));
    stepTo(2.05);
    EXPECT_TRUE(cardShown(1)) << "the bottom card appears from 1.5";
    stepTo(2.45);
    // The round starts half a second after the last card is visible. With two types that card is
    // there at 1.5 + 0.5 = 2.0, so the chains come at 2.5, against 3.0 with five types.
    EXPECT_EQ(find("chain1"), nullptr);
    stepTo(2.6);
    EXPECT_NE(find("chain1"), nullptr);

    // The second animation starts from its own zero; without this reset stepTo(1.6) would run no
    // frames at all.
    elapsed = 0.0;
    ASSERT_NE(openAni({ "1" }, 5), nullptr);
    stepTo(1.6);
    EXPECT_TRUE(cardShown(0));
    stepTo(7.0);
    EXPECT_EQ(find("chain1"), nullptr) << "no round with a single type";
    // Without a round the card never flies to the centre, so it is still visible long after the
    // others would have gone.
    EXPECT_TRUE(cardShown(0));
}

TEST_F(ComposeAni, AnEmptyFormulaSkipsTheRingAndNoCardGainedStaysOnScreen)
{
    cards->setArCardGacha(plat::Array::create());
    CardComposeAniLayer* screen = openAni({}, 6);
    ASSERT_NE(screen, nullptr);
    // Runs past the 8 seconds at which the card info would follow. With nothing gained, the same
    // layer must still be on the running scene.
    stepTo(9.0);
    EXPECT_TRUE(screen->getRing()->getCards().empty());
    EXPECT_EQ(shownAni(), screen);
}

}  // namespace
