/*
 * Checks reference counting, the autorelease pool, checked casts and weak pointers on
 * plat::Object. A DeathProbe adds one to a counter when it is destroyed, so tests can tell exactly
 * when an object dies, and endFrame() stands for the moment the pool lets go. An object from
 * create() starts with one reference that the pool owns, while one from plain new belongs to the
 * caller. The death tests at the end check that breaking these ownership rules stops the program.
 */
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/WeakPtr.h"
#include "support/DeathProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Probe = testing_support::DeathProbe;
using testing_support::endFrame;

TEST(Object, CreatedAndNotRetainedDiesAtFrameEnd)
{
    int deaths = 0;
    Probe* probe = Probe::create(&deaths);
    ASSERT_NE(probe, nullptr);
    // The single reference belongs to the pool, not to the caller, so keeping the object past the
    // frame needs a retain or a RefPtr.
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_TRUE(probe->isAutoreleased());
    EXPECT_EQ(deaths, 0);
    endFrame();
    EXPECT_EQ(deaths, 1);
}

TEST(Object, FailedInitGivesNullAndFreesTheObject)
{
    int deaths = 0;
    EXPECT_EQ(Probe::create(&deaths, false), nullptr);
    // The object is gone at once, without waiting for the end of the frame.
    EXPECT_EQ(deaths, 1);
}

// These types give the cast test an ancestor, a subclass, a stranger and a class with a second
// base.
class Base : public plat::Object {
};
class Derived : public Base {
};
class Unrelated : public plat::Object {
};
// An interface beside the object base, as delegates are.
class Listener {
public:
    virtual ~Listener() = default;
};
// With two polymorphic bases, the Listener part lies at another address than the Object part, so a
// cast to it must adjust the pointer and not just relabel it.
class Listening : public plat::Object, public Listener {
};

TEST(Object, ObjectAsGivesWhatADynamicCastGives)
{
    plat::RefPtr<plat::Object> base(plat::adopt, new Base);
    plat::RefPtr<plat::Object> derived(plat::adopt, new Derived);
    plat::RefPtr<plat::Object> unrelated(plat::adopt, new Unrelated);
    plat::RefPtr<plat::Object> listening(plat::adopt, new Listening);
    // dynamic_cast serves as the reference answer for each object and target, for matches as well
    // as for the nulls of mismatches.
    for (plat::Object* object : { base.get(), derived.get(), unrelated.get(), listening.get() }) {
        EXPECT_EQ(plat::objectAs<Base>(object), dynamic_cast<Base*>(object));
        EXPECT_EQ(plat::objectAs<const Base>(object), dynamic_cast<const Base*>(object));
        EXPECT_EQ(plat::objectAs<Derived>(object), dynamic_cast<Derived*>(object));
        EXPECT_EQ(plat::objectAs<Listener>(object), dynamic_cast<Listener*>(object));
        EXPECT_EQ(plat::objectAs<plat::Object>(object), object);
    }
    EXPECT_NE(plat::objectAs<Base>(derived.get()), nullptr) << "a subclass is one";
    EXPECT_EQ(plat::objectAs<Derived>(base.get()), nullptr);
    EXPECT_EQ(plat::objectAs<Base>(nullptr), nullptr);
}

