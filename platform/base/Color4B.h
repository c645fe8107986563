/*
 * Adds an alpha channel to the three colour channels and converts from and to Color3B. Equality
 * counts alpha too, so two colours that differ only in opacity are unequal.
 */
#pragma once

#include "platform/base/Color3B.h"

#include <cstdint>

namespace plat {

// A colour with opacity, 0-255 per channel (a = 255 is opaque).
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // Opaque white, from the member defaults.
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }
    constexpr Color4B(const Color3B& rgb, std::uint8_t alpha)
        : r(rgb.r)
        , g(rgb.g)
        , b(rgb.b)
        , a(alpha)
    {
    }

    // Drops the opacity without blending it in: (255, 0, 0, 128) gives (255, 0, 0).
    [[nodiscard]] constexpr Color3B rgb() const { return { r, g, b }; }

    constexpr bool operator==(const Color4B& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color4B& other) const { return !(*this == other); }
};

}  // namespace plat
