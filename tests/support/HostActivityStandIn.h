#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The host activity on the shared host bridge while it lives: the static
// "getJavaActivity" (the activity object#1) and "pushMessage", and every
// activity method of the notification service, the web view and the page
// opening. The bridge is reset when it is made and when it goes.
class HostActivityStandIn {
public:
    HostActivityStandIn();
    ~HostActivityStandIn();

    HostActivityStandIn(const HostActivityStandIn&) = delete;
    HostActivityStandIn& operator=(const HostActivityStandIn&) = delete;

    // The host stops offering the method (static or on the activity).
    void lacks(const std::string& method, const std::string& signature);
    // The calls recorded since the last takeCalls, each as the bridge writes
    // it followed by its signature ("object#1.updateURL(\"http://a\")
    // (Ljava/lang/String;)V"), without the look-ups of the activity object;
    // a call to another class shows as "(another class) <name>" before it.
    std::vector<std::string> takeCalls();
};

}  // namespace testing_support
