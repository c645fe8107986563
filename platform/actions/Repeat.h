#pragma once

#include "platform/actions/ActionInterval.h"
#include "platform/base/RefPtr.h"

namespace plat {

// Runs an action a number of times in a row; its duration is that many
// times the action's. Every round restarts the action from where the node
// stands (so repeated moves add up exactly) after the round before has ended
// with progress 1, also when one frame covers several rounds. An instant
// action repeated n times acts n times at once. Zero times does nothing.
class Repeat : public ActionInterval {
public:
    // Null for a null action (one log line).
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times)
        : ActionInterval(action->getDuration() * times)
        , m_action(action)
        , m_times(times)
    {
    }

    RefPtr<FiniteTimeAction> m_action;
    unsigned m_times;
    unsigned m_finished = 0;
    bool m_innerRunning = false;
};

}  // namespace plat
