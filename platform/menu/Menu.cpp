/*
 * Lets one finger at a time highlight and fire the items of a layer. A claimed began stores the
 * item under the touch and switches the state to tracking; moves shift the highlight, and the end,
 * a cancellation or abandonTouch clears the item and returns to waiting. The state and the
 * selected item are shared by all the touch callbacks, so whatever cuts a touch short must reset
 * both, or the menu would refuse every later touch.
 */
#include "platform/menu/Menu.h"

#include "platform/app/Director.h"
#include "platform/base/Array.h"
#include "platform/base/Log.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/menu/MenuItem.h"

#include <utility>

namespace plat {

namespace {

bool visibleUpTheTree(const Node* node)
{
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

}  // namespace

Menu* Menu::create()
{
    return createWithArray(nullptr);
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    Array* array = Array::create();
    for (MenuItem* item : items)
        array->addObject(item);
    return createWithArray(array);
}

Menu* Menu::createWithArray(Array* items)
{
    auto* menu = new Menu;
    return finishCreate(menu, menu->initWithArray(items));
}

Menu* Menu::createWithItem(MenuItem* item)
{
    return create({ item });
}

bool Menu::init()
{
    return initWithArray(nullptr);
}

bool Menu::initWithArray(Array* items)
{
    if (!Layer::init())
        return false;
    // The priority is set before touches are enabled because registerWithTouchDispatcher reads it
    // through getTouchPriority.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    m_enabled = true;

    const Size winSize = Director::getInstance().getWinSize();
    // With the anchor ignored, the position places the bottom-left corner: in a 640x960 design
    // area it sits at (320, 480), so an item at (0, 0) appears in the middle.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(winSize);
    setPosition(Point(winSize.width / 2.0f, winSize.height / 2.0f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    if (items) {
        for (std::size_t i = 0; i < items->count(); ++i) {
            // The array index becomes the z order, so later items lie on top. An entry that yields
            // null is skipped but still uses up its index.
            if (auto* item = items->objectAtIndexAs<MenuItem>(i))
                addChild(item, static_cast<int>(i));
        }
    }
    m_selectedItem = nullptr;
    m_state = MenuState::Waiting;
    return true;
}

void Menu::addChild(Node* child, int zOrder, int tag)
{
    if (child && !dynamic_cast<MenuItem*>(child)) {
        log("Menu only supports MenuItem objects as children");
        return;
    }
    Layer::addChild(child, zOrder, tag);
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // Only the highlight is dropped here. The state stays tracking, so the same finger can still
    // slide onto another item.
    if (child && child == m_selectedItem.get()) {
        m_selectedItem->unselected();
        m_selectedItem = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::setHandlerPriority(int priority)
{
    // Recorded first, since the dispatcher ignores a handler that is not registered; a later
    // registration then uses the recorded value. The cast picks the overload for targeted
    // handlers.
    recordTouchPriority(priority);
    TouchDispatcher::getInstance().setPriority(static_cast<TouchHandler*>(this), priority);
}

void Menu::setTouchEnabled(bool enabled)
{
    if (!enabled && m_state == MenuState::TrackingTouch)
        abandonTouch();
    Layer::setTouchEnabled(enabled);
}

void Menu::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance().addTargetedHandler(this, getTouchPriority(), true);
}

// --- Touches ---------------------------------------------------------------------

bool Menu::onTouchBegan(Touch* touch)
{
    // A second finger is turned down while the first is tracked. The enabled flag is tested only
    // here, so disabling the menu during a touch lets that touch run to its end.
    if (m_state != MenuState::Waiting || !m_enabled || !isVisibleInTree())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    setSelectedItem(item);
    item->selected();
    m_state = MenuState::TrackingTouch;
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (m_state != MenuState::TrackingTouch)
        logInvalidState("ccTouchMoved");
    MenuItem* item = itemForTouch(touch);
    // Also covers a finger that stays off every item, where both sides are null.
    if (item == m_selectedItem.get())
        return;
    if (m_selectedItem)
        m_selectedItem->unselected();
    setSelectedItem(item);
    if (item)
        item->selected();
}

void Menu::onTouchEnded(Touch* touch)
{
    (void)touch;
    if (m_state != MenuState::TrackingTouch)
        logInvalidState("ccTouchEnded");
    // The local reference keeps the item alive, and the menu is back to waiting before the
    // callback runs. A callback that leaves the scene or turns touches off then finds no touch to
    // abandon, and no member is used after it.
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    m_selectedItem = nullptr;
    m_state = MenuState::Waiting;
    if (!item)
        return;
    item->unselected();
    if (canActivate(item.get()))
        item->activate();
}

void Menu::onTouchCancelled(Touch* touch)
{
    (void)touch;
    if (m_state != MenuState::TrackingTouch)
        logInvalidState("ccTouchCancelled");
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_state = MenuState::Waiting;
}

MenuItem* Menu::itemForTouch(Touch* touch) const
{
    if (!touch)
        return nullptr;
    const Point location = touch->getLocation();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        if (item->containsWorldPoint(location))
            return item;
    }
    return nullptr;
}

bool Menu::isVisibleInTree() const
{
    return visibleUpTheTree(this);
}

void Menu::setSelectedItem(MenuItem* item)
{
    m_selectedItem = item;
}

bool Menu::canActivate(const MenuItem* item) const
{
    // The parent is compared before anything else, so an item moved to another menu does not fire
    // from this one. The visibility walk starts at the item and passes through this menu to the
    // root.
    return item && item->getParent() == this && item->isEnabled() && visibleUpTheTree(item);
}

void Menu::logInvalidState(const char* event)
{
    log("[Menu %s] -- invalid state", event);
}

void Menu::abandonTouch()
{
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_state = MenuState::Waiting;
}

void Menu::exitTreeInternal()
{
    // Done before the base class leaves the tree, so the item loses its highlight while still in
    // place.
    if (m_state == MenuState::TrackingTouch)
        abandonTouch();
    Layer::exitTreeInternal();
}

}  // namespace plat
