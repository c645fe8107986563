#pragma once

#include "platform/actions/ActionInterval.h"

namespace plat {

// Waits for its duration and changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    [[nodiscard]] std::string describe() const override;

private:
    explicit DelayTime(float duration)
        : ActionInterval(duration)
    {
    }
};

}  // namespace plat
