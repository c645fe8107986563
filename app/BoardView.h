#pragma once

#include "platform/base/Object.h"

// Opens the notice board (type 1) or the help page (type 2) in the host's
// web view at x 0, y 30 with the given size in screen pixels: the pages
// "http://<web host>/android/morvandel/main.html" and ".../help.html", the
// host a build setting. It is not a node; the web view belongs to the host.
class BoardView : public plat::Object {
public:
    static constexpr int kNoticeBoard = 1;
    static constexpr int kHelp = 2;

    // An autoreleased view that has opened the page; null, opening nothing,
    // for another type.
    static BoardView* initWithFrame(float width, float height, int type);
    bool initUI(float width, float height, int type);

private:
    BoardView() = default;
};
