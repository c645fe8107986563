/*
 * Runs child actions side by side by turning the spawn's progress into elapsed time and that into
 * a progress for each child. One flag per child is set at the start and cleared when the child
 * ends, so a finished child is neither updated nor stopped again.
 */
#include "platform/actions/Spawn.h"

#include <algorithm>

namespace plat {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    // Keeps the longest duration; a negative result means that the list was refused.
    const double duration = durationOf("Spawn", actions, [](double longest, double duration) { return std::max(longest, duration); });
    return duration < 0.0 ? nullptr : finishCreate(new Spawn(actions, duration), true);
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions, double duration)
    : CompositeAction(actions, duration)
{
    m_running.assign(m_actions.size(), false);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        m_running[i] = true;
        m_actions[i]->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_running[i]) {
            m_running[i] = false;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(double progress)
{
    // With children of 1 and 2 seconds, progress 0.5 is 1 second: the first gets 1.0 and stops,
    // the second gets 0.5.
    const double now = progress >= 1.0 ? getDuration() : progress * getDuration();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_running[i])
            continue;
        FiniteTimeAction* action = m_actions[i];
        const double length = action->getDuration();
        if (progress >= 1.0 || now >= length - kTimeEpsilon) {
            action->update(1.0);
            // A child's update may stop the whole spawn; the children after it must then be left
            // alone.
            if (!isRunning())
                return;
            m_running[i] = false;
            action->stop();
        } else {
            // Zero-length children take the branch above, so this does not divide by 0.
            action->update(now / length);
            if (!isRunning())
                return;
        }
    }
}

std::string Spawn::describe() const { return describeAs("Spawn"); }

}  // namespace plat
