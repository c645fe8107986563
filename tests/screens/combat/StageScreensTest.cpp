// The stage-challenge screens: the nine troop rules, the troop totals with
// equipment, the run's timing and the fight button, the notices' reward
// lookup and the mode select's entrance order.
#include "screens/combat/StageMainLayer.h"
#include "screens/combat/StageNotices.h"
#include "screens/combat/StageSubLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/StageRewardData.h"
#include "data/player/TianGongData.h"
#include "data/player/TianMenData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserStageData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;
using Card = StageSubLayer::TroopCard;

// The label texts of the cards that break the rule ("" for a card that keeps it).
std::vector<std::string> breaks(int rule, const std::vector<Card>& cards)
{
    // Relies on ruleBreaks giving one pair for each card, in card order, with an empty first text
    // for a card that keeps the rule. The pair "rule1" and "rule3" becomes "rule1/rule3".
    std::vector<std::string> marks;
    for (const auto& [first, second] : StageSubLayer::ruleBreaks(rule, cards))
        marks.push_back(first.empty() ? "" : first + "/" + second);
    return marks;
}

TEST(StageRules, EachRuleMarksTheCardsThatBreakIt)
{
    // The three numbers are element, rarity and cost. One card stands for each element, with
    // rarity and cost held equal, so only the element can make the marks differ.
    const std::vector<Card> elements = { { 1, 3, 10 }, { 2, 3, 10 }, { 3, 3, 10 }, { 4, 3, 10 }, { 5, 3, 10 }, { 6, 3, 10 } };
    struct Case {
        int rule;
        std::vector<std::string> marks;
    };
    const std::string e = "rule1/rule2";
    // Rules 1 to 3 ask for the element of their own number. Rule 0 marks nothing, and rule 6 marks
    // nothing here because the six elements all differ.
    const std::vector<Case> cases = {
        { 0, { "", "", "", "", "", "" } },
        { 1, { "", e, e, e, e, e } },
        { 2, { e, "", e, e, e, e } },
        { 3, { e, e, "", e, e, e } },
        // Rule 4 asks for element 5 and rule 5 for element 6: no rule asks for 4.
        { 4, { e, e, e, e, "", e } },
        { 5, { e, e, e, e, e, "" } },
        { 6, { "", "", "", "", "", "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Comparing whole vectors checks the number of marks too, so a card left out of the result
        // fails.
        EXPECT_EQ(breaks(c.rule, elements), c.marks);
    }
    // Rule 6: the cards sharing an element, all of them.
    EXPECT_EQ(breaks(6, { { 1, 3, 10 }, { 1, 3, 10 }, { 2, 3, 10 } }),
              (std::vector<std::string> { "rule1/rule3", "rule1/rule3", "" }));
    // Rarity and cost, at their limits.
    EXPECT_EQ(breaks(7, { { 1, 4, 10 }, { 1, 5, 10 } }), (std::vector<std::string> { "", "rule4/rule5" }));
    // Rules 8 and 9 split the costs between them: 16 keeps rule 8 and breaks rule 9, 17 does the
    // opposite, so no cost passes both or fails both.
    EXPECT_EQ(breaks(8, { { 1, 3, 16 }, { 1, 3, 17 } }), (std::vector<std::string> { "", "rule6/rule5" }));
    EXPECT_EQ(breaks(9, { { 1, 3, 16 }, { 1, 3, 17 } }), (std::vector<std::string> { "rule6/rule7", "" }));
    // An element outside 1-6 is neither counted nor judged by rule 6.
    EXPECT_EQ(breaks(6, { { 0, 3, 10 }, { 0, 3, 10 } }), (std::vector<std::string> { "", "" }));
}

// Gives each test a user at level 40 with one stage record, which holds both modes: `door` for
// stage type 0 and `sky` for type 1. Tests change these objects through the pointers and then open
// a screen, since the screens read them on opening.
class StageScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "itemicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        // Above the limit for the Heaven Palace, which is still shut at level 29.
        user->setLevel(40);
        record = UserStageData::create();
        door = TianMenData::create();
        // The progress is the stage to be fought next, so 5 is shown as 4 stages cleared of 10.
        door->setCurProgress(5);
        door->setMaxProgress(10);
        door->setArReward(rewards({ { 5, 2 }, { 8, 4 } }));
        sky = TianGongData::create();
        sky->setCurProgress(1);
        sky->setMaxProgress(10);
        sky->setRuleName(plat::String::create("Humble troop"));
        // These are display texts only. The rule that is judged comes from the rule ID, so a test
        // may pair this text with a rule about elements.
        sky->setRuleDesc(plat::String::create("No card above rarity 4"));
        record->setTianMen(door);
        record->setTianGong(sky);
        record->setFightNum(3);
        user->setStageData(record);
        holdUnanswered();
    }

    static plat::Array* rewards(const std::vector<std::pair<int, int>>& entries)
    {
        plat::Array* list = plat::Array::create();
        // Each pair is a stage and its coins: { 5, 2 } means 2 coins at stage 5. The list keeps
        // the order it is given.
        for (const auto& [stage, coins] : entries) {
            StageRewardData* reward = StageRewardData::create();
            reward->setIdx(stage);
            reward->setLifeCoin(coins);
            list->addObject(reward);
        }
        return list;
    }

    // The troop: card types (0 an empty "-1" slot), the first wearing one piece.
    void setTroop(const std::vector<int>& types)
    {
        // Each call replaces the user's pictures and equipment, but `cards` keeps growing. Totals
        // worked out from `cards` are right only when a test calls this once.
        UserPictureData* pictures = UserPictureData::create();
        pictures->setDtCards(plat::Dictionary::create());
        plat::Array* troop = plat::Array::create();
        UserEquipmentData* equipment = UserEquipmentData::create();
        equipment->setDtEquipData(plat::Dictionary::create());
        // Counts real cards only, so an empty slot uses up no number: { 1, 0, 2, 3 } gives c1, -1,
        // c2, c3.
        int n = 0;
        for (int type : types) {
            if (type == 0) {
                troop->addObject(plat::String::create("-1"));
                continue;
            }
            const std::string uid = "c" + std::to_string(++n);
            CardData* card = CardData::create();
            card->setUiD(plat::String::create(uid));
            card->setTypeID(type);
            card->setLevel(5);
            card->setArEquipments(plat::Array::create());
            // The first real card wears the piece even when empty slots come before it. The card
            // lists only the uid "77", and the piece itself is kept in the equipment data under
            // that same key; the two must match for the piece to be found.
            if (n == 1) {
                EquipmentInfoData* blade = EquipmentInfoData::create();
                blade->setEquipUid(77);
                blade->setEquipId(20001);
                blade->setLevel(2);
                equipment->getDtEquipData()->setObject(blade, "77");
                card->getArEquipments()->addObject(plat::String::create("77"));
                piece = blade;
            }
            // The card is stored under the uid that goes into the troop, as the troop holds only
            // the text.
            pictures->getDtCards()->setObject(card, uid);
            troop->addObject(plat::String::create(uid));
            cards.push_back(card);
        }
        pictures->setArTroop(troop);
        user->setPicData(pictures);
        user->setEquipmentData(equipment);
    }

    std::string labelText(const std::string& name) const
    {
        // A missing label, or a node of another type, gives a telling text instead of a null
        // access, so the comparison fails with the label's name in the message.
        auto* label = dynamic_cast<plat::LabelTTF*>(find(name));
        return label ? label->getString() : std::string("(no label " + name + ")");
    }

    UserData* user = nullptr;
    UserStageData* record = nullptr;
    TianMenData* door = nullptr;
    TianGongData* sky = nullptr;
    // All cards made by setTroop, in troop order and without the empty slots.
    std::vector<CardData*> cards;
    // The piece worn by the first card, kept for working out the expected totals.
    EquipmentInfoData* piece = nullptr;
};

