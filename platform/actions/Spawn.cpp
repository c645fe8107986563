#include "platform/actions/Spawn.h"

#include "platform/base/Log.h"

#include <algorithm>

namespace plat {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty()) {
        log("Spawn::create: no actions");
        return nullptr;
    }
    double duration = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Spawn::create: null action");
            return nullptr;
        }
        duration = std::max(duration, action->getDuration());
    }
    return finishCreate(new Spawn(actions, duration), true);
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions, double duration)
    : ActionInterval(duration)
{
    for (FiniteTimeAction* action : actions)
        m_actions.emplace_back(action);
    m_running.assign(m_actions.size(), false);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        m_running[i] = true;
        m_actions[i]->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_running[i]) {
            m_running[i] = false;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(double progress)
{
    const double now = progress >= 1.0 ? getDuration() : progress * getDuration();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_running[i])
            continue;
        FiniteTimeAction* action = m_actions[i];
        const double length = action->getDuration();
        if (progress >= 1.0 || now >= length - kTimeEpsilon) {
            action->update(1.0);
            if (!isRunning())
                return;
            m_running[i] = false;
            action->stop();
        } else {
            action->update(now / length);
            if (!isRunning())
                return;
        }
    }
}

std::string Spawn::describe() const
{
    std::string text = "Spawn(";
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (i)
            text += ",";
        text += m_actions[i]->describe();
    }
    return text + ")";
}

}  // namespace plat
