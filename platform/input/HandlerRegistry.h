#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace plat {

// The ordered handler list behind the touch and key-pad dispatchers.
//
// Entries are kept in dispatch order: lower priority number first; at equal
// priority the later registration first. While the list is locked (a
// dispatch is running) it never changes shape, so a dispatch can walk it:
// additions and priority changes wait until the last unlock, and a removal
// only deactivates the entry at once (it is never called again). Registering
// a handler again replaces its earlier registration (new priority, counts as
// the latest registration).
//
// Each priority keeps its entries oldest first and is walked from the back;
// a removed entry stays as a gap until half of its priority's entries are
// gaps. Adding, removing and finding a handler cost the same however many
// there are; a priority change moves the entries after the handler's new
// place.
template <class Handler>
class HandlerRegistry {
public:
    struct Entry {
        Handler* handler = nullptr;
        int priority = 0;
        bool swallows = false;
        // Tells registrations apart: a handler registered again gets a new one.
        std::uint64_t order = 0;
        bool active = true;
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
        Entry entry;
        entry.handler = handler;
        entry.priority = priority;
        entry.swallows = swallows;
        entry.order = m_nextOrder++;
        auto [found, fresh] = m_records.try_emplace(handler);
        Record& record = found->second;
        if (!fresh) {
            dropRegistration(record);
            record = Record();
        }
        if (isLocked()) {
            record.pending = true;
            record.index = m_pendingAdds.size();
            m_pendingAdds.push_back(entry);
        } else {
            place(record, entry);
        }
    }

    // Returns whether the handler was registered.
    bool remove(const Handler* handler)
    {
        auto found = m_records.find(handler);
        if (found == m_records.end())
            return false;
        const Record record = found->second;
        m_records.erase(found);
        dropRegistration(record);
        return true;
    }

    // Keeps the handler's place among its new equals by its registration
    // order. Returns false when the handler is not registered.
    bool setPriority(const Handler* handler, int priority)
    {
        auto found = m_records.find(handler);
        if (found == m_records.end())
            return false;
        Record& record = found->second;
        if (record.pending) {
            m_pendingAdds[record.index].priority = priority;
        } else if (isLocked()) {
            record.priorityWaits = true;
            record.waitingPriority = priority;
            m_priorityChanges.push_back(handler);
        } else {
            applyPriority(record, priority);
        }
        return true;
    }

    [[nodiscard]] bool contains(const Handler* handler) const { return m_records.count(handler) != 0; }

    // The priority a registered handler has or will have; `fallback` if none.
    [[nodiscard]] int priorityOf(const Handler* handler, int fallback) const
    {
        auto found = m_records.find(handler);
        if (found == m_records.end())
            return fallback;
        const Record& record = found->second;
        if (record.pending)
            return m_pendingAdds[record.index].priority;
        if (record.priorityWaits)
            return record.waitingPriority;
        return record.bucket->entries[record.index].priority;
    }

    // The handler's registration in the list (not one still waiting to be
    // added), or null.
    [[nodiscard]] Entry* registered(const Handler* handler)
    {
        auto found = m_records.find(handler);
        if (found == m_records.end() || found->second.pending)
            return nullptr;
        return &found->second.bucket->entries[found->second.index];
    }

    // Every registered handler, current and waiting, each once.
    [[nodiscard]] std::vector<Handler*> handlers() const
    {
        std::vector<Handler*> result;
        for (const auto& item : m_buckets) {
            const std::vector<Entry>& entries = item.second.entries;
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                if (it->active)
                    result.push_back(it->handler);
            }
        }
        for (const Entry& entry : m_pendingAdds) {
            if (entry.active)
                result.push_back(entry.handler);
        }
        return result;
    }

    // The registrations in dispatch order, those waiting for the end of a
    // dispatch included (placed as they will be), each once.
    [[nodiscard]] std::vector<Entry> snapshot() const
    {
        std::vector<Entry> result;
        for (const auto& item : m_buckets) {
            for (const Entry& entry : item.second.entries) {
                if (!entry.active)
                    continue;
                result.push_back(entry);
                const Record& record = m_records.at(entry.handler);
                if (record.priorityWaits)
                    result.back().priority = record.waitingPriority;
            }
        }
        for (const Entry& entry : m_pendingAdds) {
            if (entry.active)
                result.push_back(entry);
        }
        std::sort(result.begin(), result.end(), before);
        return result;
    }

    // Calls visit(entry) for the active entries in dispatch order until it
    // returns true; returns whether it did. Lock the list around a walk whose
    // visits may change it; an entry removed meanwhile turns inactive.
    template <class Visit>
    bool walk(Visit&& visit)
    {
        for (auto& item : m_buckets) {
            std::vector<Entry>& entries = item.second.entries;
            for (std::size_t i = entries.size(); i-- > 0;) {
                if (entries[i].active && visit(entries[i]))
                    return true;
            }
        }
        return false;
    }

    // Whether `a` comes before `b` in dispatch order.
    [[nodiscard]] static bool before(const Entry& a, const Entry& b)
    {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.order > b.order;
    }

