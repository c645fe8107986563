/*
 * Sets the node visible on each update, whatever the progress, and does nothing without a target.
 */
#include "platform/actions/Show.h"

#include "platform/scene/Node.h"

namespace plat {

Show* Show::create() { return finishCreate(new Show, true); }

void Show::update(double progress)
{
    (void)progress;
    if (Node* target = getTarget())
        target->setVisible(true);
}

}  // namespace plat
