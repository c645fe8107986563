/*
 * An instant action whose only state of its own is a position set at creation, so running it again
 * gives the same place.
 */
#pragma once

#include "platform/actions/ActionInstant.h"
#include "platform/base/Point.h"

namespace plat {

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);

    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    explicit Place(const Point& position)
        : m_position(position)
    {
    }

    Point m_position;
};

}  // namespace plat
