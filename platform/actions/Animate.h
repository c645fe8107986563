#pragma once

#include "platform/actions/ActionInterval.h"
#include "platform/base/RefPtr.h"

#include <vector>

namespace plat {

class Animation;

// Plays a frame animation on a node: the node is handed each frame through
// Node::applyAnimationFrame when its time comes (frame i from the sum of the
// delays before it: the first at once, the last shown when it ends). The duration is
// one loop times the loops. With the animation's restoreOriginalFrame the
// frame the node showed at the start (currentAnimationFrame) is put back
// when the action stops, finished or not.
class Animate : public ActionInterval {
public:
    // Null for a null animation or one without frames (one log line).
    static Animate* create(Animation* animation);

    [[nodiscard]] Animation* getAnimation() const { return m_animation.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> m_animation;
    std::vector<double> m_splitTimes;
    RefPtr<Object> m_originalFrame;
    long long m_lastShown = -1;
};

}  // namespace plat
