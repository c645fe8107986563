/*
 * Plays recorded fights on the replay screen frame by frame and compares what it shows with the
 * log held by the shared BattleMgr. A test loads a fight into BattleMgr first and then opens the
 * screen, because the replay works from that log. The fixture swaps the factories of the two
 * screens that can follow a replay for ones that write down their name, and that note is how a
 * test knows the replay is over. The expected HP is worked out separately by walking the same log.
 * Two plain tests check the element rules without opening a screen.
 */
#include "screens/combat/FightPlayerLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/Rect.h"
#include "platform/scene/Node.h"
#include "platform/text/LabelTTF.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for tests that need a real replay: it brings the tables and picture archives into place
// and catches the request for the screen that follows.
class FightPlayer : public ScreenFixture {
protected:
    void SetUp() override
    {
        // The base set-up can skip the test, and a skip does not leave this function by itself, so
        // the check after it must come before the tables are loaded.
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "monpic.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        // The screens after the replay, as what was asked for.
        ScreenRegistry& registry = ScreenRegistry::shared();
        // Both factories return null, so no following screen is built. The replay's labels can
        // then still be read after the fight has ended.
        registry.cardInfo = [this](const char*, int, int) -> plat::Layer* {
            asked.push_back("goCardInfoUIWhiteScene");
            return nullptr;
        };
        registry.fightResult = [this]() -> plat::Layer* {
            asked.push_back("goFightResultUI");
            return nullptr;
        };
    }

    // Names of the screens asked for, in order. It is empty while the replay runs, which the frame
    // loops use as their condition to go on.
    std::vector<std::string> asked;

    // Steps until the replay asks for the screen after it (at most a minute
    // of frames); the entry it asked for, "" when none.
    std::string playToTheEnd(int frameLimit = 60 * 60)
    {
        // The frame limit keeps a stuck replay from hanging the test; the caller then gets an
        // empty string and its comparison fails.
        for (int frame = 0; frame < frameLimit && asked.empty(); ++frame)
            step();
        return asked.empty() ? std::string() : asked.front();
    }

    std::string labelText(const char* name) const
    {
        // A missing node and a node that is not a label both give a text such as "(no hpText1)",
        // so a failed comparison names the label instead of crashing on null.
        auto* label = dynamic_cast<plat::LabelTTF*>(find(name));
        return label ? label->getString() : "(no " + std::string(name) + ")";
    }

    // The HP after the whole log, as the HUD shows it.
    static std::string finalHP(int role)
    {
        BattleMgr* fight = BattleMgr::shareBattleMgr();
        int damage = 0;
        int hp = 0;
        int max = 0;
        const int blocks = static_cast<int>(fight->getArLog()->count());
        // In block order: player 1's heal, its hit on player 2, player 2's
        // heal, its hit on player 1; each leaves the HP its log gives.
        int heal = 0;
        // The HP and maximum are passed through each call in turn, so the order within a block
        // matters. For player 1 the heal comes before the blow it takes.
        if (role == 1) {
            fight->player1BeginHP(hp, max);
            for (int r = 0; r < blocks; ++r) {
                fight->player1RestoreHP(heal, hp, max, r);
                fight->player1BeAttacked(damage, hp, max, r);
            }
        } else {
            fight->player2BeginHP(hp, max);
            // For player 2 the order is reversed: it is hit by player 1 first and heals afterwards
            // in the same block.
            for (int r = 0; r < blocks; ++r) {
                fight->player2BeAttacked(damage, hp, max, r);
                fight->player2RestoreHP(heal, hp, max, r);
            }
        }
        return std::to_string(hp) + "/" + std::to_string(max);
    }
};

