/*
 * Wraps an interval action so that it starts fast and slows towards its end, the inverse of
 * EaseIn's curve.
 */
#include "platform/actions/EaseOut.h"

#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"

#include <cmath>

namespace plat {

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    if (!action) {
        log("EaseOut::create: null action");
        return nullptr;
    }
    return finishCreate(new EaseOut(action, rate), true);
}

// With rate 2, a quarter of the time gives 0.5 of the way.
double EaseOut::ease(double progress) const { return std::pow(progress, 1.0 / m_rate); }

std::string EaseOut::describe() const
{
    return "EaseOut(" + formatNumber(m_rate) + "," + getInnerAction()->describe() + ")";
}

}  // namespace plat
