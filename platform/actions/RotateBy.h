#pragma once

#include "platform/actions/ActionInterval.h"

namespace plat {

// Turns the node by an angle in degrees (clockwise when positive).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    RotateBy(float duration, float degrees)
        : ActionInterval(duration)
        , m_angle(degrees)
    {
    }

    float m_angle;
    float m_start = 0.0f;
};

}  // namespace plat
