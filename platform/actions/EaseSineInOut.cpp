/*
 * Eases an interval action at both ends with one cosine formula, needing no split at the middle.
 */
#include "platform/actions/EaseSineInOut.h"

#include "platform/base/Log.h"

#include <cmath>

namespace plat {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    if (!action) {
        log("EaseSineInOut::create: null action");
        return nullptr;
    }
    return finishCreate(new EaseSineInOut(action), true);
}

// Progress 0.25 gives about 0.146, and 0.5 gives 0.5.
double EaseSineInOut::ease(double progress) const { return -0.5 * (std::cos(M_PI * progress) - 1.0); }

}  // namespace plat
