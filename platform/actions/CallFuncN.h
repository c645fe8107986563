#pragma once

#include "platform/actions/ActionInstant.h"
#include "platform/base/RefPtr.h"

#include <functional>
#include <type_traits>

namespace plat {

class Node;

// Calls back once with the node the action runs on: a member function of a
// retained object, or a callable.
//
//     CallFuncN::create(this, &CardInfoLayer::onSparkleDone)  // void onSparkleDone(Node*)
class CallFuncN : public ActionInstant {
public:
    template <class T, class M>
    static CallFuncN* create(T* target, void (M::*method)(Node*))
    {
        static_assert(std::is_base_of_v<M, T> && std::is_base_of_v<Object, M>,
                      "the method must belong to the target, an Object");
        if (!target || !method)
            return nullptr;
        return create(static_cast<Object*>(target), [target, method](Node* node) { (target->*method)(node); });
    }
    static CallFuncN* create(std::function<void(Node*)> function) { return create(nullptr, std::move(function)); }

    void update(double progress) override;
    [[nodiscard]] std::string describe() const override { return "CallFuncN"; }

private:
    static CallFuncN* create(Object* retained, std::function<void(Node*)> function);
    CallFuncN(Object* retained, std::function<void(Node*)> function)
        : m_retained(retained)
        , m_function(std::move(function))
    {
    }

    RefPtr<Object> m_retained;
    std::function<void(Node*)> m_function;
};

}  // namespace plat
