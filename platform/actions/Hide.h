/*
 * An instant action with no settings or state of its own, so all its work is in update.
 */
#pragma once

#include "platform/actions/ActionInstant.h"

namespace plat {

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(double progress) override;
    [[nodiscard]] std::string describe() const override { return "Hide"; }

private:
    Hide() = default;
};

}  // namespace plat
