/*
 * Turns a step into one update(1.0); starting again clears m_done for another run.
 */
#include "platform/actions/ActionInstant.h"

namespace plat {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt)
{
    (void)dt;
    m_done = true;
    update(1.0);
}

}  // namespace plat
