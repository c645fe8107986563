/*
 * Eases an interval action in along a cosine, with no rate to set.
 */
#include "platform/actions/EaseSineIn.h"

#include "platform/base/Log.h"

#include <cmath>

namespace plat {

EaseSineIn* EaseSineIn::create(ActionInterval* action)
{
    if (!action) {
        log("EaseSineIn::create: null action");
        return nullptr;
    }
    return finishCreate(new EaseSineIn(action), true);
}

// Progress 0.5 gives 1 - cos(45 degrees), about 0.293.
double EaseSineIn::ease(double progress) const { return 1.0 - std::cos(progress * M_PI / 2.0); }

}  // namespace plat
