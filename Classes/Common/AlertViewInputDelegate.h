#pragma once

#include "platform/base/DelegateLife.h"

// Told what an AlertViewInput's player typed and which button closed it. The
// dialog holds its delegate weakly and calls it only while it is still there.
class AlertViewInputDelegate : public plat::DelegateLife {
public:
    virtual ~AlertViewInputDelegate() = default;
    // buttonTag: 0 OK, 1 cancel; tag: the tag the dialog was shown with.
    virtual void alertViewInputBack(const char* text, int buttonTag, int tag) = 0;
};