TEST(Object, RefPtrKeepsAliveAcrossFramesAndReleasesOnReset)
{
    int deaths = 0;
    // The RefPtr adds its own reference to the pool's, so the count falls from 2 to 1 at the
    // frame's end instead of reaching 0.
    plat::RefPtr<Probe> held = Probe::create(&deaths);
    endFrame();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(held->getReferenceCount(), 1u);

    plat::RefPtr<Probe> copy = held;
    EXPECT_EQ(held->getReferenceCount(), 2u);
    held.reset();
    EXPECT_EQ(deaths, 0);
    // Assigning null gives up the last reference, and the object dies right here rather than at
    // the next drain.
    copy = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(Object, AnAdoptedNewObjectDiesWithItsLastRefPtr)
{
    int deaths = 0;
    // adopt takes over the reference that new starts with. A plain RefPtr would add a second one,
    // and with no pool entry to balance it the object would never die.
    plat::RefPtr<Probe> held(plat::adopt, new Probe(&deaths));
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_FALSE(held->isAutoreleased());
    {
        plat::RefPtr<Probe> copy = held;
        EXPECT_EQ(held->getReferenceCount(), 2u);
    }
    endFrame();
    EXPECT_EQ(deaths, 0);
    held.reset();
    EXPECT_EQ(deaths, 1);
}

TEST(Object, SelfAssignmentThroughRefPtrKeepsTheObject)
{
    int deaths = 0;
    plat::RefPtr<Probe> held = Probe::create(&deaths);
    endFrame();
    // held is the only owner here. Releasing the old pointer before retaining the new one would
    // drop the count to 0 and destroy the object being assigned.
    held = held.get();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

TEST(Object, AutoreleasedWhileDrainingWaitsForNextDrain)
{
    int deaths = 0;
    // Its destructor autoreleases another object, which puts a new entry into the pool while the
    // pool is being drained.
    struct Chain : plat::Object {
        explicit Chain(Probe* next)
            : next(next)
        {
        }
        ~Chain() override { next->autorelease(); }
        Probe* next;
    };
    auto* tail = new Probe(&deaths);  // count 1, handed over by ~Chain
    (new Chain(tail))->autorelease();
    // The first drain destroys the Chain, whose destructor queues the probe; that entry is left
    // for the second drain.
    endFrame();
    EXPECT_EQ(deaths, 0);
    endFrame();
    EXPECT_EQ(deaths, 1);
}

TEST(Object, LiveObjectsAreKnownExactlyWhileTheirPlacesAreReused)
{
    int deaths = 0;
    // Counting from this baseline keeps the test independent of objects that were alive before it.
    const std::size_t before = plat::Object::liveCount();
    std::vector<Probe*> first;
    for (int i = 0; i < 64; ++i)
        first.push_back(new Probe(&deaths));
    // Free every other one, then make more: they take the freed places.
    std::vector<Probe*> freed;
    std::vector<Probe*> live;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (i % 2 == 0) {
            first[i]->release();
            freed.push_back(first[i]);
        } else {
            live.push_back(first[i]);
        }
    }
    for (int i = 0; i < 16; ++i)
        live.push_back(new Probe(&deaths));
    // Of 64 probes 32 are freed, and 16 new ones bring the live ones to 48.
    EXPECT_EQ(plat::Object::liveCount(), before + live.size());
    for (Probe* probe : live)
        EXPECT_TRUE(plat::Object::isLive(probe));
    for (Probe* probe : freed) {
        // The allocator may hand a freed address to one of the new objects.
        const bool reused = std::find(live.begin(), live.end(), probe) != live.end();
        // Freed pointers are only compared and looked up, never dereferenced. A reused address
        // must count as live again, because a new object is there.
        EXPECT_EQ(plat::Object::isLive(probe), reused);
    }
    for (Probe* probe : live)
        probe->release();
    EXPECT_EQ(plat::Object::liveCount(), before);
    // 32 deaths from the first round and 48 from the last make 80.
    EXPECT_EQ(deaths, 80);
}

TEST(Object, WeakPtrAnswersTheObjectUntilItDiesAndNeverKeepsItAlive)
{
    int deaths = 0;
    plat::RefPtr<Probe> held = Probe::create(&deaths);
    // Once the pool has let go, held is the sole owner, so clearing it below destroys the probe at
    // once.
    endFrame();
    plat::WeakPtr<Probe> first = held.get();
    plat::WeakPtr<Probe> second = first;
    EXPECT_EQ(first.get(), held.get());
    EXPECT_EQ(held->getReferenceCount(), 1u) << "a weak reference retains nothing";

    held = nullptr;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(first.get(), nullptr);
    // The copy made from the first weak pointer must go null as well, not only the one taken from
    // the object.
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_FALSE(first);

    // A new object at the same address is not the old one.
    plat::RefPtr<Probe> next = Probe::create(&deaths);
    // If next landed on the old address, a weak pointer that remembered only the address would
    // wrongly answer with it.
    EXPECT_EQ(first.get(), nullptr);
    plat::WeakPtr<Probe> none;
    EXPECT_EQ(none.get(), nullptr);
    none = next.get();
    EXPECT_EQ(none.get(), next.get());
    endFrame();  // the pool lets go of `next` while `deaths` still exists
}

using ObjectDeathTest = ::testing::Test;

// A call on a freed object is caught by our check, by AddressSanitizer when
// it reads the freed memory first, or by clang's vptr check at the call
// itself, before any code of ours runs.
const char kCallOnAFreedObject[] = "freed object|heap-use-after-free|does not point to an object of type";

// EXPECT_DEATH runs its statement in a child process, so the abort there leaves this process and
// its pool untouched. GoogleTest runs suites whose names end in DeathTest before the others. The
// release here would take away the one reference the pool still counts on.
TEST(ObjectDeathTest, ReleaseOfAReferenceThePoolOwnsIsCaught)
{
    int deaths = 0;
    EXPECT_DEATH(
        {
            Probe* probe = Probe::create(&deaths);
            probe->release();
        },
        "misuse");
}

TEST(ObjectDeathTest, AutoreleaseMisuseIsCaught)
{
    struct Row {
        const char* name;
        void (*misuse)(int* deaths);
        const char* message;
    };
    // The lambdas capture nothing so that they convert to plain function pointers, which is why
    // the counter comes in as an argument. The second row queues an object with one reference
    // twice, so the pool would release it once too often. The third destroys it while its pool
    // entry remains.
    const std::vector<Row> rows = {
        { "autorelease of a freed object",
          [](int* deaths) {
              auto* probe = new Probe(deaths);
              probe->release();
              probe->autorelease();
          },
          kCallOnAFreedObject },
        { "autorelease beyond the references held",
          [](int* deaths) { Probe::create(deaths)->autorelease(); }, "misuse" },
        { "deleting an object the pool still holds",
          [](int* deaths) { delete Probe::create(deaths); }, "misuse" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int deaths = 0;
        EXPECT_DEATH(row.misuse(&deaths), row.message);
    }
}

// The first release takes the count from 1 to 0 and frees the probe, so the second is a call on
// freed memory. Which check notices it first depends on the build, hence the pattern with several
// messages.
TEST(ObjectDeathTest, ReleaseOfAFreedObjectIsCaught)
{
    int deaths = 0;
    EXPECT_DEATH(
        {
            auto* probe = new Probe(&deaths);
            probe->release();
            probe->release();
        },
        kCallOnAFreedObject);
}

}  // namespace
