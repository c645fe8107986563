/*
 * Interpolates a node's opacity between a start chosen in startWithTarget and a fixed end, which
 * update writes at each progress.
 */
#include "platform/actions/FadeTo.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace plat {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return finishCreate(new FadeTo(duration, -1, opacity), true);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Zero is a valid fixed start, so only a negative value means reading the node's opacity.
    m_from = m_fixedFrom >= 0 ? static_cast<std::uint8_t>(m_fixedFrom) : target->getOpacity();
}

void FadeTo::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    if (progress >= 1.0) {
        target->setOpacity(m_to);
        return;
    }
    // From 255 to 0 at progress 0.5 this is 127.5, which rounds to 128.
    const double value = m_from + (static_cast<double>(m_to) - m_from) * progress;
    target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

std::string FadeTo::describe() const
{
    return "FadeTo(" + formatNumber(getDuration()) + "," + std::to_string(m_to) + ")";
}

}  // namespace plat
