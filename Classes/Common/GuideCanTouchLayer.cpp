/*
 * Claims touches outside one rectangle and marks the rectangle's centre with a looping ring.
 * Initialisation stores the rectangle, loads the ring frames and then builds the ring, an order
 * that initUI relies on for both position and pictures. The touch test reads the same stored
 * rectangle.
 */
#include "Classes/Common/GuideCanTouchLayer.h"

#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/RepeatForever.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/input/Touch.h"
#include "platform/sprites/Sprite.h"

#include <string>
#include <vector>

namespace {

constexpr int kRingFrames = 6;
constexpr float kRingFrameTime = 0.15f;
constexpr float kRingScale = 1.2f;

std::string ringFrame(int number)
{
    return "huaquan" + std::to_string(number) + ".png";
}

}  // namespace

GuideCanTouchLayer* GuideCanTouchLayer::createWithRect(const plat::Rect& rect)
{
    auto* layer = new GuideCanTouchLayer;
    return plat::finishCreate(layer, layer->initWithCanTouchRect(rect));
}

bool GuideCanTouchLayer::initWithCanTouchRect(const plat::Rect& rect)
{
    if (!Layer::init())
        return false;
    m_canTouchRect = rect;
    initTexture();
    initUI();
    return true;
}

void GuideCanTouchLayer::initTexture()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kRingSheet);
}

void GuideCanTouchLayer::initUI()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    // Only the first frame is checked, and it stands for the whole sheet. Touch setup lies outside
    // this block, so it runs with or without a ring.
    if (frames->hasSpriteFrame(ringFrame(1))) {
        plat::Sprite* ring = plat::Sprite::createWithSpriteFrameName(ringFrame(1));
        ring->setPosition(plat::Point(m_canTouchRect.getMidX(), m_canTouchRect.getMidY()));
        ring->setScale(kRingScale);
        addChild(ring);

        std::vector<plat::Object*> animation;
        // Frame names count from 1, and the six frames at 0.15 s make a loop of 0.9 s.
        for (int number = 1; number <= kRingFrames; ++number)
            animation.push_back(frames->spriteFrameByName(ringFrame(number)));
        if (plat::Animate* play = plat::Animate::create(plat::Animation::createWithFrames(animation, kRingFrameTime)))
            ring->runAction(plat::RepeatForever::create(play));
    }

    setTouchMode(plat::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

bool GuideCanTouchLayer::onTouchBegan(plat::Touch* touch)
{
    if (!touch)
        return false;
    // True claims the touch. For a rectangle at (100, 200) sized 80 by 60, a touch at (110, 210)
    // gives false and passes through, while (50, 210) gives true and is swallowed.
    return !m_canTouchRect.containsPoint(convertToNodeSpace(touch->getLocation()));
}
