/*
 * Draws a part of a held sprite's picture, chosen by a percentage, as textured triangles. The
 * setters clamp their input, so the geometry code can count on fractions in 0 to 1 and a
 * percentage in 0 to 100. draw takes the shown area from shownTriangles, cuts each triangle to the
 * rectangle that the sprite's pixels cover and maps what is left to texels. getShownRect gives the
 * bar's area both to the drawing and to its description.
 */
#include "platform/sprites/ProgressTimer.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace plat {

namespace {

// Not-a-number is tested first because comparisons with it are false, so the clamp would hand it
// back unchanged.
float clampUnit(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// The part of a convex polygon inside the rectangle (Sutherland-Hodgman).
std::vector<Point> clipToRect(std::vector<Point> polygon, const Rect& rect)
{
    struct Edge {
        int axis;  // 0: x, 1: y
        float limit;
        bool keepAbove;
    };
    const Edge edges[] = {
        { 0, rect.getMinX(), true },
        { 0, rect.getMaxX(), false },
        { 1, rect.getMinY(), true },
        { 1, rect.getMaxY(), false },
    };
    // Each edge cuts the result of the edge before it. A cut adds at most one corner to a convex
    // polygon, so a triangle leaves with up to seven.
    for (const Edge& edge : edges) {
        const auto coordinate = [&](const Point& p) { return edge.axis == 0 ? p.x : p.y; };
        const auto inside = [&](const Point& p) {
            return edge.keepAbove ? coordinate(p) >= edge.limit : coordinate(p) <= edge.limit;
        };
        std::vector<Point> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point& from = polygon[i];
            const Point& to = polygon[(i + 1) % polygon.size()];
            if (inside(from))
                kept.push_back(from);
            // The two ends lie on different sides of the limit, so their coordinates differ and
            // the division is never by zero. From x = 2 to x = 6 with the limit at 3, t is 0.25.
            if (inside(from) != inside(to)) {
                const float t = (edge.limit - coordinate(from)) / (coordinate(to) - coordinate(from));
                kept.emplace_back(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            }
        }
        polygon = std::move(kept);
        if (polygon.empty())
            break;
    }
    return polygon;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (!sprite)
        return nullptr;
    auto* timer = new ProgressTimer;
    return finishCreate(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init())
        return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    m_sprite = sprite;
    // The size is taken from the sprite only here; if the sprite is resized later, the timer keeps
    // the old size until it is set again.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Point& midpoint)
{
    m_midpoint = Point(clampUnit(midpoint.x), clampUnit(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Point& rate)
{
    m_barChangeRate = Point(clampUnit(rate.x), clampUnit(rate.y));
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressTimer::getShownRect() const
{
    const Size& size = getContentSize();
    if (m_type == ProgressTimerType::Radial)
        return Rect(Point(), size);
    // In double, so that round percentages give whole pixels.
    const double alpha = m_percentage / 100.0;
    // Rate 1 makes an axis follow the percentage and rate 0 keeps it full. At 25 % with rate (1,
    // 0), midpoint (0.5, 0) and a content of 200 x 40, fx is 0.25 and fy is 1, which gives x 75,
    // width 50 and height 40.
    const double fx = 1.0 - m_barChangeRate.x * (1.0 - alpha);
    const double fy = 1.0 - m_barChangeRate.y * (1.0 - alpha);
    return Rect(static_cast<float>(m_midpoint.x * (1.0 - fx) * size.width),
                static_cast<float>(m_midpoint.y * (1.0 - fy) * size.height), static_cast<float>(fx * size.width),
                static_cast<float>(fy * size.height));
}

void ProgressTimer::describeExtra(std::string& line) const
{
    line += m_type == ProgressTimerType::Bar ? " type=bar" : " type=radial";
    line += " percentage=" + formatNumber(m_percentage);
    line += " midpoint=" + formatPoint(m_midpoint);
    if (m_type == ProgressTimerType::Bar)
        line += " rate=" + formatPoint(m_barChangeRate);
    else if (m_reverse)
        line += " reverse";
    if (m_sprite)
        line += " sprite=\"" + m_sprite->getPictureName() + "\"";
}

std::vector<Point> ProgressTimer::shownTriangles() const
{
    const Size& size = getContentSize();
    std::vector<Point> triangles;
    if (m_type == ProgressTimerType::Bar) {
        const Rect shown = getShownRect();
        const Point a = shown.origin;
        const Point b(shown.getMaxX(), shown.getMinY());
        const Point c(shown.getMaxX(), shown.getMaxY());
        const Point d(shown.getMinX(), shown.getMaxY());
        // Two triangles that share the diagonal from a to c; draw reads the points in threes.
        return { a, b, c, a, c, d };
    }
    // The sweep runs clockwise (counter-clockwise when reversed) from
    // straight up around the midpoint; its edge follows the content's border.
    const Point center(m_midpoint.x * size.width, m_midpoint.y * size.height);
    const double sweep = 360.0 * m_percentage / 100.0;
    const double side = m_reverse ? -1.0 : 1.0;
    const auto angleOf = [&](const Point& p) {
        // With x passed first, zero is straight up and angles grow clockwise; side mirrors x for
        // the reverse direction. Negative results move up by a full turn: seen from the middle of
        // a square, the lower left corner comes out as -135 and becomes 225.
        double degrees = std::atan2(side * (p.x - center.x), p.y - center.y) * 180.0 / M_PI;
        return degrees < 0.0 ? degrees + 360.0 : degrees;
    };
    // Follows a ray from the midpoint and stops at the nearest border it heads for, which is the
    // smallest t. A direction part within 1e-9 of zero counts as parallel to those sides and is
    // skipped, so nothing is divided by almost zero.
    const auto borderAt = [&](double degrees) {
        const double radians = degrees * M_PI / 180.0;
        const double dx = side * std::sin(radians);
        const double dy = std::cos(radians);
        double t = std::numeric_limits<double>::infinity();
        if (dx > 1e-9)
            t = std::min(t, (size.width - center.x) / dx);
        if (dx < -1e-9)
            t = std::min(t, -center.x / dx);
        if (dy > 1e-9)
            t = std::min(t, (size.height - center.y) / dy);
        if (dy < -1e-9)
            t = std::min(t, -center.y / dy);
        if (!std::isfinite(t))
            t = 0.0;
        return Point(static_cast<float>(center.x + t * dx), static_cast<float>(center.y + t * dy));
    };
    std::vector<std::pair<double, Point>> corners;
    for (const Point& corner : { Point(0, 0), Point(size.width, 0), Point(0, size.height),
                                 Point(size.width, size.height) }) {
        const double angle = angleOf(corner);
        // Corners already passed by the sweep become points of the fan's rim. The strict bounds
        // drop a corner that lies straight up or exactly at the end of the sweep, as the first or
        // last rim point stands for it.
        if (angle > 0.0 && angle < sweep)
            corners.emplace_back(angle, corner);
    }
    // The corners were listed by position; the rim needs them in sweep order, or the triangles
    // would overlap.
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Point> edge { Point(center.x, size.height) };
    for (const auto& corner : corners)
        edge.push_back(corner.second);
    // At 75 % of a 100 x 100 content with a central midpoint, the sweep is 270 degrees. The
    // corners at 45, 135 and 225 lie inside it and the last point is (0, 50), so five rim points
    // make four triangles.
    edge.push_back(borderAt(sweep));
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
        triangles.push_back(center);
        triangles.push_back(edge[i]);
        triangles.push_back(edge[i + 1]);
    }
    return triangles;
}

void ProgressTimer::draw(DrawList& list) const
{
    // The percentage test matters for a bar with rate (0, 0): its rectangle is full at any
    // percentage, so only this hides it at 0 %.
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0.0f)
        return;
    // Only the sprite's trimmed picture has pixels: each triangle is cut to it.
    const Rect quad = m_sprite->getDrawnQuad();
    // vertexAt divides by both sides, so an empty quad has to leave here.
    if (quad.size.width <= 0.0f || quad.size.height <= 0.0f)
        return;
    const TextureRegion region { m_sprite->getTextureRect(), m_sprite->isTextureRectRotated() };
    const auto vertexAt = [&](const Point& p) {
        // u and v run from 0 to 1 across the quad. The flips have already moved the quad within
        // the content; here they mirror the picture inside it, and both steps are needed.
        float u = (p.x - quad.origin.x) / quad.size.width;
        float v = (p.y - quad.origin.y) / quad.size.height;
        if (m_sprite->isFlipX())
            u = 1.0f - u;
        if (m_sprite->isFlipY())
            v = 1.0f - v;
        return TexturedVertex { p, region.texelAt(u, v) };
    };
    ProgressShape shape { m_sprite->getTexture(), {} };
    const std::vector<Point> triangles = shownTriangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::vector<Point> piece = clipToRect({ triangles[i], triangles[i + 1], triangles[i + 2] }, quad);
        // The piece is convex, so a fan from its first corner covers it: five corners give three
        // triangles. A piece with fewer than three corners adds nothing.
        for (std::size_t k = 1; k + 1 < piece.size(); ++k) {
            shape.triangles.push_back(vertexAt(piece[0]));
            shape.triangles.push_back(vertexAt(piece[k]));
            shape.triangles.push_back(vertexAt(piece[k + 1]));
        }
    }
    // The shape stays empty when the shown part lies wholly in the trimmed margin; no command is
    // added then.
    if (!shape.triangles.empty())
        list.add(this, std::move(shape));
}

std::string ProgressTimer::describeDrawing() const
{
    const std::string picture = m_sprite ? "\"" + m_sprite->getPictureName() + "\"" : std::string("\"\"");
    if (m_type == ProgressTimerType::Radial)
        return "radial " + picture + " " + formatNumber(m_percentage) + "%";
    // This is the area before draw cuts it to the trimmed picture.
    const Rect shown = getShownRect();
    return "bar " + picture + " (" + formatNumber(shown.origin.x) + "," + formatNumber(shown.origin.y) + ","
        + formatNumber(shown.size.width) + "," + formatNumber(shown.size.height) + ")";
}

}  // namespace plat
