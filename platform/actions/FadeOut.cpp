/*
 * Creates and describes a fade to transparent; the stepping itself is inherited from FadeTo.
 */
#include "platform/actions/FadeOut.h"

#include "platform/base/NumberFormat.h"

namespace plat {

FadeOut* FadeOut::create(float duration) { return finishCreate(new FadeOut(duration), true); }

std::string FadeOut::describe() const { return "FadeOut(" + formatNumber(getDuration()) + ")"; }

}  // namespace plat
