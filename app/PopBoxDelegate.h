#pragma once

// Told which button of a pop box was pressed. Screens that show boxes with
// buttons inherit it beside their layer base; the default does nothing.
class PopBoxDelegate {
public:
    virtual ~PopBoxDelegate() = default;
    // buttonTag: 0 OK, 1 cancel; boxTag: the tag the box was shown with.
    virtual void popBoxCallBack(int buttonTag, int boxTag);
};
