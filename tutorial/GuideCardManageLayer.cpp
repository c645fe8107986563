/*
 * Offers the fixed card lists of the tutorial and turns each pick into its next step. sortTable
 * hands the base class the list of the current step, and initForGuide puts a touch window over the
 * scene at the steps that have such a list. A pick is written to the player's picture record or to
 * the selection, then the new step is stored, and goSceneForGuide comes last because it takes no
 * argument and must find the step already set. The material takes two taps: the pick stores step
 * 19 and OK stores step 20.
 */
#include "tutorial/GuideCardManageLayer.h"

#include "Classes/Common/CustomSortPickerView.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/Common/RVCustomAlert.h"
#include "data/player/CardData.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "screens/cards/CardItemCell.h"
#include "platform/scroll/TableView.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "platform/base/Array.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "screens/cards/CardLists.h"
#include "screens/cards/CardRows.h"

namespace {

// Above the carousel and the detail panel.
constexpr int kSkillAlertZ = 10;

}  // namespace

GuideCardManageLayer::GuideCardManageLayer() : CardMangerLayer({ "card/cardmanager.plist", "ani/guangquanhuiguang.plist" })
{
}

GuideCardManageLayer* GuideCardManageLayer::create()
{
    auto* layer = new GuideCardManageLayer;
    return plat::finishCreate(layer, layer->init());
}

GuideCardManageLayer* GuideCardManageLayer::initWithViewType(int viewType)
{
    // The base builds the screen first, so the keypad switch and the window below are applied on
    // top of its set-up.
    CardMangerLayer::initWithViewType(viewType);
    // The back key stays off.
    setKeypadEnabled(false);
    initForGuide();
    return this;
}

// Step 16 gives four cards in the order 3, 1, 2, 4, which sortTable keeps. The three steps are the
// ones initForGuide tests for, so a new list needs a change in both places.
std::vector<std::string> GuideCardManageLayer::cardsForStep(int step)
{
    switch (step) {
    case 16:
        return { "3", "1", "2", "4" };
    case 18:
        return { "1", "2" };
    case 25:
        return { "3", "2" };
    default:
        return {};
    }
}

void GuideCardManageLayer::sortTable()
{
    // Neither filtered nor sorted: the step's cards as they stand.
    setCardList(cardsForStep(UserData::sharedUserData()->getNewStep()));
}

void GuideCardManageLayer::setWindow(float x, float y)
{
    // Taking the old window away first keeps a single one under the tag; otherwise nextStep would
    // leave the first square in place beside its own.
    if (plat::Node* old = getChildByTag(kWindowTag))
        old->removeFromParentAndCleanup(true);
    if (GuideCanTouchLayer* window = GuideCanTouchLayer::createWithRect(plat::Rect(x, y, 100.0f, 100.0f))) {
        window->setName("guideWindow");
        addChild(window, 1000, kWindowTag);
    }
}

void GuideCardManageLayer::initForGuide()
{
    const UserData* user = UserData::sharedUserData();
    const int step = user->getNewStep();
    if (user->getIsNewUser() && (step == 16 || step == 18 || step == 25))
        setWindow(394.0f, 332.0f);
}

void GuideCardManageLayer::nextStep()
{
    // Shifts the 100 by 100 square from x 394 to x 542 at the same height.
    setWindow(542.0f, 332.0f);
}

