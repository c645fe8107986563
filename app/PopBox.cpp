/*
 * Builds a modal box whose touch handling depends on whether it has buttons, and reports the
 * pressed button to a weakly held delegate. Both ways of closing first extend the box's life to
 * the end of the dispatch and then take it out of its scene.
 */
#include "app/PopBox.h"

#include "Classes/Common/TipsPanel.h"
#include "app/PopBoxDelegate.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "platform/menu/Menu.h"

namespace {

constexpr float kButtonY = 450.0f;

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
    // Lifts the scene manager's touch blocker, which would otherwise take the touches meant for
    // this box.
    SceneMgr::shareSceneMgr()->canTouch();
    if (!Layer::init())
        return false;
    m_delegate = delegate;
    m_boxTag = boxTag;

    TipsPanel::addTo(this, title, message);

    m_hasButtons = withCancel || withOK;
    plat::Menu* menu = plat::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->setHandlerPriority(kTouchPriority);
    menu->setName("buttons");
    addChild(menu, 2);
    // OK and cancel: 204 and 430; OK alone 320; cancel alone 204.
    float base = withCancel ? 102.0f : 160.0f;
    // base is half the x position: with both buttons OK gets 2 x 102 = 204, then 102 + 113 = 215
    // gives cancel 430.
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
    TipsPanel::addButton(menu, picture, name, tag, plat::Point(0.5f, 0.5f), plat::Point(x, kButtonY), this,
                         &PopBox::buttonClicked);
}

void PopBox::buttonClicked(plat::Object* sender)
{
    // Must come first: the delegate may change the scene, and the members are still read after
    // that.
    keepUntilFrameEnd();
    SoundMgr::sharedSoundMgr()->btnClick();
    auto* button = dynamic_cast<plat::Node*>(sender);
    // A sender that is not a node counts as OK.
    int buttonTag = button ? button->getTag() : PopBoxTag::kButtonOK;
    if (PopBoxDelegate* delegate = getDelegate())
        delegate->popBoxCallBack(buttonTag, m_boxTag);
    // Runs after the callback, so the box is removed whether or not a delegate was there.
    removeFromParent();
}

PopBoxDelegate* PopBox::getDelegate() const
{
    return m_delegate.get();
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
    // The pair leaves the reference count as it was once the pool is emptied; until then the extra
    // reference keeps the box alive.
    retain();
    autorelease();
}

void PopBox::describeExtra(std::string& line) const
{
    line += " boxTag=" + std::to_string(m_boxTag);
}
