#pragma once

#include "platform/actions/ActionInterval.h"

namespace plat {

// Turns the node to an angle the short way round (at most 180 degrees either
// way); the rotation is exactly the angle at the end. At the start the
// rotation is brought within (-360, 360), which looks the same.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    RotateTo(float duration, float degrees)
        : ActionInterval(duration)
        , m_end(degrees)
    {
    }

    float m_end;
    double m_start = 0.0;
    double m_difference = 0.0;
};

}  // namespace plat
