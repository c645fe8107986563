#pragma once

namespace plat {

class ScrollView;

// What a scroll view tells its owner. Every operation does nothing unless
// overridden.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // The content offset changed (a drag, a deceleration or animation step,
    // a set of the offset).
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    // Kept for the system's delegates; this scroll view does not zoom.
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
    // A scroll that a touch started has come to rest inside the bounds: the
    // deceleration after the release (and the bounce back, when the content
    // went past its end) is over.
    virtual void scrollViewDidAdjustScroll(ScrollView* view) { (void)view; }
};

}  // namespace plat
