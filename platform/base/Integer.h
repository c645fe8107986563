#pragma once

#include "platform/base/Object.h"

#include <climits>
#include <cstdint>

namespace plat {

// Immutable whole-number object for containers (64-bit, so server stamps fit).
class Integer : public Object {
public:
    static Integer* create(std::int64_t value) { return finishCreate(new Integer(value), true); }

    [[nodiscard]] std::int64_t getValue() const { return m_value; }
    // The value as an int, clamped to the int range.
    [[nodiscard]] int intValue() const
    {
        return m_value > INT_MAX ? INT_MAX : m_value < INT_MIN ? INT_MIN : static_cast<int>(m_value);
    }

private:
    explicit Integer(std::int64_t value)
        : m_value(value)
    {
    }

    const std::int64_t m_value;
};

}  // namespace plat
