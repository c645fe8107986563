#pragma once

#include "platform/actions/ActionEase.h"

namespace plat {

// Starts slowly: progress to the power of the rate.
// A rate of 0 or below counts as 1 (no easing).
class EaseIn : public ActionEase {
public:
    // Null for a null action (one log line).
    static EaseIn* create(ActionInterval* action, float rate);

    [[nodiscard]] std::string describe() const override;

protected:
    [[nodiscard]] double ease(double progress) const override;
    [[nodiscard]] std::string easeName() const override { return "EaseIn"; }

private:
    EaseIn(ActionInterval* action, float rate)
        : ActionEase(action)
        , m_rate(rate > 0.0f ? rate : 1.0f)
    {
    }

    double m_rate;
};

}  // namespace plat
