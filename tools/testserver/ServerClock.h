#pragma once

#include <cstdint>
#include <functional>

namespace testserver {

// The servers' clock: stamps are seconds counted at UTC+8, 28800 s ahead of
// UTC, and a server day runs from one UTC+8 midnight to the next. The UTC
// source is replaceable, so tests step time instead of waiting for it.
class ServerClock {
public:
    using UtcSource = std::function<std::int64_t()>;
    static constexpr std::int64_t kOffset = 28800;
    static constexpr std::int64_t kDay = 86400;

    // The system clock.
    ServerClock()
        : ServerClock(UtcSource())
    {
    }
    // The system clock when `utc` is empty.
    explicit ServerClock(UtcSource utc);

    // The server stamp now.
    [[nodiscard]] std::uint32_t now() const;
    // The number of the server day of `stamp`.
    [[nodiscard]] static int dayOf(std::uint32_t stamp) { return static_cast<int>(stamp / kDay); }
    // Seconds since the server day's midnight.
    [[nodiscard]] static int secondOfDay(std::uint32_t stamp) { return static_cast<int>(stamp % kDay); }

private:
    UtcSource m_utc;
};

}  // namespace testserver
