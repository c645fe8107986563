/*
 * Puts troops or a boss into the shared BattleMgr, builds the pre-fight panels from it, and checks
 * the resulting nodes by tag, name, position, scale and picture. The order matters: a panel is
 * created from nothing but a player type, so the fight data must be in place before it is built.
 * The fixture first loads the tables, the picture archives and the sprite sheet, then runs a scene
 * that the panels are added to, so that stepping frames also moves them. Star rows and the element
 * icon are tested on their own, without a panel.
 */
#include "screens/combat/ElementSprite.h"
#include "screens/combat/FightEmBattleLayer.h"
#include "screens/combat/FightStarLevel.h"

#include "Classes/utility/PackageFiles.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/bossTroop.h"
#include "data/fight/playerCardDetail.h"
#include "data/fight/playerTroop.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteBatchNode.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;

class LineUp : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // GTEST_SKIP in the base SetUp returns from that function only, so without this check the
        // set-up would carry on for a skipped test.
        if (IsSkipped())
            return;
        std::string error;
        // A failed ASSERT here ends SetUp, and gtest then leaves out the test body, so no test
        // runs on half-loaded tables.
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "headicon.zip", "monpic.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        // The replay loads its sheet before it builds the panels.
        ASSERT_TRUE(plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("fight/fightui.plist"));
        runningScreen = plat::Scene::create();
        director.runWithScene(runningScreen.get());
        step();
    }

    // A troop of `cards` cards of the spirit type 26, led by it.
    static playerTroop* troopOf(int cards)
    {
        // The status runs through 1, 2, 3 and starts again: four cards get 1, 2, 3, 1. With
        // `cards` at 0 the troop holds an empty array, not a null one.
        playerTroop* troop = playerTroop::create();
        troop->setIconID(26);
        troop->setIconStatus(1);
        plat::Array* list = plat::Array::create();
        for (int i = 0; i < cards; ++i) {
            playerCardDetail* card = playerCardDetail::create();
            card->setPid(BaseData::shareBaseData()->getSpiritPicByID(26));
            card->setStatus(1 + i % 3);
            list->addObject(card);
        }
        troop->setArCards(list);
        return troop;
    }

    FightEmBattleLayer* panel(int type)
    {
        // The troops or the boss must already be in BattleMgr. The caller takes the panel out with
        // removeFromParent and must not use the pointer after that.
        FightEmBattleLayer* layer = FightEmBattleLayer::create()->initWithPlayerType(type);
        runningScreen->addChild(layer);
        return layer;
    }

    static std::vector<int> tagsOf(plat::Node* root, int from, int to)
    {
        // Looks at direct children only, with both ends of the range included. The tags keep the
        // order of the child list, so comparing the result with a vector checks the order too.
        std::vector<int> tags;
        for (const auto& child : root->getChildren()) {
            if (child->getTag() >= from && child->getTag() <= to)
                tags.push_back(child->getTag());
        }
        return tags;
    }

    plat::RefPtr<plat::Scene> runningScreen;
};

