/*
 * Builds a modal notice with three choices and carries out the chosen one. init lays the text
 * panel under a menu of buttons, whose tags buttonClicked later reads to pick the next screen
 * before the alert removes itself. The layer itself claims the touches its buttons leave. Other
 * code can create the alert through the registry slot filled at the end.
 */
#include "Classes/Common/CardFullAlert.h"

#include "Classes/Common/TipsPanel.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/tables/StringTable.h"
#include "platform/menu/Menu.h"

namespace {

constexpr const char* kStrings = "font/cardfull_strings.xml";
constexpr float kButtonY = 450.0f;

}  // namespace

CardFullAlert* CardFullAlert::create()
{
    auto* alert = new CardFullAlert;
    return plat::finishCreate(alert, alert->init());
}

bool CardFullAlert::init()
{
    if (!Layer::init())
        return false;
    plat::String* title = StringTable::textForKey(kStrings, "title");
    plat::String* desc = StringTable::textForKey(kStrings, "desc");
    TipsPanel::addTo(this, title->getCString(), desc->getCString());

    plat::Menu* menu = plat::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->setName("buttons");
    struct Button {
        const char* picture;
        const char* name;
        float x;
        int tag;
    };
    // The tag in each row is the only link between a button and its action, so a new row also
    // needs a case in buttonClicked.
    const Button buttons[] = {
        { "tips/tv_cancel.png", "cancel", 16.0f, kCancelTag },
        { "tips/tv_annexsale.png", "annex", 232.0f, kAnnexTag },
        { "tips/tv_enlarge.png", "enlarge", 438.0f, kEnlargeTag },
    };
    for (const Button& button : buttons)
        TipsPanel::addButton(menu, button.picture, button.name, button.tag, plat::Point(0.0f, 0.5f),
                             plat::Point(button.x, kButtonY), this, &CardFullAlert::buttonClicked);
    addChild(menu, 2);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void CardFullAlert::buttonClicked(plat::Object* sender)
{
    // The alert leaves the scene from its own button: it lives until the dispatch is over.
    retain();
    autorelease();
    SoundMgr::sharedSoundMgr()->btnClick();
    auto* button = dynamic_cast<plat::Node*>(sender);
    // A sender that is not a node counts as cancel, so the alert still closes.
    switch (button ? button->getTag() : kCancelTag) {
    case kAnnexTag:
        SceneMgr::goCardAnnexUI();
        break;
    case kEnlargeTag:
        // The flag is raised before the card menu opens, so the menu can already find it set.
        SceneMgr::shareSceneMgr()->setShouldEnlarge(true);
        SceneMgr::goCardMenuUI();
        break;
    default:
        break;
    }
    removeFromParent();
}

bool CardFullAlert::onTouchBegan(plat::Touch*)
{
    return true;
}

void registerCardFullAlert(ScreenRegistry& registry)
{
    // The lambda captures nothing and makes a new alert at each call.
    registry.cardFullAlert = []() -> plat::Layer* { return CardFullAlert::create(); };
}
