/*
 * Shared groundwork for actions built from a list: durationOf checks the list and folds its
 * durations, the constructor retains the entries, and describeAs joins their texts.
 */
#include "platform/actions/CompositeAction.h"

#include "platform/base/Log.h"

namespace plat {

double CompositeAction::durationOf(const char* kind, const std::vector<FiniteTimeAction*>& actions,
                                   Combine combine)
{
    if (actions.empty()) {
        log("%s::create: no actions", kind);
        return -1.0;
    }
    // With a combine that adds, durations 1 and 2 give 3; with one that takes the larger, 2.
    double duration = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("%s::create: null action", kind);
            return -1.0;
        }
        duration = combine(duration, action->getDuration());
    }
    return duration;
}

// The list must have passed durationOf first, since describeAs dereferences every entry without a
// null check.
CompositeAction::CompositeAction(const std::vector<FiniteTimeAction*>& actions, double duration)
    : ActionInterval(duration)
{
    for (FiniteTimeAction* action : actions)
        m_actions.emplace_back(action);
}

std::string CompositeAction::describeAs(const char* kind) const
{
    std::string text = std::string(kind) + "(";
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (i)
            text += ",";
        text += m_actions[i]->describe();
    }
    return text + ")";
}

}  // namespace plat
