/*
 * Builds an alert whose form depends on which of its two texts are null, and routes touches by
 * hand to its button menu. Both buttons and the message-only touch end in deletePopup, which can
 * therefore run in the middle of a touch handler. m_menuHasTouch records whether the menu accepted
 * the current touch, and later touch events are forwarded only while it is set.
 */
#include "Classes/Common/RVCustomAlert.h"

#include "app/SoundMgr.h"
#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"

namespace {

constexpr const char* kFont = "Arial";
constexpr int kZ = 10;

}  // namespace

RVCustomAlert* RVCustomAlert::createAlertInit(const char* title, const char* message)
{
    auto* alert = new RVCustomAlert;
    return plat::finishCreate(alert, alert->initWithTexts(title, message));
}

bool RVCustomAlert::initWithTexts(const char* title, const char* message)
{
    m_winSize = plat::Director::getInstance().getWinSize();
    if (!initWithColor(plat::Color4B(0, 0, 0, 36), m_winSize.width, m_winSize.height))
        return false;
    m_menuHasTouch = false;

    // Returning here skips the touch setup as well as the panel, so this form blocks nothing.
    if (title && !message)
        return true;  // the dim layer only
    // With both texts null this is also true: the panel appears without labels, and the first
    // touch closes it.
    m_messageOnly = !title;
    addBackground();
    if (title)
        addLabel(title, 64.0f, 58.0f, "title");
    if (message)
        addLabel(message, 56.0f, 12.0f, "message");
    if (!m_messageOnly)
        addButtons();

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void RVCustomAlert::addBackground()
{
    m_background = plat::Sprite::create("tips/tv_bg.png");
    if (!m_background)
        return;
    m_background->setPosition(m_winSize.width / 2.0f, m_winSize.height / 2.0f);
    m_background->setName("background");
    addChild(m_background.get(), kZ);
}

void RVCustomAlert::addLabel(const char* text, float size, float dy, const char* name)
{
    // The offset dy is measured up from the window's centre. In a window 960 high, the title lands
    // at y 538 and the message at 492.
    plat::LabelTTF* label = plat::LabelTTF::create(text, kFont, size);
    label->setPosition(m_winSize.width / 2.0f, m_winSize.height / 2.0f + dy);
    label->setName(name);
    addChild(label, kZ);
}

void RVCustomAlert::addButtons()
{
    const float centreX = m_winSize.width / 2.0f;
    const float buttonY = m_winSize.height / 2.0f - 50.0f;
    m_okItem = plat::MenuItemImage::create("tips/tv_ok.png", "tips/tv_ok.png", this, &RVCustomAlert::onOK);
    m_noItem = plat::MenuItemImage::create("tips/tv_no.png", "tips/tv_no.png", this, &RVCustomAlert::onCancel);
    m_menu = plat::Menu::create();
    // With the menu at the origin, the item positions below are in the alert's own coordinates.
    m_menu->setPosition(0.0f, 0.0f);
    // The alert hands its touches to the menu itself.
    m_menu->setTouchEnabled(false);
    m_menu->setName("buttons");
    if (m_okItem) {
        m_okItem->setPosition(centreX - 120.0f, buttonY);
        m_okItem->setName("ok");
        m_menu->addChild(m_okItem.get(), kZ);
    }
    if (m_noItem) {
        m_noItem->setPosition(centreX + 120.0f, buttonY);
        m_noItem->setName("no");
        m_menu->addChild(m_noItem.get(), kZ);
    }
    addChild(m_menu.get(), kZ);
}

std::string RVCustomAlert::stringFromRestoreTime(int seconds)
{
    if (seconds <= 0)
        return "00:00:00";
    // Hours are not wrapped into days: 93784 seconds gives 26 hours, 3 minutes and 4 seconds, so
    // "26:03:04".
    return plat::String::createWithFormat("%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60)
        ->getString();
}

void RVCustomAlert::deletePopup()
{
    // Called from the alert's own touch handling: it lives until that is over.
    retain();
    // Balances the retain above, so the alert's ownership is unchanged once the autorelease pool
    // drains.
    autorelease();
    setTouchEnabled(false);
    removeFromParentAndCleanup(true);
}

void RVCustomAlert::onOK(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    deletePopup();
}

void RVCustomAlert::onCancel(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    deletePopup();
}

// --- Touches ------------------------------------------------------------------------

bool RVCustomAlert::onTouchBegan(plat::Touch* touch)
{
    if (m_messageOnly) {
        // Closes as the touch begins, and returns true so that the same touch is not offered to
        // the screen below.
        deletePopup();
        return true;
    }
    m_menuHasTouch = m_menu && m_menu->onTouchBegan(touch);
    return true;
}

void RVCustomAlert::onTouchMoved(plat::Touch* touch)
{
    if (m_menuHasTouch)
        m_menu->onTouchMoved(touch);
}

void RVCustomAlert::onTouchEnded(plat::Touch* touch)
{
    if (!m_menuHasTouch)
        return;
    // Cleared before the call, because the menu may run onOK or onCancel, which takes the alert
    // down.
    m_menuHasTouch = false;
    m_menu->onTouchEnded(touch);
}

void RVCustomAlert::onTouchCancelled(plat::Touch* touch)
{
    if (!m_menuHasTouch)
        return;
    m_menuHasTouch = false;
    m_menu->onTouchCancelled(touch);
}
