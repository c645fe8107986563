/*
 * Stores objects as RefPtr, so copying, moving and dropping vector elements does the retaining and
 * releasing. Index checks go through checkIndex, except for insertion, which also accepts the end
 * position. Releasing the last reference may run a destructor that looks at this array, so the
 * removing methods first move the reference into a local and finish the change before that local
 * lets go. Lookup compares addresses, not contents.
 */
#include "platform/base/Array.h"

#include "platform/base/DeepCopy.h"
#include "platform/base/Log.h"
#include "platform/plist/PropertyList.h"

#include <algorithm>

namespace plat {

Array* Array::create() { return finishCreate(new Array, true); }

Array* Array::createWithCapacity(std::size_t capacity)
{
    Array* array = create();
    array->m_objects.reserve(capacity);
    return array;
}

Array* Array::createWithArray(const Array* other)
{
    Array* array = create();
    // Copying the vector retains each object once more, so the two arrays can then change
    // independently.
    if (other)
        array->m_objects = other->m_objects;
    return array;
}

Array* Array::createWithContentsOfFile(const std::string& path) { return PropertyList::arrayFromFile(path); }

bool Array::checkIndex(std::size_t index, const char* operation) const
{
    if (index < m_objects.size())
        return true;
    log("Array::%s: index %zu out of range (count %zu)", operation, index, m_objects.size());
    return false;
}

Object* Array::objectAtIndex(std::size_t index) const
{
    return checkIndex(index, "objectAtIndex") ? m_objects[index].get() : nullptr;
}

Object* Array::lastObject() const { return m_objects.empty() ? nullptr : m_objects.back().get(); }

void Array::addObject(Object* object)
{
    if (!object) {
        log("Array::addObject: null object ignored");
        return;
    }
    m_objects.emplace_back(object);
}

void Array::addObjectsFromArray(const Array* other)
{
    if (!other)
        return;
    // Copy first: `other` may be this array.
    std::vector<RefPtr<Object>> added = other->m_objects;
    m_objects.insert(m_objects.end(), added.begin(), added.end());
}

void Array::insertObject(Object* object, std::size_t index)
{
    if (!object) {
        log("Array::insertObject: null object ignored");
        return;
    }
    // An index equal to the count passes and appends, which is why checkIndex, strict about the
    // end, is not used here.
    if (index > m_objects.size()) {
        log("Array::insertObject: index %zu out of range (count %zu)", index, m_objects.size());
        return;
    }
    m_objects.insert(m_objects.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Object>(object));
}

bool Array::replaceObjectAtIndex(std::size_t index, Object* object)
{
    if (!object) {
        log("Array::replaceObjectAtIndex: null object ignored");
        return false;
    }
    if (!checkIndex(index, "replaceObjectAtIndex"))
        return false;
    // The old object is released after the array holds the new one: its
    // destructor may look at the array.
    RefPtr<Object> old = std::move(m_objects[index]);
    m_objects[index] = object;
    return true;
}

bool Array::removeObjectAtIndex(std::size_t index)
{
    if (!checkIndex(index, "removeObjectAtIndex"))
        return false;
    // Moved out before the erase, so the release happens on return, when the later elements have
    // already closed the gap.
    RefPtr<Object> removed = std::move(m_objects[index]);
    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool Array::removeObject(const Object* object)
{
    // The pointer is only compared, never followed. After a successful removal it may point to a
    // destroyed object if the array held the last reference.
    std::size_t index = indexOfObject(object);
    if (index == npos)
        return false;
    return removeObjectAtIndex(index);
}

bool Array::removeLastObject()
{
    if (m_objects.empty())
        return false;
    RefPtr<Object> removed = std::move(m_objects.back());
    m_objects.pop_back();
    return true;
}

void Array::removeAllObjects()
{
    // Takes over the whole list, so destructors run while the array is already empty, and objects
    // they add to it stay.
    std::vector<RefPtr<Object>> removed;
    removed.swap(m_objects);
}

bool Array::exchangeObjectAtIndex(std::size_t first, std::size_t second)
{
    // The second index is checked only when the first is valid, so two bad indexes log one line.
    if (!checkIndex(first, "exchangeObjectAtIndex") || !checkIndex(second, "exchangeObjectAtIndex"))
        return false;
    std::swap(m_objects[first], m_objects[second]);
    return true;
}

// Linear search from the front, so with duplicates the lowest index wins.
std::size_t Array::indexOfObject(const Object* object) const
{
    if (!object)
        return npos;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].get() == object)
            return i;
    }
    return npos;
}

void Array::reverseObjects() { std::reverse(m_objects.begin(), m_objects.end()); }

void Array::sort(const Comparator& comparator)
{
    // An empty std::function would throw when called, so without a comparator the order stays as
    // it is.
    if (!comparator || m_objects.size() < 2)
        return;
    // Bottom-up merge sort over plain pointers (the array keeps the objects
    // alive meanwhile); every index stays in range whatever the comparator says.
    std::vector<Object*> items;
    items.reserve(m_objects.size());
    for (const RefPtr<Object>& object : m_objects)
        items.push_back(object.get());
    std::vector<Object*> buffer(items.size());
    const std::size_t n = items.size();
    // Each pass merges neighbouring sorted runs of `width` items into runs twice as long. For [3,
    // 1, 2] the first pass gives [1, 3, 2] and the second, with width 2, gives [1, 2, 3].
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            // Both bounds are cut to n for a short tail. When the right run is empty, the left one
            // is simply copied, so the buffer is filled completely before the swap.
            std::size_t middle = std::min(left + width, n);
            std::size_t right = std::min(left + 2 * width, n);
            std::size_t i = left;
            std::size_t j = middle;
            std::size_t out = left;
            while (i < middle && j < right) {
                // Take from the right run only when it strictly goes first: stable.
                if (comparator(items[j], items[i]))
                    buffer[out++] = items[j++];
                else
                    buffer[out++] = items[i++];
            }
            while (i < middle)
                buffer[out++] = items[i++];
            while (j < right)
                buffer[out++] = items[j++];
        }
        // The merged result becomes the input of the next pass, and the old input is reused as
        // scratch space.
        items.swap(buffer);
    }
    // Retains the objects in their new order before the old vector releases them, so no count
    // drops to zero in between.
    std::vector<RefPtr<Object>> sorted(items.begin(), items.end());
    m_objects.swap(sorted);
}

// The cast back relies on deepCopyObject returning an Array for an Array. The const_cast only fits
// its parameter type.
Array* Array::deepCopy() const { return static_cast<Array*>(deepCopyObject(const_cast<Array*>(this))); }

}  // namespace plat
