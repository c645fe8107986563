#pragma once

#include "platform/base/Color3B.h"
#include "platform/base/Point.h"
#include "platform/menu/MenuItem.h"

namespace plat {
class MenuItemSprite;
}  // namespace plat

// Factories of the game's standard buttons: autoreleased sprite menu items
// from sprite-sheet frames (a frame name) or package pictures (a file). Each
// sets the anchor, then the position, then the target and callback; the
// images are the item's normal and pressed images. A normal image that does
// not load (a frame missing from the frame cache, a picture missing from the
// package) gives null, after the cache's log line.
//
// The callback is a target's member function: pass `this` and
// `&Screen::onClick`, or an Object* and a menu_selector; a null target or
// callback makes a button that only highlights.
class ButtonItem {
public:
    using Handler = plat::SEL_MenuHandler;

    ButtonItem() = delete;

    // The standard button: the frame, pressed a copy tinted (166,166,166).
    static plat::MenuItemSprite* itemWithbgSpriteFrameName(const char* frame, const plat::Point& anchor,
                                                           const plat::Point& position, plat::Object* target,
                                                           Handler callback);
    // Overlay and dialog buttons: the picture, pressed an untinted copy.
    static plat::MenuItemSprite* itemWithbgSpriteName(const char* file, const plat::Point& anchor,
                                                      const plat::Point& position, plat::Object* target,
                                                      Handler callback);
    // The frame, pressed a copy scaled by `scale` (the bottom bar passes 1).
    static plat::MenuItemSprite* itemWithbgSpriteFrameName(const char* frame, float scale,
                                                           const plat::Point& anchor, const plat::Point& position,
                                                           plat::Object* target, Handler callback);
    // Tabs: frame1, pressed frame2. A caption (neither null nor empty) is
    // centred on both as an outlined label in "MINIZBHJ.ttf" in the colour,
    // 1 point white outline: size 40 on the normal image, `size` on the
    // pressed one.
    static plat::MenuItemSprite* itemWithbgSpriteFrameName(const char* frame1, const char* frame2,
                                                           const char* caption, const plat::Color3B& color,
                                                           float size, const plat::Point& anchor,
                                                           const plat::Point& position, plat::Object* target,
                                                           Handler callback);
    // A tile: the face frame, pressed a copy tinted (166,166,166); a sprite of
    // `frame` centred on the item, and on that one a sprite of `icon` when
    // given. Neither anchor nor position is set. A missing frame or icon
    // leaves its sprite out.
    static plat::MenuItemSprite* itemWithBg(const char* frame, const char* icon, const char* face,
                                            plat::Object* target, Handler callback);

    // The same with a member function of the target's own class.
    template <class T>
    static plat::MenuItemSprite* itemWithbgSpriteFrameName(const char* frame, const plat::Point& anchor,
                                                           const plat::Point& position, T* target,
                                                           void (T::*callback)(plat::Object*))
    {
        return itemWithbgSpriteFrameName(frame, anchor, position, target, plat::menu_selector(callback));
    }
    template <class T>
    static plat::MenuItemSprite* itemWithbgSpriteName(const char* file, const plat::Point& anchor,
                                                      const plat::Point& position, T* target,
                                                      void (T::*callback)(plat::Object*))
    {
        return itemWithbgSpriteName(file, anchor, position, target, plat::menu_selector(callback));
    }
    template <class T>
    static plat::MenuItemSprite* itemWithbgSpriteFrameName(const char* frame, float scale,
                                                           const plat::Point& anchor, const plat::Point& position,
                                                           T* target, void (T::*callback)(plat::Object*))
    {
        return itemWithbgSpriteFrameName(frame, scale, anchor, position, target, plat::menu_selector(callback));
    }
    template <class T>
    static plat::MenuItemSprite* itemWithbgSpriteFrameName(const char* frame1, const char* frame2,
                                                           const char* caption, const plat::Color3B& color,
                                                           float size, const plat::Point& anchor,
                                                           const plat::Point& position, T* target,
                                                           void (T::*callback)(plat::Object*))
    {
        return itemWithbgSpriteFrameName(frame1, frame2, caption, color, size, anchor, position, target,
                                         plat::menu_selector(callback));
    }
    template <class T>
    static plat::MenuItemSprite* itemWithBg(const char* frame, const char* icon, const char* face, T* target,
                                            void (T::*callback)(plat::Object*))
    {
        return itemWithBg(frame, icon, face, target, plat::menu_selector(callback));
    }

    // The grey of a pressed copy.
    static constexpr plat::Color3B kPressedTint { 166, 166, 166 };
};

// The builders behind the ButtonItem factories of the same shape.
plat::MenuItemSprite* initWithbgSpriteFrameName(const char* frame, const plat::Point& anchor,
                                                const plat::Point& position, plat::Object* target,
                                                plat::SEL_MenuHandler callback);
plat::MenuItemSprite* initWithbgSpriteName(const char* file, const plat::Point& anchor, const plat::Point& position,
                                           plat::Object* target, plat::SEL_MenuHandler callback);
plat::MenuItemSprite* initWithbgSpriteFrameNameScale(const char* frame, float scale, const plat::Point& anchor,
                                                     const plat::Point& position, plat::Object* target,
                                                     plat::SEL_MenuHandler callback);
plat::MenuItemSprite* initWithbgSpriteFrameNameLabel(const char* frame1, const char* frame2, const char* caption,
                                                     const plat::Color3B& color, float size,
                                                     const plat::Point& anchor, const plat::Point& position,
                                                     plat::Object* target, plat::SEL_MenuHandler callback);
