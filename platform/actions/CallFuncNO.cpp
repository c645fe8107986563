/*
 * Calls a stored function with the action's node and the object given at creation; an empty
 * function makes create return null.
 */
#include "platform/actions/CallFuncNO.h"

#include "platform/scene/Node.h"

namespace plat {

CallFuncNO* CallFuncNO::create(Object* retained, Function function, Object* object)
{
    if (!function)
        return nullptr;
    return finishCreate(new CallFuncNO(retained, std::move(function), object), true);
}

void CallFuncNO::update(double progress)
{
    (void)progress;
    // Holds the action, the node and the object until the call returns, even if the callback
    // releases them.
    RefPtr<CallFuncNO> keep(this);
    RefPtr<Node> node(getTarget());
    RefPtr<Object> object = m_object;
    Function function = m_function;
    function(node.get(), object.get());
}

}  // namespace plat