TEST_F(LineUp, SlotsStandInTwoRowsOfThreeOnTheSideOfTheirPlayer)
{
    struct Row {
        int type;
        std::vector<Point> slots;
        Point leader;
        float halvesY;
    };
    // Columns are 98 apart and the rows stand at 340 and 240. Player 2's slots are player 1's
    // moved right by 336: slot 4 is column 1 of the lower row, at 108 for player 1 and 444 for
    // player 2.
    const std::vector<Row> rows = {
        { 1, { { 10, 340 }, { 108, 340 }, { 206, 340 }, { 10, 240 }, { 108, 240 }, { 206, 240 } }, { 400, 200 }, 0 },
        { 2, { { 346, 340 }, { 444, 340 }, { 542, 340 }, { 346, 240 }, { 444, 240 }, { 542, 240 } }, { 200, 200 }, 16 },
    };
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    fight->setPlayer1(troopOf(4));
    fight->setPlayer2(troopOf(6));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Empties the log so that missingPictures at the end of the pass reports on this panel
        // alone.
        clearLog();
        FightEmBattleLayer* layer = panel(row.type);
        EXPECT_EQ(layer->getContentSize().width, 640.0f);
        EXPECT_EQ(layer->getContentSize().height, 380.0f);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(layer->playerCardPosAtIndex(i), row.slots[static_cast<std::size_t>(i)]) << i;
            plat::Node* slot = layer->getChildByTag(FightEmBattleLayer::kSlotTag + i);
            ASSERT_NE(slot, nullptr) << i;
            EXPECT_EQ(slot->getPosition(), row.slots[static_cast<std::size_t>(i)]);
            EXPECT_EQ(pictureOf(slot), "f_iconbg" + std::to_string(row.type) + ".png");
        }
        // Player 1 has four cards, player 2 six: the other slots stay empty.
        const int cards = row.type == 1 ? 4 : 6;
        // Four cards give the tags 107 to 110. The search below covers all six head tags, so a
        // head too many fails as well as one too few.
        std::vector<int> heads;
        for (int i = 0; i < cards; ++i)
            heads.push_back(FightEmBattleLayer::kHeadTag + i);
        EXPECT_EQ(tagsOf(layer, 107, 112), heads);
        EXPECT_EQ(layer->getChildByTag(107)->getScale(), 0.75f);
        plat::Node* leader = plat::SceneInspector::findByName(layer, "leader");
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->getPosition(), row.leader);
        EXPECT_EQ(leader->getScale(), 0.65f);
        EXPECT_EQ(plat::SceneInspector::findByName(layer, "leftHalf")->getPosition().y, row.halvesY);
        EXPECT_EQ(missingPictures(), std::vector<std::string>());

        // After 4 s the halves leave to both sides and the slots and heads go.
        step(4 * 60 + 40);
        // The 280 frames are the 4 seconds at 60 frames each plus 40 frames for the leaving
        // movement. Slots and heads are removed by then, while the leader stays a child and only
        // fades out, which is why the pointer found earlier can still be read.
        EXPECT_TRUE(tagsOf(layer, 101, 112).empty());
        EXPECT_LT(plat::SceneInspector::findByName(layer, "leftHalf")->getPosition().x, -320.0f);
        EXPECT_GT(plat::SceneInspector::findByName(layer, "rightHalf")->getPosition().x, 640.0f);
        EXPECT_EQ(leader->getOpacity(), 0);
        layer->removeFromParent();
    }
}

TEST_F(LineUp, ABossShowsOnlyItsPictureAndABehemothsPathIsAnArchiveEntryOnly)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    UserBehemothData* behemoths = UserData::sharedUserData()->getBehemothData();
    // The record is found through its UID: it is added as "b1", and the same UID is then set as
    // the behemoth being fought. If the two differed, the panel would have no path to read.
    ASSERT_NE(behemoths, nullptr);
    BehemothInfoData* record = BehemothInfoData::create();
    record->setUID(plat::String::create("b1"));
    behemoths->addBehemoth(record);
    behemoths->setCurFightUID(plat::String::create("b1"));
    const std::string picture = std::to_string(BaseData::shareBaseData()->getSpiritPicByID(26));
    // A `path` may hold "@" in place of the picture number, which is known only once the tables
    // are loaded. `scale` counts only when `shown` is true.
    struct Row {
        const char* what;
        int bossType;
        const char* path;
        bool shown;
        float scale;
    };
    const std::vector<Row> rows = {
        { "a tower boss: its card's picture", 1, nullptr, true, 0.65f },
        { "a behemoth: its picture path", 2, "@_1", true, 0.75f },
        { "a behemoth path with a separator", 2, "../@_1", false, 0.0f },
        { "a behemoth path that names nothing", 2, "999_9", false, 0.0f },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        bossTroop* boss = bossTroop::create();
        boss->setBossType(row.bossType);
        playerCardDetail* card = playerCardDetail::create();
        // The behemoth rows get a card with a usable picture too. The two bad paths must therefore
        // show nothing at all, and a fallback to the card's picture would fail the test.
        card->setPid(std::stoi(picture));
        card->setStatus(2);
        boss->setBCard(card);
        fight->setBoss(boss);
        std::string path = row.path ? row.path : "";
        // Only the first "@" is replaced: for a picture number N, "@_1" becomes "N_1" and "../@_1"
        // becomes "../N_1". The latter names the same entry as the good path, so the separator is
        // what gets it refused.
        if (const std::size_t at = path.find('@'); at != std::string::npos)
            path.replace(at, 1, picture);
        // One record serves all rows, so its path is written on each pass, with null for the tower
        // boss.
        record->setBeast_image_path(row.path ? plat::String::create(path) : nullptr);
        FightEmBattleLayer* layer = panel(2);
        EXPECT_TRUE(tagsOf(layer, 101, 112).empty());
        plat::Node* shown = plat::SceneInspector::findByName(layer, "leader");
        EXPECT_EQ(shown != nullptr, row.shown);
        if (shown) {
            EXPECT_EQ(shown->getPosition(), Point(320, 200));
            EXPECT_EQ(shown->getScale(), row.scale);
        }
        layer->removeFromParent();
    }
}

