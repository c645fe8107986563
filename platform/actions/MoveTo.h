#pragma once

#include "platform/actions/ActionInterval.h"
#include "platform/base/Point.h"

namespace plat {

// Moves the node in a straight line from where it stands when the action
// starts to a position, reached exactly at the end.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    MoveTo(float duration, const Point& position)
        : ActionInterval(duration)
        , m_end(position)
    {
    }

    Point m_end;
    Point m_start;
};

}  // namespace plat
