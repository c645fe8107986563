#pragma once

#include <cstddef>

namespace plat {

class Object;

// Deep copy of a container tree: every Array and Dictionary in it is copied
// (a new container, handed to the autorelease pool); every other object --
// strings and numbers, which are immutable, and records, which are their
// owners' to copy -- is shared by the copy. A non-container is returned as it
// is (not autoreleased again); null gives null.
//
// Containers nested deeper than kMaxCopyDepth levels are shared instead of
// copied, with one log line; this also ends the copy of a container that
// holds itself.
constexpr std::size_t kMaxCopyDepth = 256;

Object* deepCopyObject(Object* object);

}  // namespace plat
