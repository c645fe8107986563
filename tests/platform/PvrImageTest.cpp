/*
 * Builds small PVR pictures in memory, byte by byte, and checks what plat::Image makes of them:
 * the pixels it decodes, the containers it recognises and the data it refuses. Helpers write the
 * version 2 and version 3 headers and a gzip wrapper, while the CCZ samples come from the image's
 * own encoder. Several refused samples are valid containers with bytes changed at fixed offsets,
 * so those offsets depend on the field order in the helpers.
 */
#include "platform/graphics/Image.h"

#include "support/CapturedLog.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Lowest byte first, whatever the host's byte order: 0x03525650 goes out as 50 56 52 03, the
// letters PVR and a 3.
void little32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// A version 2 container: the 52-byte header, then the pixels.
Bytes pvr2(std::uint32_t flags, std::uint32_t width, std::uint32_t height, const Bytes& pixels)
{
    Bytes out;
    // The header has to come to the 52 bytes it announces: 13 words of four bytes, counting the
    // tag as one. Height is written before width, the reverse of the parameters.
    little32(out, 52);
    little32(out, height);
    little32(out, width);
    little32(out, 0);  // mipmaps
    little32(out, flags);
    little32(out, static_cast<std::uint32_t>(pixels.size()));
    for (int i = 0; i < 5; ++i)
        little32(out, 0);  // bits per pixel and the four masks, not read
    out.insert(out.end(), { 'P', 'V', 'R', '!' });
    little32(out, 1);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// A version 3 container: channel names and bits, optional metadata.
Bytes pvr3(const char* channels, const Bytes& bits, std::uint32_t flags, std::uint32_t width, std::uint32_t height,
           const Bytes& metadata, const Bytes& pixels)
{
    Bytes out;
    // The fixed part is 52 bytes here too, with the metadata length in its last word at offset 48.
    // A test below overwrites that word in place, so moving a field means changing its offsets.
    little32(out, 0x03525650);
    little32(out, flags);
    // Four characters are read whatever the name's length, so a three-channel name needs a zero as
    // its fourth. Missing bit counts become 0.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(channels[i]));
    for (int i = 0; i < 4; ++i)
        out.push_back(i < static_cast<int>(bits.size()) ? bits[i] : 0);
    little32(out, 0);  // colour space
    little32(out, 0);  // channel type
    little32(out, height);
    little32(out, width);
    for (std::uint32_t value : { 1u, 1u, 1u, 1u })
        little32(out, value);  // depth, surfaces, faces, mipmaps
    little32(out, static_cast<std::uint32_t>(metadata.size()));
    out.insert(out.end(), metadata.begin(), metadata.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

Bytes gzipped(const Bytes& data)
{
    z_stream stream {};
    // Adding 16 to the window bits selects a gzip wrapper. The output is sized from deflateBound
    // for these settings, so a single call with Z_FINISH can complete the stream without a loop.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = const_cast<unsigned char*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The pixels of a decoded image, row by row, as 0xRRGGBBAA.
std::vector<unsigned> pixelsOf(const plat::Image& image)
{
    std::vector<unsigned> pixels;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            pixels.push_back(image.pixelAt(x, y));
    return pixels;
}

TEST(PvrImage, DecodesThePlainPixelFormats)
{
    struct Row {
        const char* name;
        Bytes data;
        std::vector<unsigned> pixels;  // 2x1
    };
    // Narrow channels are widened to 0..255: in RGBA 4444 the bytes 78 00 form 0x0078, whose
    // digits 0, 0, 7, 8 become 00 00 77 88. In 5551 the bytes 3f 00 form 0x003f, full blue with
    // the alpha bit set. Premultiplied colours are divided by their alpha: 0x40 * 255 / 0x80 is
    // 127.5, expected as 0x80, and alpha 0 gives plain zeros.
    const std::vector<Row> rows = {
        { "RGBA 8888", pvr2(0x12, 2, 1, { 0x11, 0x22, 0x33, 0x44, 0xff, 0x00, 0x80, 0xff }),
          { 0x11223344, 0xff0080ff } },
        { "BGRA 8888", pvr2(0x1A, 2, 1, { 0x33, 0x22, 0x11, 0x44, 0x80, 0x00, 0xff, 0xff }),
          { 0x11223344, 0xff0080ff } },
        // 16-bit words, little-endian, the first channel in the highest bits.
        { "RGBA 4444", pvr2(0x10, 2, 1, { 0x0f, 0xf0, 0x78, 0x00 }), { 0xff0000ff, 0x00007788 } },
        { "RGBA 5551", pvr2(0x11, 2, 1, { 0x3f, 0x00, 0x00, 0xf8 }), { 0x0000ffff, 0xff000000 } },
        { "RGB 565", pvr2(0x13, 2, 1, { 0xe0, 0x07, 0x1f, 0x00 }), { 0x00ff00ff, 0x0000ffff } },
        { "RGB 888", pvr2(0x15, 2, 1, { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06 }), { 0x010203ff, 0x040506ff } },
        { "luminance", pvr2(0x16, 2, 1, { 0x80, 0x00 }), { 0x808080ff, 0x000000ff } },
        { "luminance and alpha", pvr2(0x17, 2, 1, { 0x40, 0x80, 0xff, 0x00 }), { 0x40404080, 0xffffff00 } },
        { "alpha", pvr2(0x1B, 2, 1, { 0x80, 0x00 }), { 0xffffff80, 0xffffff00 } },
        { "version 3 RGBA 8888 after metadata",
          pvr3("rgba", { 8, 8, 8, 8 }, 0, 2, 1, { 1, 2, 3, 4, 5 }, { 0x11, 0x22, 0x33, 0x44, 1, 2, 3, 4 }),
          { 0x11223344, 0x01020304 } },
        { "version 3 packed 565", pvr3("rgb\0", { 5, 6, 5 }, 0, 2, 1, {}, { 0x00, 0xf8, 0x1f, 0x00 }),
          { 0xff0000ff, 0x0000ffff } },
        { "version 3 premultiplied", pvr3("rgba", { 8, 8, 8, 8 }, 2, 2, 1, {}, { 0x40, 0x20, 0x00, 0x80, 0, 0, 0, 0 }),
          { 0x80400080, 0x00000000 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        plat::Image image;
        ASSERT_TRUE(image.initWithImageData(row.data.data(), row.data.size()));
        EXPECT_EQ(image.getWidth(), 2);
        EXPECT_EQ(image.getHeight(), 1);
        EXPECT_EQ(pixelsOf(image), row.pixels);
    }
}

TEST(PvrImage, CompressedContainersAndFlippedRowsDecode)
{
    // Rows: red above blue.
    const Bytes rows = { 0xff, 0, 0, 0xff, 0, 0, 0xff, 0xff };
    plat::Image source;
    ASSERT_TRUE(source.initWithRawData(1, 2, rows));
    const Bytes ccz = source.encodePvrCcz();
    ASSERT_GE(ccz.size(), 16u);
    EXPECT_EQ(std::string(ccz.begin(), ccz.begin() + 4), "CCZ!");

    struct Row {
        const char* name;
        Bytes data;
        std::vector<unsigned> pixels;
    };
    const std::vector<Row> cases = {
        { "ccz written here", ccz, { 0xff0000ff, 0x0000ffff } },
        { "gzip", gzipped(pvr2(0x12, 1, 2, rows)), { 0xff0000ff, 0x0000ffff } },
        { "bare", pvr2(0x12, 1, 2, rows), { 0xff0000ff, 0x0000ffff } },
        { "stored bottom row first", pvr2(0x12 | 0x10000, 1, 2, rows), { 0x0000ffff, 0xff0000ff } },
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        // Detection is checked apart from decoding, which is told the format. The 0x10000 flag of
        // the last case makes the same bytes come out with their two rows swapped.
        EXPECT_EQ(plat::Image::detectFormat(row.data.data(), row.data.size()), plat::Image::Format::Pvr);
        plat::Image image;
        ASSERT_TRUE(image.initWithImageData(row.data.data(), row.data.size(), plat::Image::Format::Pvr));
        EXPECT_EQ(pixelsOf(image), row.pixels);
    }
}

TEST(PvrImage, RefusedDataLeavesTheImageEmptyWithOneLogLine)
{
    const Bytes pixels(16, 0xff);
    const Bytes nothing = plat::Image().encodePvrCcz();
    plat::Image two;
    ASSERT_TRUE(two.initWithRawData(2, 2, pixels));
    Bytes ccz = two.encodePvrCcz();
    Bytes announcedTooLong = ccz;
    // Byte 15 is the low byte of the header's big-endian length, so the stream unpacks to a length
    // other than the announced one. Bytes 5 and 3, changed below, belong to the compression type
    // and the tag.
    announcedTooLong[15] = static_cast<unsigned char>(announcedTooLong[15] + 1);
    Bytes bzip2 = ccz;
    bzip2[5] = 1;
    Bytes enciphered = ccz;
    enciphered[3] = 'p';
    Bytes damaged(ccz.begin(), ccz.begin() + 20);
    Bytes headerPastTheEnd = pvr2(0x12, 2, 2, pixels);
    // The header now claims 255 bytes, while the whole container has 52 + 16 = 68.
    headerPastTheEnd[0] = 0xff;
    Bytes metadataPastTheEnd = pvr3("rgba", { 8, 8, 8, 8 }, 0, 1, 1, {}, { 1, 2, 3, 4 });
    // 0x03e8 announces 1000 bytes of metadata where four bytes follow the header.
    metadataPastTheEnd[48] = 0xe8;
    metadataPastTheEnd[49] = 0x03;

    struct Row {
        const char* name;
        Bytes data;
        const char* reason;
    };
    // Each reason is a piece of the expected log text, so rewording a message can fail a row. The
    // sizes are chosen to miss one limit: 4x4 pixels of four bytes need 64 bytes and get 16.
    const std::vector<Row> rows = {
        { "PVRTC pixels", pvr2(0x19, 2, 2, pixels), "0x19" },
        { "version 3 GPU-compressed", pvr3("\x02\0\0\0", {}, 0, 2, 2, {}, pixels), "GPU-compressed" },
        { "fewer pixels than the size", pvr2(0x12, 4, 4, pixels), "needed" },
        { "no side", pvr2(0x12, 0, 2, {}), "out of range" },
        { "side too long", pvr2(0x12, 20000, 1, pixels), "out of range" },
        // Every pixel present, but more of them than any picture may have.
        { "more pixels than the bound", pvr2(0x16, 16384, 1025, Bytes(std::size_t { 16384 } * 1025)), "out of range" },
        { "header past the end", headerPastTheEnd, "header length" },
        { "metadata past the end", metadataPastTheEnd, "metadata" },
        { "enciphered", enciphered, "enciphered" },
        { "not zlib", bzip2, "compression 1" },
        { "length not as announced", announcedTooLong, "than announced" },
        { "damaged stream", damaged, "damaged" },
        { "short compressed header", Bytes { 'C', 'C', 'Z', '!', 0 }, "short" },
        { "damaged gzip", Bytes { 0x1f, 0x8b, 8, 0, 0 }, "damaged" },
    };
    EXPECT_TRUE(nothing.empty()) << "an empty image encodes to nothing";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CapturedLog log;
        plat::Image image;
        EXPECT_FALSE(image.initWithImageData(row.data.data(), row.data.size()));
        EXPECT_TRUE(image.isEmpty());
        // One line exactly: the refusal is reported, but not a second time by another layer. A
        // fresh log for each row keeps the counts apart.
        ASSERT_EQ(log.count(), 1u) << log.text();
        EXPECT_NE(log.text().find(row.reason), std::string::npos) << log.text();
    }
}

}  // namespace
