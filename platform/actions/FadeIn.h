#pragma once

#include "platform/actions/FadeTo.h"

namespace plat {

// Fades from transparent (0) to opaque (255), whatever the opacity was.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    [[nodiscard]] std::string describe() const override;

private:
    explicit FadeIn(float duration)
        : FadeTo(duration, 0, 255)
    {
    }
};

}  // namespace plat
