/*
 * Puts the spinner, the touch blocker, the pop box and the alerts over the scenes. Spinner and
 * blocker are made once, kept by the manager and attached or detached as needed, while boxes and
 * alerts are built for each call. The spinner is counted, so each showLoading needs its
 * hideLoading; the blocker is not. The last hideLoading lifts the blocker too, and so does showing
 * a pop box, since the player has to be able to answer it.
 */
#include "app/SceneMgr.h"

#include "Classes/Common/AlertViewInputDelegate.h"
#include "app/CanNotTouchView.h"
#include "app/ConnectingView.h"
#include "app/PopBox.h"
#include "app/PopBoxDelegate.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgrDetail.h"
#include "app/ScreenIds.h"
#include "app/SoundMgr.h"
#include "data/tables/StringTable.h"
#include "net/GameNetConnect.h"
#include "platform/app/Director.h"
#include "platform/base/String.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace {

constexpr const char* kSettingStrings = "font/setting_strings.xml";

}  // namespace

// --- Loading overlay -------------------------------------------------------------

bool SceneMgr::showLoading()
{
    // Armed again on every call; the scheduler keeps the time already run.
    plat::Director::getInstance().getScheduler().schedule(this, &SceneMgr::connectTimeOut, kLoadingTimeOut);
    plat::log("showloading %d", m_loadingCount);
    if (m_connectingView) {
        // The kept spinner may be detached or still on a scene that is being left. It is moved to
        // the overlay scene, and its animation starts again only if it was really attached there.
        if (m_connectingView->getParent() != overlayScene() && attachOverlay(m_connectingView))
            m_connectingView->startLoading();
        ++m_loadingCount;
        return true;
    }
    m_connectingView = ConnectingView::create();
    if (attachOverlay(m_connectingView))
        m_connectingView->startLoading();
    m_loadingCount = 1;
    return true;
}

void SceneMgr::hideLoading()
{
    plat::log("hideloading %d", m_loadingCount);
    if (!m_connectingView)
        return;
    // After two showLoading calls the count is 2: the first hideLoading makes it 1 and stops here,
    // the second makes it 0 and takes the spinner down.
    if (--m_loadingCount > 0)
        return;
    // Disarmed only at the last level, so the time-out runs from the first outstanding request:
    // one at 0 s and another at 20 s still time out at 30 s.
    plat::Director::getInstance().getScheduler().unschedule(this, &SceneMgr::connectTimeOut);
    m_connectingView->endLoading();
    m_connectingView->removeFromParent();
    // An unmatched call brings the count to -1 and gets this far as well. Setting it to 0 lets the
    // next showLoading count from 1 again.
    m_loadingCount = 0;
    canTouch();
    runHook({ ScreenId::kSubBattle }, ScreenRegistry::shared().subBattleRemoveBossWarnning);
}

void SceneMgr::connectTimeOut(float)
{
    // Only one level goes: with two requests outstanding the count falls from 2 to 1 and the
    // spinner stays, yet the error is reported.
    hideLoading();
    GameNetConnect::sharedGameNetConnect()->meetError(kNetErrorTimeout);
}

// --- Touch blocker ---------------------------------------------------------------

bool SceneMgr::canNotTouch()
{
    if (!m_canNotTouchView)
        m_canNotTouchView = CanNotTouchView::create();
    // Repeated calls do not add up; a single canTouch lifts the blocker however often this was
    // called.
    attachOverlay(m_canNotTouchView);
    return true;
}

bool SceneMgr::canTouch()
{
    // The parent tells whether the blocker is up, since the view itself outlives its removal.
    if (!m_canNotTouchView || !m_canNotTouchView->getParent())
        return false;
    m_canNotTouchView->removeFromParent();
    return true;
}

// --- Pop box and alerts ------------------------------------------------------------

