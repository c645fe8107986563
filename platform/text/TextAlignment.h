#pragma once

namespace plat {

// Horizontal alignment of the lines of a label in its box.
enum class TextAlignment { Left, Center, Right };

[[nodiscard]] inline const char* textAlignmentName(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left:
        return "left";
    case TextAlignment::Center:
        return "center";
    case TextAlignment::Right:
        return "right";
    }
    return "left";
}

}  // namespace plat
