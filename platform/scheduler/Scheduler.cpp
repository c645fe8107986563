#include "platform/scheduler/Scheduler.h"

#include "platform/base/CloseUp.h"
#include "platform/base/Log.h"
#include "platform/base/RefPtr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

// Sums of decimal frame times fall a hair short of round numbers.
constexpr double kTolerance = 1e-6;

double nonNegative(float value) { return value > 0.0f ? static_cast<double>(value) : 0.0; }

}  // namespace

struct Scheduler::Entry {
    const void* target = nullptr;
    Object* object = nullptr;  // set for member-function callbacks
    Object* holder = nullptr;  // the Object target, retained during a call
    ScheduleMethod method = nullptr;
    std::string name;
    ScheduleFunction function;

    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = kRepeatForever;  // calls left after the next one
    double elapsed = 0.0;              // towards the next call
    double sinceLastCall = 0.0;        // handed to the callback
    bool called = false;
    bool removed = false;
    bool paused = false;  // the target's pause, copied for the update's walk
    // The target's other live callbacks, before and after this one.
    Entry* previous = nullptr;
    Entry* next = nullptr;

    bool matches(ScheduleMethod otherMethod, const std::string* otherName) const
    {
        if (otherName)
            return !object && name == *otherName;
        return object && method == otherMethod;
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleMethod(Object* target, ScheduleMethod method, float interval, unsigned repeat, float delay)
{
    if (!target || !method)
        return;
    Target& record = m_targets.get(target);
    if (Entry* existing = findIn(record, method, nullptr)) {
        existing->interval = nonNegative(interval);
        return;
    }
    std::unique_ptr<Entry> entry = makeEntry();
    entry->target = target;
    entry->object = target;
    entry->holder = target;
    entry->method = method;
    entry->interval = nonNegative(interval);
    entry->repeat = repeat;
    entry->delay = nonNegative(delay);
    add(record, std::move(entry));
}

void Scheduler::scheduleFunction(const void* target, Object* holder, const std::string& name,
                                 ScheduleFunction function, float interval, unsigned repeat, float delay)
{
    if (!target || !function)
        return;
    Target& record = m_targets.get(target);
    if (Entry* existing = findIn(record, nullptr, &name)) {
        existing->interval = nonNegative(interval);
        return;
    }
    std::unique_ptr<Entry> entry = makeEntry();
    entry->target = target;
    entry->holder = holder;
    entry->name = name;
    entry->function = std::move(function);
    entry->interval = nonNegative(interval);
    entry->repeat = repeat;
    entry->delay = nonNegative(delay);
    add(record, std::move(entry));
}

std::unique_ptr<Scheduler::Entry> Scheduler::makeEntry()
{
    if (m_spareEntries.empty())
        return std::make_unique<Entry>();
    std::unique_ptr<Entry> entry = std::move(m_spareEntries.back());
    m_spareEntries.pop_back();
    *entry = Entry();
    return entry;
}

void Scheduler::add(Target& target, std::unique_ptr<Entry> entry)
{
    entry->paused = target.paused;
    entry->previous = target.last;
    if (target.last)
        target.last->next = entry.get();
    else
        target.first = entry.get();
    target.last = entry.get();
    // Entries added during an update sit past the end the update walks to.
    m_entries.push_back(std::move(entry));
    ++m_liveCount;
}

Scheduler::Entry* Scheduler::findIn(const Target& record, ScheduleMethod method, const std::string* name)
{
    for (Entry* entry = record.first; entry; entry = entry->next) {
        if (entry->matches(method, name))
            return entry;
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::findLive(const void* target, ScheduleMethod method, const std::string* name) const
{
    const Target* found = m_targets.find(target);
    return found ? findIn(*found, method, name) : nullptr;
}

void Scheduler::unscheduleMatching(const void* target, ScheduleMethod method, const std::string* name)
{
    if (Target* found = m_targets.find(target)) {
        if (Entry* entry = findIn(*found, method, name))
            unlink(*found, *entry);
    }
    sweep();
}

void Scheduler::unscheduleTarget(const void* target)
{
    const Target* found = m_targets.find(target);
    if (!found)
        return;
    Entry* entry = found->first;
    m_targets.erase(target);
    while (entry) {
        Entry* next = entry->next;
        markRemoved(*entry);
        entry = next;
    }
    sweep();
}

void Scheduler::unscheduleAll()
{
    for (const auto& entry : m_entries) {
        if (!entry->removed)
            markRemoved(*entry);
    }
    m_targets.clear();
    sweep();
}

void Scheduler::setPaused(const void* target, bool paused)
{
    Target* found = m_targets.find(target);
    if (!found) {
        if (paused)
            m_targets.get(target).paused = true;
        return;
    }
    Target& record = *found;
    record.paused = paused;
    for (Entry* entry = record.first; entry; entry = entry->next)
        entry->paused = paused;
    if (!paused && !record.first)
        m_targets.erase(target);
}

bool Scheduler::isPaused(const void* target) const
{
    const Target* found = m_targets.find(target);
    return found && found->paused;
}

std::vector<Scheduler::CallbackInfo> Scheduler::callbacksOf(const void* target) const
{
    std::vector<CallbackInfo> callbacks;
    const Target* found = m_targets.find(target);
    if (!found)
        return callbacks;
    for (const Entry* entry = found->first; entry; entry = entry->next)
        callbacks.push_back({ entry->name, static_cast<float>(entry->interval), entry->repeat, entry->paused });
    return callbacks;
}

void Scheduler::remove(Entry& entry)
{
    if (Target* found = m_targets.find(entry.target))
        unlink(*found, entry);
    else
        markRemoved(entry);
}

void Scheduler::unlink(Target& record, Entry& entry)
{
    (entry.previous ? entry.previous->next : record.first) = entry.next;
    (entry.next ? entry.next->previous : record.last) = entry.previous;
    if (!record.first && !record.paused)
        m_targets.erase(entry.target);
    markRemoved(entry);
}

// Marks an entry its target's record no longer lists. Its callable is let go
// at once, or after the update when one runs: it may be the one running.
void Scheduler::markRemoved(Entry& entry)
{
    entry.removed = true;
    entry.previous = nullptr;
    entry.next = nullptr;
    --m_liveCount;
    ++m_removedCount;
    if (m_updating)
        m_removedInUpdate.push_back(&entry);
    else
        entry.function = nullptr;
}

void Scheduler::sweep()
{
    // While an update runs, entries only get marked: the update holds
    // pointers to them, and a callback may be running from one.
    if (m_updating)
        return;
    for (Entry* entry : m_removedInUpdate)
        entry->function = nullptr;
    m_removedInUpdate.clear();
    if (m_removedCount * 2 <= m_entries.size())
        return;
    moveRemovedTo(m_entries, m_spareEntries, [](const Entry& entry) { return entry.removed; }, [](Entry&) { });
    m_removedCount = 0;
}

void Scheduler::update(float dt)
{
    if (m_updating) {
        plat::log("Scheduler::update called from inside a callback; ignored");
        return;
    }
    const double step = std::isnan(dt) ? 0.0 : nonNegative(dt);
    m_updating = true;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (entry.removed || entry.paused)
            continue;
        entry.elapsed += step;
        entry.sinceLastCall += step;
        const double due = entry.called || entry.delay <= 0.0 ? entry.interval : entry.delay;
        if (entry.elapsed + kTolerance < due)
            continue;

        // Book the call before making it, so the callback sees the state
        // after it and may reschedule or unschedule itself freely.
        double rest = 0.0;
        if (entry.interval > 0.0) {
            // Whole periods missed inside this frame are dropped.
            rest = std::max(0.0, entry.elapsed - due);
            rest -= std::floor((rest + kTolerance) / entry.interval) * entry.interval;
            rest = std::max(0.0, rest);
        }
        entry.elapsed = rest;
        const float passed = static_cast<float>(entry.sinceLastCall);
        entry.sinceLastCall = 0.0;
        entry.called = true;
        if (entry.repeat != kRepeatForever) {
            if (entry.repeat == 0)
                remove(entry);
            else
                --entry.repeat;
        }
        run(entry, passed);
    }
    m_updating = false;
    sweep();
}

void Scheduler::run(Entry& entry, float dt)
{
    if (entry.holder && !Object::isUsable(entry.holder)) {
        std::fprintf(stderr, "plat::Scheduler: callback on a freed target (object %p)\n",
                     static_cast<const void*>(entry.holder));
        std::fflush(stderr);
        std::abort();
    }
    // The callback may drop the last other reference to its target (a node
    // removing itself); it dies when the callback has returned.
    RefPtr<Object> guard(entry.holder);
    if (!entry.object) {
        entry.function(dt);
        return;
    }
    (entry.object->*entry.method)(dt);
}

}  // namespace plat
