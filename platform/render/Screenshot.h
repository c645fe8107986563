#pragma once

#include "platform/graphics/Image.h"

#include <string>

namespace plat {

// Pictures of what the screen shows, for hosts (a screenshot option or
// script step) and tests: the director's current frame drawn offscreen at
// the frame size (Renderer::createOffscreen), written as PNG with libpng.
// Main thread only.
class Screenshot {
public:
    // The frame now; empty (after one log line) when it cannot be drawn.
    [[nodiscard]] static Image capture();
    // Writes the picture as a PNG file (replacing it atomically); false,
    // with one log line naming the file, when the picture is empty or the
    // file cannot be written.
    static bool writePng(const Image& image, const std::string& path);
    // capture, then writePng.
    static bool save(const std::string& path);
};

}  // namespace plat
