/*
 * Wraps one bool as a counted object; the value is fixed at construction, so holders can share one
 * instance.
 */
#pragma once

#include "platform/base/Object.h"

namespace plat {

// Immutable flag object for containers.
class Bool : public Object {
public:
    static Bool* create(bool value) { return finishCreate(new Bool(value), true); }

    [[nodiscard]] bool getValue() const { return m_value; }

private:
    explicit Bool(bool value)
        : m_value(value)
    {
    }

    const bool m_value;
};

}  // namespace plat
