#pragma once

#include <vector>

namespace plat {

class Object;

// The pool of objects whose last reference is released at the end of the
// frame. The frame loop drains it once per frame, after the scheduler and the
// actions have run. Objects autoreleased while the pool drains (by the
// destructors of released objects) wait for the next drain.
//
// Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Object* object);
    // Releases every object added since the last drain, once per addition.
    void drain();

    [[nodiscard]] std::size_t size() const { return m_objects.size(); }
    [[nodiscard]] bool contains(const Object* object) const;

private:
    AutoreleasePool() = default;
    std::vector<Object*> m_objects;
    // The last drain's list, emptied, kept for its capacity.
    std::vector<Object*> m_spare;
};

}  // namespace plat
