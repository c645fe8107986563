#include "platform/actions/ActionManager.h"

#include "platform/actions/Action.h"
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
    auto found = m_index.find(target);
    return found == m_index.end() ? nullptr : found->second;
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
        m_entries.push_back(std::make_unique<Entry>());
        entry = m_entries.back().get();
        entry->target = target;
        entry->paused = paused;
        m_index[target] = entry;
    }
    entry->slots.push_back({ RefPtr<Action>(action), false, m_updating });
    action->startWithTarget(target);
}

void ActionManager::stopSlot(Slot& slot)
{
    if (slot.removed)
        return;
    slot.removed = true;
    RefPtr<Action> action = slot.action;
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
            stopSlot(entry->slots[i]);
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
            stopSlot(slot);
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
        stopSlot(entry->slots[i]);
}

void ActionManager::forgetTarget(const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    WalkLock lock(*this);
    m_index.erase(target);
    entry->removed = true;
    std::vector<RefPtr<Action>> dropped;
    for (Slot& slot : entry->slots) {
        if (!slot.removed)
            dropped.push_back(slot.action);
        slot.removed = true;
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
    return static_cast<std::size_t>(
        std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& slot) { return !slot.removed; }));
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
        if (!entry->removed && std::any_of(entry->slots.begin(), entry->slots.end(),
                                           [](const Slot& slot) { return !slot.removed; }))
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
            if (entry->slots[i].removed || entry->slots[i].fresh)
                continue;
            RefPtr<Action> action = entry->slots[i].action;
            action->step(dt);
            // The step may have added slots (the vector moved) or stopped this one.
            Slot& slot = entry->slots[i];
            if (!slot.removed && action->isDone()) {
                slot.removed = true;
                action->stop();
            }
        }
        // Releasing the guard may destroy the node, which forgets its entry.
    }
    m_updating = false;
    for (auto& entry : m_entries) {
        for (Slot& slot : entry->slots)
            slot.fresh = false;
    }
}

void ActionManager::sweep()
{
    if (m_walks > 0)
        return;
    for (auto& entry : m_entries) {
        auto& slots = entry->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& slot) { return slot.removed; }),
                    slots.end());
    }
    auto dead = std::remove_if(m_entries.begin(), m_entries.end(), [this](const std::unique_ptr<Entry>& entry) {
        if (entry->removed)
            return true;
        if (!entry->slots.empty())
            return false;
        // An empty entry is forgotten along with its pause: a node that is
        // not running pauses every action it adds anyway.
        m_index.erase(entry->target);
        return true;
    });
    m_entries.erase(dead, m_entries.end());
}

}  // namespace plat
