#include "platform/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace plat {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

bool ActionInterval::isDone() const { return m_elapsed >= getDuration() - kTimeEpsilon; }

void ActionInterval::advance(double seconds)
{
    if (std::isfinite(seconds) && seconds > 0.0)
        m_elapsed += seconds;
    const double progress = isDone() ? 1.0 : std::clamp(m_elapsed / getDuration(), 0.0, 1.0);
    update(progress);
}

}  // namespace plat
