#pragma once

#include <cstddef>
#include <utility>

namespace plat {

// Picks RefPtr's adopting constructor.
struct AdoptTag {
    explicit AdoptTag() = default;
};
inline constexpr AdoptTag adopt {};

// Strong reference to an Object-derived value: retains on taking a pointer,
// releases on letting go. Fields and containers use it so that nothing calls
// retain and release by hand.
//
// `RefPtr<T> p(plat::adopt, new T)` takes over the reference that `new`
// gives, without retaining: the object dies with the last RefPtr, with no
// hand release after the `new`.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
    RefPtr(T* object)
        : m_ptr(object)
    {
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(AdoptTag, T* object)
        : m_ptr(object)
    {
    }
    RefPtr(const RefPtr& other)
        : RefPtr(other.m_ptr)
    {
    }
    RefPtr(RefPtr&& other) noexcept
        : m_ptr(std::exchange(other.m_ptr, nullptr))
    {
    }
    template <class U>
    RefPtr(const RefPtr<U>& other)
        : RefPtr(other.get())
    {
    }
    ~RefPtr()
    {
        if (m_ptr)
            m_ptr->release();
    }

    RefPtr& operator=(const RefPtr& other)
    {
        reset(other.m_ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_ptr, std::exchange(other.m_ptr, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        reset(object);
        return *this;
    }

    // Retains the new value before releasing the old one, so assigning an
    // object that only the old value kept alive is safe.
    void reset(T* object = nullptr)
    {
        if (object)
            object->retain();
        T* old = std::exchange(m_ptr, object);
        if (old)
            old->release();
    }

    [[nodiscard]] T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
};

}  // namespace plat
