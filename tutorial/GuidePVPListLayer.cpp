/*
 * Shows the tutorial's opponent list and leads from it to the duel without asking the server.
 * initWithType lets the base build the list, then lays a touch window over it. A tap on fight
 * stores step 31 and then calls goSceneForGuide, which relies on that order.
 */
#include "tutorial/GuidePVPListLayer.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/text/LabelTTF.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "net/LoadingService.h"
#include "platform/base/Rect.h"
#include "platform/menu/Menu.h"

GuidePVPListLayer* GuidePVPListLayer::create()
{
    auto* layer = new GuidePVPListLayer;
    return plat::finishCreate(layer, layer->init());
}

bool GuidePVPListLayer::init()
{
    // The back key stays off.
    return Layer::init();
}

GuidePVPListLayer* GuidePVPListLayer::initWithType(int type)
{
    PVPListLayer::initWithType(type);
    // Whatever the step: only the fight button.
    if (GuideCanTouchLayer* window = GuideCanTouchLayer::createWithRect(plat::Rect(532.0f, -10.0f, 100.0f, 100.0f))) {
        window->setName("guideWindow");
        addChild(window, 1000, kWindowTag);
    }
    return this;
}

void GuidePVPListLayer::onFightClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    const plat::Array* opponents = getarPVP();
    // Without an opponent the tutorial stays at its step; the tap only makes its sound.
    if (!opponents || opponents->count() == 0)
        return;
    UserData::sharedUserData()->updateStepForNewUser(31);
    SceneMgr::goSceneForGuide();
}

void GuidePVPListLayer::onTroopClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEnterTroopCard();
}

void GuidePVPListLayer::addRowPlayer(plat::Node* cell, const pvp_rows::Player& player)
{
    pvp_rows::addPlayer(cell, getXmlstring(), player, 116.0f, plat::Point(396.0f, 116.0f), plat::Point(0.0f, 0.0f),
                        62.0f, 34.0f);
}

plat::Menu* GuidePVPListLayer::challengeMenu(plat::MenuItem* challenge)
{
    // The item goes into the menu as it is, with no position set here.
    return plat::Menu::createWithItem(challenge);
}

void registerGuidePVPListLayer(ScreenRegistry& registry)
{
    registry.guidePVPList = []() -> plat::Layer* {
        GuidePVPListLayer* layer = GuidePVPListLayer::create();
        return layer ? layer->initWithType(0) : nullptr;
    };
}
