/*
 * On destruction, takes the handler out of the dispatcher that still lists it.
 */
#include "platform/input/StandardTouchHandler.h"

#include "platform/input/TouchDispatcher.h"

namespace plat {

StandardTouchHandler::~StandardTouchHandler()
{
    if (m_standardDispatcher)
        m_standardDispatcher->removeHandler(this);
}

}  // namespace plat
