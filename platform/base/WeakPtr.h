#pragma once

#include <memory>

namespace plat {

// A reference to an Object-derived value that neither retains it nor
// outlives it: get() answers null once the object has been destroyed. For
// pointers that must not keep their object alive but may outlast it, such as
// the screen a coordinator talks to while that screen may be replaced.
//
// The object counts as destroyed once its destruction has reached the Object
// base, so during a subclass's destructor get() still answers it.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object)
        : m_object(object)
        , m_alive(object ? object->getLifeFlag() : nullptr)
    {
    }

    WeakPtr& operator=(T* object)
    {
        *this = WeakPtr(object);
        return *this;
    }
    void reset() { *this = WeakPtr(); }

    [[nodiscard]] T* get() const { return m_alive && *m_alive ? m_object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    std::shared_ptr<const bool> m_alive;
};

}  // namespace plat
