#pragma once

#include "platform/base/Object.h"

// The host activity's web view over the game screen, reached through the
// host bridge on "com/tarvent/GrailwickQV/GrailwickQV": the activity object
// comes from the static "getJavaActivity", the calls go to its instance
// methods. A method the host lacks is skipped with a log line.
//
// Main thread only.
class CCWebView : public plat::Object {
public:
    static constexpr const char* kHostClass = "com/tarvent/GrailwickQV/GrailwickQV";

    static CCWebView* create();

    // "displayWebView" with the four values truncated to integers (screen
    // pixels), then "updateURL" with the address; each call goes ahead
    // whether or not the other was found.
    void showWebView(const char* address, float x, float y, float width, float height);
    void updateURL(const char* address);
    void removeWebView();

private:
    CCWebView() = default;
};
