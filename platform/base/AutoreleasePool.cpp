/*
 * Holds raw pointers whose release is postponed until the next drain, one list entry per addition.
 * The two vectors trade places on each drain, so additions made meanwhile land in a different list
 * from the one being walked.
 */
#include "platform/base/AutoreleasePool.h"

#include "platform/base/Object.h"

#include <algorithm>

namespace plat {

AutoreleasePool& AutoreleasePool::getInstance()
{
    static AutoreleasePool* pool = new AutoreleasePool;
    return *pool;
}

void AutoreleasePool::addObject(Object* object)
{
    // No reference is taken here: the pool assumes one the caller gives up. The object must not be
    // null.
    ++object->m_autoreleaseCount;
    m_objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // Destructors may autorelease more objects: those go to the next drain.
    std::vector<Object*> draining = std::move(m_spare);
    draining.swap(m_objects);
    for (Object* object : draining) {
        // Before the release, which may destroy the object.
        --object->m_autoreleaseCount;
        object->release();
    }
    draining.clear();
    m_spare = std::move(draining);
}

bool AutoreleasePool::contains(const Object* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace plat
