// The card info screen: leaving by view type (lists, fight cards in byte
// order, the raffle's OK), leaving once, the catalogue's status buttons and
// stats, and the result reveal's lines, steps and touch rules.
#include "screens/cards/CardInfoLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/text/LabelTTF.h"
#include "support/OwnedCards.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;

// Drives the card info screen through real scene changes and checks what it leaves behind: the
// list index it advances, the requests it sends and the result screens it asks for. A test first
// puts cards into the shared user's data, plus an earlier state of the card for a reveal, and then
// opens the screen. Time moves through step() and stepTo(), touches through tapAt() and tap(). The
// result screens are stood in for by lambdas that note their name in asked and return no layer, so
// a test reads the request there and not from the running screen.
class CardInfo : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to look and
        // stop as well.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "monpic.zip", "headicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        cards = UserPictureData::create();
        cards->setDtCards(plat::Dictionary::create());
        cards->setArCardAnnexBeforeForGacha(plat::Array::create());
        user->setPicData(cards);
        ScreenRegistry& registry = ScreenRegistry::shared();
        // The lambda writes through this, so it must not be called once the fixture is gone.
        registry.fightResult = [this]() -> plat::Layer* {
            asked.push_back("fightResult");
            return nullptr;
        };
        registry.raffleResult = [this]() -> plat::Layer* {
            asked.push_back("raffleResult");
            return nullptr;
        };
        holdUnanswered();
    }

    // The returned card is the owned one, not a copy: what a test sets on it before opening is
    // what the screen shows.
    CardData* addCard(const std::string& uid, int type, int level)
    {
        return testing_support::addOwnedCard(cards, uid, type, level, 40);
    }

    // What the card was before an annex: a copy with other values.
    CardData* before(const CardData* after) { return testing_support::addCardBefore(cards, after); }

    CardInfoLayer* openCard(const std::string& uid, int status, int view)
    {
        // The lambda holds its own copy of uid, so the pointer from c_str() stays valid for the
        // whole call.
        openScreen([uid, status, view] { SceneMgr::goCardInfoUI(uid.c_str(), status, view); });
        return currentScreenAs<CardInfoLayer>();
    }

    // False for a missing node as well as for a hidden one; a test that cares which it is compares
    // find() with nullptr.
    bool shown(const std::string& name) const
    {
        plat::Node* node = find(name);
        return node && node->isVisible();
    }

    // Steps to the reveal step (0.5 s a step from the entrance).
    void stepTo(CardInfoLayer* screen, int revealStep)
    {
        // Returns at once when the step is already reached. The loop has no other end, so the
        // target must be a step the screen gets to by itself.
        while (screen->getStep() < revealStep)
            step();
    }

    UserData* user = nullptr;
    UserPictureData* cards = nullptr;
    std::vector<std::string> asked;
};

// Compared as bytes, "10" and "11" come before "9", while as numbers 9 would be first. From index
// 1 two touches open two more cards, leaving the index at 2 and then 3; the third touch finds no
// card left and asks for the fight result.
TEST_F(CardInfo, FightCardsFollowInByteOrderOfTheirUidsThenTheResult)
{
    for (const char* uid : { "9", "10", "11" })
        addCard(uid, 1, 1);
    BattleResultData* result = BattleResultData::create();
    for (const char* uid : { "9", "10", "11" })
        result->getDtCards()->setObject(plat::Integer::create(1), uid);
    // The screens move the index on this same object, so the test can go on reading it through
    // result.
    BattleMgr::shareBattleMgr()->setResult(result);
    // The replay opens the first ("10") and sets the index to 1.
    result->setCardShowIndex(1);
    CardInfoLayer* screen = openCard("10", 1, CardInfoLayer::kFightCards);
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty());
    std::vector<std::string> seen;
    for (int i = 0; i < 3 && asked.empty(); ++i) {
        step(90);
        tapAt(Point(320.0f, 480.0f));
        step(40);
        // Only a different card info layer counts as a move. On the last pass the lambda returns
        // no layer, so nothing is added to seen and asked ends the loop.
        if (auto* next = currentScreenAs<CardInfoLayer>(); next && next != screen) {
            screen = next;
            seen.push_back(std::to_string(result->getCardShowIndex()));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "2", "3" })) << "11 then 9";
    EXPECT_EQ(asked, std::vector<std::string> { "fightResult" });
}

