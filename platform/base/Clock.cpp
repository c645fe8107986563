/*
 * Answers the time from a replaceable function, or from the system clock when none is set. Readers
 * and the setter share one mutex-guarded function.
 */
#include "platform/base/Clock.h"

#include <sys/time.h>

#include <ctime>
#include <mutex>

namespace plat {

namespace {

struct Source {
    std::mutex mutex;
    Clock::TimeSource function;
};

Source& source()
{
    // Never deleted, so the clock still works in static destructors.
    static Source* instance = new Source;
    return *instance;
}

}  // namespace

std::int64_t Clock::now()
{
    // The function is copied under the lock and called after it, so a source may itself use Clock
    // without a deadlock.
    Clock::TimeSource function;
    {
        std::lock_guard<std::mutex> lock(source().mutex);
        function = source().function;
    }
    if (function)
        return function();
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t Clock::nowMilliseconds()
{
    Clock::TimeSource function;
    {
        std::lock_guard<std::mutex> lock(source().mutex);
        function = source().function;
    }
    if (function)
        return function() * 1000;
    struct timeval time;
    ::gettimeofday(&time, nullptr);
    // Whole milliseconds, rounded down: 5 s and 250999 us give 5250.
    return static_cast<std::int64_t>(time.tv_sec) * 1000 + time.tv_usec / 1000;
}

Clock::TimeSource Clock::setTimeSource(TimeSource function)
{
    std::lock_guard<std::mutex> lock(source().mutex);
    TimeSource previous = std::move(source().function);
    source().function = std::move(function);
    return previous;
}

}  // namespace plat
