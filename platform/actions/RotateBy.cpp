/*
 * Turns the node by adding a share of the angle to the rotation it had when the action started.
 */
#include "platform/actions/RotateBy.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

namespace plat {

RotateBy* RotateBy::create(float duration, float degrees)
{
    return finishCreate(new RotateBy(duration, degrees), true);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(double progress)
{
    // Each value is worked out from m_start, not from the current rotation, so rounding does not
    // add up: 90 degrees from 30 gives 75 at progress 0.5.
    if (Node* target = getTarget())
        target->setRotation(progress >= 1.0 ? m_start + m_angle : static_cast<float>(m_start + m_angle * progress));
}

std::string RotateBy::describe() const
{
    return "RotateBy(" + formatNumber(getDuration()) + "," + formatNumber(m_angle) + ")";
}

}  // namespace plat
