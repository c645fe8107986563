#pragma once

#include "platform/base/Point.h"

#include <map>
#include <string>

namespace plat {

class Node;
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

    // Taps the world centre of a node (the middle of its content box, or its
    // position when it has no size). False, touching nothing, for null.
    bool tapNode(const Node* node, int id = 0);
    // Taps the node found under `root` by name (depth first) or by tag path
    // ("5/111", SceneInspector's rules); false when there is none.
    bool tapByName(Node* root, const std::string& name, int id = 0);
    bool tapByTagPath(Node* root, const std::string& tagPath, int id = 0);
    // Where tapNode touches.
    [[nodiscard]] static Point worldCentreOf(const Node* node);

    [[nodiscard]] bool isDown(int id = 0) const { return m_down.count(id) != 0; }

private:
    TouchDispatcher& m_dispatcher;
    std::map<int, Point> m_down;
};

}  // namespace plat
