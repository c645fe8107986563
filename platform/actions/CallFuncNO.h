#pragma once

#include "platform/actions/ActionInstant.h"
#include "platform/base/RefPtr.h"

#include <functional>
#include <type_traits>

namespace plat {

class Node;

// Calls back once with the node the action runs on and an object given at
// creation (retained by the action, may be null): a member function of a
// retained object, or a callable.
//
//     CallFuncNO::create(this, &FightPlayerLayer::showDamage, record)  // void showDamage(Node*, Object*)
class CallFuncNO : public ActionInstant {
public:
    using Function = std::function<void(Node*, Object*)>;

    template <class T, class M>
    static CallFuncNO* create(T* target, void (M::*method)(Node*, Object*), Object* object)
    {
        static_assert(std::is_base_of_v<M, T> && std::is_base_of_v<Object, M>,
                      "the method must belong to the target, an Object");
        if (!target || !method)
            return nullptr;
        return create(static_cast<Object*>(target),
                      [target, method](Node* node, Object* data) { (target->*method)(node, data); }, object);
    }
    static CallFuncNO* create(Function function, Object* object)
    {
        return create(nullptr, std::move(function), object);
    }

    [[nodiscard]] Object* getObject() const { return m_object.get(); }

    void update(double progress) override;
    [[nodiscard]] std::string describe() const override { return "CallFuncNO"; }

private:
    static CallFuncNO* create(Object* retained, Function function, Object* object);
    CallFuncNO(Object* retained, Function function, Object* object)
        : m_retained(retained)
        , m_function(std::move(function))
        , m_object(object)
    {
    }

    RefPtr<Object> m_retained;
    Function m_function;
    RefPtr<Object> m_object;
};

}  // namespace plat
