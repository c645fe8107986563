/*
 * Shows a card's details during the tutorial and hands the tutorial on when the player goes back.
 * Where back leads depends on the screen the player came from, which SceneMgr remembers.
 */
#include "tutorial/GuideCardInfoLayer.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/Sequence.h"

GuideCardInfoLayer::GuideCardInfoLayer() : CardInfoLayer(ScreenId::kGuideCardInfo) {}

GuideCardInfoLayer* GuideCardInfoLayer::create()
{
    auto* layer = new GuideCardInfoLayer;
    return plat::finishCreate(layer, layer->init());
}

bool GuideCardInfoLayer::init()
{
    // The back key stays off.
    return Layer::init();
}

void GuideCardInfoLayer::countLevels(int levels)
{
    // Each round waits before it updates the label, so 3 levels give updates after one, two and
    // three kTick. The count must not be negative, since the cast would turn it into a huge number
    // of rounds.
    plat::Action* count = plat::Repeat::create(
        plat::Sequence::create({ plat::DelayTime::create(kTick), plat::CallFunc::create([this] { updateLevelLb(0.0f); }) }),
        static_cast<unsigned>(levels));
    count->setTag(kLevelCountTag);
    runAction(count);
}

void GuideCardInfoLayer::onBackClick(plat::Object*)
{
    // Once, with input blocked until the next screen, so a double tap
    // cannot hand the tutorial on twice.
    if (m_handedOn)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    unschedule(&CardInfoLayer::Tick);
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    UserData* user = UserData::sharedUserData();
    // Coming from the stage screen leaves the tutorial step alone and reopens chapter 10001; the
    // other two origins store step 12 or 21 before the scene change.
    switch (scenes->preUIID()) {
    case ScreenId::kGuideSubBattle:
        m_handedOn = true;
        scenes->canNotTouch();
        SceneMgr::goGuideSubBattleUIWithBigID(10001, 1);
        break;
    case ScreenId::kGuideRaffleMenu:
        m_handedOn = true;
        scenes->canNotTouch();
        user->updateStepForNewUser(12);
        SceneMgr::goSceneForGuide();
        break;
    case ScreenId::kCardAnnex:
        m_handedOn = true;
        scenes->canNotTouch();
        user->updateStepForNewUser(21);
        SceneMgr::goSceneForGuide();
        break;
    // From another screen m_handedOn stays false and input stays open, so a later tap runs through
    // here again.
    default:
        break;
    }
}

void registerGuideCardInfoLayer(ScreenRegistry& registry)
{
    registry.guideCardInfo = [](const char* cardUid, int status, int viewType) -> plat::Layer* {
        GuideCardInfoLayer* layer = GuideCardInfoLayer::create();
        // The registry passes the view type last, while initWithViewType takes it first.
        if (layer)
            layer->initWithViewType(viewType, cardUid, status);
        return layer;
    };
}
