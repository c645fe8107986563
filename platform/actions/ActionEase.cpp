/*
 * Passes start, stop and progress on to the inner action, whose own step is never called: time is
 * counted here alone.
 */
#include "platform/actions/ActionEase.h"

namespace plat {

ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner->getDuration())
    , m_inner(inner)
{
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    if (m_inner->isRunning())
        m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(double progress)
{
    // The ends bypass ease, so rounding in a curve can't leave the inner action short of 1.
    if (progress <= 0.0)
        m_inner->update(0.0);
    else if (progress >= 1.0)
        m_inner->update(1.0);
    else
        m_inner->update(ease(progress));
}

std::string ActionEase::describe() const { return easeName() + "(" + m_inner->describe() + ")"; }

}  // namespace plat
