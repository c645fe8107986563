/*
 * Shifts the colour channels by signed amounts, working out each step from the colour read at the
 * start.
 */
#include "platform/actions/TintBy.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

std::uint8_t shift(std::uint8_t from, int delta, double progress)
{
    // Clamped while still a long, because the cast alone would wrap: 250 plus 20 is 270, which
    // becomes 255 and not 14.
    const long value = std::lround(from + delta * progress);
    return static_cast<std::uint8_t>(std::clamp(value, 0L, 255L));
}

}  // namespace

TintBy* TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue)
{
    return finishCreate(new TintBy(duration, deltaRed, deltaGreen, deltaBlue), true);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    // Capped so that the shift does not pass the full amounts. As m_from stays unchanged, a
    // channel clamped in one step does not distort the next.
    const double p = std::min(progress, 1.0);
    target->setColor(
        { shift(m_from.r, m_deltaRed, p), shift(m_from.g, m_deltaGreen, p), shift(m_from.b, m_deltaBlue, p) });
}

std::string TintBy::describe() const
{
    return "TintBy(" + formatNumber(getDuration()) + ",(" + std::to_string(m_deltaRed) + ","
        + std::to_string(m_deltaGreen) + "," + std::to_string(m_deltaBlue) + "))";
}

}  // namespace plat
