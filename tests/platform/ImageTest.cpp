#include "platform/graphics/Image.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 2x2 RGBA PNG made outside this code base: red, green / blue, transparent.
const std::vector<unsigned char> kTinyPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a,                    // signature
    0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,                    // IHDR, 13 bytes
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00,  // 2x2, 8 bit, RGBA
    0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24,                                // CRC
    0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54,                    // IDAT, 19 bytes
    0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x88, 0x60, 0x00, 0x00, 0x3f, 0xd2, 0x05,
    0xfb, 0xcb, 0x17, 0xa6, 0xce,                                      // CRC
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,  // IEND
};

plat::Image solid(int width, int height, unsigned rgba)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.push_back(static_cast<unsigned char>(rgba >> 24));
        pixels.push_back(static_cast<unsigned char>(rgba >> 16));
        pixels.push_back(static_cast<unsigned char>(rgba >> 8));
        pixels.push_back(static_cast<unsigned char>(rgba));
    }
    plat::Image image;
    EXPECT_TRUE(image.initWithRawData(width, height, pixels));
    return image;
}

class LogCapture {
public:
    LogCapture()
    {
        m_previous = plat::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { plat::setLogSink(m_previous); }
    std::vector<std::string> lines;

private:
    plat::LogSink m_previous;
};

TEST(Image, DecodesPngFromMemoryIntoRgbaPixels)
{
    plat::Image image;
    ASSERT_TRUE(image.initWithImageData(kTinyPng.data(), kTinyPng.size()));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getData().size(), 16u);
    EXPECT_EQ(image.pixelAt(0, 0), 0xff0000ffu);
    EXPECT_EQ(image.pixelAt(1, 0), 0x00ff00ffu);
    EXPECT_EQ(image.pixelAt(0, 1), 0x0000ffffu);
    EXPECT_EQ(image.pixelAt(1, 1), 0x00000000u);
    EXPECT_EQ(image.pixelAt(2, 0), 0u);
}

TEST(Image, PngAndJpegWrittenHereDecodeBack)
{
    plat::Image source = solid(9, 5, 0x2080c0ffu);
    std::vector<unsigned char> png = source.encodePng();
    std::vector<unsigned char> jpeg = source.encodeJpeg(95);
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(plat::Image::detectFormat(png.data(), png.size()), plat::Image::Format::Png);
    EXPECT_EQ(plat::Image::detectFormat(jpeg.data(), jpeg.size()), plat::Image::Format::Jpeg);

    plat::Image fromPng;
    ASSERT_TRUE(fromPng.initWithImageData(png.data(), png.size(), plat::Image::Format::Png));
    EXPECT_EQ(fromPng.getData(), source.getData());

    plat::Image fromJpeg;
    ASSERT_TRUE(fromJpeg.initWithImageData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(fromJpeg.getWidth(), 9);
    EXPECT_EQ(fromJpeg.getHeight(), 5);
    unsigned pixel = fromJpeg.pixelAt(4, 2);
    // Lossy: each channel within a few steps, alpha opaque.
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 0x20, 4);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xff), 0x80, 4);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), 0xc0, 4);
    EXPECT_EQ(pixel & 0xff, 0xffu);
}

TEST(Image, BadDataFailsCleanlyWithOneLogLine)
{
    std::vector<unsigned char> jpeg = solid(4, 4, 0xffffffffu).encodeJpeg();
    std::vector<unsigned char> truncatedPng(kTinyPng.begin(), kTinyPng.begin() + 40);
    std::vector<unsigned char> truncatedJpeg(jpeg.begin(), jpeg.begin() + 20);
    std::vector<unsigned char> garbledPng = kTinyPng;
    garbledPng[45] ^= 0x5a;  // inside the compressed pixels
    const std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o'};
    const std::vector<unsigned char> tiff = {'I', 'I', '*', 0, 8, 0, 0, 0};
    const std::vector<unsigned char> webp = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P'};

    struct Row {
        const char* what;
        std::vector<unsigned char> data;
        plat::Image::Format format;
    };
    const std::vector<Row> rows = {
        {"empty", {}, plat::Image::Format::Unknown},
        {"not a picture", text, plat::Image::Format::Unknown},
        {"truncated PNG", truncatedPng, plat::Image::Format::Unknown},
        {"garbled PNG pixels", garbledPng, plat::Image::Format::Png},
        {"truncated JPEG", truncatedJpeg, plat::Image::Format::Unknown},
        {"JPEG data named PNG", jpeg, plat::Image::Format::Png},
        {"TIFF", tiff, plat::Image::Format::Unknown},
        {"WebP", webp, plat::Image::Format::Webp},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        plat::Image image = solid(1, 1, 0x11223344u);
        EXPECT_FALSE(image.initWithImageData(row.data.data(), row.data.size(), row.format));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_TRUE(image.getData().empty());
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(Image, RawDataMustMatchItsSize)
{
    plat::Image image;
    EXPECT_FALSE(image.initWithRawData(2, 2, std::vector<unsigned char>(15)));
    EXPECT_FALSE(image.initWithRawData(0, 2, {}));
    EXPECT_FALSE(image.initWithRawData(plat::Image::kMaxSide + 1, 1,
                                       std::vector<unsigned char>((plat::Image::kMaxSide + 1) * 4)));
    EXPECT_TRUE(image.encodePng().empty());
    EXPECT_TRUE(image.initWithRawData(1, 2, std::vector<unsigned char>(8, 7)));
}

}  // namespace
