/*
 * Moves both scale axes in a straight line from the values read at the start to the end fields,
 * which a subclass may replace in its own startWithTarget before the first update.
 */
#include "platform/actions/ScaleTo.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

namespace plat {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return finishCreate(new ScaleTo(duration, scaleX, scaleY), true);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    if (progress >= 1.0) {
        // The end values are set as they are, so no rounding is left over.
        target->setScale(m_endX, m_endY);
        return;
    }
    // From 1 to 3, progress 0.25 gives 1.5.
    target->setScale(static_cast<float>(m_startX + (m_endX - m_startX) * progress),
                     static_cast<float>(m_startY + (m_endY - m_startY) * progress));
}

std::string ScaleTo::describe() const
{
    return "ScaleTo(" + formatNumber(getDuration()) + ",(" + formatNumber(m_endX) + "," + formatNumber(m_endY) + "))";
}

}  // namespace plat
