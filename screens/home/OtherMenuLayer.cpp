/*
 * Builds a category menu of picture tiles and answers their taps. Each tap handler plays the click
 * sound and then takes one of three routes: it sends a request through LoadingService, opens a
 * screen or board directly, or, for the exchange code, opens a text prompt. That prompt names this
 * layer as its delegate, so the typed code comes back in alertViewInputBack, which sends it on.
 * The tiles are kept in members, while the invite code below them is a plain child label read once
 * from UserData.
 */
#include "screens/home/OtherMenuLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/BoardView.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/menu/MenuItem.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <string>

namespace {

using plat::Point;

}  // namespace

OtherMenuLayer::OtherMenuLayer()
    : CategoryMenuLayer(ScreenId::kOtherMenu, kSheet)
{
}

OtherMenuLayer* OtherMenuLayer::create()
{
    // init() runs as an argument, so it has finished before finishCreate is entered with the
    // object and the result.
    auto* layer = new OtherMenuLayer;
    return plat::finishCreate(layer, layer->init());
}

void OtherMenuLayer::initMenu()
{
    // The tiles form five rows 94 apart, from y 788 down to 412. Rows with pictures use x 166, 328
    // and 490, a step of 162; the two blank rows use 250 and 412, about half a step to the right,
    // which staggers the pattern. A tile that moves should keep to these columns.
    m_userInfoTile = addTile("mu_bto1.png", Point(166.0f, 788.0f), 0.45f, &OtherMenuLayer::onUserInfoClick,
                             "userInfoTile");
    m_friendsTile = addTile("mu_bto2.png", Point(328.0f, 788.0f), 0.5f, &OtherMenuLayer::onFriendClick,
                            "friendsTile");
    m_mailTile = addTile("mu_bto3.png", Point(490.0f, 788.0f), 0.55f, &OtherMenuLayer::onMailClick, "mailTile");
    m_blankTile1 = addBlankTile(Point(250.0f, 694.0f), 0.3f, "blankTile1");
    m_blankTile2 = addBlankTile(Point(412.0f, 694.0f), 0.35f, "blankTile2");
    m_itemsTile = addTile("mu_bto4.png", Point(166.0f, 600.0f), 0.4f, &OtherMenuLayer::onItemsClick, "itemsTile");
    m_boardTile = addTile("mu_bto5.png", Point(328.0f, 600.0f), 0.15f, &OtherMenuLayer::onBoardClick, "boardTile");
    m_helpTile = addTile("mu_bto6.png", Point(490.0f, 600.0f), 0.2f, &OtherMenuLayer::onHelpClick, "helpTile");
    m_blankTile3 = addBlankTile(Point(250.0f, 506.0f), 0.25f, "blankTile3");
    m_blankTile4 = addBlankTile(Point(412.0f, 506.0f), 0.1f, "blankTile4");
    m_settingsTile = addTile("mu_bto9.png", Point(166.0f, 412.0f), 0.6f, &OtherMenuLayer::onSettingClick,
                             "settingsTile");
    m_exchangeCodeTile = addTile("mu_bto7.png", Point(328.0f, 412.0f), 0.65f, &OtherMenuLayer::onExchangeCodeClick,
                                 "exchangeCodeTile");

    screen_kit::addFrame(this, "mu_yaoqing.png", Point(0.0f, 1.0f), Point(44.0f, 280.0f), 2);
    // The string made by std::to_string lives until the end of this statement, so its c_str() is
    // valid during the labelWithString call and not after it.
    plat::LabelTTF* code = CCLabelHelper::labelWithString(
        std::to_string(UserData::sharedUserData()->getCodeID()).c_str(), "MINIZBHJ.ttf", 36.0f, Point(190.0f, 202.0f),
        1.0f, { 255, 255, 255 }, { 100, 70, 30 }, Point(0.5f, 0.0f));
    code->setName("inviteCode");
    addChild(code, 2);
}

void OtherMenuLayer::onUserInfoClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The tap ends with the request; unlike onItemsClick, this handler opens no screen itself.
    LoadingService::RequestForGetUserInfo();
}

void OtherMenuLayer::onFriendClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForFriendList();
}

void OtherMenuLayer::onMailClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForMailList();
}

void OtherMenuLayer::onItemsClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goItemListUI();
}

void OtherMenuLayer::onBoardClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    screen_kit::openBoard(BoardView::kNoticeBoard);
}

void OtherMenuLayer::onHelpClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    screen_kit::openBoard(BoardView::kHelp);
}

void OtherMenuLayer::onSettingClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goSettingUI();
}

void OtherMenuLayer::onExchangeCodeClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    plat::String* title = StringTable::textForKey("font/setting_strings.xml", "codeTitleStr");
    // The same text is passed for both string arguments. Passing `this` as the delegate is what
    // leads the answer back to alertViewInputBack.
    SceneMgr::shareSceneMgr()->showExchangeCode(title->getCString(), title->getCString(), this, kExchangeCodeTag);
}

void OtherMenuLayer::alertViewInputBack(const char* text, int buttonTag, int)
{
    // Button 0 is the one that submits. The null test has to come before *text, which then rejects
    // an empty string. The text is not trimmed, so a single space would still be sent.
    if (buttonTag == 0 && text && *text)
        LoadingService::RequestForExchangeCode(text);
}

void registerOtherMenuLayer(ScreenRegistry& registry)
{
    // Registering creates no layer; the lambda builds a new one at each call.
    registry.otherMenu = []() -> plat::Layer* { return OtherMenuLayer::create(); };
}
