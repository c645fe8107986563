#pragma once

#include "platform/actions/ActionManager.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Size.h"
#include "platform/scheduler/Scheduler.h"

#include <cstdint>
#include <functional>

namespace plat {

class DrawList;
class Scene;
class TransitionScene;

// How the design area is fitted into the frame. ShowAll shows the whole
// design area as large as it fits, centred, with bars at two sides when the
// frame's proportions differ.
enum class ResolutionPolicy { ShowAll };

// The frame loop and the running scene. The host calls step(dt) once per
// frame with the time since the previous frame (nominally the frame
// interval, 1/60 s by default); everything timed in the app hangs off that
// one call.
//
// One frame, in this order:
//   1. Nothing at all happens while the loop is stopped (the app is in the
//      background) or ended.
//   2. The frame's delta time is recorded (negative or not-a-number counts
//      as 0) and the frame and time counters advance.
//   3. A scene change asked for since the last frame takes effect: the old
//      scene exits (children before parents) and is cleaned up (its actions
//      and callbacks stop), the new one enters and, without a transition,
//      finishes its entering transition at once; then the director lets go
//      of the old scene, so its destructor runs here unless someone else
//      holds it. With a transition the old scene keeps running under it
//      until the transition ends.
//   4. The scheduler runs the callbacks that are due.
//   5. The actions are stepped with the same delta time.
//   6. A transition in progress advances by the delta time; when it reaches
//      its duration it ends: the old scene exits and is cleaned up, the new
//      one finishes its entering transition and becomes the running scene,
//      and the old one is let go.
//   7. The autorelease pool is drained: an object created during the frame
//      and not retained by then dies here.
//
// Scenes:
// - runWithScene with no scene running runs the scene at once (it enters
//   before the call returns); otherwise it acts as replaceScene.
// - replaceScene only books the change for the start of the next frame:
//   until then getRunningScene still answers the old scene, and a second
//   call before that frame replaces the booked scene (which never enters).
//   From the booking until the change has taken effect (with a transition,
//   until it ends) touch dispatching is off, so the leaving scene takes no
//   touch: the touches that are down are cancelled and new ones ignored.
//   Replacing the running scene with itself (also through a transition) is
//   ignored; booking it while another change waits cancels that change.
// - During a transition getRunningScene answers the incoming scene (it has
//   entered; what is added to it stays), getTransition the transition. A
//   scene change booked during a transition first ends the transition.
//
// Screen geometry: the frame is the device's screen in pixels (640x960
// unless set); the design resolution 640x960 with ShowAll unless set. The
// win size and, under ShowAll, the visible size are the design size and the
// visible origin is (0, 0); the frame scale (frame pixels per design point)
// is the smaller of the two frame/design ratios and the viewport is the
// design area's place in the frame. The content scale factor is a separate
// setting for resource scaling; it stays 1 unless set.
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
    [[nodiscard]] ActionManager& getActionManager() { return ActionManager::getInstance(); }

    // --- Screen geometry ------------------------------------------------------
    // Sizes that are not above 0 are ignored.
    void setFrameSize(float widthPixels, float heightPixels);
    [[nodiscard]] Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    [[nodiscard]] Size getDesignResolutionSize() const { return m_designSize; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    [[nodiscard]] Size getWinSize() const { return m_designSize; }
    [[nodiscard]] Size getVisibleSize() const { return m_designSize; }
    [[nodiscard]] Point getVisibleOrigin() const { return Point(0.0f, 0.0f); }
    [[nodiscard]] float getFrameScale() const;
    [[nodiscard]] Rect getViewportRect() const;
    // A rectangle in design points as frame pixels (for the scissor test).
    [[nodiscard]] Rect convertToFramePixels(const Rect& designRect) const;
    void setContentScaleFactor(float factor);
    [[nodiscard]] float getContentScaleFactor() const { return m_contentScaleFactor; }

    // --- Scenes -----------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const;
    // The scene booked by replaceScene for the next frame, if any.
    [[nodiscard]] Scene* getPendingScene() const;
    [[nodiscard]] TransitionScene* getTransition() const;
    // Records what the screen shows: the transition while one runs, else the
    // running scene.
    void drawScene(DrawList& list) const;

    // The interval at which the host should call step; values that are not
    // above 0 are ignored.
    void setFrameInterval(double seconds);
    [[nodiscard]] double getFrameInterval() const { return m_frameInterval; }

    // Runs one frame; false when the loop is stopped or ended (nothing ran)
    // or when called from inside a frame (ignored, with a log line).
    bool step(float dt);
    // One frame of exactly the frame interval (hosts without a clock of their own).
    bool stepFrame() { return step(static_cast<float>(m_frameInterval)); }
    // Runs frames of the frame interval until `done` holds, asking it before
    // every frame; false when `frameLimit` frames ran (or the loop is
    // stopped) and it still does not hold. For tests and scripted hosts.
    bool stepUntil(const std::function<bool()>& done, int frameLimit);

    void stopFrameLoop() { m_running = false; }
    void startFrameLoop() { m_running = true; }
    [[nodiscard]] bool isFrameLoopRunning() const { return m_running; }

    void end() { m_ended = true; }
    [[nodiscard]] bool isEnded() const { return m_ended; }

    // The last frame's delta time, the frames run and the time they covered.
    [[nodiscard]] float getDeltaTime() const { return m_deltaTime; }
    [[nodiscard]] std::uint64_t getFrameCount() const { return m_frameCount; }
    [[nodiscard]] double getTotalTime() const { return m_totalTime; }

    // Test hook: lets go of every scene (they exit and are cleaned up),
    // stops every action, unschedules everything and restores the start
    // state (running, not ended, default interval and geometry, counters at 0).
    void reset();

private:
    Director();
    ~Director();

    // The scene that a change to `scene` ends on (a transition's incoming one).
    static Scene* arrivingScene(Scene* scene);
    void startScene(Scene* scene);
    void applyPendingScene();
    void endTransition();
    void dropScenes();

    Scheduler m_scheduler;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_pendingScene;
    RefPtr<TransitionScene> m_transition;
    Size m_frameSize { 640.0f, 960.0f };
    Size m_designSize { 640.0f, 960.0f };
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_contentScaleFactor = 1.0f;
    double m_frameInterval = kDefaultFrameInterval;
    float m_deltaTime = 0.0f;
    std::uint64_t m_frameCount = 0;
    double m_totalTime = 0.0;
    bool m_running = true;
    bool m_ended = false;
    bool m_inStep = false;
};

}  // namespace plat
