/*
 * Turns the node's visibility off whatever the progress passed in; without a target it does
 * nothing.
 */
#include "platform/actions/Hide.h"

#include "platform/scene/Node.h"

namespace plat {

Hide* Hide::create() { return finishCreate(new Hide, true); }

void Hide::update(double progress)
{
    (void)progress;
    if (Node* target = getTarget())
        target->setVisible(false);
}

}  // namespace plat
