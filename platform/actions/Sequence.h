#pragma once

#include "platform/actions/CompositeAction.h"

#include <initializer_list>
#include <vector>

namespace plat {

// Runs its actions one after the other; its duration is their sum.
//
// Each action starts when the one before it has ended (it reads the node as
// the earlier ones left it) and ends with progress exactly 1 before the next
// begins, also when one frame's delta time covers several of them. An instant
// action (a call, a place) acts once, at its own place in time: one at the
// very end acts in the frame that completes the sequence. Should an action
// stop the sequence (a call that stops the node's actions or removes the
// node), the rest does not run.
class Sequence : public CompositeAction {
public:
    // Null when the list is empty or holds a null (one log line).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    Sequence(const std::vector<FiniteTimeAction*>& actions, double duration);

    enum class State { Waiting, Running, Done };

    std::vector<double> m_starts;
    std::vector<State> m_states;
};

}  // namespace plat
