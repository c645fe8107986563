#include "platform/input/HandlerRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct Handler {
    int id = 0;
};

using Registry = plat::HandlerRegistry<Handler>;

// The registry's rules written out plainly: one sorted list, changes made
// while locked held aside until the unlock.
class Model {
public:
    void lock() { ++m_locks; }
    void unlock()
    {
        if (--m_locks > 0)
            return;
        std::vector<std::pair<const Handler*, int>> changes;
        changes.swap(m_pendingPriorities);
        for (const auto& change : changes)
            applyPriority(change.first, change.second);
        for (const Entry& entry : m_pendingAdds)
            insert(entry);
        m_pendingAdds.clear();
    }
    void add(Handler* handler, int priority)
    {
        remove(handler);
        Entry entry { handler, priority, m_nextOrder++ };
        if (m_locks > 0)
            m_pendingAdds.push_back(entry);
        else
            insert(entry);
    }
    bool remove(const Handler* handler)
    {
        const bool found = contains(handler);
        auto matches = [handler](const Entry& entry) { return entry.handler == handler; };
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), matches), m_entries.end());
        m_pendingAdds.erase(std::remove_if(m_pendingAdds.begin(), m_pendingAdds.end(), matches), m_pendingAdds.end());
        m_pendingPriorities.erase(std::remove_if(m_pendingPriorities.begin(), m_pendingPriorities.end(),
                                                 [handler](const auto& change) { return change.first == handler; }),
                                  m_pendingPriorities.end());
        return found;
    }
    bool setPriority(const Handler* handler, int priority)
    {
        for (Entry& entry : m_pendingAdds) {
            if (entry.handler == handler) {
                entry.priority = priority;
                return true;
            }
        }
        if (!contains(handler))
            return false;
        if (m_locks > 0)
            m_pendingPriorities.emplace_back(handler, priority);
        else
            applyPriority(handler, priority);
        return true;
    }
    [[nodiscard]] bool contains(const Handler* handler) const
    {
        auto matches = [handler](const Entry& entry) { return entry.handler == handler; };
        return std::any_of(m_entries.begin(), m_entries.end(), matches)
            || std::any_of(m_pendingAdds.begin(), m_pendingAdds.end(), matches);
    }
    [[nodiscard]] bool isListed(const Handler* handler) const
    {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [handler](const Entry& entry) { return entry.handler == handler; });
    }
    [[nodiscard]] int priorityOf(const Handler* handler) const
    {
        int result = -1000;
        for (const Entry& entry : m_entries) {
            if (entry.handler == handler)
                result = entry.priority;
        }
        for (const auto& change : m_pendingPriorities) {
            if (change.first == handler)
                result = change.second;
        }
        for (const Entry& entry : m_pendingAdds) {
            if (entry.handler == handler)
                result = entry.priority;
        }
        return result;
    }
    // The dispatch order of the listed handlers.
    [[nodiscard]] std::vector<int> order() const
    {
        std::vector<int> ids;
        for (const Entry& entry : m_entries)
            ids.push_back(entry.handler->id);
        return ids;
    }
    // Every registration as it will be placed once the waiting changes apply.
    [[nodiscard]] std::vector<int> placedOrder() const
    {
        std::vector<Entry> placed = m_entries;
        for (Entry& entry : placed) {
            for (const auto& change : m_pendingPriorities) {
                if (change.first == entry.handler)
                    entry.priority = change.second;
            }
        }
        placed.insert(placed.end(), m_pendingAdds.begin(), m_pendingAdds.end());
        std::stable_sort(placed.begin(), placed.end(), before);
        std::vector<int> ids;
        for (const Entry& entry : placed)
            ids.push_back(entry.handler->id);
        return ids;
    }
    [[nodiscard]] std::vector<int> everyHandler() const
    {
        std::vector<int> ids = order();
        for (const Entry& entry : m_pendingAdds)
            ids.push_back(entry.handler->id);
        return ids;
    }

