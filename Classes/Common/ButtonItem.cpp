/*
 * Makes menu buttons out of a normal and a pressed sprite. The ButtonItem factories mostly forward
 * to the free builder functions, which differ in how they prepare the pressed image and then share
 * finish for placing and wiring the item. itemWithBg goes its own way, because it stacks further
 * sprites on the item and leaves placing to the caller. A name that is null or does not load
 * travels through the helpers as a null sprite, and finish turns a missing normal image into a
 * null button.
 */
#include "Classes/Common/ButtonItem.h"

#include "Classes/Common/CCLabelHelper.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"

namespace {

using plat::MenuItemSprite;
using plat::Point;
using plat::Sprite;

constexpr const char* kCaptionFont = "MINIZBHJ.ttf";
// Fixed for the normal image; the caller's size applies to the pressed caption alone.
constexpr float kNormalCaptionSize = 40.0f;
constexpr float kCaptionOutline = 1.0f;

Sprite* frameSprite(const char* frame)
{
    return frame ? Sprite::createWithSpriteFrameName(frame) : nullptr;
}

Sprite* fileSprite(const char* file)
{
    return file ? Sprite::create(file) : nullptr;
}

// Passes null through, so it can wrap a lookup directly.
Sprite* tinted(Sprite* sprite)
{
    if (sprite)
        sprite->setColor(ButtonItem::kPressedTint);
    return sprite;
}

// Anchor, then position, then target and callback; null without a normal image.
MenuItemSprite* finish(Sprite* normal, Sprite* pressed, const Point& anchor, const Point& position,
                       plat::Object* target, plat::SEL_MenuHandler callback)
{
    // Only the normal image is required here; a null pressed image is passed on to the item.
    if (!normal)
        return nullptr;
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed);
    if (!item)
        return nullptr;
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    item->setTarget(target, callback);
    return item;
}

// The pressed image may be missing while the normal one exists, so a null image is simply skipped.
void addCaption(plat::Node* image, const char* caption, const plat::Color3B& color, float size)
{
    if (!image)
        return;
    // Children are placed from the image's lower left corner, so half its size is the middle: a
    // 120 by 60 image gets its caption at (60, 30).
    const plat::Size box = image->getContentSize();
    image->addChild(CCLabelHelper::labelWithString(caption, kCaptionFont, size,
                                                   Point(box.width / 2.0f, box.height / 2.0f), kCaptionOutline,
                                                   color, plat::Color3B::white(), Point(0.5f, 0.5f)));
}

// The child's anchor lands on the parent's middle, so the child looks centred when its own anchor
// is its middle.
void centreOn(plat::Node* parent, plat::Node* child)
{
    const plat::Size box = parent->getContentSize();
    child->setPosition(Point(box.width / 2.0f, box.height / 2.0f));
    parent->addChild(child);
}

}  // namespace

MenuItemSprite* initWithbgSpriteFrameName(const char* frame, const Point& anchor, const Point& position,
                                          plat::Object* target, plat::SEL_MenuHandler callback)
{
    // The frame is looked up twice to get two separate sprites; tinting a shared one would darken
    // the normal state too.
    return finish(frameSprite(frame), tinted(frameSprite(frame)), anchor, position, target, callback);
}

MenuItemSprite* initWithbgSpriteName(const char* file, const Point& anchor, const Point& position,
                                     plat::Object* target, plat::SEL_MenuHandler callback)
{
    // Both states look alike, so the picture itself gives no sign of the press.
    return finish(fileSprite(file), fileSprite(file), anchor, position, target, callback);
}

MenuItemSprite* initWithbgSpriteFrameNameScale(const char* frame, float scale, const Point& anchor,
                                               const Point& position, plat::Object* target,
                                               plat::SEL_MenuHandler callback)
{
    Sprite* pressed = frameSprite(frame);
    // If the frame is missing, the second lookup for the normal image decides the outcome in
    // finish.
    if (pressed)
        pressed->setScale(scale);
    return finish(frameSprite(frame), pressed, anchor, position, target, callback);
}

MenuItemSprite* initWithbgSpriteFrameNameLabel(const char* frame1, const char* frame2, const char* caption,
                                               const plat::Color3B& color, float size, const Point& anchor,
                                               const Point& position, plat::Object* target,
                                               plat::SEL_MenuHandler callback)
{
    Sprite* normal = frameSprite(frame1);
    Sprite* pressed = frameSprite(frame2);
    // Without a normal image there will be no button, so the captions are not built. With size 36,
    // the caption is drawn at 40 normally and at 36 while pressed, which makes the text shrink
    // under the finger.
    if (normal && caption && *caption) {
        addCaption(normal, caption, color, kNormalCaptionSize);
        addCaption(pressed, caption, color, size);
    }
    return finish(normal, pressed, anchor, position, target, callback);
}

MenuItemSprite* ButtonItem::itemWithbgSpriteFrameName(const char* frame, const Point& anchor, const Point& position,
                                                      plat::Object* target, Handler callback)
{
    return initWithbgSpriteFrameName(frame, anchor, position, target, callback);
}

MenuItemSprite* ButtonItem::itemWithbgSpriteName(const char* file, const Point& anchor, const Point& position,
                                                 plat::Object* target, Handler callback)
{
    return initWithbgSpriteName(file, anchor, position, target, callback);
}

// A number as second argument picks this overload; a second frame name picks the captioned one.
MenuItemSprite* ButtonItem::itemWithbgSpriteFrameName(const char* frame, float scale, const Point& anchor,
                                                      const Point& position, plat::Object* target, Handler callback)
{
    return initWithbgSpriteFrameNameScale(frame, scale, anchor, position, target, callback);
}

MenuItemSprite* ButtonItem::itemWithbgSpriteFrameName(const char* frame1, const char* frame2, const char* caption,
                                                      const plat::Color3B& color, float size, const Point& anchor,
                                                      const Point& position, plat::Object* target,
                                                      Handler callback)
{
    return initWithbgSpriteFrameNameLabel(frame1, frame2, caption, color, size, anchor, position, target,
                                          callback);
}

MenuItemSprite* ButtonItem::itemWithBg(const char* frame, const char* icon, const char* face, plat::Object* target,
                                       Handler callback)
{
    // Two sprites of the face again, so that the tint stays on the pressed one.
    MenuItemSprite* item = MenuItemSprite::create(frameSprite(face), tinted(frameSprite(face)));
    if (!item)
        return nullptr;
    item->setTarget(target, callback);
    // The tile is a child of the item and not of either face image, so it does not depend on which
    // state is showing. The icon is a child of the tile and centred in the tile's box: when the
    // tile's frame is missing, the icon is left out with it.
    if (Sprite* tile = frameSprite(frame)) {
        centreOn(item, tile);
        if (Sprite* picture = frameSprite(icon))
            centreOn(tile, picture);
    }
    return item;
}
