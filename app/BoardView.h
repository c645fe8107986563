#pragma once

#include "platform/base/Object.h"

// Opens the notice board (type 1) or the help page (type 2) in the host's
// web view at x 0, y 30 with the given size in screen pixels. The callers
// scale a 630 x 900 design frame to the screen: width / 640 x 630 and
// height / 960 x 900. It is not a node; the web view belongs to the host.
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
