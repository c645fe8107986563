/*
 * Zeroes the elapsed time at each start, so a reused action replays fully.
 */
#include "platform/actions/ActionInterval.h"

namespace plat {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

}  // namespace plat
