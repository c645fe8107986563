#pragma once

#include "platform/actions/ActionInterval.h"
#include "platform/base/RefPtr.h"

#include <string>
#include <vector>

namespace plat {

// Base of the actions made of other actions (Sequence, Spawn): it checks the
// list at creation, holds the actions and describes them.
class CompositeAction : public ActionInterval {
protected:
    using Combine = double (*)(double sofar, double duration);

    // The list's duration, its actions' durations folded by `combine` from
    // 0; -1 (with one log line naming `kind`) when the list is empty or
    // holds a null.
    static double durationOf(const char* kind, const std::vector<FiniteTimeAction*>& actions, Combine combine);

    CompositeAction(const std::vector<FiniteTimeAction*>& actions, double duration);

    // "<kind>(<first>,<second>,...)".
    [[nodiscard]] std::string describeAs(const char* kind) const;

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
};

}  // namespace plat