TEST(FightPlayerRules, TheElementCircleDecidesStrongAndWeakHits)
{
    struct Row {
        int attacker;
        int defender;
        int status;
    };
    // Elements 1, 3 and 2 form a circle: 1 is strong (status 1) on 3, 3 on 2 and 2 on 1, and the
    // opposite direction is weak (status 2). 5 and 6 are strong on each other. 4, equal elements
    // and the numbers 0 and 7 outside the range give 0.
    const std::vector<Row> rows = {
        { 1, 3, 1 }, { 3, 2, 1 }, { 2, 1, 1 }, { 1, 2, 2 }, { 2, 3, 2 }, { 3, 1, 2 },
        { 5, 6, 1 }, { 6, 5, 1 }, { 4, 1, 0 }, { 1, 4, 0 }, { 4, 4, 0 }, { 1, 1, 0 },
        { 5, 5, 0 }, { 0, 1, 0 }, { 7, 3, 0 }, { 3, 7, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.attacker) + " on " + std::to_string(row.defender));
        EXPECT_EQ(FightPlayerLayer::elementStatus(row.attacker, row.defender), row.status);
    }
}

TEST(FightPlayerRules, HalvesShowTheBackgroundOfTheirLeadersElement)
{
    // Each row holds the leader's element, then the background for half 1 and for half 2. Elements
    // 1, 2, 3 and 5 use one picture for both halves, while 4, 6 and the unknown 0 give 8 and 9.
    const std::vector<std::vector<int>> rows = { { 1, 5, 5 }, { 2, 6, 6 }, { 3, 2, 2 }, { 4, 8, 9 },
                                                 { 5, 4, 4 }, { 6, 8, 9 }, { 0, 8, 9 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(FightPlayerLayer::backgroundNumber(row[0], 1), row[1]);
        EXPECT_EQ(FightPlayerLayer::backgroundNumber(row[0], 2), row[2]);
    }
}

TEST_F(FightPlayer, TheWonCardThatSortsFirstAsTextIsShownFirst)
{
    BattleMgr::shareBattleMgr()->initForTest();
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    // The keys are compared as text, so "10" comes before "9" because '1' sorts before '9'. Card 9
    // is added first, so neither insertion order nor numeric order would pass.
    result->getDtCards()->setObject(plat::Integer::create(2), "9");
    result->getDtCards()->setObject(plat::Integer::create(1), "10");
    EXPECT_EQ(FightPlayerLayer::firstWonCard(), "10");
    result->getDtCards()->removeAllObjects();
    EXPECT_EQ(FightPlayerLayer::firstWonCard(), "");
}

TEST_F(FightPlayer, TheSampleFightPlaysEveryRoundAndEndsOnTheResultWithTheLogsHP)
{
    BattleMgr::shareBattleMgr()->initForTest();
    // With no won cards left the replay has to ask for the result screen; a won card would send it
    // to the card screen instead.
    BattleMgr::shareBattleMgr()->getResult()->getDtCards()->removeAllObjects();
    openScreen([] { SceneMgr::goFightPlayerUI(); });
    ASSERT_NE(currentScreenAs<FightPlayerLayer>(), nullptr) << dump();
    EXPECT_EQ(currentScreen(), ScreenId::kFightPlayer);
    EXPECT_EQ(playToTheEnd(), "goFightResultUI");
    EXPECT_EQ(labelText("hpText1"), finalHP(1));
    EXPECT_EQ(labelText("hpText2"), finalHP(2));
    EXPECT_EQ(missingPictures(), std::vector<std::string>());
}

TEST_F(FightPlayer, TheRoundHudHangsItsBoxesFromTheirLeftEdgeWithinTheScreen)
{
    BattleMgr::shareBattleMgr()->initForTest();
    openScreen([] { SceneMgr::goFightPlayerUI(); });
    ASSERT_NE(currentScreenAs<FightPlayerLayer>(), nullptr);
    // The HUD is built some way into the replay, so the test steps until its last stat appears,
    // for at most 1200 frames or 20 seconds.
    for (int frame = 0; frame < 60 * 20 && !find("defence2"); ++frame)
        step();
    ASSERT_NE(find("defence2"), nullptr) << "the HUD of two players";
    struct Case {
        std::string name;
        plat::Point position;
        plat::Point anchor;
    };
    const plat::Point leftEdge(0.0f, 0.5f);
    const plat::Point centre(0.5f, 0.5f);
    std::vector<Case> cases;
    const char* stats[] = { "hp", "attack", "defence" };
    for (int k = 0; k < 3; ++k) {
        // The three stats stand 130 apart. For player 1 the boxes start at x 254, 384 and 514, and
        // for player 2 at 6, 136 and 266.
        const float apart = 130.0f * static_cast<float>(k);
        const std::string one = std::string(stats[k]) + "1";
        const std::string two = std::string(stats[k]) + "2";
        // A box is anchored at the middle of its left edge, so its x is where it begins whatever
        // its width. Icons and value labels are placed by their centre.
        cases.push_back({ one + "Box", { 254.0f + apart, 428.0f }, leftEdge });
        cases.push_back({ one + "Icon", { 250.0f + apart, 468.0f }, centre });
        cases.push_back({ one, { 290.0f + apart, 430.0f }, centre });
        cases.push_back({ two + "Box", { 6.0f + apart, 498.0f }, leftEdge });
        cases.push_back({ two + "Icon", { 2.0f + apart, 538.0f }, centre });
        cases.push_back({ two, { 40.0f + apart, 500.0f }, centre });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::Node* node = find(c.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), c.position);
        EXPECT_EQ(node->getAnchorPoint(), c.anchor);
        // This is where the anchor matters. Player 2's first box begins at x 6, so a centred
        // anchor would push any box wider than 12 over the left side of the 640 wide screen.
        if (c.name.find("Box") != std::string::npos) {
            const plat::Rect box = node->getBoundingBox();
            EXPECT_GE(box.getMinX(), 0.0f);
            EXPECT_LE(box.getMaxX(), 640.0f);
        }
    }
}

