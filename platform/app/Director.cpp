/*
 * Drives the frames and hands scenes on between three references: pending, transition and running.
 * replaceScene fills the first, applyPendingScene passes it to startScene in the next step, and
 * endTransition makes a transition's incoming scene the running one. While a transition is in
 * progress m_runningScene is null, so code here must ask getRunningScene or check m_transition.
 * Scale and viewport are worked out from the two stored sizes on each call, so nothing has to be
 * refreshed when a size changes.
 */
#include "platform/app/Director.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TransitionScene.h"

#include <algorithm>
#include <cmath>

namespace plat {

Director::Director() = default;
Director::~Director() = default;

Director& Director::getInstance()
{
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static Director* instance = new Director;
    return *instance;
}

void Director::setFrameInterval(double seconds)
{
    if (seconds > 0.0 && std::isfinite(seconds))
        m_frameInterval = seconds;
}

bool Director::stepUntil(const std::function<bool()>& done, int frameLimit)
{
    // The condition is asked before the limit is checked, so one met by the last allowed frame
    // still counts: a limit of 3 asks up to four times.
    for (int frame = 0; !done(); ++frame) {
        if (frame >= frameLimit || !stepFrame())
            return false;
    }
    return true;
}

bool Director::step(float dt)
{
    if (!m_running || m_ended)
        return false;
    // A callback run by this frame could call step; a nested frame would drain the pool while the
    // outer one may still use objects in it.
    if (m_inStep) {
        plat::log("Director::step called from inside a frame; ignored");
        return false;
    }
    m_inStep = true;

    m_deltaTime = dt > 0.0f ? dt : 0.0f;  // also turns not-a-number into 0
    ++m_frameCount;
    m_totalTime += m_deltaTime;

    // Comes before the scheduler and the actions, so they already find the new scene in this
    // frame.
    applyPendingScene();
    m_scheduler.update(m_deltaTime);
    getActionManager().update(m_deltaTime);
    if (m_transition && m_transition->advance(m_deltaTime))
        endTransition();

    AutoreleasePool::getInstance().drain();

    m_inStep = false;
    return true;
}

// --- Screen geometry ----------------------------------------------------------

void Director::setFrameSize(float widthPixels, float heightPixels)
{
    if (widthPixels > 0.0f && heightPixels > 0.0f)
        m_frameSize = Size(widthPixels, heightPixels);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width > 0.0f && height > 0.0f)
        m_designSize = Size(width, height);
    m_policy = policy;
}

float Director::getFrameScale() const
{
    // The smaller ratio keeps the whole design area inside the frame: 1280x960 with a 640x960
    // design gives 2 and 1, so the scale is 1 and the viewport starts at x 320.
    return std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
}

Rect Director::getViewportRect() const
{
    const float scale = getFrameScale();
    const float width = m_designSize.width * scale;
    const float height = m_designSize.height * scale;
    return Rect((m_frameSize.width - width) / 2.0f, (m_frameSize.height - height) / 2.0f, width, height);
}

Rect Director::convertToFramePixels(const Rect& designRect) const
{
    const float scale = getFrameScale();
    const Rect viewport = getViewportRect();
    return Rect(viewport.origin.x + designRect.origin.x * scale, viewport.origin.y + designRect.origin.y * scale,
                designRect.size.width * scale, designRect.size.height * scale);
}

void Director::setContentScaleFactor(float factor)
{
    if (factor > 0.0f && std::isfinite(factor))
        m_contentScaleFactor = factor;
}

// --- Scenes ---------------------------------------------------------------------

Scene* Director::getRunningScene() const
{
    if (m_transition)
        return m_transition->getInScene();
    return m_runningScene.get();
}

Scene* Director::getPendingScene() const { return m_pendingScene.get(); }

