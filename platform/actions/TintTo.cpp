/*
 * Fades the node's colour from the one read at the start to a fixed one, blending red, green and
 * blue separately.
 */
#include "platform/actions/TintTo.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace plat {

namespace {

std::uint8_t blend(std::uint8_t from, std::uint8_t to, double progress)
{
    // With progress from 0 to 1 the result lies between the two channel values, so it needs no
    // clamp: 200 to 100 at 0.25 gives 175.
    return static_cast<std::uint8_t>(std::lround(from + (static_cast<double>(to) - from) * progress));
}

}  // namespace

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return finishCreate(new TintTo(duration, Color3B(red, green, blue)), true);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    if (progress >= 1.0) {
        // Handled apart, so progress above 1 does not reach blend.
        target->setColor(m_to);
        return;
    }
    target->setColor(
        { blend(m_from.r, m_to.r, progress), blend(m_from.g, m_to.g, progress), blend(m_from.b, m_to.b, progress) });
}

std::string TintTo::describe() const { return "TintTo(" + formatNumber(getDuration()) + "," + formatColor(m_to) + ")"; }

}  // namespace plat
