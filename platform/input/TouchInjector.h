#pragma once

#include "platform/base/Point.h"

#include <map>

namespace plat {

class TouchDispatcher;

// Feeds single touches into a dispatcher, as the host would: for tests and
// for the desktop host. Points are in design GL coordinates (640x960, origin
// bottom-left). Each finger has an id (0 unless a test uses several); the
// injector remembers where each finger is, so `release` can lift it there.
class TouchInjector {
public:
    explicit TouchInjector(TouchDispatcher& dispatcher);
    // Drives the shared dispatcher.
    TouchInjector();

    void press(const Point& at, int id = 0);
    void move(const Point& to, int id = 0);
    // Lifts the finger where it last was; does nothing for a finger not down.
    void release(int id = 0);
    void releaseAt(const Point& at, int id = 0);
    void cancel(int id = 0);
    // Press and release at one point.
    void tap(const Point& at, int id = 0);
    // Press at `from`, `steps` even moves ending at `to`, release there.
    void drag(const Point& from, const Point& to, int steps = 4, int id = 0);

    [[nodiscard]] bool isDown(int id = 0) const { return m_down.count(id) != 0; }

private:
    TouchDispatcher& m_dispatcher;
    std::map<int, Point> m_down;
};

}  // namespace plat
