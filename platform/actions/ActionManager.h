#pragma once

#include "platform/base/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace plat {

class Action;
class Node;

// Steps the running actions of every node with the frame's delta time (the
// director calls update once per frame, after the scheduler).
//
// - Actions run per target in the order they were started; targets in the
//   order they got their first action.
// - An action started while the manager updates (by a call action, or by a
//   callback that an action triggers) takes its first step in the next
//   update; one started at any other time takes it in the next update too,
//   so the frame in which it was started counts for it in full.
// - A finished action is stopped and dropped. Stopping an action (one, by
//   tag, or all of a node) calls its stop at once; it takes no further step,
//   even later in the same update.
// - During an update an action may stop or start any action, remove or
//   destroy any node -- its own target included.
// - The manager retains the actions, not the targets: a node that dies drops
//   its actions (Node's destructor), so no action reaches a dead node. While
//   a target's actions are stepped the manager holds it alive.
// - A paused target (a node that is not running) keeps its actions and their
//   elapsed time until it is resumed.
//
// Main thread only.
class ActionManager {
public:
    static ActionManager& getInstance();

    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Binds the action to the target (startWithTarget) and retains it.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action, const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    // Drops the target's actions without stopping them (its destructor).
    void forgetTarget(const Node* target);
    // Stops everything (a test's clean slate).
    void removeAllActions();

    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // The target's running actions in the order they were started.
    [[nodiscard]] std::vector<Action*> getActionsForTarget(const Node* target) const;
    // Every target with running actions, in order.
    [[nodiscard]] std::vector<Node*> getTargets() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;
        bool removed = false;
        // The update during which it was added (0: outside one); it waits
        // for the next.
        std::uint64_t addedIn = 0;
    };
    struct Entry {
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
        std::size_t removedSlots = 0;  // marked, still in the vector
        std::vector<Slot> slots;
    };

    // A slot marked removed since the last sweep.
    struct Mark {
        Entry* entry;
        std::size_t index;
    };

    // Entries and slots are only marked while the manager walks them (an
    // update, or a stop that calls back into the manager) and swept after.
    // The sweep lets go of the marked slots' actions and compacts a list only
    // once half of it is marked, so a stop costs the same however many
    // targets and actions there are.
    class WalkLock;

    [[nodiscard]] Entry* find(const Node* target) const;
    void stopSlot(Entry& entry, std::size_t index);
    void markRemoved(Entry& entry, std::size_t index);
    void markEntryRemoved(Entry& entry);
    void sweep();

    // Targets in the order they got their first action; removed entries stay
    // until they make up half of the list.
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;
    std::vector<Mark> m_marks;
    std::vector<Mark> m_sweeping;  // the marks of the sweep's current round
    // Entries of forgotten targets, kept for the next target.
    std::vector<std::unique_ptr<Entry>> m_spareEntries;
    std::size_t m_removedEntries = 0;
    std::uint64_t m_updateCount = 0;
    bool m_updating = false;
    int m_walks = 0;
};

}  // namespace plat
