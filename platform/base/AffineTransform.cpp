/*
 * Builds, combines and applies 2D affine maps held as six doubles, in the order a, b, c, d, tx,
 * ty. The factories give simple maps, then() chains them, and the apply functions compute in
 * double and narrow to float only in their results. No method changes its object, so each step
 * yields a new value.
 */
#include "platform/base/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace plat {

AffineTransform AffineTransform::translation(double x, double y) { return { 1.0, 0.0, 0.0, 1.0, x, y }; }

AffineTransform AffineTransform::scaling(double sx, double sy) { return { sx, 0.0, 0.0, sy, 0.0, 0.0 }; }

AffineTransform AffineTransform::rotation(double degrees)
{
    double cosine = 0.0;
    double sine = 0.0;
    const double quarters = degrees / 90.0;
    // The finite test comes first because infinity equals its own floor and would reach the
    // integer cast below as NaN.
    if (std::isfinite(quarters) && quarters == std::floor(quarters)) {
        // Exact values for right angles: cos(pi/2) in floating point is not 0.
        static const double cosines[] = { 1.0, 0.0, -1.0, 0.0 };
        static const double sines[] = { 0.0, 1.0, 0.0, -1.0 };
        // Reducing before the cast keeps the value small for huge angles. fmod keeps the sign, so
        // -90 degrees gives -1, then index 3: cosine 0, sine -1.
        long long index = static_cast<long long>(std::fmod(quarters, 4.0));
        if (index < 0)
            index += 4;
        cosine = cosines[index];
        sine = sines[index];
    } else {
        const double radians = degrees * M_PI / 180.0;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // Clockwise: (1, 0) turns towards (0, -1).
    return { cosine, -sine, sine, cosine, 0.0, 0.0 };
}

Point AffineTransform::apply(const Point& point) const
{
    return { static_cast<float>(a * point.x + c * point.y + tx), static_cast<float>(b * point.x + d * point.y + ty) };
}

Size AffineTransform::applyToSize(const Size& size) const
{
    return { static_cast<float>(a * size.width + c * size.height),
             static_cast<float>(b * size.width + d * size.height) };
}

Rect AffineTransform::applyToRect(const Rect& rect) const
{
    const double left = rect.getMinX();
    const double bottom = rect.getMinY();
    const double right = rect.getMaxX();
    const double top = rect.getMaxY();
    // All four corners are mapped because a rotation can make any of them the extreme one. A 2 by
    // 1 rectangle at the origin turned by 90 degrees gets corners (0, 0), (0, -2), (1, 0) and (1,
    // -2), so its box starts at (0, -2) and measures 1 by 2.
    const double xs[] = { a * left + c * bottom + tx, a * right + c * bottom + tx, a * left + c * top + tx,
                          a * right + c * top + tx };
    const double ys[] = { b * left + d * bottom + ty, b * right + d * bottom + ty, b * left + d * top + ty,
                          b * right + d * top + ty };
    const double minX = *std::min_element(std::begin(xs), std::end(xs));
    const double maxX = *std::max_element(std::begin(xs), std::end(xs));
    const double minY = *std::min_element(std::begin(ys), std::end(ys));
    const double maxY = *std::max_element(std::begin(ys), std::end(ys));
    return { static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
             static_cast<float>(maxY - minY) };
}

// The offset of this map also passes through the linear part of `after`, so order matters:
// translation(10, 0).then(scaling(2, 2)) has tx 20, the reverse order has tx 10.
AffineTransform AffineTransform::then(const AffineTransform& after) const
{
    return { after.a * a + after.c * b,
             after.b * a + after.d * b,
             after.a * c + after.c * d,
             after.b * c + after.d * d,
             after.a * tx + after.c * ty + after.tx,
             after.b * tx + after.d * ty + after.ty };
}

AffineTransform AffineTransform::inverse() const
{
    const double determinant = a * d - b * c;
    // Only an exact zero counts as singular; a tiny determinant is still inverted.
    if (determinant == 0.0 || !std::isfinite(determinant))
        return identity();
    const double inv = 1.0 / determinant;
    // The offset is undone through the inverted linear part: x' = 2x + 10 with the same scale on y
    // gives a 0.5 and tx -5.
    return { d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv };
}

bool AffineTransform::isIdentity() const
{
    // Compares without tolerance. rotation(360) still passes, because right angles use exact
    // values and -0.0 equals 0.0.
    return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && tx == 0.0 && ty == 0.0;
}

}  // namespace plat
