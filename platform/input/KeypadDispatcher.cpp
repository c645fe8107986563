/*
 * Keeps the back-key handlers in a registry and gives each key press to the first one the walk
 * reaches. Handler and dispatcher are linked both ways: adding sets the handler's back pointer and
 * removing clears it, so whichever is destroyed first can undo the link.
 */
#include "platform/input/KeypadDispatcher.h"

#include "platform/input/KeypadHandler.h"

namespace plat {

KeypadDispatcher& KeypadDispatcher::getInstance()
{
    static KeypadDispatcher* dispatcher = new KeypadDispatcher;  // lives for the whole run
    return *dispatcher;
}

KeypadDispatcher::~KeypadDispatcher()
{
    for (KeypadHandler* handler : m_handlers.handlers())
        handler->m_keypadDispatcher = nullptr;
}

void KeypadDispatcher::addHandler(KeypadHandler* handler)
{
    if (!handler)
        return;
    if (handler->m_keypadDispatcher && handler->m_keypadDispatcher != this)
        handler->m_keypadDispatcher->removeHandler(handler);
    handler->m_keypadDispatcher = this;
    // One priority for all: the registry puts the latest registration first.
    m_handlers.add(handler, 0, true);
}

void KeypadDispatcher::removeHandler(KeypadHandler* handler)
{
    if (!handler || handler->m_keypadDispatcher != this)
        return;
    handler->m_keypadDispatcher = nullptr;
    m_handlers.remove(handler);
}

void KeypadDispatcher::removeAllHandlers()
{
    // handlers() returns a copy, so removing entries does not disturb this loop.
    for (KeypadHandler* handler : m_handlers.handlers())
        removeHandler(handler);
}

bool KeypadDispatcher::isRegistered(const KeypadHandler* handler) const
{
    return m_handlers.contains(handler);
}

bool KeypadDispatcher::dispatchBackKey()
{
    return m_handlers.walk([this](HandlerRegistry<KeypadHandler>::Entry& entry) {
        KeypadHandler* handler = entry.handler;
        m_handlers.lock();
        handler->onKeyBack();
        m_handlers.unlock();
        // Ends the walk at once: the unlock may have moved or erased entries, so `entry` must not
        // be used after it.
        return true;
    });
}

}  // namespace plat
