#pragma once

#include "platform/base/Object.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace plat {

using ScheduleMethod = void (Object::*)(float);
using ScheduleFunction = std::function<void(float)>;

// Timed callbacks, driven only by the delta time of the frame loop
// (Director::step calls update once per frame), so tests step time by hand.
//
// A callback belongs to a target and is known by the target together with
// either a member function of the target (an Object) or a name given to a
// callable. Targets need not be nodes: any pointer keys a callable, so
// coordinating objects schedule their own callbacks here.
//
// Timing rules:
// - Interval 0 is a per-frame callback: it runs once in every update.
// - Interval t > 0: the first call is due t seconds after scheduling (or
//   `delay` seconds, when a delay is given), each later one t seconds after
//   the one before. A callback runs at most once per update; periods missed
//   inside one long frame are dropped, keeping the phase (interval 1, one
//   frame of 2.5 s: one call, the next due 0.5 s later). Time counts from the
//   update after scheduling. Due means within a microsecond, so ten frames of
//   0.1 s make one second.
// - The callback gets the time its target ran since the callback's last call
//   (or since it was scheduled).
// - `repeat`: the callback runs repeat + 1 times and then unschedules itself;
//   kRepeatForever runs until it is unscheduled.
// - Scheduling a callback that is already scheduled changes only its
//   interval: its elapsed time, repeat count and delay stay, so a time-out
//   armed again on every request still counts from the first one.
// - Pausing is per target: the callbacks of a paused target do not run and
//   their time stands still. The pause is remembered even when the target
//   has no callbacks yet (a node may schedule before it is shown), until the
//   target is resumed or unscheduleAllForTarget forgets it.
// - Callbacks run in the order in which they were first scheduled.
// - A null target, method or callable schedules nothing.
//
// During an update a callback may unschedule anything (itself included),
// schedule new callbacks (they start with the next update), and pause or
// resume targets (seen by the callbacks not yet visited in this update).
//
// Ownership: the scheduler keeps no reference. A target must unschedule its
// callbacks before it dies: nodes do it in their clean-up
// (unscheduleAllForTarget), the coordinating singletons live for the run.
// While the callback of an Object target runs (a member function, or a
// callable scheduled with an Object as its target) the target is retained,
// so a node that removes itself from the tree in its own callback lives
// until the callback has returned.
// With object checks on, a call on an Object target that is already freed
// stops the process with a message.
//
// Main thread only.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();

    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A member function of an Object target: schedule(this, &Foo::tick, 1.0f).
    template <class T, class M>
    void schedule(T* target, void (M::*method)(float), float interval = 0.0f, unsigned repeat = kRepeatForever,
                  float delay = 0.0f)
    {
        static_assert(std::is_base_of_v<M, T> && std::is_base_of_v<Object, M>,
                      "the method must belong to the target, an Object");
        scheduleMethod(static_cast<Object*>(target), static_cast<ScheduleMethod>(method), interval, repeat, delay);
    }
    // A callable owned by any target, known by its name within that target.
    template <class T>
    void schedule(const T* target, const std::string& name, ScheduleFunction function, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f)
    {
        scheduleFunction(key(target), holder(target), name, std::move(function), interval, repeat, delay);
    }

    template <class T, class M>
    void unschedule(T* target, void (M::*method)(float))
    {
        unscheduleMatching(key(target), static_cast<ScheduleMethod>(method), nullptr);
    }
    template <class T>
    void unschedule(const T* target, const std::string& name)
    {
        unscheduleMatching(key(target), nullptr, &name);
    }
    // Removes every callback of the target and forgets its pause.
    template <class T>
    void unscheduleAllForTarget(const T* target)
    {
        unscheduleTarget(key(target));
    }
    // Removes every callback and every pause.
    void unscheduleAll();

    template <class T, class M>
    [[nodiscard]] bool isScheduled(T* target, void (M::*method)(float)) const
    {
        return findLive(key(target), static_cast<ScheduleMethod>(method), nullptr) != nullptr;
    }
    template <class T>
    [[nodiscard]] bool isScheduled(const T* target, const std::string& name) const
    {
        return findLive(key(target), nullptr, &name) != nullptr;
    }

    template <class T>
    void pauseTarget(const T* target)
    {
        setPaused(key(target), true);
    }
    template <class T>
    void resumeTarget(const T* target)
    {
        setPaused(key(target), false);
    }
    template <class T>
    [[nodiscard]] bool isTargetPaused(const T* target) const
    {
        return isPaused(key(target));
    }

    // Number of callbacks scheduled and not yet removed.
    [[nodiscard]] std::size_t getCallbackCount() const { return m_liveCount; }

    // What the inspection tools show of one callback.
    struct CallbackInfo {
        std::string name;  // the callable's name; empty for a member function
        float interval = 0.0f;
        unsigned repeatsLeft = kRepeatForever;  // calls after the next one
        bool paused = false;
    };
    // The target's callbacks in the order they run.
    template <class T>
    [[nodiscard]] std::vector<CallbackInfo> getCallbacksForTarget(const T* target) const
    {
        return callbacksOf(key(target));
    }

    // Advances every callback by dt seconds (negative or not-a-number counts
    // as 0) and runs those that are due. A call from inside a callback is
    // ignored with a log line.
    void update(float dt);

