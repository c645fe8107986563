/*
 * Turns simulated finger actions into dispatcher events of one touch each. A map keeps the last
 * point of every finger that is down: a press fills it, and a move, release or cancellation for an
 * id not in it sends nothing. The map is updated before the dispatcher is called, so a handler
 * that asks the injector from its callback sees the new state. Taps, drags and node taps are built
 * from these steps.
 */
#include "platform/input/TouchInjector.h"

#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneInspector.h"

namespace plat {

TouchInjector::TouchInjector(TouchDispatcher& dispatcher)
    : m_dispatcher(dispatcher)
{
}

TouchInjector::TouchInjector()
    : TouchInjector(TouchDispatcher::getInstance())
{
}

void TouchInjector::press(const Point& at, int id)
{
    // A press for a finger already down overwrites its point and still sends a began.
    m_down[id] = at;
    m_dispatcher.touchesBegan({ { id, at } });
}

void TouchInjector::move(const Point& to, int id)
{
    if (!isDown(id))
        return;
    m_down[id] = to;
    m_dispatcher.touchesMoved({ { id, to } });
}

void TouchInjector::release(int id)
{
    auto found = m_down.find(id);
    if (found == m_down.end())
        return;
    const Point at = found->second;  // releaseAt forgets the finger
    releaseAt(at, id);
}

void TouchInjector::releaseAt(const Point& at, int id)
{
    if (m_down.erase(id) == 0)
        return;
    m_dispatcher.touchesEnded({ { id, at } });
}

void TouchInjector::cancel(int id)
{
    if (m_down.erase(id) == 0)
        return;
    m_dispatcher.touchesCancelled({ id });
}

void TouchInjector::tap(const Point& at, int id)
{
    press(at, id);
    releaseAt(at, id);
}

Point TouchInjector::worldCentreOf(const Node* node)
{
    const Size& size = node->getContentSize();
    // A 100x40 node gives the local point (50, 20), which its transforms then carry to world
    // space.
    return node->convertToWorldSpace(Point(size.width / 2.0f, size.height / 2.0f));
}

bool TouchInjector::tapNode(const Node* node, int id)
{
    if (!node)
        return false;
    tap(worldCentreOf(node), id);
    return true;
}

bool TouchInjector::tapByName(Node* root, const std::string& name, int id)
{
    return tapNode(SceneInspector::findByName(root, name), id);
}

bool TouchInjector::tapByTagPath(Node* root, const std::string& tagPath, int id)
{
    return tapNode(SceneInspector::findByTagPath(root, tagPath), id);
}

void TouchInjector::drag(const Point& from, const Point& to, int steps, int id)
{
    press(from, id);
    // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100. Zero or fewer steps skip
    // the loop, and so the division.
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        move({ from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t }, id);
    }
    releaseAt(to, id);
}

}  // namespace plat
