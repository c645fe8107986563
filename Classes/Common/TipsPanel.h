#pragma once

#include "platform/base/Point.h"
#include "platform/menu/MenuItem.h"

namespace plat {
class Menu;
class Node;
class Object;
}  // namespace plat

// The panel that the pop box and the one-message alerts share, added to the
// given layer: the background "tips/tv_bg.png" anchored (0, 1) at (0, 580),
// z 0; the title in "MINIZBHJ.ttf" 28, white, anchored (0.5, 1) at
// (320, 560), z 1; the message in "MINIZBHJ.ttf" 24, white, centred in a
// 620 x 60 box anchored (0, 1) at (0, 520) below a title and at (0, 560)
// without one, z 1. A null title or message is left out, and so is a
// background picture that does not load (after the cache's log line). The
// nodes are named "background", "title" and "message".
class TipsPanel {
public:
    static void addTo(plat::Node* layer, const char* title, const char* message);
    // A dialog button of a package picture (ButtonItem::itemWithbgSpriteName)
    // added to the menu under the name and tag. Without its picture the
    // button is still there, 160 x 64 and empty, so the dialog can close.
    static plat::MenuItem* addButton(plat::Menu* menu, const char* picture, const char* name, int tag,
                                     const plat::Point& anchor, const plat::Point& position, plat::Object* target,
                                     plat::SEL_MenuHandler handler);
    // The same with a button made by the caller (null when its picture did
    // not load); the anchor and position are set on it.
    static plat::MenuItem* addItem(plat::Menu* menu, plat::MenuItem* item, const char* name, int tag,
                                   const plat::Point& anchor, const plat::Point& position, plat::Object* target,
                                   plat::SEL_MenuHandler handler);
    template <class T>
    static plat::MenuItem* addButton(plat::Menu* menu, const char* picture, const char* name, int tag,
                                     const plat::Point& anchor, const plat::Point& position, T* target,
                                     void (T::*handler)(plat::Object*))
    {
        return addButton(menu, picture, name, tag, anchor, position, target, plat::menu_selector(handler));
    }

    TipsPanel() = delete;
};