TEST_F(StageScreens, TheRunShowsTheTroopAndItsTotalsThenTheGateLetsTheButtonsAct)
{
    setTroop({ 1, 0, 2, 3 });
    // Type 0 takes its progress from `door`, hence the 4/10 checked below.
    record->setStageType(0);
    record->setBeStay(false);  // a new stage, as the mode select leaves it
    openScreen([] { SceneMgr::goStageSubUI(); });
    auto* run = currentScreenAs<StageSubLayer>();
    ASSERT_NE(run, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty());
    // The "-1" slot leaves no gap: three heads, 106 apart from x 12.
    std::vector<float> xs;
    // Heads all share one name, so they are collected from the children in drawing order instead
    // of being looked up singly.
    for (const auto& child : run->getChildren()) {
        if (child->getName() == "troopHead")
            xs.push_back(child->getPosition().x);
    }
    EXPECT_EQ(xs, (std::vector<float> { 12.0f, 118.0f, 224.0f }));
    // Health and attack add up over the cards and the piece, while defence comes from the piece
    // alone.
    int hp = 0, atk = 0, def = 0;
    for (const CardData* card : cards) {
        hp += card->getSpiritHP();
        atk += card->getSpiritAtk();
    }
    hp += piece->getHP();
    atk += piece->getAtk();
    def += piece->getDef();
    // Guards the totals: with a piece worth nothing they would match even if the screen ignored
    // equipment.
    EXPECT_GT(piece->getAtk() + piece->getDef() + piece->getHP(), 0) << "the piece adds something";
    EXPECT_EQ(labelText("troopHP"), std::to_string(hp));
    EXPECT_EQ(labelText("troopAtk"), std::to_string(atk));
    EXPECT_EQ(labelText("troopDef"), std::to_string(def));
    EXPECT_EQ(labelText("progress").find("4/10") != std::string::npos, true) << labelText("progress");

    // During the run every button waits; the gate's arrival lets them act.
    takeSent();
    // One second into the run, before the gate has arrived.
    step(60);
    EXPECT_FALSE(run->getRunStopped());
    // The handlers are called directly, past the buttons, so this shows that they hold back by
    // themselves during the run and do not rely on a disabled button.
    run->onFightClick(nullptr);
    run->onRewardClick(nullptr);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(find("stageReward"), nullptr);
    // The frames still needed until the gate arrives: its whole time in frames, less the 60
    // already run, plus 2 to spare. A gate time of 5 seconds would give 300 - 60 + 2 = 242.
    step(static_cast<int>(StageSubLayer::kGateTime * 60.0f) - 60 + 2);
    EXPECT_TRUE(run->getRunStopped());
    EXPECT_TRUE(run->getFightButton()->isEnabled());
    EXPECT_EQ(find("gate")->getPosition(), Point(320.0f, 258.0f));
    ASSERT_TRUE(tap("fightButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForStageFight" });
    endOutstanding();

    // The same stage again: the gate is there at once.
    openScreen([] { SceneMgr::goStageSubUI(); });
    // BeStay was false for the first opening and the test has not touched it since, so the screen
    // knows the stage again only from what the first visit left behind. One frame is then enough,
    // where the first visit needed the whole run.
    run = currentScreenAs<StageSubLayer>();
    step();
    EXPECT_TRUE(run->getRunStopped());
}

