/*
 * Eases an interval action at both ends by joining two mirrored power curves at the middle.
 */
#include "platform/actions/EaseInOut.h"

#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"

#include <cmath>

namespace plat {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    if (!action) {
        log("EaseInOut::create: null action");
        return nullptr;
    }
    return finishCreate(new EaseInOut(action, rate), true);
}

double EaseInOut::ease(double progress) const
{
    // Both halves give 0.5 at the middle, so there is no jump. With rate 2, 0.25 becomes 0.125 and
    // 0.75 becomes 0.875.
    if (progress < 0.5)
        return 0.5 * std::pow(progress * 2.0, m_rate);
    return 1.0 - 0.5 * std::pow((1.0 - progress) * 2.0, m_rate);
}

std::string EaseInOut::describe() const
{
    return "EaseInOut(" + formatNumber(m_rate) + "," + getInnerAction()->describe() + ")";
}

}  // namespace plat
