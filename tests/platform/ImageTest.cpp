#include "platform/graphics/Image.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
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

// A picture with detail everywhere, so that its compressed data is spread
// over the whole file.
plat::Image noise(int width, int height)
{
    std::vector<unsigned char> pixels;
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height * 4; ++i) {
        state = state * 1103515245u + 12345u;
        pixels.push_back(static_cast<unsigned char>(state >> 24));
    }
    plat::Image image;
    EXPECT_TRUE(image.initWithRawData(width, height, pixels));
    return image;
}

std::vector<unsigned char> firstPart(const std::vector<unsigned char>& bytes, double fraction)
{
    return std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * fraction));
}

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift);
}

// One PNG chunk: length, type, payload, CRC of type and payload.
std::string pngChunk(const std::string& type, const std::string& payload)
{
    std::string chunk;
    appendBigEndian(chunk, static_cast<std::uint32_t>(payload.size()));
    const std::string body = type + payload;
    chunk += body;
    appendBigEndian(chunk, static_cast<std::uint32_t>(
                               crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return chunk;
}

std::string zlibOf(const std::string& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
                       static_cast<uLong>(raw.size())),
              Z_OK);
    out.resize(size);
    return out;
}

// A PNG file from its header fields, the filtered image data (filter bytes
// included) and chunks to put before it (PLTE, tRNS).
std::vector<unsigned char> pngFile(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType,
                                   bool interlaced, const std::string& filtered, const std::string& before = "")
{
    std::string header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header += static_cast<char>(bitDepth);
    header += static_cast<char>(colorType);
    header += std::string(2, '\0');  // compression, filter method
    header += static_cast<char>(interlaced ? 1 : 0);
    const std::string file = std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + before
        + pngChunk("IDAT", zlibOf(filtered)) + pngChunk("IEND", "");
    return std::vector<unsigned char>(file.begin(), file.end());
}

// Rows of packed pixel bytes, each behind filter byte 0.
std::string unfiltered(const std::vector<std::string>& rows)
{
    std::string data;
    for (const std::string& row : rows)
        data += '\0' + row;
    return data;
}

// The seven Adam7 passes of an 8-bit RGBA picture given as rows.
std::string adam7(const std::vector<std::string>& rows, int width)
{
    struct Pass {
        int x0, y0, dx, dy;
    };
    const Pass passes[] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 },
                            { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    std::string data;
    for (const Pass& pass : passes) {
        if (pass.x0 >= width)
            continue;
        for (int y = pass.y0; y < static_cast<int>(rows.size()); y += pass.dy) {
            data += '\0';
            for (int x = pass.x0; x < width; x += pass.dx)
                data += rows[y].substr(x * 4, 4);
        }
    }
    return data;
}

// Picture data for a table of cases.
struct NamedData {
    const char* what;
    std::vector<unsigned char> data;
};

// A header declaring a picture with almost nothing of its data after it.
std::vector<unsigned char> pngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    return pngFile(width, height, 8, 6, false, std::string(9, '\0'));
}

// A real small JPEG whose frame header is changed to declare another size;
// its scan data ends long before such a picture would.
std::vector<unsigned char> jpegHeaderOnly(std::uint16_t width, std::uint16_t height)
{
    std::vector<unsigned char> jpeg = noise(16, 16).encodeJpeg();
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {  // baseline frame: length, precision, height, width
            jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[i + 6] = static_cast<unsigned char>(height);
            jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[i + 8] = static_cast<unsigned char>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no baseline frame header";
    return jpeg;
}

// Peak resident memory in KiB ("VmHWM"), or -1 when the system does not show it.
long peakResidentKib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// How far `work` raises the peak resident memory, in KiB; -1 when the peak
// cannot be reset and read.
long peakGrowthKib(const std::function<void()>& work)
{
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";  // the peak becomes the current resident size
        if (!reset.flush())
            return -1;
    }
    const long before = peakResidentKib();
    work();
    const long after = peakResidentKib();
    return before < 0 || after < 0 ? -1 : after - before;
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

// Bytes between two segments are skipped without making anything up, so
// such a picture is whole.
TEST(Image, JpegWithStrayBytesBetweenSegmentsDecodes)
{
    const plat::Image source = solid(8, 8, 0x2080c0ffu);
    std::vector<unsigned char> jpeg = source.encodeJpeg(95);
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xdb) {  // the first quantisation table
            jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(i), { 0x00, 0x00 });
            break;
        }
    }
    LogCapture log;
    plat::Image image;
    ASSERT_TRUE(image.initWithImageData(jpeg.data(), jpeg.size())) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_NEAR(static_cast<int>(image.pixelAt(3, 3) >> 24), 0x20, 4);
}

TEST(Image, BadDataFailsCleanlyWithOneLogLine)
{
    std::vector<unsigned char> jpeg = solid(4, 4, 0xffffffffu).encodeJpeg();
    const std::vector<unsigned char> detailedPng = noise(64, 64).encodePng();
    const std::vector<unsigned char> detailedJpeg = noise(64, 64).encodeJpeg();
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
        // Cut inside the pixel data: libjpeg would make up grey rows.
        {"PNG cut at half", firstPart(detailedPng, 0.5), plat::Image::Format::Unknown},
        {"PNG cut at 90 %", firstPart(detailedPng, 0.9), plat::Image::Format::Unknown},
        {"JPEG cut at half", firstPart(detailedJpeg, 0.5), plat::Image::Format::Unknown},
        {"JPEG cut at 90 %", firstPart(detailedJpeg, 0.9), plat::Image::Format::Unknown},
        {"JPEG header declaring more than its data", jpegHeaderOnly(64, 64), plat::Image::Format::Jpeg},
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

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out += static_cast<char>(value);
    return out;
}

