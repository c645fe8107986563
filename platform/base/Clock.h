#pragma once

#include <cstdint>
#include <functional>

namespace plat {

// Calendar time: the one place the app reads the wall clock, for what it
// shows as dates and times and for the moments it hands to the host. Frame
// timing never comes from here: the scheduler and actions run on the frame
// loop's delta time.
//
// The time is whole seconds since the Unix epoch (UTC); converting to other
// zones (the servers count at UTC+8) is the caller's business. Tests replace
// the source with a function of their own.
//
// Thread-safe.
class Clock {
public:
    using TimeSource = std::function<std::int64_t()>;

    // Seconds since the epoch, from the current source.
    [[nodiscard]] static std::int64_t now();
    // Milliseconds since the epoch: the system clock's seconds * 1000 plus its
    // microseconds / 1000; with a replaced source, its seconds * 1000.
    [[nodiscard]] static std::int64_t nowMilliseconds();

    // Replaces the source; an empty function restores the system clock.
    // Returns the previous source (empty when it was the system clock).
    static TimeSource setTimeSource(TimeSource source);
};

}  // namespace plat
