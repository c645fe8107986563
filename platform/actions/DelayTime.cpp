/*
 * Creates and describes a wait; it overrides no update, so it adds time and nothing else.
 */
#include "platform/actions/DelayTime.h"

#include "platform/base/NumberFormat.h"

namespace plat {

DelayTime* DelayTime::create(float duration) { return finishCreate(new DelayTime(duration), true); }

std::string DelayTime::describe() const { return "DelayTime(" + formatNumber(getDuration()) + ")"; }

}  // namespace plat
