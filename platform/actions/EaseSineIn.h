#pragma once

#include "platform/actions/ActionEase.h"

namespace plat {

// Starts slowly along a quarter sine.
class EaseSineIn : public ActionEase {
public:
    // Null for a null action (one log line).
    static EaseSineIn* create(ActionInterval* action);

protected:
    [[nodiscard]] double ease(double progress) const override;
    [[nodiscard]] std::string easeName() const override { return "EaseSineIn"; }

private:
    explicit EaseSineIn(ActionInterval* action)
        : ActionEase(action)
    {
    }
};

}  // namespace plat
