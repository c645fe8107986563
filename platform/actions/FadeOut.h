#pragma once

#include "platform/actions/FadeTo.h"

namespace plat {

// Fades from opaque (255) to transparent (0), whatever the opacity was.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    [[nodiscard]] std::string describe() const override;

private:
    explicit FadeOut(float duration)
        : FadeTo(duration, 255, 0)
    {
    }
};

}  // namespace plat
