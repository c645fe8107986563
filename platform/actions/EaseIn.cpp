/*
 * Wraps an interval action so that its progress is raised to a power, which holds it back early
 * on.
 */
#include "platform/actions/EaseIn.h"

#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"

#include <cmath>

namespace plat {

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    if (!action) {
        log("EaseIn::create: null action");
        return nullptr;
    }
    return finishCreate(new EaseIn(action, rate), true);
}

// With rate 2, half the time gives 0.25 of the way.
double EaseIn::ease(double progress) const { return std::pow(progress, m_rate); }

std::string EaseIn::describe() const
{
    return "EaseIn(" + formatNumber(m_rate) + "," + getInnerAction()->describe() + ")";
}

}  // namespace plat
