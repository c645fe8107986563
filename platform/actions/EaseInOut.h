#pragma once

#include "platform/actions/ActionEase.h"

namespace plat {

// Slow at both ends: the in curve up to the middle, the out curve after it.
// A rate of 0 or below counts as 1 (no easing).
class EaseInOut : public ActionEase {
public:
    // Null for a null action (one log line).
    static EaseInOut* create(ActionInterval* action, float rate);

    [[nodiscard]] std::string describe() const override;

protected:
    [[nodiscard]] double ease(double progress) const override;
    [[nodiscard]] std::string easeName() const override { return "EaseInOut"; }

private:
    EaseInOut(ActionInterval* action, float rate)
        : ActionEase(action)
        , m_rate(rate > 0.0f ? rate : 1.0f)
    {
    }

    double m_rate;
};

}  // namespace plat
