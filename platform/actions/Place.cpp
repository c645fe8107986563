/*
 * Sets the node's position in one go, ignoring the progress passed in; without a target it does
 * nothing.
 */
#include "platform/actions/Place.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

namespace plat {

Place* Place::create(const Point& position) { return finishCreate(new Place(position), true); }

void Place::update(double progress)
{
    (void)progress;
    if (Node* target = getTarget())
        target->setPosition(m_position);
}

std::string Place::describe() const { return "Place(" + formatPoint(m_position) + ")"; }

}  // namespace plat
