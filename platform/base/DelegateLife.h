#pragma once

#include <memory>

namespace plat {

// A base for delegate interfaces whose implementers may go before the objects
// that call them (a dialog's delegate is the screen that showed it, and the
// dialog can outlive it). The implementer needs no reference counting: a
// caller keeps a WeakDelegate, which answers null once the delegate is gone.
//
// A copy is another delegate, with a flag of its own.
class DelegateLife {
public:
    DelegateLife() = default;
    DelegateLife(const DelegateLife&) { }
    DelegateLife& operator=(const DelegateLife&) { return *this; }

    // True until the delegate is destroyed (once its destruction reaches this base).
    [[nodiscard]] std::shared_ptr<const bool> getDelegateLifeFlag() const;

protected:
    ~DelegateLife();

private:
    mutable std::shared_ptr<bool> m_alive;
};

// A delegate pointer that neither owns its delegate nor outlives it.
template <class T>
class WeakDelegate {
public:
    WeakDelegate() = default;
    WeakDelegate(T* delegate)
        : m_delegate(delegate)
        , m_alive(delegate ? delegate->getDelegateLifeFlag() : nullptr)
    {
    }

    [[nodiscard]] T* get() const { return m_alive && *m_alive ? m_delegate : nullptr; }

private:
    T* m_delegate = nullptr;
    std::shared_ptr<const bool> m_alive;
};

}  // namespace plat
