#pragma once

// Told what the text-input dialog (AlertViewInput) was closed with: the
// text typed, the button (0 OK, 1 cancel) and the dialog's tag. The dialog
// calls it only with a text that is not empty.
class AlertViewInputDelegate {
public:
    virtual ~AlertViewInputDelegate() = default;
    virtual void alertViewInputBack(const char* text, int buttonTag, int tag) = 0;
};
