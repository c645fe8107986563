#pragma once

#include "platform/actions/Action.h"

namespace plat {

// An action with a known duration in seconds: what sequences, spawns and
// repeats are made of.
class FiniteTimeAction : public Action {
public:
    // Time differences below this count as equal (a microsecond, as in the
    // scheduler), so that frame deltas that add up to a duration in floating
    // point reach it.
    static constexpr double kTimeEpsilon = 1e-6;

    [[nodiscard]] double getDuration() const { return m_duration; }

protected:
    explicit FiniteTimeAction(double duration);

private:
    double m_duration;
};

}  // namespace plat
