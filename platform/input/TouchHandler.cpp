/*
 * The destructor takes the handler out of whichever dispatcher its pointer names.
 */
#include "platform/input/TouchHandler.h"

#include "platform/input/TouchDispatcher.h"

namespace plat {

TouchHandler::~TouchHandler()
{
    if (m_touchDispatcher)
        m_touchDispatcher->removeHandler(this);
}

}  // namespace plat
