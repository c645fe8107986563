/*
 * Opens the card, fragment and equipment screens and passes replies to the one that is showing. An
 * entry hands its registry slot, screen id and arguments to open, which builds the layer and then
 * has the singleton record and show it. Most update methods go through runHook, which calls the
 * slot only while the screen's id is current and its layer is alive; updateAnnexUI and
 * updateSaleUI open a screen instead.
 */
#include "app/SceneMgr.h"

#include "app/SceneMgrDetail.h"
#include "app/ScreenIds.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "platform/base/String.h"

// --- Entries -------------------------------------------------------------------

void SceneMgr::goIllustrationUI()
{
    open("goIllustrationUI", ScreenId::kIllustration, ScreenRegistry::shared().illustration, Switch::Plain);
}

void SceneMgr::goCardMangerUIWithType(int viewType)
{
    open("goCardMangerUIWithType", ScreenId::kCardManager, ScreenRegistry::shared().cardManager, Switch::Plain,
         viewType);
}

void SceneMgr::goCardAnnexUI()
{
    open("goCardAnnexUI", ScreenId::kCardAnnex, ScreenRegistry::shared().cardAnnex, Switch::Plain);
}

void SceneMgr::goCardSaleUI()
{
    open("goCardSaleUI", ScreenId::kCardSale, ScreenRegistry::shared().cardSale, Switch::Plain);
}

void SceneMgr::goCardTroopUI()
{
    open("goCardTroopUI", ScreenId::kCardTroop, ScreenRegistry::shared().cardTroop, Switch::Plain);
}

void SceneMgr::goCardInfoUI(const char* cardUid, int status, int viewType)
{
    open("goCardInfoUI", ScreenId::kCardInfo, ScreenRegistry::shared().cardInfo, Switch::Plain, cardUid, status,
         viewType);
}

void SceneMgr::goCardInfoUIWhiteScene(const char* cardUid, int status, int viewType)
{
    // Same slot and id as goCardInfoUI; only the transition differs. An id equal to the top of the
    // stack is not pushed again, so moving from one card's info to another's leaves a single entry
    // for the back step.
    open("goCardInfoUIWhiteScene", ScreenId::kCardInfo, ScreenRegistry::shared().cardInfo, Switch::WhiteFade, cardUid,
         status, viewType);
}

void SceneMgr::goIllustrationCardInfoUI(const char* cardId, int status)
{
    // Built from its own slot but recorded under the id of goCardInfoUI, so isSameUI cannot tell
    // the two apart.
    open("goIllustrationCardInfoUI", ScreenId::kCardInfo, ScreenRegistry::shared().illustrationCardInfo,
         Switch::Plain, cardId, status);
}

void SceneMgr::goCardComposeUI()
{
    // The formula id is read at opening time, so it has to be set before this call. Without a card
    // collection the screen is built with 0.
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    open("goCardComposeUI", ScreenId::kCardCompose, ScreenRegistry::shared().cardCompose, Switch::Plain,
         cards ? cards->getTempFormulaID() : 0);
}

void SceneMgr::goFragmentMainUI()
{
    open("goFragmentMainUI", ScreenId::kFragmentMain, ScreenRegistry::shared().fragmentMain, Switch::Plain);
}

void SceneMgr::goGetFragmentInfoUI(FragmentInfoData* info)
{
    open("goGetFragmentInfoUI", ScreenId::kFragmentInfo, ScreenRegistry::shared().fragmentInfo, Switch::Plain, info);
}

void SceneMgr::goEquipmentManagerUI(int type)
{
    open("goEquipmentManagerUI", ScreenId::kEquipmentManager, ScreenRegistry::shared().equipmentManager,
         Switch::Plain, type);
}

void SceneMgr::goCardComposeAniUIWithComposeCards(plat::Array* cards, int resultCard)
{
    // Opened without an id, the animation leaves no stack entry, so a later back step does not
    // return to it.
    open("goCardComposeAniUIWithComposeCards", kNoScreenId, ScreenRegistry::shared().cardComposeAni, Switch::Plain,
         cards, resultCard);
}

void SceneMgr::goFragComposeAniUIWithComposeFrags(const char* text)
{
    open("goFragComposeAniUIWithComposeFrags", kNoScreenId, ScreenRegistry::shared().fragComposeAni, Switch::Plain,
         text);
}

plat::Layer* SceneMgr::createEquipmentChangePanel(int type, const char* cardUid)
{
    // The panel is returned to the caller instead of going through open, so it is neither recorded
    // on the stack nor made a scene.
    const ScreenRegistry::Factory<int, const char*>& factory = ScreenRegistry::shared().equipmentChange;
    if (!scene_mgr_detail::registered("createEquipmentChangePanel", factory))
        return nullptr;
    return factory(type, cardUid);
}

// --- Update hooks ----------------------------------------------------------------

void SceneMgr::updateCardManageUIForEquipAttach()
{
    runHook({ ScreenId::kCardManager }, ScreenRegistry::shared().cardManagerUpdateUIForEquipAttach);
}

void SceneMgr::responseEquipmentUpgradeData(plat::Dictionary* materials, int cash, int flag)
{
    // A reply that arrives after the player has left the equipment manager is dropped here.
    runHook({ ScreenId::kEquipmentManager }, ScreenRegistry::shared().equipmentUpgradeData, materials, cash, flag);
}

void SceneMgr::EquipmentUpgradeSuccess(plat::Dictionary* materials, int nextCash)
{
    runHook({ ScreenId::kEquipmentManager }, ScreenRegistry::shared().equipmentUpgradeSuccess, materials, nextCash);
}

void SceneMgr::EquipmentSellSuccess()
{
    runHook({ ScreenId::kEquipmentManager }, ScreenRegistry::shared().equipmentSellSuccess);
}

void SceneMgr::updateAnnexUI()
{
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    plat::String* mainCard = cards ? cards->getMainUID() : nullptr;
    // A copy: the screen's set-up may replace the record's text.
    std::string uid = mainCard ? mainCard->getCString() : "";
    goCardInfoUIWhiteScene(uid.c_str(), 2, 1);
}

void SceneMgr::updateSaleUI()
{
    // Plays even when the sale screen then cannot be opened.
    SoundMgr::sharedSoundMgr()->getstoneSound();
    goCardSaleUI();
}
