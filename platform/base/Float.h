#pragma once

#include "platform/base/Object.h"

namespace plat {

// Immutable real-number object for containers; holds a double.
class Float : public Object {
public:
    static Float* create(double value) { return finishCreate(new Float(value), true); }

    [[nodiscard]] double getValue() const { return m_value; }

private:
    explicit Float(double value)
        : m_value(value)
    {
    }

    const double m_value;
};

}  // namespace plat
