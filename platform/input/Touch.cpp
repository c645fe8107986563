/*
 * Starts all locations at the touch-down point; a move then shifts current into previous.
 */
#include "platform/input/Touch.h"

namespace plat {

Touch::Touch(int id, const Point& location)
    : m_id(id)
    , m_location(location)
    , m_previousLocation(location)
    , m_startLocation(location)
{
}

void Touch::moveTo(const Point& location)
{
    m_previousLocation = m_location;
    m_location = location;
}

}  // namespace plat
