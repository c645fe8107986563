/*
 * Answers containment, overlap and union through the ordered edges of the min/max accessors, so a
 * rectangle of negative size works like its positive equivalent.
 */
#include "platform/base/Rect.h"

#include <algorithm>

namespace plat {

// With origin.x 10 and width -4 the edges are 6 and 10.
float Rect::getMinX() const { return std::min(origin.x, origin.x + size.width); }
float Rect::getMaxX() const { return std::max(origin.x, origin.x + size.width); }
float Rect::getMinY() const { return std::min(origin.y, origin.y + size.height); }
float Rect::getMaxY() const { return std::max(origin.y, origin.y + size.height); }

bool Rect::containsPoint(const Point& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const
{
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY()
             || other.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& other) const
{
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    const float maxX = std::max(getMaxX(), other.getMaxX());
    const float maxY = std::max(getMaxY(), other.getMaxY());
    // The size comes out non-negative. An empty rectangle still counts as a point: the default one
    // joined with (5, 5, 2, 2) gives (0, 0, 7, 7).
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace plat
