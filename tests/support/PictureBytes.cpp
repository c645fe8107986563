/*
 * Builds a picture of one repeated byte value in memory and encodes it as PNG or JPEG, with
 * failures reported through gtest expectations.
 */
#include "support/PictureBytes.h"

#include "platform/graphics/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace testing_support {

namespace {

plat::Image filled(int width, int height, unsigned char fill)
{
    plat::Image image;
    // Four bytes for each pixel, so 2 x 3 pixels take 24. EXPECT does not stop the function, so
    // the image is returned even after a failure.
    EXPECT_TRUE(image.initWithRawData(width, height,
                                      std::vector<unsigned char>(static_cast<std::size_t>(width * height * 4), fill)));
    return image;
}

std::string bytesOf(const std::vector<unsigned char>& encoded)
{
    EXPECT_FALSE(encoded.empty());
    return std::string(encoded.begin(), encoded.end());
}

}  // namespace

std::string pngBytes(int width, int height, unsigned char fill)
{
    return bytesOf(filled(width, height, fill).encodePng());
}

std::string jpegBytes(int width, int height, unsigned char fill)
{
    return bytesOf(filled(width, height, fill).encodeJpeg());
}

}  // namespace testing_support
