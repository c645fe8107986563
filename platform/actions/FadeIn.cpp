/*
 * Creates and describes a fade to opaque; the stepping itself is inherited from FadeTo.
 */
#include "platform/actions/FadeIn.h"

#include "platform/base/NumberFormat.h"

namespace plat {

FadeIn* FadeIn::create(float duration) { return finishCreate(new FadeIn(duration), true); }

std::string FadeIn::describe() const { return "FadeIn(" + formatNumber(getDuration()) + ")"; }

}  // namespace plat
