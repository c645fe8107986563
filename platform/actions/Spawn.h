#pragma once

#include "platform/actions/CompositeAction.h"

#include <initializer_list>
#include <vector>

namespace plat {

// Runs its actions together, all started at once; its duration is the
// longest of theirs. A shorter action ends (progress exactly 1) at its own
// duration and then rests while the others go on.
class Spawn : public CompositeAction {
public:
    // Null when the list is empty or holds a null (one log line).
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    Spawn(const std::vector<FiniteTimeAction*>& actions, double duration);

    std::vector<bool> m_running;
};

}  // namespace plat
