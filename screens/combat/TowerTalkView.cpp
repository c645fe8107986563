/*
 * Builds a talk screen that remembers a mode, and overrides finish so that this mode picks the
 * next screen.
 */
#include "screens/combat/TowerTalkView.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"

TowerTalkView::TowerTalkView() : TalkView(ScreenId::kTowerTalk) {}

TowerTalkView* TowerTalkView::createWithTalkID(int talkId, int mode)
{
    auto* view = new TowerTalkView;
    // The mode is stored before initWithTalkID, so it is in place before base code can call
    // finish.
    view->m_mode = mode;
    return plat::finishCreate(view, view->initWithTalkID(talkId));
}

void TowerTalkView::finish()
{
    if (m_mode == 1)
        SceneMgr::goFightPlayerUI();
    else
        SceneMgr::goBack();
}

void registerTowerTalkView(ScreenRegistry& registry)
{
    registry.towerTalk = [](int talkId, int mode) -> plat::Layer* { return TowerTalkView::createWithTalkID(talkId, mode); };
}
