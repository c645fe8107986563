/*
 * Copies a tree of arrays and dictionaries by recursion, carrying the depth and a shared context
 * down through each level.
 */
#include "platform/base/DeepCopy.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"

namespace plat {

namespace {

// Shared by the whole recursion, so one call logs at most once however many containers are too
// deep.
struct CopyContext {
    bool logged = false;
};

Object* copyAt(Object* object, std::size_t depth, CopyContext& context)
{
    auto* array = dynamic_cast<Array*>(object);
    auto* dictionary = array ? nullptr : dynamic_cast<Dictionary*>(object);
    // Null ends here too, since both casts give null for it.
    if (!array && !dictionary)
        return object;
    // The root is at depth 0, so depths 0 to 255 are copied and a container at 256 is shared with
    // the original.
    if (depth >= kMaxCopyDepth) {
        if (!context.logged) {
            log("deepCopy: containers nested deeper than %zu levels are shared, not copied", kMaxCopyDepth);
            context.logged = true;
        }
        return object;
    }
    if (array) {
        Array* copy = Array::createWithCapacity(array->count());
        for (Object* element : *array)
            copy->addObject(copyAt(element, depth + 1, context));
        return copy;
    }
    Dictionary* copy = Dictionary::createWithCapacity(dictionary->count());
    for (const Dictionary::Entry& entry : *dictionary)
        copy->setObject(copyAt(entry.object, depth + 1, context), entry.key);
    return copy;
}

}  // namespace

Object* deepCopyObject(Object* object)
{
    CopyContext context;
    return copyAt(object, 0, context);
}

}  // namespace plat
