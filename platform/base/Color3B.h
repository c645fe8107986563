/*
 * A plain value of three 8-bit channels, compared channel by channel and usable in constant
 * expressions.
 */
#pragma once

#include <cstdint>

namespace plat {

// An opaque colour, 0-255 per channel.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    // White, from the member defaults, so a colour left unset is white rather than black.
    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : r(red)
        , g(green)
        , b(blue)
    {
    }

    constexpr bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
    constexpr bool operator!=(const Color3B& other) const { return !(*this == other); }

    static constexpr Color3B white() { return { 255, 255, 255 }; }
    static constexpr Color3B black() { return { 0, 0, 0 }; }
};

}  // namespace plat
