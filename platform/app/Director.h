#pragma once

#include "platform/scheduler/Scheduler.h"

#include <cstdint>

namespace plat {

// The frame loop's core: the host calls step(dt) once per frame with the
// time since the previous frame (nominally the frame interval, 1/60 s by
// default); everything timed in the app hangs off that one call.
//
// One frame, in this order:
//   1. Nothing at all happens while the loop is stopped (the app is in the
//      background) or ended.
//   2. The frame's delta time is recorded (negative or not-a-number counts
//      as 0) and the frame and time counters advance.
//   3. The scheduler runs the callbacks that are due.
//   4. The autorelease pool is drained: an object created during the frame
//      and not retained by then dies here.
// The scene layer will add, around these steps: the pending scene change
// applied first thing in the frame (before 3), and the actions stepped with
// the same delta time right after the scheduler (between 3 and 4).
//
// stopFrameLoop/startFrameLoop are the host's background and foreground;
// end() asks the host to quit: from then on step does nothing and the host
// leaves its loop when isEnded() holds.
//
// Main thread only.
class Director {
public:
    static constexpr double kDefaultFrameInterval = 1.0 / 60.0;

    static Director& getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    [[nodiscard]] Scheduler& getScheduler() { return m_scheduler; }

    // The interval at which the host should call step; values that are not
    // above 0 are ignored.
    void setFrameInterval(double seconds);
    [[nodiscard]] double getFrameInterval() const { return m_frameInterval; }

    // Runs one frame; false when the loop is stopped or ended (nothing ran)
    // or when called from inside a frame (ignored, with a log line).
    bool step(float dt);
    // One frame of exactly the frame interval (hosts without a clock of their own).
    bool stepFrame() { return step(static_cast<float>(m_frameInterval)); }

    void stopFrameLoop() { m_running = false; }
    void startFrameLoop() { m_running = true; }
    [[nodiscard]] bool isFrameLoopRunning() const { return m_running; }

    void end() { m_ended = true; }
    [[nodiscard]] bool isEnded() const { return m_ended; }

    // The last frame's delta time, the frames run and the time they covered.
    [[nodiscard]] float getDeltaTime() const { return m_deltaTime; }
    [[nodiscard]] std::uint64_t getFrameCount() const { return m_frameCount; }
    [[nodiscard]] double getTotalTime() const { return m_totalTime; }

    // Test hook: unschedules everything and restores the start state
    // (running, not ended, default interval, counters at 0).
    void reset();

private:
    Director() = default;

    Scheduler m_scheduler;
    double m_frameInterval = kDefaultFrameInterval;
    float m_deltaTime = 0.0f;
    std::uint64_t m_frameCount = 0;
    double m_totalTime = 0.0;
    bool m_running = true;
    bool m_ended = false;
    bool m_inStep = false;
};

}  // namespace plat