void SceneMgr::showPopBox(const char* title, const char* message, bool withCancel, bool withOK,
                          PopBoxDelegate* delegate, int boxTag)
{
    PopBox* box = PopBox::StarPopBox(title, message, withCancel, withOK, delegate, boxTag);
    // A null delegate, or one that is not a node, casts to null and sends the box to the overlay
    // scene.
    if (box && !attachOverlay(box, dialogScene(dynamic_cast<const plat::Node*>(delegate))))
        plat::log("SceneMgr::showPopBox: no scene to show the box on");
    canTouch();
}

plat::Scene* SceneMgr::dialogScene(const plat::Node* delegate)
{
    // A screen (or a panel of one) that asks while its scene is being
    // replaced keeps the box: the box leaves with it instead of asking the
    // next screen's player on behalf of a screen that is gone.
    plat::Scene* running = plat::Director::getInstance().getRunningScene();
    if (delegate && running) {
        // Climbs to the topmost parent. A delegate not attached to any scene ends at a root other
        // than the running scene and falls through to the overlay scene.
        const plat::Node* root = delegate;
        while (root->getParent())
            root = root->getParent();
        if (root == running)
            return running;
    }
    return overlayScene();
}

bool SceneMgr::addAlert(const char* entry, plat::Layer* alert, plat::Scene* scene)
{
    if (!alert) {
        plat::log("SceneMgr::%s: the alert could not be built", entry);
        return false;
    }
    if (!attachOverlay(alert, scene ? scene : overlayScene())) {
        plat::log("SceneMgr::%s: no scene to show the alert on", entry);
        return false;
    }
    return true;
}

void SceneMgr::showCardFullTipsView()
{
    const auto& slot = ScreenRegistry::shared().cardFullAlert;
    if (!scene_mgr_detail::registered("showCardFullTipsView", slot))
        return;
    addAlert("showCardFullTipsView", slot());
    // Lifted whether or not the alert reached a scene; only an unfilled slot returns earlier. The
    // two alerts below work the same way.
    canTouch();
}

void SceneMgr::showVersionUpdateView()
{
    const auto& slot = ScreenRegistry::shared().versionAlert;
    if (!scene_mgr_detail::registered("showVersionUpdateView", slot))
        return;
    addAlert("showVersionUpdateView", slot());
    canTouch();
}

void SceneMgr::showServerErrorView()
{
    const auto& slot = ScreenRegistry::shared().serverErrorAlert;
    if (!scene_mgr_detail::registered("showServerErrorView", slot))
        return;
    addAlert("showServerErrorView", slot());
    canTouch();
}

void SceneMgr::showExchangeCode(const char* title, const char* placeholder, AlertViewInputDelegate* delegate, int tag)
{
    const auto& slot = ScreenRegistry::shared().exchangeCodeInput;
    if (!scene_mgr_detail::registered("showExchangeCode", slot))
        return;
    plat::Layer* dialog = slot(title, placeholder, delegate, tag);
    // A dialog that was not built skips the placement and is logged by addAlert.
    if (dialog) {
        dialog->setPosition(0.0f, 0.0f);
        dialog->setAnchorPoint({ 0.0f, 0.0f });
    }
    // Like a pop box, the dialog leaves with the screen that asked for it.
    addAlert("showExchangeCode", dialog, dialogScene(dynamic_cast<const plat::Node*>(delegate)));
}

void SceneMgr::showSubBattleClosedTipsView(int kind)
{
    SoundMgr::sharedSoundMgr()->errorSound();
    plat::String* title = StringTable::textForKey(kSettingStrings, "TipError");
    plat::String* message = StringTable::textForKey(kSettingStrings, kind == 1 ? "TipErrorDsc01" : "TipErrorDsc02");
    // With no delegate the box goes to the overlay scene, and with no buttons a touch closes it.
    showPopBox(title->getCString(), message->getCString(), false, false, nullptr, PopBoxTag::kParseNotice);
    canTouch();
}
