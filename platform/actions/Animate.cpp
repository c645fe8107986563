/*
 * Turns progress into a loop number and a frame index, and hands the target a frame only when that
 * pair changes. The constructor works out each frame's start time within a loop, and update looks
 * the current time up in that table. A long step can pass over frames: only the one due now is
 * applied.
 */
#include "platform/actions/Animate.h"

#include "platform/actions/Animation.h"
#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace plat {

Animate* Animate::create(Animation* animation)
{
    if (!animation || animation->getFrames().empty()) {
        log("Animate::create: no animation frames");
        return nullptr;
    }
    return finishCreate(new Animate(animation), true);
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * animation->getLoops())
    , m_animation(animation)
{
    // Each start is the sum of the delays before it: units 1, 2, 1 at 0.1 s give 0, 0.1 and 0.3.
    double units = 0.0;
    for (const Animation::Frame& frame : animation->getFrames()) {
        m_splitTimes.push_back(units * animation->getDelayPerUnit());
        units += frame.delayUnits;
    }
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_originalFrame = m_animation->getRestoreOriginalFrame() ? target->currentAnimationFrame() : nullptr;
    // Matches no frame, so the first update of every run applies one.
    m_lastShown = -1;
}

void Animate::stop()
{
    // Read before the base stop, which clears the target.
    Node* target = getTarget();
    if (target && m_originalFrame)
        target->applyAnimationFrame(m_originalFrame);
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(double progress)
{
    Node* target = getTarget();
    if (!target)
        return;
    // In seconds, so that a frame boundary reached by summed frame deltas
    // within a microsecond counts as reached.
    const double loopLength = m_animation->getDuration();
    // Keeps loops - 1 below from wrapping around at zero loops.
    const unsigned loops = m_animation->getLoops() > 0 ? m_animation->getLoops() : 1;
    const double now = progress >= 1.0 ? getDuration() : progress * getDuration();
    unsigned loop = 0;
    // With two loops of 0.4 s, 0.5 s falls in loop 1 at local time 0.1; at 0.8 s the quotient 2 is
    // capped to loop 1.
    if (loopLength > kTimeEpsilon)
        loop = static_cast<unsigned>(std::min<double>(loops - 1, std::floor((now + kTimeEpsilon) / loopLength)));
    const double local = progress >= 1.0 ? loopLength : now - loop * loopLength;
    std::size_t index = 0;
    // The last start reached wins, so of frames sharing a start time only the last shows.
    for (std::size_t i = 0; i < m_splitTimes.size(); ++i) {
        if (m_splitTimes[i] <= local + kTimeEpsilon)
            index = i;
    }
    // Counting the loop in makes a one-frame animation apply its frame again each loop.
    const long long shown = static_cast<long long>(loop) * static_cast<long long>(m_splitTimes.size())
        + static_cast<long long>(index);
    if (shown == m_lastShown)
        return;
    m_lastShown = shown;
    target->applyAnimationFrame(m_animation->getFrames()[index].frame);
}

std::string Animate::describe() const
{
    return "Animate(" + std::to_string(m_animation->getFrames().size()) + ","
        + formatNumber(m_animation->getDelayPerUnit()) + "," + std::to_string(m_animation->getLoops()) + ")";
}

}  // namespace plat