void GuideCardManageLayer::onSpriteSelClick(plat::Object* sender)
{
    if (isPickerShown())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    UserData* user = UserData::sharedUserData();
    UserPictureData* cards = user->getPicData();
    const std::string* uid = getCurUID();
    // The view the picker was opened for decides where the card goes and which step follows; other
    // views keep the base behaviour.
    switch (getViewType()) {
    case card_lists::kMainCard:
        if (!uid || !cards)
            return;
        cards->setMainUID(plat::String::create(*uid));
        user->updateStepForNewUser(17);
        SceneMgr::goSceneForGuide();
        return;
    case card_lists::kMaterials:
    case card_lists::kSale:
        addSel();
        user->updateStepForNewUser(19);
        SceneMgr::goSceneForGuide();
        return;
    case card_lists::kTroopSlot: {
        plat::Array* troop = cards ? cards->getArTempTroop() : nullptr;
        const int index = cards ? cards->getTroopIndex() : -1;
        // A missing record leaves the index at -1, which is refused here. With five slots, 0 to 4
        // pass and 5 does not; the cast keeps the comparison signed.
        if (!uid || !troop || index < 0 || index >= static_cast<int>(troop->count()))
            return;
        // The leader is not carried over to the new card here.
        troop->replaceObjectAtIndex(static_cast<unsigned int>(index), plat::String::create(*uid));
        user->updateStepForNewUser(26);
        SceneMgr::goSceneForGuide();
        return;
    }
    default:
        CardMangerLayer::onSpriteSelClick(sender);
        return;
    }
}

void GuideCardManageLayer::onOKClick(plat::Object* sender)
{
    if (getViewType() != card_lists::kMaterials) {
        CardMangerLayer::onOKClick(sender);
        return;
    }
    if (isPickerShown())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    UserData* user = UserData::sharedUserData();
    // An empty selection is stored as null, not as an empty array.
    if (UserPictureData* cards = user->getPicData())
        cards->setArAnnexSub(getSelection().empty() ? nullptr : card_rows::arrayOf(getSelection()));
    user->updateStepForNewUser(20);
    SceneMgr::goSceneForGuide();
}

void GuideCardManageLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "card/cardmanager.plist", "card/cardcommon.plist", "info/elm.plist",
                               "ani/guangquanhuiguang.plist" })
        frames->addSpriteFramesWithFile(sheet);
}

plat::Rect GuideCardManageLayer::pickerFrame() const
{
    return plat::Rect(0.0f, 480.0f, 640.0f, 242.0f);
}

plat::Size GuideCardManageLayer::carouselSize() const
{
    return plat::Size(kStripWidth, 960.0f);
}

plat::TableViewCell* GuideCardManageLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = CardMangerLayer::tableCellAtIndex(table, idx);
    // The base may have set a number on the cell, so it is put to 0 after the base call, each time
    // a cell is asked for. The cast also lets a null or other kind of cell through untouched.
    if (auto* card = dynamic_cast<CardItemCell*>(cell))
        card->setMultiNumValue(0);
    return cell;
}

void GuideCardManageLayer::onSkillInfoClick(plat::Object*)
{
    const CardData* card = beginSkillInfo();
    if (!card)
        return;
    // Kept in a local string so that the pointer from c_str stays valid while the alert is
    // created.
    const std::string title = skillInfoTitle(*card);
    const char* desc = card->getSpiritSkillDesc();
    if (RVCustomAlert* alert = RVCustomAlert::createAlertInit(title.c_str(), desc ? desc : "")) {
        alert->setName("skillAlert");
        addChild(alert, kSkillAlertZ);
    }
}

void GuideCardManageLayer::onTouchEnded(plat::Touch* touch)
{
    // A tap on the big picture picks nothing here; only the sort picker
    // closes on a touch.
    if (isPickerShown())
        CardMangerLayer::onTouchEnded(touch);
}

void registerGuideCardManageLayer(ScreenRegistry& registry)
{
    // Opening takes two stages: create runs init, then initWithViewType builds the screen for the
    // view. A failed create yields null.
    registry.guideCardManage = [](int viewType) -> plat::Layer* {
        GuideCardManageLayer* layer = GuideCardManageLayer::create();
        return layer ? layer->initWithViewType(viewType) : nullptr;
    };
    registry.guideCardManageNextStep = ScreenRegistry::on<GuideCardManageLayer>(&GuideCardManageLayer::nextStep);
}
