/*
 * Keeps a layer's registrations with the touch and key pad dispatchers in step with its settings
 * and with whether it is running. The setters store the new value and turn to the dispatchers only
 * while the layer runs; enterTreeInternal applies what was stored and exitTreeInternal takes it
 * back. Touch registration goes through the virtual registerWithTouchDispatcher, so a subclass's
 * rule holds on these paths too.
 */
#include "platform/scene/Layer.h"

#include "platform/app/Director.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"

namespace plat {

Layer* Layer::create()
{
    auto* layer = new Layer;
    return finishCreate(layer, layer->init());
}

bool Layer::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.0f, 0.0f));
    // With this flag the position stays that of the bottom-left corner even if the anchor is moved
    // later; the anchor then only sets the centre of scaling and rotation.
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

// --- Touches -------------------------------------------------------------------

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode)
{
    if (m_touchMode == mode)
        return;
    m_touchMode = mode;
    refreshTouchRegistration();
}

void Layer::setTouchPriority(int priority)
{
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    refreshTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (m_swallowsTouches == swallows)
        return;
    m_swallowsTouches = swallows;
    refreshTouchRegistration();
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher& dispatcher = TouchDispatcher::getInstance();
    if (m_touchMode == TouchMode::OneByOne)
        dispatcher.addTargetedHandler(this, m_touchPriority, m_swallowsTouches);
    else
        dispatcher.addStandardHandler(this, m_touchPriority);
}

void Layer::unregisterWithTouchDispatcher()
{
    TouchDispatcher& dispatcher = TouchDispatcher::getInstance();
    // Both roles are left whatever the mode is, because setTouchMode has already stored the new
    // mode when the old registration is removed. The casts choose which of the two handler bases
    // is meant.
    dispatcher.removeHandler(static_cast<TouchHandler*>(this));
    dispatcher.removeHandler(static_cast<StandardTouchHandler*>(this));
}

void Layer::refreshTouchRegistration()
{
    if (!m_touchEnabled || !isRunning())
        return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

bool Layer::onTouchBegan(Touch* touch)
{
    (void)touch;
    return false;
}

// --- Key pad -------------------------------------------------------------------

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        KeypadDispatcher::getInstance().addHandler(this);
    else
        KeypadDispatcher::getInstance().removeHandler(this);
}

// --- Enter and exit --------------------------------------------------------------

void Layer::enterTreeInternal()
{
    Node::enterTreeInternal();
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    if (m_keypadEnabled)
        KeypadDispatcher::getInstance().addHandler(this);
}

void Layer::exitTreeInternal()
{
    // The flags are not asked, and they keep their values, so entering again registers again.
    unregisterWithTouchDispatcher();
    KeypadDispatcher::getInstance().removeHandler(this);
    Node::exitTreeInternal();
}

}  // namespace plat
