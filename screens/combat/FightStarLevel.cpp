/*
 * Draws a row of star sprites into one sprite batch and redraws it when a different level arrives.
 * The base class and the player 1 class share the drawing loop and differ in the start and
 * direction they give it.
 */
#include "screens/combat/FightStarLevel.h"

#include "Classes/Common/StarLevel.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteBatchNode.h"

namespace {

constexpr float kGap = 2.0f;
constexpr int kGoldAbove = 3;

}  // namespace

FightStarLevel* FightStarLevel::starWithLevel(int level)
{
    return finishStarRow(new FightStarLevel, level);
}

FightStarLevelForPlayer1* FightStarLevelForPlayer1::starWithLevel(int level)
{
    return finishStarRow(new FightStarLevelForPlayer1, level);
}

bool FightStarLevel::init()
{
    if (!Layer::init())
        return false;
    addStarBatch(this, "fight/gybig.plist", "fight/gybig.pvr.ccz");
    return true;
}

void FightStarLevel::updateLevel(int level)
{
    auto* batch = dynamic_cast<plat::SpriteBatchNode*>(getChildByTag(kBatchTag));
    // Without the batch the stored level stays as it was, so a later call with the same level can
    // still draw.
    if (level == m_level || !batch)
        return;
    batch->removeAllChildren();
    m_level = level;
    const char* frame = level > kGoldAbove ? "f_gyg.png" : "f_gys.png";
    if (!plat::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        return;
    // Player 1 starts at 232 and each star moves x left by its width plus 2.
    float x = firstX();
    for (int i = 0; i < starsFor(level); ++i) {
        plat::Sprite* star = plat::Sprite::createWithSpriteFrameName(frame);
        star->setAnchorPoint(plat::Point(0.0f, 0.0f));
        star->setScale(1.0f);
        star->setPosition(plat::Point(x, 0.0f));
        batch->addChild(star);
        x += direction() * (star->getContentSize().width + kGap);
    }
}
