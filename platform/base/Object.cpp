#include "platform/base/Object.h"

#include "platform/base/AutoreleasePool.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace plat {

namespace {

#ifndef GW_OBJECT_CHECKS
#define GW_OBJECT_CHECKS 1
#endif

#if GW_OBJECT_CHECKS
struct LiveSet {
    std::mutex mutex;
    std::unordered_set<const Object*> objects;
};

LiveSet& liveSet()
{
    static LiveSet* set = new LiveSet;  // never destroyed: objects may outlive static teardown
    return *set;
}
#endif

[[noreturn]] void misuse(const char* what, const void* object)
{
    std::fprintf(stderr, "plat::Object misuse: %s (object %p)\n", what, object);
    std::fflush(stderr);
    std::abort();
}

void requireLive(const Object* object, const char* what)
{
    if (!Object::isLive(object))
        misuse(what, object);
}

}  // namespace

Object::Object()
{
#if GW_OBJECT_CHECKS
    std::lock_guard<std::mutex> lock(liveSet().mutex);
    liveSet().objects.insert(this);
#endif
}

Object::~Object()
{
    if (m_lifeFlag)
        *m_lifeFlag = false;
#if GW_OBJECT_CHECKS
    // Only a plain delete gets here with references in the pool; the pool
    // would release the freed object at the end of the frame.
    if (m_autoreleaseCount > 0)
        misuse("destruction of an object the autorelease pool holds", this);
    std::lock_guard<std::mutex> lock(liveSet().mutex);
    liveSet().objects.erase(this);
#endif
}

void Object::retain()
{
    requireLive(this, "retain of a freed object");
    if (m_referenceCount == 0)
        misuse("retain of an object being destroyed", this);
    ++m_referenceCount;
}

void Object::release()
{
    requireLive(this, "release of a freed object");
    if (m_referenceCount == 0)
        misuse("release below zero", this);
    if (m_referenceCount <= m_autoreleaseCount)
        misuse("release of a reference the autorelease pool owns", this);
    if (--m_referenceCount == 0)
        delete this;
}

Object* Object::autorelease()
{
    requireLive(this, "autorelease of a freed object");
    if (m_referenceCount <= m_autoreleaseCount)
        misuse("autorelease of more references than the object has", this);
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

std::shared_ptr<const bool> Object::getLifeFlag() const
{
    if (!m_lifeFlag)
        m_lifeFlag = std::make_shared<bool>(true);
    return m_lifeFlag;
}

bool Object::isLive(const Object* object)
{
#if GW_OBJECT_CHECKS
    std::lock_guard<std::mutex> lock(liveSet().mutex);
    return liveSet().objects.count(object) != 0;
#else
    (void)object;
    return true;
#endif
}

std::size_t Object::liveCount()
{
#if GW_OBJECT_CHECKS
    std::lock_guard<std::mutex> lock(liveSet().mutex);
    return liveSet().objects.size();
#else
    return 0;
#endif
}

}  // namespace plat
