#pragma once

// Told what an AlertViewInput's player typed and which button closed it.
class AlertViewInputDelegate {
public:
    virtual ~AlertViewInputDelegate() = default;
    // buttonTag: 0 OK, 1 cancel; tag: the tag the dialog was shown with.
    virtual void alertViewInputBack(const char* text, int buttonTag, int tag) = 0;
};
