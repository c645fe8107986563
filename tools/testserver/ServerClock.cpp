/*
 * Turns UTC seconds from a replaceable source into server stamps.
 */
#include "ServerClock.h"

#include <chrono>
#include <utility>

namespace testserver {

ServerClock::ServerClock(UtcSource utc)
    : m_utc(std::move(utc))
{
    if (!m_utc) {
        m_utc = [] {
            return static_cast<std::int64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
        };
    }
}

std::uint32_t ServerClock::now() const
{
    std::int64_t stamp = m_utc() + kOffset;
    // A source value of -30000 gives -1200, which becomes 0 instead of wrapping to a huge stamp.
    return stamp < 0 ? 0 : static_cast<std::uint32_t>(stamp);
}

}  // namespace testserver
