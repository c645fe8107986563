#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

namespace plat {

// A scene that takes the screen from the running scene to a new one over a
// duration; handed to Director::replaceScene like any scene. The director
// drives it:
// - start: the outgoing scene (still running) is taken over; the
//   transition and the incoming scene enter (onEnter), the incoming scene's
//   enter transition not yet finished;
// - advance: every frame, after the actions, by the frame's delta time;
//   subclasses show the progress (onProgress);
// - finish: when the duration is reached (or a further scene change cuts it
//   short) the outgoing scene exits, is cleaned up and made visible again
//   (effects may hide it), the incoming scene
//   gets onEnterTransitionDidFinish, and the director runs it.
// The two scenes are not children: the transition draws the outgoing scene,
// the incoming one, then its own children. From start to finish the touch
// dispatcher takes no touches (TouchDispatcher::setDispatchEvents): the
// touches down at the start are cancelled. The back key and typed text
// still go through.
class TransitionScene : public Scene {
public:
    [[nodiscard]] Scene* getInScene() const { return m_inScene.get(); }
    [[nodiscard]] Scene* getOutScene() const { return m_outScene.get(); }
    [[nodiscard]] double getDuration() const { return m_duration; }
    [[nodiscard]] double getElapsed() const { return m_elapsed; }
    [[nodiscard]] bool isFinished() const { return m_finished; }

    void start(Scene* outScene);
    // Returns true once the duration has been reached.
    bool advance(float dt);
    void finish();

    void visit(DrawList& list) const override;
    [[nodiscard]] const char* getTypeName() const override { return "TransitionScene"; }
    void describeExtra(std::string& line) const override;

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* inScene);

    // Progress from 0 to 1; called at the start, on every advance and with 1
    // at the finish.
    virtual void onProgress(double progress) { (void)progress; }

private:
    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    double m_duration = 0.0;
    double m_elapsed = 0.0;
    bool m_started = false;
    bool m_finished = false;
};

}  // namespace plat
