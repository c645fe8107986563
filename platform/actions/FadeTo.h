#pragma once

#include "platform/actions/ActionInterval.h"

#include <cstdint>

namespace plat {

// Changes the node's opacity from its value at the start to the given one,
// rounded to the nearest step.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

protected:
    // A fade with a fixed start opacity (fade in and out), or -1 to start
    // from the node's opacity.
    FadeTo(float duration, int fromOpacity, std::uint8_t toOpacity)
        : ActionInterval(duration)
        , m_fixedFrom(fromOpacity)
        , m_to(toOpacity)
    {
    }

    [[nodiscard]] std::uint8_t getToOpacity() const { return m_to; }

private:
    int m_fixedFrom;
    std::uint8_t m_to;
    std::uint8_t m_from = 255;
};

}  // namespace plat
