/*
 * Opens the raffle, friends, mail, profile, ranking, item and shop screens, and passes later
 * updates on to them while they are showing. Each entry gives open() a screen id, the factory slot
 * from ScreenRegistry and that factory's arguments. Updates travel through runHook(), which takes
 * the id a hook belongs to and reports whether the hook acted; several updates call canTouch()
 * only on that answer. Profile views depend on the screen being left, so those entries read the
 * current id, and for friends its view type, before opening anything.
 */
#include "app/SceneMgr.h"

#include "app/SceneMgrDetail.h"
#include "app/ScreenIds.h"

#include <optional>

// --- Entries -------------------------------------------------------------------

void SceneMgr::goRaffleMenuUI()
{
    open("goRaffleMenuUI", ScreenId::kRaffleMenu, ScreenRegistry::shared().raffleMenu, Switch::Plain);
}

void SceneMgr::goFriendLayerWithType(int viewType)
{
    open("goFriendLayerWithType", ScreenId::kFriend, ScreenRegistry::shared().friendLayer, Switch::Plain, viewType);
}

void SceneMgr::goMailListUI(int viewType)
{
    open("goMailListUI", ScreenId::kMailList, ScreenRegistry::shared().mailList, Switch::Plain, viewType);
}

void SceneMgr::goUserInfoUIWithViewType(int viewType, unsigned playerUid, FriendDetailBlockData* record)
{
    // Views of other players come from the screen that asked for them.
    if (viewType > 3) {
        // Any number above 3 only means "another player"; the view actually opened comes from the
        // current screen. For example, 9 passed from the ranking list becomes 7, while the same 9
        // from the friends screen hits the default case and opens nothing. Values up to 3 skip
        // this switch and are passed on unchanged.
        switch (shareSceneMgr()->getCurUIIndex()) {
        case ScreenId::kPVPList:
            viewType = 4;
            break;
        case ScreenId::kPVPGrade:
            viewType = 5;
            break;
        case ScreenId::kRankList:
            viewType = 7;
            break;
        case ScreenId::kBossLog:
            viewType = 6;
            break;
        default:
            return;
        }
    }
    open("goUserInfoUIWithViewType", ScreenId::kUserInfo, ScreenRegistry::shared().userInfo, Switch::Plain, viewType,
         playerUid, record);
}

void SceneMgr::goFriendInfoUIWithDetailInfo(FriendDetailBlockData* record, unsigned playerUid)
{
    SceneMgr* scenes = shareSceneMgr();
    if (!scenes->isSameUI(ScreenId::kFriend))
        return;
    // Friend view types 1 and 3 open profile view 2, and everything else opens view 3, including
    // the case where the view type cannot be read. Both results stay at or below 3, so
    // goUserInfoUIWithViewType() does not replace them.
    int view = scenes->isFriendTypeUI() || scenes->isFriendSearchTypeUI() ? 2 : 3;
    goUserInfoUIWithViewType(view, playerUid, record);
}

void SceneMgr::goRankListUI(int rankType)
{
    open("goRankListUI", ScreenId::kRankList, ScreenRegistry::shared().rankList, Switch::Plain, rankType);
}

void SceneMgr::goItemListUI()
{
    open("goItemListUI", ScreenId::kItemList, ScreenRegistry::shared().itemList, Switch::Plain);
}

void SceneMgr::goMallUI()
{
    // Type 1 is the fixed default here; goMallUIwithType() takes the type from its caller.
    open("goMallUI", ScreenId::kMall, ScreenRegistry::shared().mall, Switch::Plain, 1);
}

void SceneMgr::goMallUIwithType(int type)
{
    // When the mall is already current the requested type is ignored: asking for type 2 over a
    // mall opened with type 1 leaves it as it is.
    if (shareSceneMgr()->isSameUI(ScreenId::kMall))
        return;
    open("goMallUIwithType", ScreenId::kMall, ScreenRegistry::shared().mall, Switch::Plain, type);
}

