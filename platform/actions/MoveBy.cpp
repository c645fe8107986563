/*
 * Moves a node by a displacement while letting other changes of its position stand, by comparing
 * where the node is with where this action last put it.
 */
#include "platform/actions/MoveBy.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

namespace plat {

MoveBy* MoveBy::create(float duration, const Point& delta) { return finishCreate(new MoveBy(duration, delta), true); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
}

void MoveBy::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    const Point current = target->getPosition();
    // If this action left x at 5 and something else moved it to 8, the start shifts by 3, and so
    // does the end.
    m_start = m_start + (current - m_previous);
    const Point next = progress >= 1.0
        ? m_start + m_delta
        : Point(static_cast<float>(m_start.x + m_delta.x * progress),
                static_cast<float>(m_start.y + m_delta.y * progress));
    target->setPosition(next);
    m_previous = next;
}

std::string MoveBy::describe() const
{
    return "MoveBy(" + formatNumber(getDuration()) + "," + formatPoint(m_delta) + ")";
}

}  // namespace plat
