/*
 * Checks two kinds of star row, a rarity row and a skill row, through starWithLevel, updateLevel
 * and the sprites they end up with. Helpers turn a row's sprite batch into plain vectors of frame
 * names and x positions, so a whole row is compared in one expectation. The still pictures are
 * read straight after creation. The glint tests first put the row into the scene and then advance
 * time with tickSeconds, which adds to the time already run, so each reading depends on the ticks
 * before it.
 */
#include "Classes/Common/SkillStarLevel.h"
#include "Classes/Common/StarLevel.h"

#include "ControlFixture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteBatchNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;

class StarRows : public ControlFixture {
protected:
    static plat::SpriteBatchNode* batchOf(plat::Node* row)
    {
        // The batch is known only by its tag 1, and the cast gives null if that child is of
        // another type. starsOf and xsOf use the result at once, so a row class must keep this tag
        // for its batch.
        return dynamic_cast<plat::SpriteBatchNode*>(row->getChildByTag(1));
    }
    // The frames of the stars, in order.
    static std::vector<std::string> starsOf(plat::Node* row)
    {
        std::vector<std::string> frames;
        for (const auto& star : batchOf(row)->getChildren())
            frames.push_back(pictureOf(star.get()));
        return frames;
    }
    static std::vector<float> xsOf(plat::Node* row)
    {
        std::vector<float> xs;
        for (const auto& star : batchOf(row)->getChildren())
            xs.push_back(star->getPositionX());
        return xs;
    }
};

std::vector<std::string> repeat(const char* frame, int count)
{
    // A count of 0 gives an empty vector, which the skill test relies on when all five stars are
    // lit. A negative count would turn into a huge size_t, so callers pass 0 or more.
    return std::vector<std::string>(static_cast<std::size_t>(count), frame);
}

// The x of `count` stars 30 points wide, 0.8 apart, in whole points.
std::vector<float> spaced(int count)
{
    std::vector<float> xs;
    // Star k stands at 30 * k with the 0.8 gap rounded away, so spaced(29) runs from 0 to 840.
    for (int k = 0; k < count; ++k)
        xs.push_back(static_cast<float>(30 * k));
    return xs;
}

TEST_F(StarRows, RarityRowDrawsPlainStarsUpToThreeAndGoldFromFour)
{
    struct Row {
        int level;
        std::vector<std::string> stars;
        std::vector<float> xs;  // stars 30 points wide, 0.8 apart, whole points
    };
    // Levels 3 and 4 stand on either side of the change from plain to gold, which recolours the
    // whole row and not just the fourth star. 29 and 30 stand on either side of the cap, and the
    // largest int shows that the cap holds at the end of the range.
    const std::vector<Row> rows = {
        {0, {}, {}},
        {-2, {}, {}},
        {1, repeat("c_s.png", 1), {0}},
        {3, repeat("c_s.png", 3), {0, 30, 60}},
        {4, repeat("c_g1.png", 4), {0, 30, 60, 90}},
        {6, repeat("c_g1.png", 6), {0, 30, 60, 90, 120, 150}},
        // A level from the server beyond the batch's capacity draws 29.
        {29, repeat("c_g1.png", 29), spaced(29)},
        {30, repeat("c_g1.png", 29), spaced(29)},
        {2147483647, repeat("c_g1.png", 29), spaced(29)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        StarLevel* stars = StarLevel::starWithLevel(row.level);
        // An assertion, because the lines below would dereference the null pointer.
        ASSERT_NE(stars, nullptr);
        plat::SpriteBatchNode* batch = batchOf(stars);
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->getTextureName(), "card/gy.pvr.ccz");
        EXPECT_EQ(batch->getCapacity(), 29u);
        EXPECT_EQ(batch->getPosition(), Point(0, 0));
        EXPECT_EQ(starsOf(stars), row.stars);
        EXPECT_EQ(xsOf(stars), row.xs);
        for (const auto& star : batch->getChildren())
            EXPECT_EQ(star->getAnchorPoint(), Point(1, 0));
    }
}

TEST_F(StarRows, SkillRowShowsFiveStarsTheFirstLit)
{
    struct Row {
        int level;
        int lit;
    };
    // Level 7 is cut to five lit stars, while -1 still draws five stars with none lit.
    for (const Row& row : std::vector<Row> {{1, 1}, {2, 2}, {5, 5}, {7, 5}, {-1, 0}}) {
        SCOPED_TRACE(row.level);
        SkillStarLevel* stars = SkillStarLevel::starWithLevel(row.level);
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(batchOf(stars)->getTextureName(), "card/skillstar.pvr.ccz");
        // Lit stars come first and unlit ones fill up to five: level 2 gives two lit frames and
        // then three unlit ones.
        std::vector<std::string> expected = repeat("c_skillstarlight.png", row.lit);
        for (const std::string& unlit : repeat("c_skillstar.png", 5 - row.lit))
            expected.push_back(unlit);
        EXPECT_EQ(starsOf(stars), expected);
        EXPECT_EQ(xsOf(stars), (std::vector<float> {0, 26, 52, 78, 104}));  // 24 wide, 2 apart
    }
    // Unlike -1, level 0 draws no stars at all: a new row already holds 0, so setting it counts as
    // no change and nothing is drawn.
    EXPECT_TRUE(starsOf(SkillStarLevel::starWithLevel(0)).empty()) << "0 is the level after creation";
}

