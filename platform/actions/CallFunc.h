#pragma once

#include "platform/actions/ActionInstant.h"
#include "platform/base/RefPtr.h"

#include <functional>
#include <type_traits>

namespace plat {

// Calls back once when it acts: a member function of an object, which it
// retains so the call never reaches a dead object, or a callable.
//
//     CallFunc::create(this, &MainMenuLayer::cloud1Ani)
//
// A retained object that also retains the action (directly or through its
// nodes) lives until the action stops being held: clean up such nodes.
class CallFunc : public ActionInstant {
public:
    template <class T, class M>
    static CallFunc* create(T* target, void (M::*method)())
    {
        static_assert(std::is_base_of_v<M, T> && std::is_base_of_v<Object, M>,
                      "the method must belong to the target, an Object");
        if (!target || !method)
            return nullptr;
        return create(static_cast<Object*>(target), [target, method]() { (target->*method)(); });
    }
    static CallFunc* create(std::function<void()> function) { return create(nullptr, std::move(function)); }

    void update(double progress) override;
    [[nodiscard]] std::string describe() const override { return "CallFunc"; }

private:
    static CallFunc* create(Object* retained, std::function<void()> function);
    CallFunc(Object* retained, std::function<void()> function)
        : m_retained(retained)
        , m_function(std::move(function))
    {
    }

    RefPtr<Object> m_retained;
    std::function<void()> m_function;
};

}  // namespace plat