TEST_F(StageScreens, ATroopThatBreaksTheRuleKeepsTheFightOffAndNoChallengesLeftShowsTheLastPicture)
{
    setTroop({ 1, 2, 3 });
    // Type 1 brings in `sky`, whose rule judges the troop. Rule 1 asks for element 1, which only
    // the first card has.
    record->setStageType(1);
    sky->setRuleID(1);
    // Skips the run, so after one frame a disabled button is due to the rule and not to a gate
    // still on its way.
    record->setBeStay(true);
    openScreen([] { SceneMgr::goStageSubUI(); });
    auto* run = currentScreenAs<StageSubLayer>();
    ASSERT_NE(run, nullptr);
    step();
    EXPECT_TRUE(run->getRunStopped());
    EXPECT_FALSE(run->getFightAllowed());
    EXPECT_FALSE(run->getFightButton()->isEnabled());
    int marks = 0;
    for (const auto& child : run->getChildren()) {
        if (child->getName() == "troopHead" && plat::SceneInspector::findByName(child.get(), "ruleMark"))
            ++marks;
    }
    EXPECT_EQ(marks, 2) << "the element-2 and element-3 cards";
    EXPECT_EQ(labelText("ruleDesc"), "No card above rarity 4");

    // No run under way and no challenge left.
    sky->setRuleID(0);
    // The rule is off by now, so the troop cannot be what disables the button. Progress 1 with no
    // challenges left is the only reason remaining.
    sky->setCurProgress(1);
    record->setFightNum(0);
    openScreen([] { SceneMgr::goStageSubUI(); });
    run = currentScreenAs<StageSubLayer>();
    step();
    EXPECT_FALSE(run->getFightButton()->isEnabled());
    // The reason is told by the disabled picture, so checking the state alone would not be enough.
    EXPECT_EQ(pictureOf(run->getFightButton()->getDisabledImage()), "dr_rushbt4.png");
}

