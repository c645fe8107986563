/*
 * Plays an inner action several times by mapping the total progress onto rounds. Each round is
 * started, updated to 1 and stopped before the next one starts.
 */
#include "platform/actions/Repeat.h"

#include "platform/base/Log.h"

#include <algorithm>

namespace plat {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        log("Repeat::create: null action");
        return nullptr;
    }
    return finishCreate(new Repeat(action, times), true);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_finished = 0;
    m_innerRunning = m_times > 0;
    if (m_innerRunning)
        m_action->startWithTarget(target);
}

void Repeat::stop()
{
    if (m_innerRunning) {
        m_innerRunning = false;
        m_action->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(double progress)
{
    const double length = m_action->getDuration();
    const double now = progress >= 1.0 ? getDuration() : progress * getDuration();
    // With three rounds of 1 second and now at 2.5, two rounds finish here and the third gets 0.5.
    // A zero length takes the finishing path, so it is never divided by.
    while (m_finished < m_times) {
        const double end = (m_finished + 1) * length;
        if (!(progress >= 1.0 || now >= end - kTimeEpsilon)) {
            m_action->update(std::max(0.0, (now - m_finished * length) / length));
            return;
        }
        m_action->update(1.0);
        // The inner action may have stopped this one, and stop has then already ended the round.
        if (!isRunning())
            return;
        m_innerRunning = false;
        m_action->stop();
        ++m_finished;
        if (m_finished < m_times) {
            m_innerRunning = true;
            m_action->startWithTarget(getTarget());
        }
    }
}

std::string Repeat::describe() const
{
    return "Repeat(" + std::to_string(m_times) + "," + m_action->describe() + ")";
}

}  // namespace plat
