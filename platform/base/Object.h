#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

// Object checks: GW_OBJECT_CHECKS=0 drops them. Full checks (the set of live
// objects asked on every retain and release) are on in debug builds and
// under the sanitizers; GW_OBJECT_FULL_CHECKS=0 or 1 overrides that.
#ifndef GW_OBJECT_CHECKS
#define GW_OBJECT_CHECKS 1
#endif
#ifndef GW_OBJECT_FULL_CHECKS
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GW_OBJECT_FULL_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GW_OBJECT_FULL_CHECKS 1
#endif
#endif
#endif
#if !defined(GW_OBJECT_FULL_CHECKS) && !defined(NDEBUG)
#define GW_OBJECT_FULL_CHECKS 1
#endif
#ifndef GW_OBJECT_FULL_CHECKS
#define GW_OBJECT_FULL_CHECKS 0
#endif

namespace plat {

// Reference-counted base of every engine and game object.
//
// An object starts with a count of one, owned by whoever made it. `create`
// functions hand that reference to the autorelease pool, which releases it
// when the frame ends: an object nobody retained by then dies. Containers,
// nodes and RefPtr fields retain what they keep.
//
// With object checks on (the default) misuse -- releasing below zero, retaining, releasing or
// autoreleasing an object that is already gone, deleting one the
// autorelease pool still holds -- stops the process with a message instead
// of corrupting memory. Retain, release and autorelease look at a state word
// in the object itself, without a lock; construction and destruction keep a
// table of live objects for isLive and liveCount, at a cost that does not
// grow with their number. Debug and sanitizer builds (full checks) keep a
// set of live objects instead and ask it on every retain and release, so a
// check never reads a freed object's memory.
class Object {
public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain()
    {
        if (!isUsable(this) || m_referenceCount == 0)
            refuseRetain();
        ++m_referenceCount;
    }
    // Drops one reference; the object is deleted when the count reaches zero.
    void release()
    {
        // A count of zero is at or below the pool's share, so it fails too.
        if (!isUsable(this) || m_referenceCount <= m_autoreleaseCount)
            refuseRelease();
        if (--m_referenceCount == 0)
            delete this;
    }
    // Hands one reference to the current autorelease pool; returns this.
    Object* autorelease();

    [[nodiscard]] unsigned getReferenceCount() const { return m_referenceCount; }
    // True while the object is waiting in an autorelease pool.
    [[nodiscard]] bool isAutoreleased() const { return m_autoreleaseCount > 0; }

    // A flag that stays true while the object lives and turns false when its
    // destruction reaches the base; WeakPtr holds it. Made on first use.
    [[nodiscard]] std::shared_ptr<const bool> getLifeFlag() const;

    // Whether `object` is a live object, from the table of live objects:
    // exact for any pointer, freed or not (always true when checks are off).
    // Without full checks it scans the table: for tests and diagnostics.
    static bool isLive(const Object* object);
    // The check retain and release make: with full checks the same as
    // isLive; otherwise the object's own state word, which costs no lock but
    // reads the object, so it tells a freed object only while its memory has
    // not been handed to another object.
    static bool isUsable(const Object* object)
    {
#if GW_OBJECT_CHECKS && GW_OBJECT_FULL_CHECKS
        return isLive(object);
#elif GW_OBJECT_CHECKS
        return object->m_state == kLiveState;
#else
        (void)object;
        return true;
#endif
    }
    // Number of live objects (0 when checks are off); for leak tests.
    static std::size_t liveCount();

private:
    friend class AutoreleasePool;
    // The state word of a live object.
    static constexpr std::uint32_t kLiveState = 0x4c495645;
    // Stop the process with the message for what went wrong.
    [[noreturn]] void refuseRetain() const;
    [[noreturn]] void refuseRelease() const;

    unsigned m_referenceCount = 1;
    unsigned m_autoreleaseCount = 0;
    std::uint32_t m_state;
    std::uint32_t m_liveSlot = 0;  // the object's place in the table of live objects
    mutable std::shared_ptr<bool> m_lifeFlag;
};

// `object` as a T, or null (for null or an object of another type): what
// dynamic_cast gives, with a quick path for an object of exactly the type T
// (the usual case of a container's records), which needs no walk of the
// class hierarchy.
template <class T>
T* objectAs(Object* object)
{
    if (!object)
        return nullptr;
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
        if (typeid(*object) == typeid(T))
            return static_cast<T*>(object);
    }
    return dynamic_cast<T*>(object);
}

// Finishes a `create`: on success the new object goes to the autorelease
// pool and is returned, on failure it is deleted and null comes back.
//
//     static Foo* create() { auto* f = new Foo; return plat::finishCreate(f, f->init()); }
template <class T>
T* finishCreate(T* object, bool initialised)
{
    if (!object)
        return nullptr;
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace plat