private:
    struct Entry;
    // What the scheduler knows of one target: its pause and its callbacks
    // in the order they run (a list through the entries). A target with
    // neither is forgotten.
    struct Target {
        bool paused = false;
        Entry* first = nullptr;
        Entry* last = nullptr;
    };

    // An Object is keyed by its Object address, whatever pointer type the
    // caller holds, so that a node and its clean-up name the same target.
    template <class T>
    static const void* key(const T* target)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(target);
        else
            return target;
    }

    void scheduleMethod(Object* target, ScheduleMethod method, float interval, unsigned repeat, float delay);
    // An Object target of a callable, held alive while its callback runs.
    template <class T>
    static Object* holder(const T* target)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return const_cast<Object*>(static_cast<const Object*>(target));
        else
            return nullptr;
    }

    void scheduleFunction(const void* target, Object* holder, const std::string& name, ScheduleFunction function,
                          float interval, unsigned repeat, float delay);
    using Targets = std::unordered_map<const void*, Target>;

    void add(Target& record, std::unique_ptr<Entry> entry);
    [[nodiscard]] static Entry* findIn(const Target& record, ScheduleMethod method, const std::string* name);
    [[nodiscard]] Entry* findLive(const void* target, ScheduleMethod method, const std::string* name) const;
    void unscheduleMatching(const void* target, ScheduleMethod method, const std::string* name);
    void unscheduleTarget(const void* target);
    [[nodiscard]] std::vector<CallbackInfo> callbacksOf(const void* target) const;
    void setPaused(const void* target, bool paused);
    [[nodiscard]] bool isPaused(const void* target) const;
    [[nodiscard]] std::unique_ptr<Entry> makeEntry();
    void remove(Entry& entry);
    // Takes the entry out of its target's record, which goes when it is left
    // with neither callbacks nor a pause.
    void unlink(Targets::iterator record, Entry& entry);
    void markRemoved(Entry& entry);
    void sweep();
    void run(Entry& entry, float dt);

    // Every callback in the order it runs. A removed one stays (marked) until
    // the removed make up half of the list, so a removal costs the same
    // however many callbacks there are.
    std::vector<std::unique_ptr<Entry>> m_entries;
    Targets m_targets;
    // Removed during the update that runs: their callables go after it.
    std::vector<Entry*> m_removedInUpdate;
    // Entries swept out, kept for the next callbacks.
    std::vector<std::unique_ptr<Entry>> m_spareEntries;
    std::size_t m_liveCount = 0;
    std::size_t m_removedCount = 0;
    bool m_updating = false;
};

}  // namespace plat
