/*
 * Keeps entries in a vector in insertion order and finds them through a separate hash index of
 * slots. Each slot holds an entry's place plus one, so entry order and index must change together.
 * Setting, removing and clearing also take a fresh revision number, and objects they drop are
 * released only after the dictionary is consistent again.
 */
#include "platform/base/Dictionary.h"

#include "platform/base/Array.h"
#include "platform/base/DeepCopy.h"
#include "platform/base/String.h"
#include "platform/plist/PropertyList.h"

#include <atomic>

namespace plat {

Dictionary* Dictionary::create() { return finishCreate(new Dictionary, true); }

Dictionary* Dictionary::createWithCapacity(std::size_t capacity)
{
    Dictionary* dictionary = create();
    dictionary->m_entries.reserve(capacity);
    // Even a capacity of 0 gives 8 slots; entries up to the given capacity then cause no rebuild.
    dictionary->reindex(capacity);
    return dictionary;
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other)
{
    Dictionary* dictionary = createWithCapacity(other ? other->count() : 0);
    if (other) {
        for (const Entry& entry : *other)
            dictionary->setObject(entry.object, entry.key);
    }
    return dictionary;
}

Dictionary* Dictionary::createWithContentsOfFile(const std::string& path)
{
    return PropertyList::dictionaryFromFile(path);
}

std::string Dictionary::keyText(std::int64_t key) { return std::to_string(key); }

std::uint64_t Dictionary::nextRevision()
{
    // Dictionaries are also made on the picture loader's thread.
    static std::atomic<std::uint64_t> s_last{ 0 };
    // The first number handed out is 1. Relaxed order is enough, as the numbers need only be
    // unique.
    return s_last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::uint32_t Dictionary::hashOf(std::string_view key)
{
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(key));
}

// Linear probing from the hash's own slot, wrapping at the end. It needs a non-empty index whose
// size is a power of two, and at least one empty slot to end the search for an absent key.
// Comparing hashes first spares most text comparisons; the key itself settles collisions.
std::size_t Dictionary::slotOf(std::string_view key, std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& at = m_slots[slot];
        if (at.place == 0 || (at.hash == hash && m_entries[at.place - 1].key == key))
            return slot;
    }
}

const Dictionary::Entry* Dictionary::find(std::string_view key) const
{
    // Also keeps slotOf off an index with no slots, as a new or cleared dictionary has.
    if (m_entries.empty())
        return nullptr;
    const Slot& slot = m_slots[slotOf(key, hashOf(key))];
    return slot.place ? &m_entries[slot.place - 1] : nullptr;
}

void Dictionary::reindex(std::size_t count)
{
    // Keeps at least half of the slots empty: 4 entries fit in 8 slots, 5 need 16.
    std::size_t size = 8;
    while (size < count * 2)
        size *= 2;
    rebuildIndex(size, 0);
}

void Dictionary::rebuildIndex(std::size_t size, std::uint32_t gone)
{
    std::vector<Slot> slots(size);
    const std::size_t mask = size - 1;
    for (Slot old : m_slots) {
        if (old.place == 0 || old.place == gone)
            continue;
        // Erasing an entry shifts the later ones down: with place 2 gone, place 3 becomes 2.
        if (gone != 0 && old.place > gone)
            --old.place;
        // Slots are placed afresh rather than one being blanked, because a hole in a probe run
        // would hide the keys after it.
        std::size_t slot = old.hash & mask;
        while (slots[slot].place != 0)
            slot = (slot + 1) & mask;
        slots[slot] = old;
    }
    m_slots.swap(slots);
}

Object* Dictionary::objectForKey(std::string_view key) const
{
    const Entry* entry = find(key);
    return entry ? entry->object.get() : nullptr;
}

Object* Dictionary::objectForKey(std::int64_t key) const { return objectForKey(keyText(key)); }

String* Dictionary::valueForKey(std::string_view key) const
{
    if (auto* string = objectForKeyAs<String>(key))
        return string;
    return String::create("");
}

String* Dictionary::valueForKey(std::int64_t key) const { return valueForKey(keyText(key)); }

void Dictionary::setObject(Object* object, const std::string& key)
{
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    const std::uint32_t hash = hashOf(key);
    if (!m_slots.empty()) {
        const Slot& slot = m_slots[slotOf(key, hash)];
        if (slot.place) {
            // The old object dies after the entry holds the new one.
            RefPtr<Object> old = std::move(m_entries[slot.place - 1].object);
            m_entries[slot.place - 1].object = object;
            m_revision = nextRevision();
            return;
        }
    }
    // Only a new key gets here. The index must grow before the slot is looked up, since a rebuild
    // moves the slots.
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        reindex(m_entries.size() + 1);
    m_entries.push_back(Entry { key, RefPtr<Object>(object) });
    // The size after the push is the new entry's place plus one, as slots store it.
    m_slots[slotOf(key, hash)] = Slot { static_cast<std::uint32_t>(m_entries.size()), hash };
    m_revision = nextRevision();
}

void Dictionary::setObject(Object* object, std::int64_t key) { setObject(object, keyText(key)); }

bool Dictionary::removeObjectForKey(std::string_view key)
{
    const Entry* entry = find(key);
    if (!entry)
        return false;
    // Unlink first, release last: the object's destructor may use the dictionary.
    const std::size_t place = static_cast<std::size_t>(entry - m_entries.data());
    RefPtr<Object> removed = std::move(m_entries[place].object);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(place));
    // The index again from its own slots (no key hashed twice): the removed
    // entry's slot gone, the later entries one place up.
    rebuildIndex(m_slots.size(), static_cast<std::uint32_t>(place + 1));
    m_revision = nextRevision();
    return true;
}

bool Dictionary::removeObjectForKey(std::int64_t key) { return removeObjectForKey(keyText(key)); }

// Leaves no index at all; the next setObject builds one from its size check.
void Dictionary::removeAllObjects()
{
    // The objects go after the dictionary is empty.
    std::vector<Entry> removed;
    removed.swap(m_entries);
    m_slots.clear();
    m_revision = nextRevision();
}

// The texts are copies, so the list stays valid while the dictionary changes.
std::vector<std::string> Dictionary::keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        keys.push_back(entry.key);
    return keys;
}

Array* Dictionary::allKeys() const
{
    Array* keys = Array::createWithCapacity(m_entries.size());
    for (const Entry& entry : m_entries)
        keys->addObject(String::create(entry.key));
    return keys;
}

Dictionary* Dictionary::deepCopy() const
{
    // The cast back holds because the root, at depth 0, is always copied as a new Dictionary. The
    // const_cast only fits the parameter type; the copy does not change this dictionary.
    return static_cast<Dictionary*>(deepCopyObject(const_cast<Dictionary*>(this)));
}

}  // namespace plat
