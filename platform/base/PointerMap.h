#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// A map from pointers to small values in one flat table (open addressing,
// linear probing): a look-up reads one slot in the common case, and keys come
// and go without allocating, so bookkeeping keyed by object costs the same
// however many objects there are. The table grows and never shrinks. A
// value's address holds until the next get.
template <class Value>
class PointerMap {
public:
    [[nodiscard]] Value* find(const void* key)
    {
        return const_cast<Value*>(static_cast<const PointerMap*>(this)->find(key));
    }

    [[nodiscard]] const Value* find(const void* key) const
    {
        if (!key)
            return m_hasNull ? &m_null : nullptr;
        if (m_slots.empty())
            return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = home(key);; i = (i + 1) & mask) {
            if (m_slots[i].key == key)
                return &m_slots[i].value;
            if (!m_slots[i].key)
                return nullptr;
        }
    }

    // The key's value, made (value-initialised) when it has none.
    Value& get(const void* key)
    {
        if (!key) {
            if (!m_hasNull) {
                m_hasNull = true;
                m_null = Value();
            }
            return m_null;
        }
        if (Value* found = find(key))
            return *found;
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = home(key);
        while (m_slots[i].key)
            i = (i + 1) & mask;
        m_slots[i].key = key;
        m_slots[i].value = Value();
        ++m_count;
        return m_slots[i].value;
    }

    void erase(const void* key)
    {
        if (!key) {
            m_hasNull = false;
            m_null = Value();
            return;
        }
        if (m_slots.empty())
            return;
        const std::size_t mask = m_slots.size() - 1;
        std::size_t hole = home(key);
        while (m_slots[hole].key != key) {
            if (!m_slots[hole].key)
                return;
            hole = (hole + 1) & mask;
        }
        // Later slots of the same run move back into the hole unless their
        // home lies after it, so that every key stays reachable from its home.
        for (std::size_t i = (hole + 1) & mask; m_slots[i].key; i = (i + 1) & mask) {
            const std::size_t wanted = home(m_slots[i].key);
            const bool staysPut = hole <= i ? hole < wanted && wanted <= i : hole < wanted || wanted <= i;
            if (!staysPut) {
                m_slots[hole] = m_slots[i];
                hole = i;
            }
        }
        m_slots[hole] = Slot();
        --m_count;
    }

    void clear()
    {
        std::fill(m_slots.begin(), m_slots.end(), Slot());
        m_count = 0;
        m_hasNull = false;
        m_null = Value();
    }

    [[nodiscard]] std::size_t size() const { return m_count + (m_hasNull ? 1 : 0); }

private:
    struct Slot {
        const void* key = nullptr;  // null: free
        Value value {};
    };

    [[nodiscard]] std::size_t home(const void* key) const
    {
        // Addresses share their low bits; a multiply spreads them.
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        bits ^= bits >> 33;
        bits *= 0xff51afd7ed558ccdULL;
        bits ^= bits >> 33;
        return static_cast<std::size_t>(bits) & (m_slots.size() - 1);
    }

    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(16, m_slots.size() * 2));
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.key)
                continue;
            std::size_t i = home(slot.key);
            while (m_slots[i].key)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;  // a power of two, at most half full
    std::size_t m_count = 0;
    // A null key cannot be a slot's: its value stands apart.
    bool m_hasNull = false;
    Value m_null {};
};

}  // namespace plat
