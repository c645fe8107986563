#pragma once

#include "platform/base/Point.h"
#include "platform/base/Size.h"

namespace plat {

// An axis-aligned rectangle: origin (bottom-left corner) and size, in the
// GL convention of Point. A negative size is kept as given; the min/max
// accessors order the edges.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y)
        , size(width, height)
    {
    }
    constexpr Rect(const Point& o, const Size& s)
        : origin(o)
        , size(s)
    {
    }

    [[nodiscard]] float getMinX() const;
    [[nodiscard]] float getMaxX() const;
    [[nodiscard]] float getMidX() const { return origin.x + size.width / 2.0f; }
    [[nodiscard]] float getMinY() const;
    [[nodiscard]] float getMaxY() const;
    [[nodiscard]] float getMidY() const { return origin.y + size.height / 2.0f; }

    // Edges count as inside: (x, y, w, h) contains (x, y) and (x + w, y + h).
    [[nodiscard]] bool containsPoint(const Point& point) const;
    // Rectangles that only share an edge intersect.
    [[nodiscard]] bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    [[nodiscard]] Rect unionWithRect(const Rect& other) const;

    constexpr bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }
    constexpr bool operator!=(const Rect& other) const { return !(*this == other); }
};

}  // namespace plat
