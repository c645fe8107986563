/*
 * Restarts an interval action whenever it is done, carrying the time left over into the next round
 * so the rhythm does not drift.
 */
#include "platform/actions/RepeatForever.h"

#include "platform/actions/ActionInterval.h"
#include "platform/base/Log.h"

namespace plat {

RepeatForever::RepeatForever(ActionInterval* action)
    : m_action(action)
{
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action) {
        log("RepeatForever::create: null action");
        return nullptr;
    }
    return finishCreate(new RepeatForever(action), true);
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_action->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (m_action->isRunning())
        m_action->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    m_action->step(dt);
    // A round of 1 second that has elapsed to 1.25 restarts at 0.25. The running check ends the
    // loop if the inner action stopped this one.
    while (isRunning() && m_action->isDone()) {
        const double overrun = m_action->getElapsed() - m_action->getDuration();
        m_action->stop();
        m_action->startWithTarget(getTarget());
        // A round this short would be done again at once and loop without end, so it plays once
        // per step.
        if (m_action->getDuration() <= FiniteTimeAction::kTimeEpsilon)
            break;
        // Within a microsecond of the boundary counts as on it.
        m_action->advance(overrun > FiniteTimeAction::kTimeEpsilon ? overrun : 0.0);
    }
}

std::string RepeatForever::describe() const { return "RepeatForever(" + m_action->describe() + ")"; }

}  // namespace plat