TEST_F(LineUp, StarRowsShowTheLevelGoldAboveThreeAndRunFromTheirSide)
{
    // `frame` may be null only where `stars` is 0, because the loop over the stars is then never
    // entered and nothing is compared with it.
    struct Row {
        int level;
        const char* frame;
        int stars;
    };
    // A level from the fight log beyond 29 draws 29 stars.
    const std::vector<Row> rows = { { 4, "f_gyg.png", 4 },  { 3, "f_gys.png", 3 },         { 0, nullptr, 0 },
                                    { 6, "f_gyg.png", 6 },  { 2147483647, "f_gyg.png", 29 } };
    for (bool player1 : { false, true }) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(player1 ? "player 1 " : "player 2 ") + std::to_string(row.level));
            FightStarLevel* stars = player1 ? FightStarLevelForPlayer1::starWithLevel(row.level)
                                            : FightStarLevel::starWithLevel(row.level);
            ASSERT_NE(stars, nullptr);
            // The cast gives null both when the child is absent and when it is of another type, so
            // the next check covers both.
            auto* batch = dynamic_cast<plat::SpriteBatchNode*>(stars->getChildByTag(FightStarLevel::kBatchTag));
            ASSERT_NE(batch, nullptr) << "the sheet's texture is missing";
            ASSERT_EQ(batch->getChildrenCount(), static_cast<std::size_t>(row.stars));
            // Player 1's row starts at 232 and grows to the left, player 2's starts at 0 and grows
            // to the right. With stars 20 wide the steps are 22: 232, 210, 188 against 0, 22, 44.
            float x = player1 ? 232.0f : 0.0f;
            for (const auto& star : batch->getChildren()) {
                EXPECT_EQ(pictureOf(star.get()), row.frame);
                EXPECT_EQ(star->getPosition().x, x);
                EXPECT_EQ(star->getAnchorPoint(), Point(0, 0));
                x += (player1 ? -1.0f : 1.0f) * (star->getContentSize().width + 2.0f);
            }
            // The same level again changes nothing; another one redraws.
            plat::Node* first = batch->getChildrenCount() ? batch->getChildren().front().get() : nullptr;
            // Comparing the address of the first star shows whether the row was rebuilt, which the
            // count alone could not tell. At level 0 both sides are null.
            stars->updateLevel(row.level);
            EXPECT_EQ(batch->getChildrenCount() ? batch->getChildren().front().get() : nullptr, first);
            // No row uses level 2, so this is a real change in every pass.
            stars->updateLevel(2);
            EXPECT_EQ(batch->getChildrenCount(), 2u);
        }
    }
}

TEST_F(LineUp, TheElementIconShowsItsFrameAndAnElementWithoutOneChangesNothing)
{
    ElementSprite* icon = ElementSprite::create(3);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(pictureOf(icon), "elm_3.png");
    EXPECT_EQ(icon->getElement(), 3);
    // These are the values just outside 1 to 6, and a negative one. Both the picture and the
    // stored element must stay at 3, so the two never disagree.
    for (int outside : { 0, 7, -1 }) {
        icon->updateElement(outside);
        EXPECT_EQ(pictureOf(icon), "elm_3.png") << outside;
        EXPECT_EQ(icon->getElement(), 3);
    }
    // The upper end of the range still works after the refused values.
    icon->updateElement(6);
    EXPECT_EQ(pictureOf(icon), "elm_6.png");
}

}  // namespace
