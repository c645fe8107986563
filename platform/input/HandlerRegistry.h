#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// The ordered handler list behind the touch and key-pad dispatchers.
//
// Entries are kept in dispatch order: lower priority number first; at equal
// priority the later registration first. While the list is locked (a
// dispatch is running) it never changes shape, so a dispatch can walk it by
// index: additions and priority changes wait until the last unlock, and a
// removal only deactivates the entry at once (it is never called again) and
// erases it at the unlock. Registering a handler again replaces its earlier
// registration (new priority, counts as the latest registration).
template <class Handler>
class HandlerRegistry {
public:
    struct Entry {
        Handler* handler = nullptr;
        int priority = 0;
        bool swallows = false;
        std::uint64_t order = 0;
        bool active = true;
        std::vector<int> claimed;  // touch ids (targeted touch handlers only)
    };

    void lock() { ++m_locks; }
    void unlock()
    {
        if (m_locks > 0 && --m_locks == 0)
            flush();
    }
    [[nodiscard]] bool isLocked() const { return m_locks > 0; }

    void add(Handler* handler, int priority, bool swallows)
    {
        remove(handler);
        Entry entry;
        entry.handler = handler;
        entry.priority = priority;
        entry.swallows = swallows;
        entry.order = m_nextOrder++;
        if (isLocked())
            m_pendingAdds.push_back(std::move(entry));
        else
            insertSorted(std::move(entry));
    }

    // Returns whether the handler was registered.
    bool remove(const Handler* handler)
    {
        bool found = false;
        for (Entry& entry : m_entries) {
            if (entry.handler == handler && entry.active) {
                entry.active = false;
                entry.claimed.clear();
                found = true;
            }
        }
        auto pending = std::remove_if(m_pendingAdds.begin(), m_pendingAdds.end(),
            [handler](const Entry& entry) { return entry.handler == handler; });
        found = found || pending != m_pendingAdds.end();
        m_pendingAdds.erase(pending, m_pendingAdds.end());
        m_pendingPriorities.erase(std::remove_if(m_pendingPriorities.begin(), m_pendingPriorities.end(),
                                      [handler](const PriorityChange& change) { return change.handler == handler; }),
            m_pendingPriorities.end());
        if (!isLocked())
            eraseInactive();
        return found;
    }

    // Keeps the handler's place among its new equals by its registration
    // order. Returns false when the handler is not registered.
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
        if (isLocked()) {
            m_pendingPriorities.push_back({ handler, priority });
            return true;
        }
        applyPriority(handler, priority);
        return true;
    }

    [[nodiscard]] bool contains(const Handler* handler) const
    {
        for (const Entry& entry : m_entries) {
            if (entry.handler == handler && entry.active)
                return true;
        }
        for (const Entry& entry : m_pendingAdds) {
            if (entry.handler == handler)
                return true;
        }
        return false;
    }

    // The priority a registered handler has or will have; `fallback` if none.
    [[nodiscard]] int priorityOf(const Handler* handler, int fallback) const
    {
        int result = fallback;
        for (const Entry& entry : m_entries) {
            if (entry.handler == handler && entry.active)
                result = entry.priority;
        }
        for (const PriorityChange& change : m_pendingPriorities) {
            if (change.handler == handler)
                result = change.priority;
        }
        for (const Entry& entry : m_pendingAdds) {
            if (entry.handler == handler)
                result = entry.priority;
        }
        return result;
    }

    // Every registered handler, current and waiting, each once.
    [[nodiscard]] std::vector<Handler*> handlers() const
    {
        std::vector<Handler*> result;
        for (const Entry& entry : m_entries) {
            if (entry.active)
                result.push_back(entry.handler);
        }
        for (const Entry& entry : m_pendingAdds)
            result.push_back(entry.handler);
        return result;
    }

    // The registrations in dispatch order, those waiting for the end of a
    // dispatch included (placed as they will be), each once.
    [[nodiscard]] std::vector<Entry> snapshot() const
    {
        std::vector<Entry> result;
        for (const Entry& entry : m_entries) {
            if (entry.active)
                result.push_back(entry);
        }
        for (Entry& entry : result) {
            for (const PriorityChange& change : m_pendingPriorities) {
                if (change.handler == entry.handler)
                    entry.priority = change.priority;
            }
        }
        result.insert(result.end(), m_pendingAdds.begin(), m_pendingAdds.end());
        std::stable_sort(result.begin(), result.end(), before);
        return result;
    }

    // For walking the list during a dispatch; inactive entries must be skipped.
    [[nodiscard]] std::size_t entryCount() const { return m_entries.size(); }
    Entry& entryAt(std::size_t index) { return m_entries[index]; }

private:
    struct PriorityChange {
        const Handler* handler;
        int priority;
    };

    static bool before(const Entry& a, const Entry& b)
    {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.order > b.order;
    }

    void insertSorted(Entry entry)
    {
        auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry, before);
        m_entries.insert(at, std::move(entry));
    }

    void applyPriority(const Handler* handler, int priority)
    {
        for (Entry& entry : m_entries) {
            if (entry.handler == handler && entry.active)
                entry.priority = priority;
        }
        std::stable_sort(m_entries.begin(), m_entries.end(), before);
    }

    void eraseInactive()
    {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                            [](const Entry& entry) { return !entry.active; }),
            m_entries.end());
    }

    void flush()
    {
        eraseInactive();
        std::vector<PriorityChange> changes;
        changes.swap(m_pendingPriorities);
        for (const PriorityChange& change : changes)
            applyPriority(change.handler, change.priority);
        std::vector<Entry> adds;
        adds.swap(m_pendingAdds);
        for (Entry& entry : adds)
            insertSorted(std::move(entry));
    }

    std::vector<Entry> m_entries;
    std::vector<Entry> m_pendingAdds;
    std::vector<PriorityChange> m_pendingPriorities;
    std::uint64_t m_nextOrder = 0;
    int m_locks = 0;
};

}  // namespace plat
