#pragma once

#include "platform/actions/ActionInterval.h"

namespace plat {

// Runs a percentage from one value to another over the duration, handed to
// the node through Node::applyProgressPercentage (progress bars show it).
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    ProgressFromTo(float duration, float from, float to)
        : ActionInterval(duration)
        , m_from(from)
        , m_to(to)
    {
    }

    float m_from;
    float m_to;
};

}  // namespace plat
