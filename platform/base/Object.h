#pragma once

#include <cstddef>
#include <memory>

namespace plat {

// Reference-counted base of every engine and game object.
//
// An object starts with a count of one, owned by whoever made it. `create`
// functions hand that reference to the autorelease pool, which releases it
// when the frame ends: an object nobody retained by then dies. Containers,
// nodes and RefPtr fields retain what they keep.
//
// With object checks on (the default; compiling with GW_OBJECT_CHECKS=0
// drops them) every live object is tracked, and misuse -- releasing below
// zero, retaining, releasing or autoreleasing an object that is already
// gone, deleting one the autorelease pool still holds -- stops the process
// with a message instead of corrupting memory.
class Object {
public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    // Drops one reference; the object is deleted when the count reaches zero.
    void release();
    // Hands one reference to the current autorelease pool; returns this.
    Object* autorelease();

    [[nodiscard]] unsigned getReferenceCount() const { return m_referenceCount; }
    // True while the object is waiting in an autorelease pool.
    [[nodiscard]] bool isAutoreleased() const { return m_autoreleaseCount > 0; }

    // A flag that stays true while the object lives and turns false when its
    // destruction reaches the base; WeakPtr holds it. Made on first use.
    [[nodiscard]] std::shared_ptr<const bool> getLifeFlag() const;

    // Whether `object` is a live object (always true when checks are off).
    static bool isLive(const Object* object);
    // Number of live objects (0 when checks are off); for leak tests.
    static std::size_t liveCount();

private:
    friend class AutoreleasePool;
    unsigned m_referenceCount = 1;
    unsigned m_autoreleaseCount = 0;
    mutable std::shared_ptr<bool> m_lifeFlag;
};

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
