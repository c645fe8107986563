#include "platform/base/Object.h"

#include "platform/base/AutoreleasePool.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace plat {

namespace {

// What a destructor leaves in the state word.
constexpr std::uint32_t kDeadState = 0x44454144;

#if GW_OBJECT_CHECKS && GW_OBJECT_FULL_CHECKS
// Every live object, looked up by address on every check.
class LiveObjects {
public:
    void add(Object* object) { m_objects.insert(object); }
    void remove(Object* object) { m_objects.erase(object); }
    [[nodiscard]] bool contains(const Object* object) const { return m_objects.count(object) != 0; }
    [[nodiscard]] std::size_t size() const { return m_objects.size(); }

private:
    std::unordered_set<const Object*> m_objects;
};
#elif GW_OBJECT_CHECKS
// Every live object in a slot of its own: a slot is taken and given back
// in constant time (the free slots form a list), so the table costs the
// same however many objects live. A free slot holds the next free slot's
// index, shifted, with the low bit set; an object's address has it clear.
class LiveObjects {
public:
    void add(Object* object, std::uint32_t& slot)
    {
        if (m_freeHead != kNoSlot) {
            slot = m_freeHead;
            m_freeHead = static_cast<std::uint32_t>(m_slots[slot] >> 1);
            m_slots[slot] = reinterpret_cast<std::uintptr_t>(object);
        } else {
            slot = static_cast<std::uint32_t>(m_slots.size());
            m_slots.push_back(reinterpret_cast<std::uintptr_t>(object));
        }
        ++m_count;
    }
    void remove(std::uint32_t slot)
    {
        m_slots[slot] = (static_cast<std::uintptr_t>(m_freeHead) << 1) | 1u;
        m_freeHead = slot;
        --m_count;
    }
    [[nodiscard]] bool contains(const Object* object) const
    {
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        return std::find(m_slots.begin(), m_slots.end(), address) != m_slots.end();
    }
    [[nodiscard]] std::size_t size() const { return m_count; }

private:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::vector<std::uintptr_t> m_slots;
    std::uint32_t m_freeHead = kNoSlot;
    std::size_t m_count = 0;
};
#endif

#if GW_OBJECT_CHECKS
// The table's lock: it guards a few instructions, so it is taken with one
// atomic exchange and given back with a store; a waiter yields its turn.
class TableLock {
public:
    void lock()
    {
        while (m_held.exchange(true, std::memory_order_acquire)) {
            while (m_held.load(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held { false };
};

struct LiveSet {
    TableLock lock;
    LiveObjects objects;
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

void requireUsable(const Object* object, const char* what)
{
    if (!Object::isUsable(object))
        misuse(what, object);
}

}  // namespace

Object::Object()
    : m_state(kLiveState)
{
#if GW_OBJECT_CHECKS
    std::lock_guard<TableLock> lock(liveSet().lock);
#if GW_OBJECT_FULL_CHECKS
    liveSet().objects.add(this);
#else
    liveSet().objects.add(this, m_liveSlot);
#endif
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
    {
        std::lock_guard<TableLock> lock(liveSet().lock);
#if GW_OBJECT_FULL_CHECKS
        liveSet().objects.remove(this);
#else
        liveSet().objects.remove(m_liveSlot);
#endif
    }
#endif
    // A volatile store: the compiler may not drop it as a store to an object
    // whose life ends.
    *static_cast<volatile std::uint32_t*>(&m_state) = kDeadState;
}

void Object::refuseRetain() const
{
    if (!isUsable(this))
        misuse("retain of a freed object", this);
    misuse("retain of an object being destroyed", this);
}

void Object::refuseRelease() const
{
    if (!isUsable(this))
        misuse("release of a freed object", this);
    if (m_referenceCount == 0)
        misuse("release below zero", this);
    misuse("release of a reference the autorelease pool owns", this);
}

Object* Object::autorelease()
{
    requireUsable(this, "autorelease of a freed object");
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
    std::lock_guard<TableLock> lock(liveSet().lock);
    return liveSet().objects.contains(object);
#else
    (void)object;
    return true;
#endif
}

std::size_t Object::liveCount()
{
#if GW_OBJECT_CHECKS
    std::lock_guard<TableLock> lock(liveSet().lock);
    return liveSet().objects.size();
#else
    return 0;
#endif
}

}  // namespace plat
