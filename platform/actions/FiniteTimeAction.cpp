/*
 * Makes a negative, infinite or NaN duration 0, so getDuration is finite and non-negative.
 */
#include "platform/actions/FiniteTimeAction.h"

#include <cmath>

namespace plat {

FiniteTimeAction::FiniteTimeAction(double duration)
    : m_duration(std::isfinite(duration) && duration > 0.0 ? duration : 0.0)
{
}

}  // namespace plat
