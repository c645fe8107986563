/*
 * Fills the shared tips panel for the alerts built on it and handles both ways out. The button
 * reaches the subclass's buttonClicked, which passes an address to openPage, while a touch ending
 * elsewhere goes straight to close.
 */
#include "screens/login/PageAlertView.h"

#include "Classes/Common/TipsPanel.h"
#include "app/SoundMgr.h"
#include "app/notificationAndroid.h"
#include "data/tables/StringTable.h"
#include "platform/menu/Menu.h"
#include "screens/common/ScreenKit.h"

namespace {

constexpr const char* kStrings = "font/gameParse_strings.xml";

}  // namespace

bool PageAlertView::initWithMessage(const char* messageKey, const char* buttonPicture)
{
    if (!Layer::init())
        return false;
    TipsPanel::addTo(this, StringTable::textForKey(kStrings, "parseError")->getCString(),
                     StringTable::textForKey(kStrings, messageKey)->getCString());

    plat::Menu* menu = plat::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->setName("buttons");
    TipsPanel::addButton(menu, buttonPicture, "page", kButtonTag, plat::Point(0.5f, 0.5f),
                         plat::Point(320.0f, 450.0f), this, &PageAlertView::buttonClicked);
    addChild(menu, 2);

    screen_kit::swallowAllTouches(this, kTouchPriority);
    return true;
}

void PageAlertView::openPage(const char* address)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    notificationAndroid::shareNotificationAndroid()->openUpdateGrailwick(address);
    close();
}

void PageAlertView::close()
{
    // removeFromParent may drop the last reference. The extra one taken here belongs to the
    // autorelease pool, so the object outlives the menu or touch callback that is still running on
    // it.
    retain();
    autorelease();
    removeFromParent();
}

bool PageAlertView::onTouchBegan(plat::Touch*)
{
    return true;
}

void PageAlertView::onTouchEnded(plat::Touch*)
{
    close();
}
