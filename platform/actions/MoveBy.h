#pragma once

#include "platform/actions/ActionInterval.h"
#include "platform/base/Point.h"

namespace plat {

// Moves the node by a displacement over the duration. Moves add up: a change
// of the position made by anyone else while it runs (another move, a place)
// shifts the path by as much, and a move repeated n times ends exactly n
// displacements away.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

protected:
    MoveBy(float duration, const Point& delta)
        : ActionInterval(duration)
        , m_delta(delta)
    {
    }

    Point m_delta;
    Point m_start;
    Point m_previous;
};

}  // namespace plat
