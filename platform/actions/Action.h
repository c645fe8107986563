#pragma once

#include "platform/base/Object.h"

#include <string>

namespace plat {

class Node;

// Something that changes a node over time. A node runs it (Node::runAction);
// the action manager steps it with each frame's delta time until it is done
// or stopped.
//
// Life of an action: startWithTarget (the manager, or a composite, binds it
// to a node and resets its state), then step(dt) -- or update(progress) from
// a composite that drives its children -- then stop (it leaves the node).
// An action is used by one node at a time; after it stopped it may be run
// again, from the start.
//
// Progress is a double from 0 to 1: composites rebuild seconds from it, and a
// float would misplace boundaries in long sequences.
class Action : public Object {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual void update(double progress) { (void)progress; }
    [[nodiscard]] virtual bool isDone() const = 0;
    // One step, then whether the action is done: the action manager's frame
    // in one call (interval actions answer it without a second dispatch).
    virtual bool stepAndCheck(float dt)
    {
        step(dt);
        return isDone();
    }

    // While an action runs it has a target; stopping clears it.
    [[nodiscard]] bool isRunning() const { return m_target != nullptr; }
    [[nodiscard]] Node* getTarget() const { return m_target; }

    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }

    // A stable text for inspection: the class and its parameters, such as
    // "MoveBy(1,(10,0))" or "Sequence(DelayTime(0.5),Hide)".
    [[nodiscard]] virtual std::string describe() const = 0;

protected:
    Action() = default;

private:
    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

}  // namespace plat
