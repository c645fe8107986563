#pragma once

namespace plat {
class Layer;
}

// The pictures the login screens share (named "background", "effect" and
// "title" for the tests). A picture that does not load is left out.
namespace login_screen {

// "register/registbg.png", anchor (0, 0), at (0, 0).
void addBackground(plat::Layer* screen, int z);
// The particle effect "fragment/lz_fra_get.plist" at (320, 600), z 0, its
// particles left where they were emitted, removed when it finishes.
void addEffect(plat::Layer* screen, float scale);
// "register/titlebg.png", anchor (0, 1), at (2, 954), z 0.
void addTitle(plat::Layer* screen);

}  // namespace login_screen
