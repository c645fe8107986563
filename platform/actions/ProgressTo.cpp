/*
 * Feeds a node a percentage that runs to a fixed end from the value read in startWithTarget, which
 * must therefore come before update.
 */
#include "platform/actions/ProgressTo.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

namespace plat {

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    return finishCreate(new ProgressTo(duration, percentage), true);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, not at creation, so a repeated run begins from the percentage the node
    // then has.
    m_from = target->currentProgressPercentage();
}

void ProgressTo::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    target->applyProgressPercentage(progress >= 1.0 ? m_to
                                                    : static_cast<float>(m_from + (m_to - m_from) * progress));
}

std::string ProgressTo::describe() const
{
    return "ProgressTo(" + formatNumber(getDuration()) + "," + formatNumber(m_to) + ")";
}

}  // namespace plat
