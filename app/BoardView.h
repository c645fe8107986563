#pragma once

#include "platform/base/Object.h"

#include <string>

// Opens the game's notice board (type 1) or help page (type 2) in the host's
// web view, at x 0, y 30 with the given size in screen pixels. The pages are
// "http://<web host>/android/morvandel/main.html" and ".../help.html", the
// host a build setting. Not a node: it only opens the view, which belongs to
// the host activity.
class BoardView : public plat::Object {
public:
    static constexpr int kNoticeBoard = 1;
    static constexpr int kHelpPage = 2;

    // An autoreleased view whose set-up opens the page; null for another type.
    static BoardView* initWithFrame(float width, float height, int type);
    // The page in a 630x900 design frame scaled to the device's frame (the
    // width and height scaled apart), as the home screen and its menus open it.
    static BoardView* initWithDesignFrame(int type);
    // The page address of a type; empty for another type.
    [[nodiscard]] static std::string pageAddress(int type);

    void initUI(float width, float height, int type);

protected:
    BoardView() = default;
};
