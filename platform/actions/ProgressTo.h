#pragma once

#include "platform/actions/ActionInterval.h"

namespace plat {

// Runs a progress bar's percentage from where it stands when the action
// starts (Node::currentProgressPercentage) to a value over the duration.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    ProgressTo(float duration, float percentage)
        : ActionInterval(duration)
        , m_to(percentage)
    {
    }

    float m_to;
    float m_from = 0.0f;
};

}  // namespace plat
