#pragma once

#include "platform/host/HostValue.h"

#include <vector>

// The Android host activity as the native side calls it: the activity object
// comes from the static "getJavaActivity" of the host class, and the
// activity's own methods are looked up by name and signature and called on
// it. A method the host lacks is not called. Main thread only.
class HostActivity {
public:
    static constexpr const char* kClassName = "com/tarvent/GrailwickQV/GrailwickQV";

    // The activity object; none when the host has no "getJavaActivity".
    static plat::HostValue getJavaActivity();
    // Calls the static method of the host class; false when it is missing.
    static bool callStatic(const char* method, const char* signature, const std::vector<plat::HostValue>& args = {},
                           plat::HostValue* result = nullptr);
    // Gets the activity, looks the method up and calls it on the activity;
    // false when the method is missing.
    static bool call(const char* method, const char* signature, const std::vector<plat::HostValue>& args = {},
                     plat::HostValue* result = nullptr);

    HostActivity() = delete;
};
