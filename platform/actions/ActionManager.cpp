#include "platform/actions/ActionManager.h"

#include "platform/actions/Action.h"
#include "platform/base/CloseUp.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace plat {

ActionManager& ActionManager::getInstance()
{
    // Never destroyed: nodes that outlive static teardown still call it.
    static ActionManager* manager = new ActionManager;
    return *manager;
}

ActionManager::~ActionManager() = default;

class ActionManager::WalkLock {
public:
    explicit WalkLock(ActionManager& manager)
        : m_manager(manager)
    {
        ++m_manager.m_walks;
    }
    ~WalkLock()
    {
        --m_manager.m_walks;
        m_manager.sweep();
    }
    WalkLock(const WalkLock&) = delete;
    WalkLock& operator=(const WalkLock&) = delete;

private:
    ActionManager& m_manager;
};

ActionManager::Entry* ActionManager::find(const Node* target) const
{
    Entry* const* found = m_index.find(target);
    return found ? *found : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    if (action->isRunning()) {
        log("ActionManager::addAction: the action already runs; ignored");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        // A spare entry keeps the room its slots had.
        std::unique_ptr<Entry> made;
        if (m_spareEntries.empty()) {
            made = std::make_unique<Entry>();
        } else {
            made = std::move(m_spareEntries.back());
            m_spareEntries.pop_back();
            made->removed = false;
        }
        entry = made.get();
        entry->target = target;
        entry->paused = paused;
        m_entries.push_back(std::move(made));
        m_index.get(target) = entry;
    }
    entry->slots.push_back({ RefPtr<Action>(action), false, m_updating ? m_updateCount : 0 });
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& entry, std::size_t index)
{
    entry.slots[index].removed = true;
    ++entry.removedSlots;
    m_marks.push_back({ &entry, index });
}

void ActionManager::markEntryRemoved(Entry& entry)
{
    entry.removed = true;
    ++m_removedEntries;
    m_index.erase(entry.target);
}

void ActionManager::stopSlot(Entry& entry, std::size_t index)
{
    Slot& slot = entry.slots[index];
    if (slot.removed)
        return;
    markRemoved(entry, index);
    // The slot keeps the action until the sweep, which waits for the walk.
    Action* action = slot.action.get();
    if (action->isRunning())
        action->stop();
}

void ActionManager::removeAction(Action* action, const Node* target)
{
    Entry* entry = find(target);
    if (!entry || !action)
        return;
    WalkLock lock(*this);
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (!entry->slots[i].removed && entry->slots[i].action.get() == action) {
            stopSlot(*entry, i);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    Entry* entry = find(target);
    if (!entry || tag == Action::kInvalidTag)
        return;
    WalkLock lock(*this);
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        Slot& slot = entry->slots[i];
        if (!slot.removed && slot.action->getTag() == tag) {
            stopSlot(*entry, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    WalkLock lock(*this);
    // A stop may start new actions on the target; those stay.
    const std::size_t count = entry->slots.size();
    for (std::size_t i = 0; i < count && i < entry->slots.size(); ++i)
        stopSlot(*entry, i);
}

void ActionManager::forgetTarget(const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    WalkLock lock(*this);
    markEntryRemoved(*entry);
    std::vector<RefPtr<Action>> dropped;
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (!entry->slots[i].removed) {
            dropped.push_back(entry->slots[i].action);
            markRemoved(*entry, i);
        }
    }
    // The node is inside its destructor: the stops reach only its base part,
    // whose hooks do nothing, and leave no action pointing at it.
    for (const RefPtr<Action>& action : dropped) {
        if (action->isRunning())
            action->stop();
    }
}

void ActionManager::removeAllActions()
{
    std::vector<Node*> targets = getTargets();
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry || tag == Action::kInvalidTag)
        return nullptr;
    for (const Slot& slot : entry->slots) {
        if (!slot.removed && slot.action->getTag() == tag)
            return slot.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry)
        return 0;
    return entry->slots.size() - entry->removedSlots;
}

std::vector<Action*> ActionManager::getActionsForTarget(const Node* target) const
{
    std::vector<Action*> actions;
    if (const Entry* entry = find(target)) {
        for (const Slot& slot : entry->slots) {
            if (!slot.removed)
                actions.push_back(slot.action.get());
        }
    }
    return actions;
}

std::vector<Node*> ActionManager::getTargets() const
{
    std::vector<Node*> targets;
    for (const auto& entry : m_entries) {
        if (!entry->removed && entry->removedSlots < entry->slots.size())
            targets.push_back(entry->target);
    }
    return targets;
}

void ActionManager::pauseTarget(const Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt)
{
    if (m_updating) {
        log("ActionManager::update: called from inside an update; ignored");
        return;
    }
    m_updating = true;
    const std::uint64_t thisUpdate = ++m_updateCount;
    WalkLock lock(*this);
    const std::size_t entryCount = m_entries.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry* entry = m_entries[e].get();
        if (entry->removed || entry->paused)
            continue;
        RefPtr<Node> guard(entry->target);
        for (std::size_t i = 0; i < entry->slots.size(); ++i) {
            if (entry->removed || entry->paused)
                break;
            if (entry->slots[i].removed || entry->slots[i].addedIn == thisUpdate)
                continue;
            // No sweep runs during the walk, so the slot keeps the action.
            Action* action = entry->slots[i].action.get();
            const bool done = action->stepAndCheck(dt);
            // The step may have added slots (the vector moved) or stopped this one.
            Slot& slot = entry->slots[i];
            if (!slot.removed && done) {
                markRemoved(*entry, i);
                action->stop();
            }
        }
        // Releasing the guard may destroy the node, which forgets its entry.
    }
    m_updating = false;
}

void ActionManager::sweep()
{
    if (m_walks > 0)
        return;
    // Letting go of an action may call back in (its destructor may free a
    // node): the marks made meanwhile wait for the next round, and no slot
    // moves until every release of a round is done.
    ++m_walks;
    while (!m_marks.empty()) {
        m_sweeping.swap(m_marks);
        for (const Mark& mark : m_sweeping)
            mark.entry->slots[mark.index].action = nullptr;
        for (const Mark& mark : m_sweeping) {
            Entry& entry = *mark.entry;
            if (entry.removed)
                continue;
            if (entry.removedSlots == entry.slots.size()) {
                // An empty entry is forgotten along with its pause: a node
                // that is not running pauses every action it adds anyway.
                entry.slots.clear();
                entry.removedSlots = 0;
                markEntryRemoved(entry);
            } else if (entry.removedSlots * 2 > entry.slots.size()) {
                entry.slots.erase(std::remove_if(entry.slots.begin(), entry.slots.end(),
                                                 [](const Slot& slot) { return slot.removed; }),
                                  entry.slots.end());
                entry.removedSlots = 0;
            }
        }
        m_sweeping.clear();
    }
    --m_walks;
    if (m_removedEntries * 2 <= m_entries.size())
        return;
    moveRemovedTo(
        m_entries, m_spareEntries, [](const Entry& entry) { return entry.removed; },
        [](Entry& entry) {
            entry.slots.clear();
            entry.removedSlots = 0;
        });
    m_removedEntries = 0;
}

}  // namespace plat
