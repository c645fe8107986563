#pragma once

#include "platform/actions/ActionEase.h"

namespace plat {

// Slow at both ends along a half sine.
class EaseSineInOut : public ActionEase {
public:
    // Null for a null action (one log line).
    static EaseSineInOut* create(ActionInterval* action);

protected:
    [[nodiscard]] double ease(double progress) const override;
    [[nodiscard]] std::string easeName() const override { return "EaseSineInOut"; }

private:
    explicit EaseSineInOut(ActionInterval* action)
        : ActionEase(action)
    {
    }
};

}  // namespace plat