TEST_F(StageScreens, ACardWhoseHeadIsMissingIsJudgedAllTheSameAndLeavesNoGap)
{
    // Distinct card types by element, so that one type's head can go missing.
    BaseData* tables = BaseData::shareBaseData();
    // Indexed by element, with place 0 unused, so that elements 1 to 6 need no shifting.
    std::vector<int> byElement[7];
    for (int type = 1; type < 400; ++type) {
        const int element = tables->getSpiritElementByID(type);
        // Types without a name or with an element outside 1 to 6 are passed over, the latter also
        // because they would write outside the array.
        if (tables->getSpiritNameByID(type) && element >= 1 && element <= 6)
            byElement[element].push_back(type);
    }
    // The third case needs three different types of element 1, and the first two need one of
    // element 2. Too few would make the lookup below read past the end.
    ASSERT_GE(byElement[1].size(), 3u);
    ASSERT_GE(byElement[2].size(), 1u);
    // Hides the file's own Card alias inside this test: here a card is only an element to pick and
    // whether its head is missing.
    struct Card {
        int element;
        bool headMissing;
    };
    struct Case {
        const char* what;
        std::vector<Card> troop;
        bool fightAllowed;
        int marks;
    };
    // In the first case the card that breaks the rule has no head to carry a mark, so the fight is
    // refused with 0 marks. The second case breaks the rule with a visible head, giving 1 mark,
    // and the third keeps it although a head is missing.
    for (const Case& c : {
             Case { "a missing head breaks the rule", { { 1, false }, { 2, true }, { 1, false } }, false, 0 },
             Case { "a drawn head breaks it", { { 1, true }, { 2, false }, { 1, false } }, false, 1 },
             Case { "a missing head keeps the rule", { { 1, false }, { 1, true }, { 1, false } }, true, 0 },
         }) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Loads the tables afresh for each case, so an icon changed in the case before does not
        // carry over.
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        // Counts the types used per element, so no type appears twice in a troop. The first case
        // takes the first type of element 1, the first of element 2, then the second of element 1.
        // With a repeated type, one changed icon would take away two heads.
        std::size_t next[7] = {};
        std::vector<int> types;
        for (const Card& card : c.troop) {
            const int type = byElement[card.element][next[card.element]++];
            types.push_back(type);
            if (card.headMissing) {
                // Set again in the table, so that its rows see the change.
                plat::Dictionary* spirits = tables->getdtSpiritDatas();
                plat::Dictionary* entry = spirits->objectForKeyAs<plat::Dictionary>(type);
                entry->setObject(plat::String::create("99999"), "icon");
                spirits->setObject(entry, type);
            }
        }
        // The icons are changed before the troop is made and the screen opened, so both work from
        // the changed tables.
        setTroop(types);
        record->setStageType(1);
        sky->setRuleID(1);
        record->setBeStay(true);
        openScreen([] { SceneMgr::goStageSubUI(); });
        auto* run = currentScreenAs<StageSubLayer>();
        ASSERT_NE(run, nullptr) << dump();
        step();
        std::vector<float> xs;
        int marks = 0;
        for (const auto& child : run->getChildren()) {
            if (child->getName() != "troopHead")
                continue;
            xs.push_back(child->getPosition().x);
            if (plat::SceneInspector::findByName(child.get(), "ruleMark"))
                ++marks;
        }
        // Each case has exactly one missing head among three cards, so two remain and the second
        // moves up to 118, wherever the gap was.
        EXPECT_EQ(xs, (std::vector<float> { 12.0f, 118.0f })) << "two heads, no gap";
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(run->getFightAllowed(), c.fightAllowed);
        EXPECT_EQ(run->getFightButton()->isEnabled(), c.fightAllowed);
    }
}

TEST_F(StageScreens, TheRewardLookupReadsTheStageItsCoinsAndTheNextOne)
{
    // For type 1 the stage told about is one below the progress, for type 2 it is the progress
    // itself. `coins` is that stage's own reward, 0 if it has none, and `next` is the first reward
    // stage after it: stage 5 with type 2 gives 30 coins and 8 as the next. Past the last reward,
    // as at 9, `next` is 0.
    struct Case {
        int progress;
        int type;
        int stage, coins, next;
    };
    // Replaces the fixture's rewards. The 30 coins at stage 5 are easy to tell from a stage
    // number.
    door->setArReward(rewards({ { 5, 30 }, { 8, 4 } }));
    record->setStageType(0);
    // After winning stage 4: the notice is about stage 4, the next reward at 5.
    for (const Case& c : { Case { 5, 1, 4, 0, 5 }, Case { 6, 2, 6, 0, 8 }, Case { 5, 2, 5, 30, 8 }, Case { 9, 2, 9, 0, 0 } }) {
        SCOPED_TRACE(std::to_string(c.progress) + " type " + std::to_string(c.type));
        door->setCurProgress(c.progress);
        int stage = 0, coins = 0, next = 0;
        // The first three arguments are filled in by the call.
        StageRewardLayer::getInfoDetail(stage, coins, next, c.type);
        EXPECT_EQ(stage, c.stage);
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(next, c.next);
    }
    // The type-1 notice takes the coins just won; without any it is empty.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("stage/dungeonrush.plist");
    // The list has no reward for stage 4, so the 30 in the text can only come from the coins set
    // on the record.
    door->setCurProgress(5);
    record->setTianMingReward(30);
    // The notice is never added to a scene, so the RefPtr is what keeps it alive for the checks.
    plat::RefPtr<StageRewardLayer> won(StageRewardLayer::create(1));
    auto* text = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(won.get(), "rewardText"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getString().find("4"), std::string::npos);
    EXPECT_NE(text->getString().find("30"), std::string::npos);
    record->setTianMingReward(0);
    plat::RefPtr<StageRewardLayer> none(StageRewardLayer::create(1));
    EXPECT_EQ(plat::SceneInspector::findByName(none.get(), "rewardText"), nullptr);
}

