#pragma once

#include "platform/base/DelegateLife.h"

// Told which button of a pop box was pressed. Screens that show boxes with
// buttons inherit it beside their layer base; the default does nothing.
//
// A box does not keep its delegate alive; it holds it weakly and calls it
// only while it is still there.
class PopBoxDelegate : public plat::DelegateLife {
public:
    virtual ~PopBoxDelegate();

    // buttonTag: 0 OK, 1 cancel; boxTag: the tag the box was shown with.
    virtual void popBoxCallBack(int buttonTag, int boxTag);
};
