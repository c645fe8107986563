#pragma once

#include "platform/actions/FiniteTimeAction.h"

#include <algorithm>
#include <cmath>

namespace plat {

// An action that runs over its duration: every step adds the frame's delta
// time, and update gets the progress elapsed / duration, clamped to [0, 1].
// The first step counts in full (a 1 s action is done after sixty steps of
// 1/60 s). A duration of 0 is done on its first step, with progress 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) final { advance(dt); }
    [[nodiscard]] bool isDone() const final { return m_elapsed >= getDuration() - kTimeEpsilon; }
    bool stepAndCheck(float dt) final
    {
        advance(dt);
        return isDone();
    }

    // Adds seconds (negative or not-a-number counts as 0) and updates.
    void advance(double seconds)
    {
        if (std::isfinite(seconds) && seconds > 0.0)
            m_elapsed += seconds;
        const double progress = isDone() ? 1.0 : std::clamp(m_elapsed / getDuration(), 0.0, 1.0);
        update(progress);
    }
    [[nodiscard]] double getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(double duration)
        : FiniteTimeAction(duration)
    {
    }

private:
    double m_elapsed = 0.0;
};

}  // namespace plat
