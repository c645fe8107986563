#pragma once

#include "platform/actions/ActionEase.h"

namespace plat {

// Ends slowly along a quarter sine.
class EaseSineOut : public ActionEase {
public:
    // Null for a null action (one log line).
    static EaseSineOut* create(ActionInterval* action);

protected:
    [[nodiscard]] double ease(double progress) const override;
    [[nodiscard]] std::string easeName() const override { return "EaseSineOut"; }

private:
    explicit EaseSineOut(ActionInterval* action)
        : ActionEase(action)
    {
    }
};

}  // namespace plat
