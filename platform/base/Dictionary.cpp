#include "platform/base/Dictionary.h"

#include "platform/base/Array.h"
#include "platform/base/DeepCopy.h"
#include "platform/base/String.h"
#include "platform/plist/PropertyList.h"

namespace plat {

Dictionary* Dictionary::create() { return finishCreate(new Dictionary, true); }

Dictionary* Dictionary::createWithCapacity(std::size_t capacity)
{
    Dictionary* dictionary = create();
    dictionary->m_index.reserve(capacity);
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

Object* Dictionary::objectForKey(std::string_view key) const
{
    auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : found->second->object.get();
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
    auto found = m_index.find(key);
    if (found == m_index.end()) {
        m_entries.push_back(Entry { key, RefPtr<Object>(object) });
        const auto added = std::prev(m_entries.end());
        m_index.emplace(std::string_view(added->key), added);
        return;
    }
    // The old object dies after the entry holds the new one.
    RefPtr<Object> old = std::move(found->second->object);
    found->second->object = object;
}

void Dictionary::setObject(Object* object, std::int64_t key) { setObject(object, keyText(key)); }

bool Dictionary::removeObjectForKey(std::string_view key)
{
    auto found = m_index.find(key);
    if (found == m_index.end())
        return false;
    // Unlink first, release last: the object's destructor may use the dictionary.
    RefPtr<Object> removed = std::move(found->second->object);
    // The index's key is a view of the entry's: it goes first.
    const auto entry = found->second;
    m_index.erase(found);
    m_entries.erase(entry);
    return true;
}

bool Dictionary::removeObjectForKey(std::int64_t key) { return removeObjectForKey(keyText(key)); }

void Dictionary::removeAllObjects()
{
    std::list<Entry> removed;
    removed.swap(m_entries);
    m_index.clear();
}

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
    return static_cast<Dictionary*>(deepCopyObject(const_cast<Dictionary*>(this)));
}

}  // namespace plat
