#pragma once

#include <string>
#include <vector>

// The generated pictures of the pack: a solid colour, a darker frame and a
// label (digits, letters, '_' and '-') drawn in blocky capitals, encoded as
// PNG. The label is the picture's own name and the colour a hue picked from
// it, so a screenshot shows which picture stands where, the same on every
// run.
class Picture {
public:
    static std::vector<unsigned char> png(int width, int height, const std::string& label);
    static std::vector<unsigned char> png(int width, int height, const std::string& label, unsigned rgb);
    // A frame picture laid over other elements: the dark border and the
    // label in a strip along its top edge, the middle transparent, so what
    // lies under it shows.
    static std::vector<unsigned char> hollowPng(int width, int height, const std::string& label);
    static unsigned colourFor(const std::string& label);
    // A white dot fading out to its edge, for particles (they tint it).
    static std::vector<unsigned char> softDot(int size);
};
