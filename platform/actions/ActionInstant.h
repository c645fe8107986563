#pragma once

#include "platform/actions/FiniteTimeAction.h"

namespace plat {

// An action of duration 0 that acts once, in update: run alone it acts on its
// first step; in a sequence it acts when the sequence reaches its place.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return m_done; }

protected:
    ActionInstant()
        : FiniteTimeAction(0.0)
    {
    }

private:
    bool m_done = false;
};

}  // namespace plat
