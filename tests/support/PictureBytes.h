#pragma once

#include <string>

namespace testing_support {

// The bytes of a real PNG or JPEG file of width x height pixels, every pixel
// channel `fill` (a failed encode fails the test).
std::string pngBytes(int width, int height, unsigned char fill = 0x5a);
std::string jpegBytes(int width, int height, unsigned char fill = 0xa5);

}  // namespace testing_support
