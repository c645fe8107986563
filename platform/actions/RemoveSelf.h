#pragma once

#include "platform/actions/ActionInstant.h"

namespace plat {

// Removes the node from its parent, by default with clean-up (which stops
// this action and every other of the node). Nothing after it in a sequence
// runs then.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    void update(double progress) override;
    [[nodiscard]] std::string describe() const override { return "RemoveSelf"; }

private:
    explicit RemoveSelf(bool cleanup)
        : m_cleanup(cleanup)
    {
    }

    bool m_cleanup;
};

}  // namespace plat
