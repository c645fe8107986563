#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/Size.h"

namespace plat {

// A 2D affine map, kept in double precision so that chains of nested nodes
// convert coordinates without visible rounding:
//     x' = a x + c y + tx
//     y' = b x + d y + ty
struct AffineTransform {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(double x, double y);
    static AffineTransform scaling(double sx, double sy);
    // Clockwise by the angle in degrees (the node convention); multiples of
    // 90 degrees are exact.
    static AffineTransform rotation(double degrees);

    [[nodiscard]] Point apply(const Point& point) const;
    // Applies only the linear part (a displacement).
    [[nodiscard]] Size applyToSize(const Size& size) const;
    // The axis-aligned box around the mapped rectangle.
    [[nodiscard]] Rect applyToRect(const Rect& rect) const;

    // This map first, then `after`.
    [[nodiscard]] AffineTransform then(const AffineTransform& after) const;
    // The inverse map; a singular map (a scale of 0) inverts to the identity.
    [[nodiscard]] AffineTransform inverse() const;
    [[nodiscard]] bool isIdentity() const;
};

}  // namespace plat
