#pragma once

namespace plat {

// A point or a displacement in design points (floating point). Touch
// locations and node positions use the GL convention: origin at the
// bottom-left corner of the 640x960 design area, y growing upwards.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float px, float py)
        : x(px)
        , y(py)
    {
    }

    constexpr Point operator+(const Point& other) const { return { x + other.x, y + other.y }; }
    constexpr Point operator-(const Point& other) const { return { x - other.x, y - other.y }; }
    constexpr bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Point& other) const { return !(*this == other); }
};

}  // namespace plat
