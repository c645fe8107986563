/*
 * Fixes a start and a signed difference once, when the action starts, and interpolates between
 * them on each update.
 */
#include "platform/actions/RotateTo.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace plat {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return finishCreate(new RotateTo(duration, degrees), true);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = std::fmod(static_cast<double>(target->getRotation()), 360.0);
    // From 350 to 10 the difference is -340, which the wrap below turns into 20: the node turns on
    // towards 370 and is then set to 10. The fmod comes first because a single step of 360 is
    // enough only within (-360, 360).
    m_difference = m_end - m_start;
    m_difference = std::fmod(m_difference, 360.0);
    if (m_difference > 180.0)
        m_difference -= 360.0;
    if (m_difference < -180.0)
        m_difference += 360.0;
}

void RotateTo::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    if (progress >= 1.0) {
        target->setRotation(m_end);
        return;
    }
    target->setRotation(static_cast<float>(m_start + m_difference * progress));
}

std::string RotateTo::describe() const
{
    return "RotateTo(" + formatNumber(getDuration()) + "," + formatNumber(m_end) + ")";
}

}  // namespace plat