void SceneMgr::goRaffleResultUI()
{
    if (shareSceneMgr()->isSameUI(ScreenId::kRaffleResult))
        return;
    open("goRaffleResultUI", ScreenId::kRaffleResult, ScreenRegistry::shared().raffleResult, Switch::Plain);
}

void SceneMgr::goStoreEquipmentUI(int type, bool expired)
{
    open("goStoreEquipmentUI", ScreenId::kStoreEquipment, ScreenRegistry::shared().storeEquipment, Switch::Plain,
         type, expired);
}

// --- Stack queries of the friends screen ------------------------------------------

namespace {

// Answers false, not an error, when another screen is current, there is no layer, the slot is
// empty, or the layer is not of the class the query expects.
bool friendViewIs(const SceneMgr& scenes, int viewType)
{
    if (!scenes.isSameUI(ScreenId::kFriend) || !scenes.getCurLayer())
        return false;
    const auto& query = ScreenRegistry::shared().friendCurViewType;
    // Calling an empty std::function throws, so the slot is tested before it is used.
    if (!query)
        return false;
    std::optional<int> shown = query(scenes.getCurLayer());
    return shown && *shown == viewType;
}

}  // namespace

bool SceneMgr::isFriendTypeUI() const
{
    return friendViewIs(*this, 1);
}

bool SceneMgr::isFriendSearchTypeUI() const
{
    return friendViewIs(*this, 3);
}

// --- Update hooks ----------------------------------------------------------------

void SceneMgr::updateItemListUI()
{
    if (!isSameUI(ScreenId::kItemList)) {
        // Away from the item list, the same update refreshes the card menu instead.
        updateCardMenuUI();
        return;
    }
    if (runHook({ ScreenId::kItemList }, ScreenRegistry::shared().itemListUpdateUI))
        canTouch();
}

void SceneMgr::updateFriendListUI()
{
    // The profile screen has no list to refresh here, so only canTouch() is called and the friends
    // hook is not tried.
    if (isSameUI(ScreenId::kUserInfo)) {
        canTouch();
        return;
    }
    if (runHook({ ScreenId::kFriend }, ScreenRegistry::shared().friendUpdateUI))
        canTouch();
}

void SceneMgr::goUpdateMailListUI()
{
    // Checked before logging, so the log line appears only when the mail list is current.
    if (!isSameUI(ScreenId::kMailList))
        return;
    plat::log("SceneMgr::updateMailListUI----->");
    if (runHook({ ScreenId::kMailList }, ScreenRegistry::shared().mailListScheduleUpdateMailListUI))
        canTouch();
}

void SceneMgr::gachaViewPlayAniwithGachaID(int gachaId)
{
    const ScreenRegistry& registry = ScreenRegistry::shared();
    // The || stops at the first hook that acted, so the result screen is tried only when the
    // raffle menu did not take the animation.
    runHook({ ScreenId::kRaffleMenu }, registry.raffleMenuPlayGachaAni, gachaId)
        || runHook({ ScreenId::kRaffleResult }, registry.raffleResultPlayGachaAni, gachaId);
}

void SceneMgr::gachaViewPlayAniwithResult(int id, int count)
{
    runHook({ ScreenId::kRaffleMenu }, ScreenRegistry::shared().raffleMenuPlayGachaAniWithResult, id, count);
}

void SceneMgr::updateMallUI(int type, bool flag)
{
    if (!isSameUI(ScreenId::kMall) || !getCurLayer())
        return;
    const ScreenRegistry& registry = ScreenRegistry::shared();
    // Type 2 refreshes the list and ignores the flag; type 0 with a false flag reports a failed
    // purchase and returns without canTouch(). All other combinations, such as type 0 with true,
    // go straight to canTouch().
    if (type == 2) {
        if (!runHook({ ScreenId::kMall }, registry.mallUpdateUI2))
            return;
    } else if (type == 0 && !flag) {
        runHook({ ScreenId::kMall }, registry.mallBuyFailure);
        return;
    }
    canTouch();
}

void SceneMgr::MallEquipBuySuccess(bool flag)
{
    runHook({ ScreenId::kStoreEquipment }, ScreenRegistry::shared().storeEquipBuySuccess, flag);
}
