#pragma once

#include "platform/actions/ActionInterval.h"
#include "platform/base/Color3B.h"

namespace plat {

// Changes the node's colour from its value at the start to the given one,
// channel by channel, rounded to the nearest step.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    TintTo(float duration, const Color3B& color)
        : ActionInterval(duration)
        , m_to(color)
    {
    }

    Color3B m_to;
    Color3B m_from;
};

}  // namespace plat