TEST_F(StageScreens, TheModeSelectTellsAFailedRunOnceBeforeAnyTutorialWindow)
{
    record->setStageFailed(3);
    record->setStageType(0);
    // The tutorial is due at the same time as the notice, so the test can show which of the two
    // goes first.
    user->setIsOtherTutorial(true);
    open([] { SceneMgr::goStageMainUI(); });
    ASSERT_NE(currentScreenAs<StageMainLayer>(), nullptr);
    auto* notice = dynamic_cast<plat::LabelTTF*>(find("noticeText"));
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->getString().find("3"), std::string::npos);
    EXPECT_EQ(find("guideWindow"), nullptr) << "the notice first, nothing else";
    // Opening the screen clears the failed stage, which is why the second visit shows no notice.
    EXPECT_EQ(record->getStageFailed(), 0);
    tapAt(Point(320.0f, 480.0f));
    EXPECT_EQ(find("noticeText"), nullptr);

    // The next visit: no notice, and the tutorial's window over the Sky Gate button.
    open([] { SceneMgr::goStageMainUI(); });
    EXPECT_EQ(find("noticeText"), nullptr);
    EXPECT_NE(find("guideWindow"), nullptr);
    // Turned off before the next part, so that no tutorial window lies over the buttons tapped
    // there.
    user->setIsOtherTutorial(false);

    // Progress shows the stages cleared; level 29 keeps the Heaven Palace shut.
    user->setLevel(29);
    open([] { SceneMgr::goStageMainUI(); });
    EXPECT_NE(labelText("tianMenProgress").find("4/10"), std::string::npos);
    // `sky` stands at progress 1, its first stage, so none is cleared yet.
    EXPECT_NE(labelText("tianGongProgress").find("0/10"), std::string::npos);
    auto* palace = dynamic_cast<plat::MenuItemSprite*>(find("tianGongButton"));
    ASSERT_NE(palace, nullptr);
    EXPECT_FALSE(palace->isEnabled());
    EXPECT_EQ(pictureOf(palace), "dr_rushbt1.png");
    // The description turns red as well, so the shut palace is told by button, picture and colour.
    EXPECT_EQ(dynamic_cast<plat::LabelTTF*>(find("tianGongDesc"))->getColor(), plat::Color3B(255, 0, 0));
    takeSent();
    ASSERT_TRUE(tap("tianMenButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForStageBattle" });
    // False is the state in which the run screen treats the stage as new and plays the run before
    // its buttons act.
    EXPECT_FALSE(record->getBeStay());
}

TEST_F(StageScreens, ProgressAtTheEndsOfIntShowsTheStagesClearedWithoutOverflow)
{
    struct Row {
        int current;
        const char* shown;
    };
    // The number shown is one less than the progress, and below the smallest int it no longer fits
    // an int: -2147483648 - 1 needs a wider type. The smallest value is written as a subtraction
    // because 2147483648 by itself is not an int literal. The upper end checks that the same step
    // stays exact there.
    for (const Row& row : { Row { -2147483647 - 1, "-2147483649/10" }, Row { 2147483647, "2147483646/10" } }) {
        SCOPED_TRACE(row.current);
        door->setCurProgress(row.current);
        open([] { SceneMgr::goStageMainUI(); });
        EXPECT_NE(labelText("tianMenProgress").find(row.shown), std::string::npos) << labelText("tianMenProgress");
    }
}

}  // namespace