// The index runs 0, 1, 2: back moves from "a" to "b", then OK goes from "b" straight to the
// result, without a screen for "c".
TEST_F(CardInfo, ARaffleListShowsEachCardThenTheResultAndOkJumpsThereLeavingOnce)
{
    plat::Array* list = plat::Array::create();
    for (const char* uid : { "a", "b", "c" }) {
        addCard(uid, 2, 1);
        CardGachaData* entry = CardGachaData::create();
        entry->setCardID(plat::String::create(uid));
        list->addObject(entry);
    }
    cards->setArCardGacha(list);
    cards->setTempCardIndex(0);
    CardInfoLayer* screen = openCard("a", 1, CardInfoLayer::kRaffleCards);
    ASSERT_NE(screen, nullptr);
    step(90);
    // Both presses reach the same screen before any time passes, so the second one meets a screen
    // that is already leaving.
    screen->onBackClick(nullptr);
    screen->onBackClick(nullptr);
    step(40);
    EXPECT_EQ(cards->getTempCardIndex(), 1) << "pressed twice, acted once";
    screen = currentScreenAs<CardInfoLayer>();
    ASSERT_NE(screen, nullptr);
    step(90);  // the screen takes touches by now; the button keeps its own
    ASSERT_TRUE(tap("okButton"));
    EXPECT_EQ(cards->getTempCardIndex(), 2);
    EXPECT_EQ(asked, std::vector<std::string> { "raffleResult" });
}

TEST_F(CardInfo, TheCatalogueShowsTheStatusesReachedAndTheirStats)
{
    const int type = 1;
    cards->setIsCanLevelMaxUp(false);
    openScreen([] { SceneMgr::goIllustrationCardInfoUI("1", 1); });
    auto* screen = currentScreenAs<CardInfoLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_EQ(screen->getViewType(), CardInfoLayer::kCatalogue);
    EXPECT_TRUE(shown("backButton"));
    EXPECT_EQ(pictureOf(find("status2Button")), "cin_no.png");
    EXPECT_FALSE(dynamic_cast<plat::MenuItem*>(find("status2Button"))->isEnabled());
    EXPECT_FALSE(shown("status3Button")) << "level-max-up is not possible";
    EXPECT_TRUE(missingPictures().empty());

    // Status 2 reached: its picture, level and stats by the growth rule.
    cards->setIsCanLevelMaxUp(true);
    // With 3 as the second argument status 2 counts as reached; with 1, above, its button was
    // disabled and showed cin_no.png.
    openScreen([] { SceneMgr::goIllustrationCardInfoUI("1", 3); });
    screen = currentScreenAs<CardInfoLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shown("status3Button"));
    screen->onType2Click(nullptr);
    EXPECT_EQ(screen->getShownStatus(), 2);
    BaseData* tables = BaseData::shareBaseData();
    // This card belongs to no list. It only works out the expected HP, for the type at its highest
    // level, by the same rule that owned cards use.
    CardData* atCap = CardData::create();
    atCap->setTypeID(type);
    atCap->setLevel(tables->getSpiritLevelMaxByID(type));
    EXPECT_EQ(dynamic_cast<plat::LabelTTF*>(find("hpLabel"))->getString(), std::to_string(atCap->getSpiritHP()));
    EXPECT_EQ(dynamic_cast<plat::LabelTTF*>(find("levelLabel"))->getString(),
              std::to_string(tables->getSpiritLevelMaxByID(type)));
    EXPECT_EQ(pictureOf(find("cardPicture")),
              "mon" + std::to_string(tables->getSpiritPicByID(type)) + "_2.png");
    screen->onBackClick(nullptr);
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" }) << "back along the stack";
}

TEST_F(CardInfo, AFeedWithoutALevelShowsOneLineAndTheFirstTouchFromStepThreeLeaves)
{
    CardData* after = addCard("x", 1, 5);
    after->setExp(after->getExp() + 1);
    before(after);
    CardInfoLayer* screen = openCard("x", 2, CardInfoLayer::kResults);
    ASSERT_NE(screen, nullptr);
    // E is the step from which a touch may leave. It adds up as k + 2, where k is the levels
    // gained plus 1, and 2 more for each line shown after the experience line. Here no level is
    // gained and no line follows: 1 + 2 = 3.
    EXPECT_EQ(screen->statusStep(), 3) << "E = 1 + 2";
    stepTo(screen, 2);
    EXPECT_TRUE(shown("expLine"));
    EXPECT_EQ(find("levelUpLine"), nullptr);
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(currentScreen(), ScreenId::kCardInfo) << "step 2: the bar still runs";
    stepTo(screen, 3);
    // Empties the record of requests, so that the next check sees just what the touch sends.
    takeSent();
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" });
}