private:
    struct Entry {
        const Handler* handler;
        int priority;
        std::uint64_t order;
    };
    static bool before(const Entry& a, const Entry& b)
    {
        return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
    }
    void insert(const Entry& entry)
    {
        m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), entry, before), entry);
    }
    void applyPriority(const Handler* handler, int priority)
    {
        for (Entry& entry : m_entries) {
            if (entry.handler == handler)
                entry.priority = priority;
        }
        std::stable_sort(m_entries.begin(), m_entries.end(), before);
    }

    std::vector<Entry> m_entries;
    std::vector<Entry> m_pendingAdds;
    std::vector<std::pair<const Handler*, int>> m_pendingPriorities;
    std::uint64_t m_nextOrder = 0;
    int m_locks = 0;
};

std::vector<int> walkOrder(Registry& registry)
{
    std::vector<int> ids;
    registry.walk([&ids](Registry::Entry& entry) {
        ids.push_back(entry.handler->id);
        return false;
    });
    return ids;
}

std::vector<int> ids(const std::vector<Handler*>& handlers)
{
    std::vector<int> result;
    for (const Handler* handler : handlers)
        result.push_back(handler->id);
    return result;
}

// Long runs of registrations, removals (which leave gaps that get closed),
// priority changes and locked stretches, checked against the model after
// every step.
TEST(HandlerRegistry, FollowsItsRulesThroughLongRunsOfChanges)
{
    struct Run {
        unsigned seed;
        int handlers;
        int priorities;
    };
    const std::vector<Run> runs = { { 1, 6, 1 }, { 2, 40, 3 }, { 3, 40, 7 }, { 4, 200, 2 }, { 5, 12, 12 } };
    for (const Run& run : runs) {
        SCOPED_TRACE("seed " + std::to_string(run.seed));
        std::mt19937 random(run.seed);
        auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
        std::vector<Handler> handlers(static_cast<std::size_t>(run.handlers));
        for (int i = 0; i < run.handlers; ++i)
            handlers[static_cast<std::size_t>(i)].id = i;
        Registry registry;
        Model model;
        int locks = 0;
        for (int step = 0; step < 3000; ++step) {
            Handler* handler = &handlers[static_cast<std::size_t>(pick(run.handlers))];
            const int priority = pick(run.priorities) - run.priorities / 2;
            const int what = pick(20);
            if (what < 8) {
                registry.add(handler, priority, false);
                model.add(handler, priority);
            } else if (what < 14) {
                ASSERT_EQ(registry.remove(handler), model.remove(handler)) << "step " << step;
            } else if (what < 17) {
                ASSERT_EQ(registry.setPriority(handler, priority), model.setPriority(handler, priority))
                    << "step " << step;
            } else if (what < 18 || locks == 0) {
                registry.lock();
                model.lock();
                ++locks;
            } else {
                registry.unlock();
                model.unlock();
                --locks;
            }
            ASSERT_EQ(walkOrder(registry), model.order()) << "step " << step;
            ASSERT_EQ(ids(registry.handlers()), model.everyHandler()) << "step " << step;
            std::vector<int> placed;
            for (const Registry::Entry& entry : registry.snapshot())
                placed.push_back(entry.handler->id);
            ASSERT_EQ(placed, model.placedOrder()) << "step " << step;
            for (Handler& each : handlers) {
                ASSERT_EQ(registry.contains(&each), model.contains(&each)) << "step " << step;
                ASSERT_EQ(registry.priorityOf(&each, -1000), model.priorityOf(&each)) << "step " << step;
                Registry::Entry* listed = registry.registered(&each);
                ASSERT_EQ(listed != nullptr, model.isListed(&each)) << "step " << step;
                if (listed) {
                    ASSERT_EQ(listed->handler, &each);
                }
            }
        }
    }
}

TEST(HandlerRegistry, EntryRemovedDuringAWalkTurnsInactiveAndIsSkipped)
{
    Handler first { 1 };
    Handler second { 2 };
    Handler third { 3 };
    Registry registry;
    registry.add(&first, 0, false);
    registry.add(&second, 1, false);
    registry.add(&third, 2, false);

    std::vector<int> visited;
    registry.lock();
    registry.walk([&](Registry::Entry& entry) {
        visited.push_back(entry.handler->id);
        if (entry.handler == &first)
            registry.remove(&second);
        return false;
    });
    registry.unlock();
    EXPECT_EQ(visited, (std::vector<int> { 1, 3 }));
    EXPECT_EQ(walkOrder(registry), (std::vector<int> { 1, 3 }));
}

}  // namespace
