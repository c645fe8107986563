/*
 * Builds a modal text prompt and reports what was typed. The static factory runs initWithTitle,
 * which stacks the panel, two buttons, an optional title and the input field as children, and
 * opens the keyboard last. From then on a button press drives everything: buttonClicked reads the
 * field, tells the delegate and takes the dialog off its parent. Callers can also reach the
 * factory through the slot that registerAlertViewInput fills.
 */
#include "Classes/Common/AlertViewInput.h"

#include "Classes/Common/AlertViewInputDelegate.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CursorTextTTF.h"
#include "Classes/Common/TipsPanel.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/sprites/Sprite.h"

#include <string>

namespace {

const plat::Color3B kTitleColor(0, 0, 0);
const plat::Color3B kFieldColor(90, 90, 90);

}  // namespace

AlertViewInput* AlertViewInput::ShareAlertViewInput(const char* title, const char* placeholder,
                                                    AlertViewInputDelegate* delegate, int tag)
{
    auto* dialog = new AlertViewInput;
    return plat::finishCreate(dialog, dialog->initWithTitle(title, placeholder, delegate, tag));
}

bool AlertViewInput::initWithTitle(const char* title, const char* placeholder, AlertViewInputDelegate* delegate,
                                   int tag)
{
    // The base layer must be set up before touch settings or children are added; if that fails,
    // the factory is told so through the false result.
    if (!initWithColor(plat::Color4B(0, 0, 0, 180), 640.0f, 960.0f))
        return false;
    m_delegate = delegate;
    m_tag = tag;
    // Priority and swallowing are set before touch is switched on, so the dialog does not start
    // listening with other settings.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    // A panel picture that does not load is left out and the dialog still works. With the anchor
    // at the top left, (52, 850) is the panel's upper left corner.
    if (plat::Sprite* background = plat::Sprite::create("exchangeCode/exchangeBg.png")) {
        background->setAnchorPoint({ 0.0f, 1.0f });
        background->setPosition(52.0f, 850.0f);
        background->setName("background");
        addChild(background, 0);
    }

    plat::Menu* menu = plat::Menu::create();
    // With the menu at the origin, the button coordinates below are the dialog's own.
    menu->setPosition(0.0f, 0.0f);
    menu->setName("buttons");
    struct Button {
        const char* normal;
        const char* pressed;
        const char* name;
        float x;
        int tag;
    };
    const Button buttons[] = {
        { "exchangeCode/okN.png", "exchangeCode/okS.png", "ok", 322.0f, kOKTag },
        { "exchangeCode/cancelN.png", "exchangeCode/cancelS.png", "cancel", 52.0f, kCancelTag },
    };
    for (const Button& button : buttons) {
        plat::MenuItem* item = plat::MenuItemImage::create(button.normal, button.pressed, this,
                                                           &AlertViewInput::buttonClicked);
        // Both buttons hang from y 638 by their top left corners, cancel at x 52 and OK at x 322.
        // They share one callback, so the tag given here is what tells them apart later.
        TipsPanel::addItem(menu, item, button.name, button.tag, plat::Point(0.0f, 1.0f), plat::Point(button.x, 638.0f),
                           this, plat::menu_selector(&AlertViewInput::buttonClicked));
    }
    addChild(menu, 2);

    // Outline width 0 gives a plain label, so the second colour passed here has no effect.
    if (title) {
        plat::LabelTTF* label = CCLabelHelper::labelWithString(title, "MINIZBHJ.ttf", 40.0f,
                                                               plat::Point(200.0f, 808.0f), 0.0f, kTitleColor,
                                                               kTitleColor, plat::Point(0.0f, 1.0f));
        label->setName("title");
        addChild(label, 3);
    }

    // The field is the one child the dialog cannot do without: if it is not created, the whole
    // setup fails, even though the other children are already in place.
    m_textField = CursorTextTTF::textFieldWithPlaceHolder(placeholder, "Arial", 32.0f);
    if (!m_textField)
        return false;
    m_textField->setAnchorPoint({ 0.0f, 1.0f });
    m_textField->setPosition(84.0f, 718.0f);
    m_textField->setColor(kFieldColor);
    m_textField->setName("field");
    addChild(m_textField, 5);
    // The keyboard is opened once the field is placed and belongs to the dialog.
    m_textField->openIME();
    return true;
}

void AlertViewInput::buttonClicked(plat::Object* sender)
{
    // The dialog leaves the scene from its own button (and the delegate may
    // change the scene): it lives until the dispatch is over.
    retain();
    autorelease();
    SoundMgr::sharedSoundMgr()->btnClick();
    auto* button = dynamic_cast<plat::Node*>(sender);
    // A sender that is null or not a node counts as cancel.
    const int buttonTag = button ? button->getTag() : kCancelTag;
    // The text is copied before the delegate runs, so the pointer handed over stays valid through
    // the call even if the delegate alters the field.
    const std::string text = m_textField ? m_textField->getString() : std::string();
    AlertViewInputDelegate* delegate = getDelegate();
    // Cancel reports the text as well: "abc" typed in a dialog shown with tag 3 and then cancelled
    // gives alertViewInputBack("abc", 1, 3). The receiver has to look at the button tag before
    // using the text.
    if (delegate && !text.empty())
        delegate->alertViewInputBack(text.c_str(), buttonTag, m_tag);
    removeFromParent();
}

AlertViewInputDelegate* AlertViewInput::getDelegate() const
{
    return m_delegate.get();
}

bool AlertViewInput::onTouchBegan(plat::Touch*)
{
    // Claiming each touch, together with swallowing, keeps it from handlers that come later in the
    // order.
    return true;
}

void AlertViewInput::describeExtra(std::string& line) const
{
    LayerColor::describeExtra(line);
    line += " inputTag=" + std::to_string(m_tag);
}

void registerAlertViewInput(ScreenRegistry& registry)
{
    // The lambda captures nothing and returns the dialog as a plain Layer, so users of the slot do
    // not need this class.
    registry.exchangeCodeInput = [](const char* title, const char* placeholder, AlertViewInputDelegate* delegate,
                                    int tag) -> plat::Layer* {
        return AlertViewInput::ShareAlertViewInput(title, placeholder, delegate, tag);
    };
}
