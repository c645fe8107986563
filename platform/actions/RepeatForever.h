#pragma once

#include "platform/actions/Action.h"
#include "platform/base/RefPtr.h"

namespace plat {

class ActionInterval;

// Runs an action again and again until stopped. The time a frame runs past
// the end of a round counts towards the next round, so the rounds keep their
// beat (ten rounds of 0.3 s end at 3 s exactly). An action of duration 0
// runs once per frame. Never done; not allowed inside a sequence or spawn.
class RepeatForever : public Action {
public:
    // Null for a null action (one log line).
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] std::string describe() const override;

private:
    explicit RepeatForever(ActionInterval* action);

    RefPtr<ActionInterval> m_action;
};

}  // namespace plat