TEST_F(StarRows, RowsRedrawOnlyWhenTheLevelChanges)
{
    StarLevel* stars = StarLevel::starWithLevel(5);
    SkillStarLevel* skill = SkillStarLevel::starWithLevel(3);
    scene->addChild(stars);
    scene->addChild(skill);
    // The node pointers serve as identity: if an update to the same level rebuilt the row, the
    // first child would be another node and its glint would start over.
    plat::Node* firstGold = batchOf(stars)->getChildren()[0].get();
    plat::Node* firstSkill = batchOf(skill)->getChildren()[0].get();
    // The first gold star starts its glint at 0.1 s, so at 0.25 s it is 0.15 s in and shows the
    // second frame. A restarted glint would show the first one.
    tickSeconds(0.25);

    stars->updateLevel(5);
    skill->updateLevel(3);
    EXPECT_EQ(batchOf(stars)->getChildren()[0].get(), firstGold);
    EXPECT_EQ(batchOf(skill)->getChildren()[0].get(), firstSkill);
    EXPECT_EQ(pictureOf(firstGold), "c_g2.png") << "the glint goes on";

    // Both levels now really change. Going from 5 to 2 also crosses from gold to plain, and going
    // from 3 to 4 lights the star at index 3.
    stars->updateLevel(2);
    skill->updateLevel(4);
    EXPECT_EQ(starsOf(stars), repeat("c_s.png", 2));
    EXPECT_EQ(stars->getLevel(), 2);
    EXPECT_EQ(starsOf(skill)[3], "c_skillstarlight.png");
    stars->updateLevel(0);
    EXPECT_TRUE(starsOf(stars).empty());
}

// Gold star k glints 0.1 * (k + 1) s into each 1.5 s cycle: five frames of
// 0.1 s from "c_g1.png"; it shows "c_g1.png" until its first glint and the
// glint's last frame between glints.
TEST_F(StarRows, GlintRunsAlongTheGoldRow)
{
    StarLevel* stars = StarLevel::starWithLevel(4);
    scene->addChild(stars);
    struct Moment {
        double at;
        std::vector<std::string> frames;
    };
    // Each moment falls in the middle of a 0.1 s frame, so rounding cannot tip a star into the
    // next one. At 0.45 s star 0 is 0.35 s into its glint (fourth frame) and star 3 only 0.05 s
    // (first frame). 1.75 s is 0.25 s into the second cycle, where stars 2 and 3 still hold their
    // last frame.
    const std::vector<Moment> moments = {
        {0.05, {"c_g1.png", "c_g1.png", "c_g1.png", "c_g1.png"}},
        {0.25, {"c_g2.png", "c_g1.png", "c_g1.png", "c_g1.png"}},
        {0.45, {"c_g4.png", "c_g3.png", "c_g2.png", "c_g1.png"}},
        {0.75, {"c_g5.png", "c_g5.png", "c_g5.png", "c_g4.png"}},
        {1.45, {"c_g5.png", "c_g5.png", "c_g5.png", "c_g5.png"}},
        {1.75, {"c_g2.png", "c_g1.png", "c_g5.png", "c_g5.png"}},
        {3.35, {"c_g3.png", "c_g2.png", "c_g1.png", "c_g5.png"}},
    };
    double now = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        // The moments are absolute times and must ascend, since only the difference from the last
        // one is ticked.
        tickSeconds(moment.at - now);
        now = moment.at;
        EXPECT_EQ(starsOf(stars), moment.frames);
    }
}

// 1 - 0.1 * (k + 1) is negative from the tenth star on; the rest is clamped
// at 0, so those stars glint once per 0.1 * (k + 1) + 0.5 s.
TEST_F(StarRows, LongGoldRowsNeverWaitANegativeTime)
{
    StarLevel* stars = StarLevel::starWithLevel(12);
    scene->addChild(stars);
    const std::vector<std::string> actions = plat::SceneInspector::listRunningActions(stars);
    // One running action per star, listed in star order, which lets index k below stand for star
    // k.
    ASSERT_EQ(actions.size(), 12u);
    for (std::size_t k = 0; k < actions.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(actions[k].find("DelayTime(-"), std::string::npos) << actions[k];
    }
    // The first star's parts add up to the full cycle: 0.1 + 0.5 + 0.9 = 1.5 s.
    EXPECT_NE(actions[0].find("Sequence(DelayTime(0.1),Animate(5,0.1,1),DelayTime(0.9))"), std::string::npos);
    // For the twelfth star the rest would be 1 - 1.2 = -0.2, so it is 0 and the cycle takes 1.2 +
    // 0.5 = 1.7 s.
    EXPECT_NE(actions[11].find("Sequence(DelayTime(1.2),Animate(5,0.1,1),DelayTime(0))"), std::string::npos);

    // The twelfth star: its glint at 1.2 s, then again 1.7 s later.
    plat::Node* last = batchOf(stars)->getChildren()[11].get();
    // 0.15 s into the first glint, hence the second frame.
    tickSeconds(1.35);
    EXPECT_EQ(pictureOf(last), "c_g2.png");
    // Now at 2.85 s. The second glint starts at 1.7 + 1.2 = 2.9 s, so the last frame of the first
    // one still stands.
    tickSeconds(1.5);
    EXPECT_EQ(pictureOf(last), "c_g5.png") << "still waiting for its second glint";
    tickSeconds(0.2);
    EXPECT_EQ(pictureOf(last), "c_g2.png");
}

}  // namespace
