#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// Ordered list of retained objects.
//
// - Adding, inserting or replacing retains the object; removing releases it at
//   once, so an object only the array kept dies there (retain it first to keep
//   it). Null is never stored: adding, inserting or replacing null logs one
//   line and changes nothing.
// - Access by an index outside [0, count) gives null and logs one line; an
//   insert index may also equal count (append). A negative int index converts
//   to a huge size_t and is out of range like any other.
// - `removeObject` removes the first occurrence only.
// - `sort` is a stable merge sort: equal objects keep their order, and a
//   comparator that is not a strict weak ordering gives some order but never
//   reads outside the array. The comparator must not change the array.
// - `deepCopy` copies nested arrays and dictionaries; every other object
//   (strings, numbers, records) is shared, retained by both.
class Array : public Object {
public:
    using Comparator = std::function<bool(Object* first, Object* second)>;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);
    // A new array holding the same objects (a shallow copy); null gives an empty array.
    static Array* createWithArray(const Array* other);
    // The array of an XML property list file; empty when the file is missing,
    // malformed or holds no array (one log line).
    static Array* createWithContentsOfFile(const std::string& path);

    [[nodiscard]] std::size_t count() const { return m_objects.size(); }
    [[nodiscard]] bool empty() const { return m_objects.empty(); }
    // Makes room for `capacity` objects in all, so that adding up to that
    // many moves nothing.
    void reserve(std::size_t capacity) { m_objects.reserve(capacity); }

    [[nodiscard]] Object* objectAtIndex(std::size_t index) const;
    // The object at index when it is a T, else null (a wrong type does not log).
    template <class T>
    [[nodiscard]] T* objectAtIndexAs(std::size_t index) const
    {
        return objectAs<T>(objectAtIndex(index));
    }
    // Null when empty (no log).
    [[nodiscard]] Object* lastObject() const;

    void addObject(Object* object);
    void addObjectsFromArray(const Array* other);
    void insertObject(Object* object, std::size_t index);
    // These return whether the array changed.
    bool replaceObjectAtIndex(std::size_t index, Object* object);
    bool removeObjectAtIndex(std::size_t index);
    bool removeObject(const Object* object);
    bool removeLastObject();
    void removeAllObjects();
    bool exchangeObjectAtIndex(std::size_t first, std::size_t second);

    [[nodiscard]] std::size_t indexOfObject(const Object* object) const;  // npos when absent
    [[nodiscard]] bool containsObject(const Object* object) const { return indexOfObject(object) != npos; }

    void reverseObjects();
    // Sorts so that comparator(earlier, later) holds where the order allows;
    // the comparator answers "first goes before second".
    void sort(const Comparator& comparator);

    [[nodiscard]] Array* deepCopy() const;

    using const_iterator = std::vector<RefPtr<Object>>::const_iterator;
    [[nodiscard]] const_iterator begin() const { return m_objects.begin(); }
    [[nodiscard]] const_iterator end() const { return m_objects.end(); }

private:
    Array() = default;
    bool checkIndex(std::size_t index, const char* operation) const;

    std::vector<RefPtr<Object>> m_objects;
};

}  // namespace plat