private:
    // The entries of one priority, oldest registration first.
    struct Bucket {
        std::vector<Entry> entries;
        std::size_t gaps = 0;
        bool listed = false;  // in m_gapped
    };
    // Where a registered handler is: in a bucket, or waiting to be added
    // (then `index` is its place among the waiting).
    struct Record {
        bool pending = false;
        Bucket* bucket = nullptr;
        std::size_t index = 0;
        bool priorityWaits = false;
        int waitingPriority = 0;
    };

    static bool olderThan(const Entry& a, const Entry& b) { return a.order < b.order; }

    // Deactivates what the record points at: a waiting addition or an entry.
    void dropRegistration(const Record& record)
    {
        if (record.pending)
            m_pendingAdds[record.index].active = false;
        else
            deactivate(*record.bucket, record.index);
    }

    // Puts an entry into its priority's bucket at its place by order.
    void place(Record& record, const Entry& entry)
    {
        Bucket& bucket = m_buckets[entry.priority];
        std::vector<Entry>& entries = bucket.entries;
        record.pending = false;
        record.bucket = &bucket;
        if (entries.empty() || entries.back().order < entry.order) {
            record.index = entries.size();
            entries.push_back(entry);
            return;
        }
        auto at = std::upper_bound(entries.begin(), entries.end(), entry, olderThan);
        record.index = static_cast<std::size_t>(at - entries.begin());
        entries.insert(at, entry);
        renumber(bucket, record.index + 1);
    }

    void deactivate(Bucket& bucket, std::size_t index)
    {
        bucket.entries[index].active = false;
        ++bucket.gaps;
        if (!bucket.listed) {
            bucket.listed = true;
            m_gapped.push_back(&bucket);
        }
        if (!isLocked())
            closeGaps();
    }

    void applyPriority(Record& record, int priority)
    {
        Entry entry = record.bucket->entries[record.index];
        deactivate(*record.bucket, record.index);
        entry.priority = priority;
        place(record, entry);
    }

    // Points the records of the bucket's entries from `from` on at them.
    void renumber(Bucket& bucket, std::size_t from)
    {
        for (std::size_t i = from; i < bucket.entries.size(); ++i) {
            const Entry& entry = bucket.entries[i];
            if (entry.active)
                m_records[entry.handler].index = i;
        }
    }

    // Compacts the buckets that are half gaps and drops empty ones.
    void closeGaps()
    {
        std::vector<Bucket*> gapped;
        gapped.swap(m_gapped);
        for (Bucket* bucket : gapped) {
            bucket->listed = false;
            std::vector<Entry>& entries = bucket->entries;
            if (bucket->gaps == entries.size()) {
                m_buckets.erase(entries.empty() ? 0 : entries.front().priority);
                continue;
            }
            if (bucket->gaps * 2 <= entries.size())
                continue;
            entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& entry) { return !entry.active; }),
                          entries.end());
            bucket->gaps = 0;
            renumber(*bucket, 0);
        }
    }

    void flush()
    {
        std::vector<const Handler*> changes;
        changes.swap(m_priorityChanges);
        for (const Handler* handler : changes) {
            auto found = m_records.find(handler);
            if (found == m_records.end() || !found->second.priorityWaits)
                continue;
            found->second.priorityWaits = false;
            applyPriority(found->second, found->second.waitingPriority);
        }

        std::vector<Entry> adds;
        adds.swap(m_pendingAdds);
        for (const Entry& entry : adds) {
            if (entry.active)
                place(m_records[entry.handler], entry);
        }
        closeGaps();
    }

    std::map<int, Bucket> m_buckets;  // by priority
    std::unordered_map<const Handler*, Record> m_records;
    std::vector<Entry> m_pendingAdds;
    std::vector<Bucket*> m_gapped;  // buckets with gaps since the last closing
    std::vector<const Handler*> m_priorityChanges;
    std::uint64_t m_nextOrder = 0;
    int m_locks = 0;
};

}  // namespace plat
