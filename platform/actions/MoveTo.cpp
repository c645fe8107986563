/*
 * Moves a node along a line from the position read in startWithTarget to a fixed end. Unlike
 * MoveBy, each update overwrites changes others made to the position meanwhile.
 */
#include "platform/actions/MoveTo.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

namespace plat {

MoveTo* MoveTo::create(float duration, const Point& position)
{
    return finishCreate(new MoveTo(duration, position), true);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    // Sets the end itself rather than a computed value, so floating-point rounding cannot leave
    // the node slightly off.
    if (progress >= 1.0) {
        target->setPosition(m_end);
        return;
    }
    target->setPosition(static_cast<float>(m_start.x + (m_end.x - m_start.x) * progress),
                        static_cast<float>(m_start.y + (m_end.y - m_start.y) * progress));
}

std::string MoveTo::describe() const
{
    return "MoveTo(" + formatNumber(getDuration()) + "," + formatPoint(m_end) + ")";
}

}  // namespace plat
