/*
 * Eases an interval action out along a sine, with no rate to set.
 */
#include "platform/actions/EaseSineOut.h"

#include "platform/base/Log.h"

#include <cmath>

namespace plat {

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    if (!action) {
        log("EaseSineOut::create: null action");
        return nullptr;
    }
    return finishCreate(new EaseSineOut(action), true);
}

// Progress 0.5 gives sin(45 degrees), about 0.707, so most of the way is covered early.
double EaseSineOut::ease(double progress) const { return std::sin(progress * M_PI / 2.0); }

}  // namespace plat
