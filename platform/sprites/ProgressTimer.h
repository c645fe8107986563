#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"
#include "platform/sprites/Sprite.h"

#include <string>
#include <vector>

namespace plat {

enum class ProgressTimerType { Radial, Bar };

// A progress bar: shows part of a sprite by a percentage, 0 to 100.
//
// - Bar: the midpoint (0-1 per axis) is where the bar grows from, the change
//   rate (0-1 per axis) how much each axis follows the percentage. The
//   shown part along an axis is the fraction f = 1 - rate x (1 - p / 100),
//   placed from midpoint x (1 - f) to that plus f, times the content size:
//   midpoint (0, y) with rate (1, 0) fills from the left, full height.
// - Radial: a sweep of p / 100 of a turn around the midpoint, clockwise
//   (counter-clockwise when reversed).
// - The percentage is clamped to [0, 100] (not-a-number reads as 0); the
//   progress actions set it through applyProgressPercentage.
// - The sprite is held, not a child; the timer has its size and draws it
//   with the timer's own colour and opacity. Without a sprite it draws
//   nothing. What is drawn is triangles of the sprite's picture (its frame
//   region, trimming and flips kept): the bar's rectangle, or the radial
//   sweep as a fan from the midpoint starting straight up.
//
// Dump: type=bar|radial percentage=p midpoint=(x,y) [rate=(x,y) for bars]
// sprite="<picture>".
class ProgressTimer : public Node {
public:
    // Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);

    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    [[nodiscard]] Sprite* getSprite() const { return m_sprite.get(); }
    void setType(ProgressTimerType type) { m_type = type; }
    [[nodiscard]] ProgressTimerType getType() const { return m_type; }
    void setMidpoint(const Point& midpoint);
    [[nodiscard]] const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate);
    [[nodiscard]] const Point& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    [[nodiscard]] bool isReverseDirection() const { return m_reverse; }

    void setPercentage(float percentage);
    [[nodiscard]] float getPercentage() const { return m_percentage; }

    // The part of the sprite a bar shows, in the timer's own coordinates;
    // the whole content for a radial timer.
    [[nodiscard]] Rect getShownRect() const;

    void applyProgressPercentage(float percentage) override { setPercentage(percentage); }
    [[nodiscard]] float currentProgressPercentage() const override { return m_percentage; }

    [[nodiscard]] const char* getTypeName() const override { return "ProgressTimer"; }
    void describeExtra(std::string& line) const override;
    // Nothing at 0 %.
    void draw(DrawList& list) const override;
    // "bar "<picture>" (x,y,w,h)" or "radial "<picture>" p%".
    [[nodiscard]] std::string describeDrawing() const override;

protected:
    ProgressTimer() = default;

private:
    // The shown area as triangles in the timer's coordinates, before the
    // sprite's picture is mapped onto them.
    [[nodiscard]] std::vector<Point> shownTriangles() const;

    RefPtr<Sprite> m_sprite;
    ProgressTimerType m_type = ProgressTimerType::Radial;
    Point m_midpoint { 0.5f, 0.5f };
    Point m_barChangeRate { 1.0f, 1.0f };
    bool m_reverse = false;
    float m_percentage = 0.0f;
};

}  // namespace plat