TransitionScene* Director::getTransition() const { return m_transition.get(); }

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    if (m_runningScene || m_transition || m_pendingScene) {
        log("Director::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    startScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    // Nothing is leaving, so there is no need to wait for the next frame.
    if (!m_runningScene && !m_transition && !m_pendingScene) {
        startScene(scene);
        return;
    }
    // While another change waits, the running scene is let through: it takes the place of that
    // change, and applyPendingScene then finds nothing to switch.
    if (arrivingScene(scene) == getRunningScene() && !m_pendingScene) {
        log("Director::replaceScene: the scene is already running; ignored");
        return;
    }
    m_pendingScene = scene;
    // The scene showing is leaving: from now on no touch reaches it.
    TouchDispatcher::getInstance().setDispatchEvents(false);
}

Scene* Director::arrivingScene(Scene* scene)
{
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    return transition ? transition->getInScene() : scene;
}

void Director::startScene(Scene* scene)
{
    // Keeps the old scene alive through the switch, since m_runningScene gives up its reference
    // below.
    RefPtr<Scene> old = m_runningScene;
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        m_runningScene = nullptr;
        // Set before start, so code called from there gets the incoming scene from
        // getRunningScene.
        m_transition = transition;
        transition->start(old);
        return;
    }
    if (old) {
        old->exitTree();
        old->cleanup();
    }
    // Set before the enter calls, so code run by them finds this scene as the running one.
    m_runningScene = scene;
    scene->enterTree();
    scene->finishEnterTransitionTree();
    // `old` goes out of scope here: the old scene's destructor runs after the
    // new scene has entered.
}

void Director::applyPendingScene()
{
    if (!m_pendingScene)
        return;
    // Ends first, so that m_runningScene holds the incoming scene for the comparison below and as
    // the scene to leave.
    if (m_transition)
        endTransition();
    // Emptied before startScene, so a replaceScene made while the scenes switch books a further
    // change that is not wiped here.
    RefPtr<Scene> next = std::move(m_pendingScene);
    m_pendingScene = nullptr;
    // Booking the running scene again cancels the change.
    if (arrivingScene(next) != m_runningScene)
        startScene(next);
    // A transition takes touches back when it ends.
    if (!m_transition)
        TouchDispatcher::getInstance().setDispatchEvents(true);
}

void Director::endTransition()
{
    // The incoming scene is the running one before the hooks of the end run.
    RefPtr<TransitionScene> transition = std::move(m_transition);
    m_transition = nullptr;
    m_runningScene = transition->getInScene();
    // The local reference keeps the transition alive through this call, although the director has
    // already let go of it.
    transition->finish();
}

void Director::drawScene(DrawList& list) const
{
    if (m_transition)
        m_transition->visit(list);
    else if (m_runningScene)
        m_runningScene->visit(list);
}

void Director::dropScenes()
{
    // The booking turned touches off and no later frame will apply it, so they are turned on again
    // here.
    if (m_pendingScene) {
        m_pendingScene = nullptr;
        TouchDispatcher::getInstance().setDispatchEvents(true);
    }
    // Puts the incoming scene into m_runningScene, where the block below takes it down.
    if (m_transition)
        endTransition();
    if (RefPtr<Scene> scene = std::move(m_runningScene)) {
        m_runningScene = nullptr;
        scene->exitTree();
        scene->cleanup();
    }
}

void Director::reset()
{
    // Scenes go first, as their exit and cleanup may still use actions and callbacks; what is left
    // of those is removed next.
    dropScenes();
    getActionManager().removeAllActions();
    m_scheduler.unscheduleAll();
    m_frameInterval = kDefaultFrameInterval;
    m_deltaTime = 0.0f;
    m_frameCount = 0;
    m_totalTime = 0.0;
    m_running = true;
    m_ended = false;
    m_frameSize = Size(640.0f, 960.0f);
    m_designSize = Size(640.0f, 960.0f);
    m_policy = ResolutionPolicy::ShowAll;
    m_contentScaleFactor = 1.0f;
}

}  // namespace plat
