/*
 * Feeds a node a percentage interpolated between two values fixed at creation, so the node's own
 * percentage at the start plays no part.
 */
#include "platform/actions/ProgressFromTo.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

namespace plat {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    return finishCreate(new ProgressFromTo(duration, fromPercentage, toPercentage), true);
}

void ProgressFromTo::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    // From 20 to 80, progress 0.5 applies 50. The end is passed as given, free of rounding.
    target->applyProgressPercentage(progress >= 1.0 ? m_to
                                                    : static_cast<float>(m_from + (m_to - m_from) * progress));
}

std::string ProgressFromTo::describe() const
{
    return "ProgressFromTo(" + formatNumber(getDuration()) + "," + formatNumber(m_from) + "," + formatNumber(m_to)
        + ")";
}

}  // namespace plat
