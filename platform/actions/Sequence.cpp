/*
 * Plays child actions in order by laying the sequence's progress on a time line of start offsets.
 * Each update walks the children, finishes those whose time is over and returns at the first one
 * still under way or not yet due. The state of each child carries this from frame to frame and
 * tells stop which child to stop.
 */
#include "platform/actions/Sequence.h"

#include <algorithm>

namespace plat {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    // A negative result means that the list was refused.
    const double duration = durationOf("Sequence", actions, [](double sum, double duration) { return sum + duration; });
    return duration < 0.0 ? nullptr : finishCreate(new Sequence(actions, duration), true);
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions, double duration)
    : CompositeAction(actions, duration)
{
    double start = 0.0;
    // Durations of 1, 0 and 2 give the starts 0, 1 and 1.
    for (FiniteTimeAction* action : actions) {
        m_starts.push_back(start);
        start += action->getDuration();
    }
    m_states.assign(m_actions.size(), State::Waiting);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    std::fill(m_states.begin(), m_states.end(), State::Waiting);
}

void Sequence::stop()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_states[i] == State::Running) {
            // Marked before the call, so a nested stop does not stop the same child again.
            m_states[i] = State::Done;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Sequence::update(double progress)
{
    const double now = progress >= 1.0 ? getDuration() : progress * getDuration();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_states[i] == State::Done)
            continue;
        FiniteTimeAction* action = m_actions[i];
        const double start = m_starts[i];
        const double length = action->getDuration();
        if (m_states[i] == State::Waiting) {
            // At progress 1 no child is held back, even if rounding puts its start late.
            if (progress < 1.0 && now < start - kTimeEpsilon)
                return;
            m_states[i] = State::Running;
            action->startWithTarget(getTarget());
        }
        if (progress >= 1.0 || now >= start + length - kTimeEpsilon) {
            action->update(1.0);
            // The child's last update may have stopped the whole sequence; stop has then dealt
            // with this child.
            if (!isRunning())
                return;
            m_states[i] = State::Done;
            action->stop();
            continue;
        }
        // A zero-length child has met the test above, so this does not divide by 0. The max covers
        // a start up to kTimeEpsilon early.
        action->update(std::max(0.0, (now - start) / length));
        return;
    }
}

std::string Sequence::describe() const { return describeAs("Sequence"); }

}  // namespace plat
