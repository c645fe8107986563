#pragma once

#include "platform/base/Object.h"

// The host activity's web view over the game screen, through the host
// bridge. The web view belongs to the host, which also closes it. Main
// thread only.
class CCWebView : public plat::Object {
public:
    static CCWebView* create();

    // "displayWebView" with the frame in screen pixels (truncated to whole
    // pixels), then "updateURL" with the address. A missing method is
    // skipped with a log line; the other call is still made.
    void showWebView(const char* address, float x, float y, float width, float height);
    void updateURL(const char* address);
    void removeWebView();

private:
    CCWebView() = default;
};