TEST_F(FightPlayer, ATapBeforeTheFirstCardDoesNothingAndASkipStillPlaysTheLastBlock)
{
    BattleMgr::shareBattleMgr()->initForTest();
    openScreen([] { SceneMgr::goFightPlayerUI(); });
    FightPlayerLayer* screen = currentScreenAs<FightPlayerLayer>();
    ASSERT_NE(screen, nullptr);
    // This tap comes before skipping is allowed. It must neither skip nor be remembered, so the
    // flag is still false afterwards.
    tapAt(plat::Point(320, 480));
    EXPECT_FALSE(screen->getCanSkip());
    for (int frame = 0; frame < 60 * 20 && !screen->getCanSkip(); ++frame)
        step();
    ASSERT_TRUE(screen->getCanSkip());
    tapAt(plat::Point(320, 480));
    EXPECT_EQ(playToTheEnd(), "goFightResultUI");
    // A skip may leave out animation but not results: the labels must show the HP after the whole
    // log, the same values as in a full replay.
    EXPECT_EQ(labelText("hpText1"), finalHP(1));
    EXPECT_EQ(labelText("hpText2"), finalHP(2));
}

TEST_F(FightPlayer, AReplayReplacedMidFightIsNeverCalledAgain)
{
    BattleMgr::shareBattleMgr()->initForTest();
    openScreen([] { SceneMgr::goFightPlayerUI(); });
    ASSERT_NE(currentScreenAs<FightPlayerLayer>(), nullptr);
    // Six seconds in, the replay is in the middle of its steps and has work waiting for later
    // frames.
    step(60 * 6);
    // A time-out or a server error replaces it: its machines stop with it.
    openScreen([] { SceneMgr::goSettingUI(); });
    // Thirty more seconds give any leftover step time to run. One that still ran could change the
    // screen or add an entry to the list, and both are checked below.
    step(60 * 30);
    EXPECT_EQ(currentScreen(), ScreenId::kSetting);
    EXPECT_TRUE(asked.empty());
}

