#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Array;
class String;

// Map from text keys to retained objects, walked in insertion order.
//
// - Keys are UTF-8 texts. The integer overloads use the key's decimal text
//   ("%lld": no leading zeros, "-" for a negative number), the way the system
//   keys its records by id, so setObject(x, 5) and objectForKey("5") meet.
// - Setting a key that exists replaces its object and keeps the key's place in
//   the order; a new key goes last. Setting null removes the key.
// - A missing key gives null from `objectForKey`; `valueForKey` gives an empty
//   String instead (also when the object is not a String), so that table reads
//   such as valueForKey("cost")->intValue() give 0.
// - Removing or replacing releases the old object at once.
// - Iterating (`for (const Dictionary::Entry& e : *dict)`) while changing the
//   dictionary is not allowed; walk `keys()` to change it on the way.
// - `deepCopy` copies nested dictionaries and arrays and shares every other
//   object.
class Dictionary : public Object {
public:
    struct Entry {
        std::string key;
        RefPtr<Object> object;
    };

    static Dictionary* create();
    static Dictionary* createWithCapacity(std::size_t capacity);
    // A new dictionary with the same entries in the same order (a shallow
    // copy); null gives an empty dictionary.
    static Dictionary* createWithDictionary(const Dictionary* other);
    // The dictionary of an XML property list file; empty when the file is
    // missing, malformed or holds no dictionary (one log line).
    static Dictionary* createWithContentsOfFile(const std::string& path);

    [[nodiscard]] std::size_t count() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }

    [[nodiscard]] Object* objectForKey(std::string_view key) const;
    [[nodiscard]] Object* objectForKey(std::int64_t key) const;
    // The object under key when it is a T, else null.
    template <class T>
    [[nodiscard]] T* objectForKeyAs(std::string_view key) const
    {
        return objectAs<T>(objectForKey(key));
    }
    template <class T>
    [[nodiscard]] T* objectForKeyAs(std::int64_t key) const
    {
        return objectAs<T>(objectForKey(key));
    }
    // The entry under key (its key text and object, both the dictionary's),
    // null when there is none; valid until the dictionary changes.
    [[nodiscard]] const Entry* entryForKey(std::string_view key) const { return find(key); }
    // Never null: the String under key, or a new empty String.
    [[nodiscard]] String* valueForKey(std::string_view key) const;
    [[nodiscard]] String* valueForKey(std::int64_t key) const;

    void setObject(Object* object, const std::string& key);
    void setObject(Object* object, std::int64_t key);
    // Whether the key was there.
    bool removeObjectForKey(std::string_view key);
    bool removeObjectForKey(std::int64_t key);
    void removeAllObjects();

    // The keys in order.
    [[nodiscard]] std::vector<std::string> keys() const;
    // The keys in order as a new array of Strings.
    [[nodiscard]] Array* allKeys() const;

    [[nodiscard]] Dictionary* deepCopy() const;

    // A number that changes with every change of the entries (a set, a
    // removal) and that no other dictionary of the run ever has, so that
    // what is derived from a dictionary's entries can tell whether it is
    // still current. Changes inside the objects held are not seen.
    [[nodiscard]] std::uint64_t getRevision() const { return m_revision; }

    static std::string keyText(std::int64_t key);

    using const_iterator = std::vector<Entry>::const_iterator;
    [[nodiscard]] const_iterator begin() const { return m_entries.begin(); }
    [[nodiscard]] const_iterator end() const { return m_entries.end(); }

private:
    Dictionary() : m_revision(nextRevision()) { }

    static std::uint64_t nextRevision();

    // One slot of the index: the entry's place plus one (0: an empty slot)
    // and the low half of its key's hash, which also places the slot.
    struct Slot {
        std::uint32_t place = 0;
        std::uint32_t hash = 0;
    };

    static std::uint32_t hashOf(std::string_view key);
    // The slot of key, or of the empty slot where it would go.
    [[nodiscard]] std::size_t slotOf(std::string_view key, std::uint32_t hash) const;
    [[nodiscard]] const Entry* find(std::string_view key) const;
    // Rebuilds the index for `count` entries or more.
    void reindex(std::size_t count);
    // The index again at `size` slots from its own slots; when `gone` is a
    // place (not 0), without that entry's slot and with the later ones one
    // place up.
    void rebuildIndex(std::size_t size, std::uint32_t gone);

    // The entries in order, and an open-addressed index into them of at
    // least twice their number of slots (a power of two): a record costs no
    // allocation per key beyond a long key's text.
    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
    std::uint64_t m_revision;
};

}  // namespace plat
