#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"

namespace plat {

// Where a picture lies on its texture: a rectangle in texture pixels (origin
// at the top-left, y down, as sheets give it) whose size is the picture's
// own; a rotated picture is stored turned a quarter clockwise, so on the
// texture it covers the size swapped.
struct TextureRegion {
    Rect rect;
    bool rotated = false;

    // The texture point that shows the point (u, v) of the upright picture:
    // u from its left edge (0) to its right (1), v from its bottom (0) to
    // its top (1).
    [[nodiscard]] Point texelAt(float u, float v) const
    {
        if (rotated)
            return { rect.origin.x + v * rect.size.height, rect.origin.y + u * rect.size.width };
        return { rect.origin.x + u * rect.size.width, rect.origin.y + (1.0f - v) * rect.size.height };
    }
};

}  // namespace plat
