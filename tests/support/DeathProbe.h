#pragma once

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Object.h"

namespace testing_support {

// What the end of a frame does to objects: drains the autorelease pool.
inline void endFrame() { plat::AutoreleasePool::getInstance().drain(); }

// An object that counts its deaths into an int of the test's, to show when
// (and that exactly once) a holder lets it go.
class DeathProbe : public plat::Object {
public:
    explicit DeathProbe(int* deaths)
        : m_deaths(deaths)
    {
    }
    ~DeathProbe() override { ++*m_deaths; }

    // Autoreleased; with ok false, an init that fails (null, and the object
    // freed).
    static DeathProbe* create(int* deaths, bool ok = true)
    {
        return plat::finishCreate(new DeathProbe(deaths), ok);
    }

private:
    int* m_deaths;
};

}  // namespace testing_support
