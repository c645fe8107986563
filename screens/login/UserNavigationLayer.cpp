/*
 * Shows the login artwork with a single button that asks the host to log in. init loads the sprite
 * sheet before it builds the button from one of its frames, and the destructor gives the sheet up
 * again. A registered factory lets the rest of the program open the screen without knowing its
 * class.
 */
#include "screens/login/UserNavigationLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "net/AppQVMgr.h"
#include "platform/base/Log.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "screens/common/ScreenKit.h"
#include "screens/login/LoginScreenParts.h"

#include <string>

namespace {

constexpr const char* kSheet = "register/navigationui.plist";

}  // namespace

UserNavigationLayer* UserNavigationLayer::create()
{
    auto* layer = new UserNavigationLayer;
    return plat::finishCreate(layer, layer->init());
}

UserNavigationLayer::~UserNavigationLayer()
{
    // ServerListLayer loads this same sheet, so a change to how it is released here also concerns
    // that screen.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kNavigation }, { kSheet });
}

bool UserNavigationLayer::init()
{
    if (!Layer::init())
        return false;
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    initLayerButton();

    login_screen::addBackground(this, -1);
    login_screen::addEffect(this, 2.0f);
    login_screen::addTitle(this);

    // The anchor (0, 1) makes (58, 210) the top-left corner of the button, not its centre.
    m_loginItem = ButtonItem::itemWithbgSpriteFrameName("nu_mac.png", plat::Point(0.0f, 1.0f),
                                                        plat::Point(58.0f, 210.0f), this,
                                                        &UserNavigationLayer::onMacClick);
    plat::Menu* menu = plat::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->setName("menu");
    if (m_loginItem) {
        m_loginItem->setName("login");
        menu->addChild(m_loginItem);
    }
    // The menu is added even when the button could not be made; the screen then shows its artwork
    // alone.
    addChild(menu, 0);
    return true;
}

void UserNavigationLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

void UserNavigationLayer::onMacClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    std::string answer = AppQVMgr::shareAppQVMgr()->quorvelLogin();
    // The host's text is data, never a format.
    plat::log("UserNavigationLayer::onMacClick: %s", answer.c_str());
}

void registerUserNavigationLayer(ScreenRegistry& registry)
{
    registry.navigation = []() -> plat::Layer* { return UserNavigationLayer::create(); };
}
