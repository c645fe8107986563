#include "platform/scheduler/Scheduler.h"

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

    bool matches(const void* otherTarget, ScheduleMethod otherMethod, const std::string* otherName) const
    {
        if (removed || target != otherTarget)
            return false;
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
    if (Entry* existing = findLive(target, method, nullptr)) {
        existing->interval = nonNegative(interval);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->object = target;
    entry->holder = target;
    entry->method = method;
    entry->interval = nonNegative(interval);
    entry->repeat = repeat;
    entry->delay = nonNegative(delay);
    add(std::move(entry));
}

void Scheduler::scheduleFunction(const void* target, Object* holder, const std::string& name,
                                 ScheduleFunction function, float interval, unsigned repeat, float delay)
{
    if (!target || !function)
        return;
    if (Entry* existing = findLive(target, nullptr, &name)) {
        existing->interval = nonNegative(interval);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->holder = holder;
    entry->name = name;
    entry->function = std::move(function);
    entry->interval = nonNegative(interval);
    entry->repeat = repeat;
    entry->delay = nonNegative(delay);
    add(std::move(entry));
}

void Scheduler::add(std::unique_ptr<Entry> entry)
{
    // Entries added during an update sit past the end the update walks to.
    m_entries.push_back(std::move(entry));
}

Scheduler::Entry* Scheduler::findLive(const void* target, ScheduleMethod method, const std::string* name) const
{
    for (const auto& entry : m_entries) {
        if (entry->matches(target, method, name))
            return entry.get();
    }
    return nullptr;
}

void Scheduler::unscheduleMatching(const void* target, ScheduleMethod method, const std::string* name)
{
    if (Entry* entry = findLive(target, method, name))
        remove(*entry);
    sweep();
}

void Scheduler::unscheduleTarget(const void* target)
{
    for (const auto& entry : m_entries) {
        if (!entry->removed && entry->target == target)
            remove(*entry);
    }
    m_pausedTargets.erase(target);
    sweep();
}

void Scheduler::unscheduleAll()
{
    for (const auto& entry : m_entries)
        remove(*entry);
    m_pausedTargets.clear();
    sweep();
}

std::size_t Scheduler::getCallbackCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& entry) { return !entry->removed; }));
}

std::vector<Scheduler::CallbackInfo> Scheduler::callbacksOf(const void* target) const
{
    std::vector<CallbackInfo> callbacks;
    const bool paused = m_pausedTargets.count(target) != 0;
    for (const auto& entry : m_entries) {
        if (!entry->removed && entry->target == target)
            callbacks.push_back({ entry->name, static_cast<float>(entry->interval), entry->repeat, paused });
    }
    return callbacks;
}

void Scheduler::remove(Entry& entry)
{
    entry.removed = true;
    m_hasRemoved = true;
}

void Scheduler::sweep()
{
    // While an update runs, entries only get marked: the update holds
    // pointers to them, and a callback may be running from one.
    if (m_updating || !m_hasRemoved)
        return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& entry) { return entry->removed; }),
                    m_entries.end());
    m_hasRemoved = false;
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
        if (entry.removed || m_pausedTargets.count(entry.target))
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
    if (entry.holder && !Object::isLive(entry.holder)) {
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
