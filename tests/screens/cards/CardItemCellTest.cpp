// The carousel cell's marks and badge, and the card picture's name.
#include "screens/cards/CardItemCell.h"

#include "data/tables/StringTable.h"
#include "platform/base/RefPtr.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/TextureCache.h"
#include "platform/text/LabelTTF.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

using CardCell = ScreenFixture;

// Checks the carousel cell by itself, without opening a screen: which child nodes its setters add,
// change or take away, and that the named card sprite holds on to its name. The sprite frames are
// loaded before a cell is filled, because sprites are made from frame names. Child counts are
// compared as well as getters, so a node left behind in the cell is noticed.
TEST_F(CardCell, TheBadgeShowsTheBonusOverAHundredOnceAndGoesAtZero)
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("card/cardcommon.plist");
    plat::RefPtr<CardItemCell> cell(CardItemCell::create());
    const std::string gong = StringTable::textIn(StringTable::tableOf(CardItemCell::kStrings), "gong");
    ASSERT_FALSE(gong.empty());
    cell->setMultiNumValue(120);
    ASSERT_NE(cell->getBadge(), nullptr);
    EXPECT_EQ(cell->getBadgeLabel()->getString(), gong + "20%");
    // The text is the value less 100, so 120 gave 20% and 100 gives 0%. The badge stays at 0%; it
    // takes the value 0 to remove it.
    cell->setMultiNumValue(100);
    EXPECT_EQ(cell->getBadgeLabel()->getString(), gong + "0%");
    int badges = 0;
    for (const auto& child : cell->getChildren())
        badges += child.get() == cell->getBadge() ? 1 : 0;
    EXPECT_EQ(badges, 1) << "the same badge, its text changed";
    // The badge holds just its label: a new value must not lay a second label over the first.
    EXPECT_EQ(cell->getBadge()->getChildrenCount(), 1u);
    cell->setMultiNumValue(0);
    EXPECT_EQ(cell->getBadge(), nullptr);
    EXPECT_EQ(cell->getChildrenCount(), 0u);
}

TEST_F(CardCell, SpritesHangFromTheOriginAndResetEmptiesTheCell)
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("card/cardcommon.plist");
    plat::RefPtr<CardItemCell> cell(CardItemCell::create());
    // Gives null when the frame is not in the cache, hence the plist loaded above and the checks
    // below.
    plat::Sprite* head = plat::Sprite::createWithSpriteFrameName("c_seled.png");
    plat::Sprite* mark = plat::Sprite::createWithSpriteFrameName("c_levelup.png");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(mark, nullptr);
    cell->setSprite(head);
    cell->setSprLevelMaxUp(mark);
    EXPECT_EQ(head->getAnchorPoint(), plat::Point(0.0f, 0.0f));
    EXPECT_EQ(head->getPosition(), plat::Point(0.0f, 0.0f));
    EXPECT_EQ(mark->getZOrder(), 1);
    EXPECT_GT(mark->getNumberOfRunningActions(), 0u) << "the mark pulses";
    cell->setSprite(nullptr);
    EXPECT_EQ(cell->getSprite(), nullptr);
    cell->setMultiNumValue(130);
    // The mark and the badge are still set here, so reset has both to remove and their pointers to
    // clear.
    cell->reset();
    EXPECT_EQ(cell->getChildrenCount(), 0u);
    EXPECT_EQ(cell->getSprLevelMaxUp(), nullptr);
    EXPECT_EQ(cell->getBadgeLabel(), nullptr);
}

TEST_F(CardCell, TheCardPictureKeepsItsName)
{
    plat::Texture2D* texture = plat::TextureCache::sharedTextureCache()->addImage("card/cardmbg.png");
    ASSERT_NE(texture, nullptr);
    plat::RefPtr<SpriteForCard> picture(SpriteForCard::spriteWithTextureAndName(texture, "mon3_1.png"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSprName()->getString(), "mon3_1.png");
    picture->setSprName(plat::String::create("mon4_1.png"));
    EXPECT_EQ(picture->getSprName()->getString(), "mon4_1.png");
    // Without a texture there is no sprite to carry the name.
    EXPECT_EQ(SpriteForCard::spriteWithTextureAndName(nullptr, "x"), nullptr);
}

}  // namespace
