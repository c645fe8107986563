#pragma once

#include <memory>

// Told which button of a pop box was pressed. Screens that show boxes with
// buttons inherit it beside their layer base; the default does nothing.
//
// A box does not keep its delegate alive; it asks the delegate's life flag
// (false once the delegate is destroyed) before it calls it.
class PopBoxDelegate {
public:
    PopBoxDelegate() = default;
    // A copy is another delegate, with a flag of its own.
    PopBoxDelegate(const PopBoxDelegate&) { }
    PopBoxDelegate& operator=(const PopBoxDelegate&) { return *this; }
    virtual ~PopBoxDelegate();

    // buttonTag: 0 OK, 1 cancel; boxTag: the tag the box was shown with.
    virtual void popBoxCallBack(int buttonTag, int boxTag);

    // True until the delegate is destroyed.
    [[nodiscard]] std::shared_ptr<const bool> getDelegateLifeFlag() const;

private:
    mutable std::shared_ptr<bool> m_delegateAlive;
};
