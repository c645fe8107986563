#pragma once

#include <string>
#include <vector>

// The generated pictures of the pack: a solid colour, a darker frame and a
// label (digits, letters, '_' and '-') drawn in blocky capitals, encoded as
// PNG. The colour is picked from the label, so a picture is recognisable and
// the same on every run.
class Picture {
public:
    static std::vector<unsigned char> png(int width, int height, const std::string& label);
    static std::vector<unsigned char> png(int width, int height, const std::string& label, unsigned rgb);
    static unsigned colourFor(const std::string& label);
};
