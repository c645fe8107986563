/*
 * Plays a talk and, when it ends, stores the following step before changing the scene.
 */
#include "tutorial/GuideTalkView.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/UserData.h"

GuideTalkView::GuideTalkView() : TalkView(ScreenId::kGuideTalk) {}

GuideTalkView* GuideTalkView::createWithTalkID(int talkId, int step)
{
    auto* view = new GuideTalkView;
    // Set before the talk is initialised, so finish has the right step whenever it runs.
    view->m_step = step;
    return plat::finishCreate(view, view->initWithTalkID(talkId));
}

void GuideTalkView::finish()
{
    // A talk opened at step 4 leads to step 5.
    UserData::sharedUserData()->updateStepForNewUser(m_step + 1);
    SceneMgr::goSceneForGuide();
}

void registerGuideTalkView(ScreenRegistry& registry)
{
    registry.guideTalk = [](int talkId, int step) -> plat::Layer* { return GuideTalkView::createWithTalkID(talkId, step); };
}