// One RGBA pixel, 0xRRGGBBAA, as its four bytes.
std::string pixel(unsigned rgba)
{
    return bytes({ static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                   static_cast<int>((rgba >> 8) & 0xff), static_cast<int>(rgba & 0xff) });
}

// The colour types and depths of PNG all come out as 8-bit RGBA.
TEST(Image, EveryKindOfPngDecodesToRgba)
{
    const unsigned red = 0xff0000ffu, green = 0x00ff00ffu, blue = 0x0000ffffu, grey = 0x80808040u;
    const std::vector<std::string> rgbaRows = {
        pixel(red) + pixel(green) + pixel(blue),
        pixel(blue) + pixel(0) + pixel(red),
        pixel(grey) + pixel(red) + pixel(green),
    };
    struct Row {
        const char* what;
        std::vector<unsigned char> png;
        std::vector<unsigned> pixels;  // row by row
    };
    const std::vector<Row> rows = {
        { "RGB", pngFile(2, 1, 8, 2, false, unfiltered({ bytes({ 0xff, 0, 0, 0, 0, 0xff }) })), { red, blue } },
        { "RGB with a transparent colour",
          pngFile(2, 1, 8, 2, false, unfiltered({ bytes({ 0xff, 0, 0, 0, 0, 0xff }) }),
                  pngChunk("tRNS", bytes({ 0, 0xff, 0, 0, 0, 0 }))),
          { 0xff000000u, blue } },
        { "grey, 1 bit", pngFile(3, 1, 1, 0, false, unfiltered({ bytes({ 0xa0 }) })),
          { 0xffffffffu, 0x000000ffu, 0xffffffffu } },
        // Scaled to 8 bits as they are: an untagged picture is sRGB at any depth.
        { "grey, 16 bit", pngFile(2, 1, 16, 0, false, unfiltered({ bytes({ 0x80, 0x80, 0x40, 0x40 }) })),
          { 0x808080ffu, 0x404040ffu } },
        { "grey and alpha, 16 bit",
          pngFile(2, 1, 16, 4, false, unfiltered({ bytes({ 0xff, 0xff, 0x80, 0x80, 0, 0, 0xff, 0xff }) })),
          { 0xffffff80u, 0x000000ffu } },
        { "palette with transparency",
          pngFile(2, 1, 8, 3, false, unfiltered({ bytes({ 0, 1 }) }),
                  pngChunk("PLTE", bytes({ 0xff, 0, 0, 0, 0xff, 0 })) + pngChunk("tRNS", bytes({ 0 }))),
          { 0xff000000u, green } },
        { "interlaced RGBA", pngFile(3, 3, 8, 6, true, adam7(rgbaRows, 3)),
          { red, green, blue, blue, 0u, red, grey, red, green } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        plat::Image image;
        ASSERT_TRUE(image.initWithImageData(row.png.data(), row.png.size())) << (log.lines.empty() ? "" : log.lines[0]);
        const int width = image.getWidth();
        ASSERT_EQ(static_cast<std::size_t>(width * image.getHeight()), row.pixels.size());
        for (std::size_t i = 0; i < row.pixels.size(); ++i) {
            SCOPED_TRACE("pixel " + std::to_string(i));
            EXPECT_EQ(image.pixelAt(static_cast<int>(i) % width, static_cast<int>(i) / width), row.pixels[i]);
        }
    }
}

// A header's size costs nothing to write: one that asks for more pixels
// than the bound fails at once, whatever each side says.
TEST(Image, HeaderAskingForMorePixelsThanTheBoundFailsAtOnce)
{
    const std::vector<NamedData> rows = {
        { "PNG of 16384 x 16384", pngHeaderOnly(16384, 16384) },
        { "PNG of 8192 x 4096", pngHeaderOnly(8192, 4096) },
        { "PNG of 16385 x 1", pngHeaderOnly(16385, 1) },
        { "JPEG of 16384 x 16384", jpegHeaderOnly(16384, 16384) },
        { "JPEG of 4097 x 4096", jpegHeaderOnly(4097, 4096) },
    };
    for (const NamedData& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        plat::Image image;
        EXPECT_FALSE(image.initWithImageData(row.data.data(), row.data.size()));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("out of range"), std::string::npos) << log.lines[0];
    }

    // Within the bound, a long thin picture is fine.
    plat::Image strip = solid(plat::Image::kMaxSide, 1, 0x336699ffu);
    const std::vector<unsigned char> png = strip.encodePng();
    plat::Image decoded;
    ASSERT_TRUE(decoded.initWithImageData(png.data(), png.size()));
    EXPECT_EQ(decoded.getWidth(), plat::Image::kMaxSide);
    EXPECT_EQ(decoded.pixelAt(plat::Image::kMaxSide - 1, 0), 0x336699ffu);
}

// A header within the bound whose data ends at once must not cost the
// picture's 64 MiB: the pixel buffer grows with the rows decoded.
TEST(Image, DataEndingEarlyNeverCommitsTheWholePicture)
{
    const std::vector<NamedData> rows = {
        { "PNG of 4096 x 4096", pngHeaderOnly(4096, 4096) },
        { "JPEG of 4096 x 4096", jpegHeaderOnly(4096, 4096) },
    };
    for (const NamedData& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        bool decoded = true;
        const long growth = peakGrowthKib([&] {
            plat::Image image;
            decoded = image.initWithImageData(row.data.data(), row.data.size());
        });
        if (growth < 0)
            GTEST_SKIP() << "the peak resident memory cannot be reset here";
        EXPECT_FALSE(decoded);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_LT(growth, 16 * 1024) << "KiB";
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