// Run to 200 percent in half a second, the bar would be full after a quarter of a second. The
// target has to be cut to 100 before the action is made, not while it runs, to spread the fill
// over the whole time.
TEST_F(CardInfo, AnExperiencePastItsLevelsRowFillsTheBarToFullOverTheWholeHalfSecond)
{
    // Level 5 holding twice its row's experience: a rate of 200.
    BaseData* tables = BaseData::shareBaseData();
    const auto exp = [tables](int level) {
        return tables->getdtCardExpDatas()->objectForKeyAs<plat::Dictionary>(level)->valueForKey("exp")->intValue();
    };
    CardData* after = addCard("x", 1, 5);
    after->setExp(exp(4) + 2 * (exp(5) - exp(4)));
    ASSERT_EQ(after->getSpiritExpRate(), 200);
    CardData* old = before(after);
    old->setExp(exp(4));
    CardInfoLayer* screen = openCard("x", 2, CardInfoLayer::kResults);
    ASSERT_NE(screen, nullptr);
    auto* bar = dynamic_cast<plat::ProgressTimer*>(find("expBar"));
    ASSERT_NE(bar, nullptr);
    stepTo(screen, 2);
    // Halfway through its 0.5 s the bar is half full, not already full.
    step(15);
    // Half a second is 30 frames, so 15 frames give 50 percent. One frame is worth about 3.3, and
    // the tolerance of 8 allows for a start two frames off.
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 8.0f);
    step(20);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(CardInfo, LevelsCapSkillAndStatusLinesComeInTheirStepsAndPlaces)
{
    CardData* after = addCard("x", 1, 24);
    after->setMaxLevel(50);
    after->setSkillLevel(2);
    CardData* old = before(after);
    old->setLevel(21);
    old->setMaxLevel(40);
    old->setSkillLevel(2);
    // This flag brings the skill line although the skill level is 2 before and after; that makes
    // the line tell of a failure. Opening the screen uses the flag up, as checked below.
    cards->setIsHasSkillUpItem(true);
    CardInfoLayer* screen = openCard("x", 2, CardInfoLayer::kResults);
    ASSERT_NE(screen, nullptr);
    // k = 3 levels + 1, m = p = q = 2: E = 12.
    EXPECT_EQ(screen->statusStep(), 12);
    EXPECT_EQ(find("levelCapLine")->getPosition(), Point(36.0f, 200.0f));
    EXPECT_EQ(find("skillLine")->getPosition(), Point(36.0f, 128.0f)) << "below the level-cap line";
    EXPECT_NE(dynamic_cast<plat::LabelTTF*>(find("skillLine"))->getString().find(
                  StringTable::textIn(StringTable::tableOf(CardInfoLayer::kStrings), "skillupfail")),
              std::string::npos)
        << "the skill did not rise";
    EXPECT_FALSE(cards->getIsHasSkillUpItem());
    stepTo(screen, 5);
    EXPECT_FALSE(shown("levelUpLine"));
    stepTo(screen, 6);
    EXPECT_TRUE(shown("levelUpLine")) << "step k + 2";
    EXPECT_EQ(dynamic_cast<plat::LabelTTF*>(find("levelLabel"))->getString(), "24/50") << "counted up";
    // A touch after the bar brings the next line forward.
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(screen->getStep(), 7);
    // The first touch went from step 6 to 7, still within the level line's two steps; this one
    // ends them and the cap line takes its place.
    tapAt(Point(320.0f, 480.0f));
    EXPECT_TRUE(shown("levelCapLine"));
    EXPECT_FALSE(shown("levelUpLine"));
}

TEST_F(CardInfo, LevelsGainedAcrossTheWholeIntRevealWithoutOverflowAndTheBackKeyLeaves)
{
    // Levels from the server at both ends of int: 2^32 - 1 levels gained.
    CardData* after = addCard("x", 1, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int constant.
    before(after)->setLevel(-2147483647 - 1);
    CardInfoLayer* screen = openCard("x", 2, CardInfoLayer::kResults);
    ASSERT_NE(screen, nullptr);
    // k = 2^32, m = 2: E = 2^32 + 4.
    EXPECT_EQ(screen->statusStep(), 4294967300LL);
    auto* levelUp = dynamic_cast<plat::LabelTTF*>(find("levelUpLine"));
    ASSERT_NE(levelUp, nullptr);
    EXPECT_NE(levelUp->getString().find("4294967295"), std::string::npos) << levelUp->getString();
    // The bar's whole fills are one action however many levels: the steps run.
    stepTo(screen, 3);
    EXPECT_TRUE(shown("expLine"));
    takeSent();
    // The back key does not wait for step E, which a touch has to; at half a second a step E would
    // be out of reach here.
    pressBack();
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" });
}

TEST_F(CardInfo, AStatusChangeHoldsTheScreenForFourteenStepsAfterItStarts)
{
    // Level 40 of card type 1 is a higher picture status than level 1.
    CardData* after = addCard("x", 1, BaseData::shareBaseData()->getSpiritLevelMaxByID(1));
    CardData* old = before(after);
    old->setLevel(1);
    // The test rests on the tables: without a change of picture status there is no old picture and
    // no span to wait for.
    ASSERT_LT(old->getSpiritStatus(), after->getSpiritStatus()) << "the tables give the card a new form";
    CardInfoLayer* screen = openCard("x", 2, CardInfoLayer::kResults);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->statusSpan(), 14);
    EXPECT_NE(find("oldPicture"), nullptr);
    const int e = screen->statusStep();
    stepTo(screen, e);
    EXPECT_TRUE(shown("statusLine"));
    takeSent();
    // One step short of the span's end, a touch must still leave the screen where it is.
    stepTo(screen, e + 13);
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(currentScreen(), ScreenId::kCardInfo);
    stepTo(screen, e + 14);
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" });
}

}  // namespace
