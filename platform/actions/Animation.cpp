/*
 * Holds frames with their delays and sums them on each call, so a frame added later lengthens the
 * next getDuration result.
 */
#include "platform/actions/Animation.h"

#include "platform/base/Log.h"

namespace plat {

Animation* Animation::create() { return finishCreate(new Animation, true); }

// If every frame is null the result is empty, and Animate::create turns it down.
Animation* Animation::createWithFrames(const std::vector<Object*>& frames, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    for (Object* frame : frames)
        animation->addFrame(frame);
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

void Animation::addFrame(Object* frame, float delayUnits)
{
    if (!frame) {
        log("Animation::addFrame: null frame skipped");
        return;
    }
    // A negative or not-a-number delay fails the comparison and is stored as 0.
    m_frames.push_back({ RefPtr<Object>(frame), delayUnits > 0.0f ? delayUnits : 0.0f });
}

double Animation::getTotalDelayUnits() const
{
    double units = 0.0;
    for (const Frame& frame : m_frames)
        units += frame.delayUnits;
    return units;
}

}  // namespace plat
