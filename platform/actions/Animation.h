#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include <vector>

namespace plat {

// The frames of a frame animation and their timing, for Animate. A frame is
// whatever object the target node shows through applyAnimationFrame (the
// sprite layer's frames); the animation only retains and hands them out.
//
// Each frame lasts its delay units times the delay per unit; the animation
// plays `loops` times (1 by default). With restoreOriginalFrame the node gets
// back the frame it showed before, when the animation stops.
class Animation : public Object {
public:
    struct Frame {
        RefPtr<Object> frame;
        float delayUnits = 1.0f;
    };

    static Animation* create();
    // Every frame one unit long; null frames are skipped (one log line each).
    static Animation* createWithFrames(const std::vector<Object*>& frames, float delayPerUnit, unsigned loops = 1);

    void addFrame(Object* frame, float delayUnits = 1.0f);
    [[nodiscard]] const std::vector<Frame>& getFrames() const { return m_frames; }

    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    [[nodiscard]] float getDelayPerUnit() const { return m_delayPerUnit; }
    void setLoops(unsigned loops) { m_loops = loops; }
    [[nodiscard]] unsigned getLoops() const { return m_loops; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

    [[nodiscard]] double getTotalDelayUnits() const;
    // One loop: total units times the delay per unit.
    [[nodiscard]] double getDuration() const { return getTotalDelayUnits() * m_delayPerUnit; }

private:
    Animation() = default;

    std::vector<Frame> m_frames;
    float m_delayPerUnit = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace plat
