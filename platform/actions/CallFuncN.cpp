/*
 * Hands the node the action runs on to a stored callback; the private create is where both public
 * overloads end.
 */
#include "platform/actions/CallFuncN.h"

#include "platform/scene/Node.h"

namespace plat {

CallFuncN* CallFuncN::create(Object* retained, std::function<void(Node*)> function)
{
    if (!function)
        return nullptr;
    return finishCreate(new CallFuncN(retained, std::move(function)), true);
}

void CallFuncN::update(double progress)
{
    (void)progress;
    // The callback may drop the last reference to this action, which also holds the object the
    // callback runs on.
    RefPtr<CallFuncN> keep(this);
    RefPtr<Node> node(getTarget());
    std::function<void(Node*)> function = m_function;
    function(node.get());
}

}  // namespace plat