TEST_F(FightPlayer, EachAnimationLetsTheFightMachineGoOnWhenItEnds)
{
    // Block 1: a skill hit (skill, no heal); block 2: a healing skill (skill,
    // heal, then a plain hit); player 2 hits plainly; the cards stay.
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    // The fight is written by hand here, so that the kind of each hit, and with it the length of
    // each step, is known beforehand.
    fight->initForPlayer();
    ASSERT_TRUE(fight->parseLog("1,50026,5348,5348|26,5,116,10,9,4,0,0,0,0,0,0|0|2,50026,4285,4285|26,5,116,10,0,0,0,0,0,0,0,0|0"
                                "##1,1,26,0,0,100,5348,4185|1,2,26,0,0,100,5248,4185"
                                "|2,1,26,26,0,100,5248,4085|2,2,26,0,0,100,5148,4085"
                                "|3,1,26,26,50,100,5198,3985|3,2,26,0,0,100,5098,3985"));
    openScreen([] { SceneMgr::goFightPlayerUI(); });
    ASSERT_NE(currentScreenAs<FightPlayerLayer>(), nullptr);
    // The frame at which each step of the machine began.
    std::vector<std::pair<std::string, int>> began;
    // Index of the first log line not looked at yet. The log grows while the replay runs, so each
    // step line is stamped once, with the frame in which it appeared.
    std::size_t seen = 0;
    for (int frame = 0; frame < 60 * 120 && asked.empty(); ++frame) {
        step();
        const std::vector<std::string> lines = logLines();
        for (; seen < lines.size(); ++seen) {
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix.
            if (lines[seen].rfind("step:", 0) == 0)
                began.emplace_back(lines[seen], frame);
        }
    }
    ASSERT_FALSE(asked.empty());
    // Gives the number of frames from the first start of a step to the start of the step after it.
    // The result is -1 if the step never began, or if it was the last one and has no successor to
    // measure against.
    const auto lasted = [&began](const std::string& step) {
        for (std::size_t i = 0; i + 1 < began.size(); ++i) {
            if (began[i].first == step)
                return began[i + 1].second - began[i].second;
        }
        return -1;
    };
    static const int kHitFrames[] = { 11, 12, 12, 11, 13, 13 };
    const int element = fight->getElementOfPlayer1CardAtRound(1);
    // The length depends on the element of player 1's card in round 1. Element 1 has 11 pictures
    // at 0.05 s, so 0.3 + 0.1 + 0.55 + 0.5 gives 1.45 s; an element outside 1 to 6 adds no picture
    // time.
    const float elementHit = 0.3f + 0.1f + (element >= 1 && element <= 6 ? kHitFrames[element - 1] : 0) * 0.05f + 0.5f;
    struct Row {
        const char* step;
        float seconds;
    };
    const std::vector<Row> rows = {
        { "step:0, substep:1", 0.8f },        // both cards slide in, then 0.3 s
        { "step:0, substep:4", 0.73f },       // a plain hit
        { "step:1, substep:0", 0.0f },        // nobody leaves
        { "step:1, substep:1", 0.0f },        // nobody enters
        { "step:1, substep:2", 2.5f },        // the skill cut-in
        { "step:1, substep:4", elementHit },  // the element hit of the skill
        { "step:2, substep:2", 2.5f },
        { "step:2, substep:3", 1.6f },        // the heal number
        { "step:2, substep:4", 0.73f },       // a healing skill hits plainly
        { "step:1, substep:7", 0.73f },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        const int frames = lasted(row.step);
        ASSERT_GE(frames, 0) << "the step never ran";
        // A step starts on the frame after the one before ended.
        EXPECT_NEAR(frames, row.seconds * 60.0f + 1.0f, 2.0f);
    }
}

}  // namespace
