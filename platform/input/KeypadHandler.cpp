/*
 * On destruction, unregisters the handler from the dispatcher that still holds it.
 */
#include "platform/input/KeypadHandler.h"

#include "platform/input/KeypadDispatcher.h"

namespace plat {

KeypadHandler::~KeypadHandler()
{
    if (m_keypadDispatcher)
        m_keypadDispatcher->removeHandler(this);
}

}  // namespace plat
