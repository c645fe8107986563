#include "platform/actions/CallFunc.h"

namespace plat {

CallFunc* CallFunc::create(Object* retained, std::function<void()> function)
{
    if (!function)
        return nullptr;
    return finishCreate(new CallFunc(retained, std::move(function)), true);
}

void CallFunc::update(double progress)
{
    (void)progress;
    // The call may stop this action and drop the last reference to it.
    RefPtr<CallFunc> keep(this);
    std::function<void()> function = m_function;
    function();
}

}  // namespace plat
