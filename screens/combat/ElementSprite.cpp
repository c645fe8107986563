/*
 * Shows the icon of an element number and swaps it on request. The sheet is loaded before the
 * first lookup, and a frame is found by its name, so element 3 uses "elm_3.png".
 */
#include "screens/combat/ElementSprite.h"

#include "platform/graphics/SpriteFrame.h"
#include "platform/graphics/SpriteFrameCache.h"

#include <string>

namespace {

constexpr const char* kSheet = "info/elm.plist";

plat::SpriteFrame* frameOf(int element)
{
    return plat::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("elm_" + std::to_string(element)
                                                                               + ".png");
}

}  // namespace

ElementSprite* ElementSprite::create(int element)
{
    auto* sprite = new ElementSprite;
    return plat::finishCreate(sprite, sprite->initWithElement(element));
}

bool ElementSprite::initWithElement(int element)
{
    if (!Sprite::init())
        return false;
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    updateElement(element);
    return true;
}

void ElementSprite::updateElement(int element)
{
    // Skips the lookup when this element is already shown.
    if (element == m_element)
        return;
    plat::SpriteFrame* frame = frameOf(element);
    // An unknown element leaves the old picture and number in place, and initWithElement still
    // succeeds.
    if (!frame)
        return;
    m_element = element;
    setDisplayFrame(frame);
}
