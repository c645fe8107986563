#include "app/PopBox.h"

#include "Classes/Common/ButtonItem.h"
#include "app/PopBoxDelegate.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "platform/base/Log.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"

namespace {

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr float kButtonY = 450.0f;
// The size a button keeps when its picture is missing.
const plat::Size kMissingButtonSize(160.0f, 64.0f);

}  // namespace

PopBox* PopBox::StarPopBox(const char* title, const char* message, bool withCancel, bool withOK,
                           PopBoxDelegate* delegate, int boxTag)
{
    auto* box = new PopBox;
    return plat::finishCreate(box, box->initWithTexts(title, message, withCancel, withOK, delegate, boxTag));
}

bool PopBox::initWithTexts(const char* title, const char* message, bool withCancel, bool withOK,
                           PopBoxDelegate* delegate, int boxTag)
{
    SceneMgr::shareSceneMgr()->canTouch();
    if (!Layer::init())
        return false;
    m_delegate = delegate;
    m_boxTag = boxTag;

    if (plat::Sprite* background = plat::Sprite::create("tips/tv_bg.png")) {
        background->setAnchorPoint({ 0.0f, 1.0f });
        background->setPosition(0.0f, 580.0f);
        background->setName("background");
        addChild(background, 0);
    }

    float messageTop = 560.0f;
    if (title) {
        plat::LabelTTF* label = plat::LabelTTF::create(title, kFont, 28.0f);
        label->setAnchorPoint({ 0.5f, 1.0f });
        label->setPosition(320.0f, 560.0f);
        label->setName("title");
        addChild(label, 1);
        messageTop = 520.0f;
    }
    if (message) {
        plat::LabelTTF* label =
            plat::LabelTTF::create(message, kFont, 24.0f, plat::Size(620.0f, 60.0f), plat::TextAlignment::Center);
        label->setAnchorPoint({ 0.0f, 1.0f });
        label->setPosition(0.0f, messageTop);
        label->setName("message");
        addChild(label, 1);
    }

    m_hasButtons = withCancel || withOK;
    plat::Menu* menu = plat::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->setHandlerPriority(kTouchPriority);
    menu->setName("buttons");
    addChild(menu, 2);
    // OK and cancel: 204 and 430; OK alone 320; cancel alone 204.
    float base = withCancel ? 102.0f : 160.0f;
    if (withOK) {
        addButton(menu, "tips/tv_ok.png", "ok", PopBoxTag::kButtonOK, 2.0f * base);
        base += 113.0f;
    }
    if (withCancel)
        addButton(menu, "tips/tv_no.png", "cancel", PopBoxTag::kButtonCancel, 2.0f * base);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void PopBox::addButton(plat::Menu* menu, const char* picture, const char* name, int tag, float x)
{
    const plat::Point centre(0.5f, 0.5f);
    const plat::Point position(x, kButtonY);
    plat::MenuItem* item = ButtonItem::itemWithbgSpriteName(picture, centre, position, this, &PopBox::buttonClicked);
    if (!item) {
        // Without its picture the button is still there to close the box.
        item = plat::MenuItem::create(this, &PopBox::buttonClicked);
        item->setContentSize(kMissingButtonSize);
        item->setAnchorPoint(centre);
        item->setPosition(position);
    }
    item->setName(name);
    menu->addChild(item, 0, tag);
}

void PopBox::buttonClicked(plat::Object* sender)
{
    keepUntilFrameEnd();
    SoundMgr::sharedSoundMgr()->btnClick();
    auto* button = dynamic_cast<plat::Node*>(sender);
    int buttonTag = button ? button->getTag() : PopBoxTag::kButtonOK;
    if (m_delegate)
        m_delegate->popBoxCallBack(buttonTag, m_boxTag);
    removeFromParent();
}

bool PopBox::onTouchBegan(plat::Touch*)
{
    return true;
}

void PopBox::onTouchEnded(plat::Touch*)
{
    if (m_hasButtons)
        return;
    keepUntilFrameEnd();
    removeFromParent();
}

// The box leaves its scene from inside its own touch or button handler (and
// the delegate may change the scene too): it and its menu stay alive until
// the dispatch that called them is over.
void PopBox::keepUntilFrameEnd()
{
    retain();
    autorelease();
}

void PopBox::describeExtra(std::string& line) const
{
    line += " boxTag=" + std::to_string(m_boxTag);
}
