/*
 * Takes two scenes through start, advance and finish; two flags let start and finish take effect
 * once and keep advance idle outside them. Elapsed time becomes a progress from 0 to 1 for the
 * subclass's onProgress. Reaching the end only makes advance return true: the caller must still
 * call finish, which takes down the outgoing scene.
 */
#include "platform/scene/TransitionScene.h"

#include "platform/actions/FiniteTimeAction.h"
#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"
#include "platform/input/TouchDispatcher.h"

#include <cmath>

namespace plat {

bool TransitionScene::initWithDuration(float duration, Scene* inScene)
{
    if (!inScene) {
        log("TransitionScene: no scene to go to");
        return false;
    }
    if (!Scene::init())
        return false;
    // With 0 the first advance after start reaches the end, so it does not divide by the duration.
    m_duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0;
    m_inScene = inScene;
    return true;
}

void TransitionScene::start(Scene* outScene)
{
    if (m_started)
        return;
    m_started = true;
    m_outScene = outScene;
    RefPtr<TransitionScene> guard(this);
    TouchDispatcher::getInstance().setDispatchEvents(false);
    enterTree();
    m_inScene->enterTree();
    onProgress(0.0);
}

bool TransitionScene::advance(float dt)
{
    if (!m_started || m_finished)
        return m_finished;
    if (std::isfinite(dt) && dt > 0.0f)
        m_elapsed += dt;
    const bool reached = m_elapsed >= m_duration - FiniteTimeAction::kTimeEpsilon;
    onProgress(reached ? 1.0 : m_elapsed / m_duration);
    return reached;
}

void TransitionScene::finish()
{
    if (!m_started || m_finished)
        return;
    m_finished = true;
    // The exit and clean-up below may drop the last other reference to this transition.
    RefPtr<TransitionScene> guard(this);
    // A finish before the duration is up still brings the effect to its end state.
    onProgress(1.0);
    if (m_outScene) {
        m_outScene->exitTree();
        m_outScene->cleanup();
        // Hidden by the effect only: a scene held elsewhere and run again shows.
        m_outScene->setVisible(true);
    }
    exitTree();
    cleanup();
    TouchDispatcher::getInstance().setDispatchEvents(true);
    m_inScene->finishEnterTransitionTree();
}

void TransitionScene::visit(DrawList& list) const
{
    if (m_outScene)
        m_outScene->visit(list);
    m_inScene->visit(list);
    Scene::visit(list);
}

void TransitionScene::describeExtra(std::string& line) const
{
    line += " elapsed=" + formatNumber(m_elapsed) + " duration=" + formatNumber(m_duration);
}

}  // namespace plat
