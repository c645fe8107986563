/*
 * Takes the node out of its parent, passing on the clean-up choice.
 */
#include "platform/actions/RemoveSelf.h"

#include "platform/scene/Node.h"

namespace plat {

RemoveSelf* RemoveSelf::create(bool cleanup) { return finishCreate(new RemoveSelf(cleanup), true); }

void RemoveSelf::update(double progress)
{
    (void)progress;
    if (Node* target = getTarget()) {
        // Removal may release the last other reference to the node while its method is still
        // running.
        RefPtr<Node> keep(target);
        target->removeFromParentAndCleanup(m_cleanup);
    }
}

}  // namespace plat
