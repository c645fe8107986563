/*
 * Opens the main menu and the screens next to it, and refreshes the main and card menus. The main
 * menu is the root of navigation, so its entry clears the screen-id stack before opening.
 */
#include "app/SceneMgr.h"

#include "app/SceneMgrDetail.h"
#include "app/ScreenIds.h"

void SceneMgr::goMainMenuUI()
{
    const auto& slot = ScreenRegistry::shared().mainMenu;
    if (!scene_mgr_detail::registered("goMainMenuUI", slot))
        return;
    // Comes after the slot check, so an unregistered main menu does not cost the player the way
    // back.
    shareSceneMgr()->goBackToMainMenu();
    open("goMainMenuUI", ScreenId::kMainMenu, slot, Switch::Plain);
}

void SceneMgr::goOtherMenuUI()
{
    // Asking again for the menu that is showing would otherwise rebuild it and replace its scene.
    if (shareSceneMgr()->isSameUI(ScreenId::kOtherMenu))
        return;
    open("goOtherMenuUI", ScreenId::kOtherMenu, ScreenRegistry::shared().otherMenu, Switch::Plain);
}

void SceneMgr::goFightMenuUI()
{
    if (shareSceneMgr()->isSameUI(ScreenId::kFightMenu))
        return;
    open("goFightMenuUI", ScreenId::kFightMenu, ScreenRegistry::shared().fightMenu, Switch::Plain);
}

void SceneMgr::goCardMenuUI()
{
    if (shareSceneMgr()->isSameUI(ScreenId::kCardMenu))
        return;
    open("goCardMenuUI", ScreenId::kCardMenu, ScreenRegistry::shared().cardMenu, Switch::Plain);
}

void SceneMgr::goSettingUI()
{
    open("goSettingUI", ScreenId::kSetting, ScreenRegistry::shared().setting, Switch::Plain);
}

void SceneMgr::updateCardMenuUI()
{
    if (!isSameUI(ScreenId::kCardMenu))
        return;
    // The result is ignored: on the card menu the blocker is lifted even if the slot did not act,
    // which is why the id is checked separately first.
    runHook({ ScreenId::kCardMenu }, ScreenRegistry::shared().cardMenuUpdateUI);
    canTouch();
}

void SceneMgr::updateMainMenuUIofTask()
{
    if (!isSameUI(ScreenId::kMainMenu))
        return;
    plat::log("SceneMgr::updateMailListUI----->");
    if (runHook({ ScreenId::kMainMenu }, ScreenRegistry::shared().mainMenuScheduleTasksUIShow))
        canTouch();
}
