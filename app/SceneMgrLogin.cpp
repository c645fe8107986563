/*
 * Opens the screens shown before the game proper: logo, resource loading, navigation and server
 * list.
 */
#include "app/SceneMgr.h"

#include "app/SceneMgrDetail.h"
#include "app/ScreenIds.h"

void SceneMgr::goLogoUI()
{
    open("goLogoUI", kNoScreenId, ScreenRegistry::shared().logo, Switch::Plain);
}

void SceneMgr::goResLoadingUI()
{
    open("goResLoadingUI", kNoScreenId, ScreenRegistry::shared().resLoading, Switch::Plain);
}

void SceneMgr::goNavigationUI()
{
    open("goNavigationUI", ScreenId::kNavigation, ScreenRegistry::shared().navigation, Switch::Plain);
}

void SceneMgr::goServerList(plat::Array* servers)
{
    // Two ids share one slot and record where the list was opened from. The current id must be
    // read before open replaces it.
    int id = shareSceneMgr()->isSameUI(ScreenId::kNavigation) ? ScreenId::kServerListFromNavigation
                                                                : ScreenId::kServerList;
    open("goServerList", id, ScreenRegistry::shared().serverList, Switch::Plain, servers);
}
