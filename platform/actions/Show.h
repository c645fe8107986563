/*
 * Declares an instant action that ignores progress and is made through create, as its constructor
 * is private.
 */
#pragma once

#include "platform/actions/ActionInstant.h"

namespace plat {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(double progress) override;
    [[nodiscard]] std::string describe() const override { return "Show"; }

private:
    Show() = default;
};

}  // namespace plat
