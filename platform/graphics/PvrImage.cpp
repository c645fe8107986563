// PVR texture containers, as sheets ship them ("*.pvr", "*.pvr.ccz",
// "*.pvr.gz"): the Image members that read and write them.

#include "platform/graphics/Image.h"

#include "platform/base/Log.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace plat {

namespace {

// Largest unwrapped container accepted: a 4096 x 4096 RGBA picture and its
// header, so a garbled length cannot ask for an absurd allocation.
constexpr std::size_t kMaxUnwrappedSize = 4096u * 4096u * 4u + 4096u;

constexpr std::size_t kCczHeaderSize = 16;
constexpr std::size_t kPvrHeaderSize = 52;
constexpr std::uint32_t kPvr3Version = 0x03525650;  // "PVR\3"

std::uint32_t readLittle32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint32_t readBig32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

void writeLittle32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void writeBig32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// How one pixel is stored: the channels in order ('r', 'g', 'b', 'a', 'l'
// for luminance) with their bits. Channels of 8 bits take one byte each, in
// order; smaller channels are packed into a little-endian 16-bit word, the
// first channel in its highest bits.
struct PixelLayout {
    std::array<char, 4> channels {};
    std::array<int, 4> bits {};
    int count = 0;

    [[nodiscard]] int bitsPerPixel() const
    {
        int total = 0;
        for (int i = 0; i < count; ++i)
            total += bits[i];
        return total;
    }
    [[nodiscard]] bool isPacked() const
    {
        for (int i = 0; i < count; ++i) {
            if (bits[i] != 8)
                return true;
        }
        return false;
    }
    [[nodiscard]] bool usable() const
    {
        const int total = bitsPerPixel();
        if (count == 0 || (total != 8 && total != 16 && total != 24 && total != 32) || (isPacked() && total != 16))
            return false;
        for (int i = 0; i < count; ++i) {
            if (bits[i] < 1 || bits[i] > 8)
                return false;
            if (channels[i] != 'r' && channels[i] != 'g' && channels[i] != 'b' && channels[i] != 'a'
                && channels[i] != 'l')
                return false;
        }
        return true;
    }
};

PixelLayout layout(const char* channels, std::array<int, 4> bits)
{
    PixelLayout result;
    for (int i = 0; i < 4 && channels[i]; ++i) {
        result.channels[i] = channels[i];
        result.bits[i] = bits[i];
        result.count = i + 1;
    }
    return result;
}

// The pixel types of version 2 containers that hold plain pixels.
bool legacyLayout(std::uint32_t type, PixelLayout& out)
{
    switch (type) {
    case 0x10:
        out = layout("rgba", { 4, 4, 4, 4 });
        return true;
    case 0x11:
        out = layout("rgba", { 5, 5, 5, 1 });
        return true;
    case 0x12:
        out = layout("rgba", { 8, 8, 8, 8 });
        return true;
    case 0x13:
        out = layout("rgb", { 5, 6, 5, 0 });
        return true;
    case 0x15:
        out = layout("rgb", { 8, 8, 8, 0 });
        return true;
    case 0x16:
        out = layout("l", { 8, 0, 0, 0 });
        return true;
    case 0x17:
        out = layout("la", { 8, 8, 0, 0 });
        return true;
    case 0x1A:
        out = layout("bgra", { 8, 8, 8, 8 });
        return true;
    case 0x1B:
        out = layout("a", { 8, 0, 0, 0 });
        return true;
    default:
        return false;
    }
}

bool inflateAll(const unsigned char* data, std::size_t size, int windowBits, std::size_t expected,
                std::vector<unsigned char>& out, std::string& error)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        error = "zlib does not start";
        return false;
    }
    out.assign(expected ? expected : 64 * 1024, 0);
    stream.next_in = const_cast<unsigned char*>(data);
    stream.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out >= out.size()) {
            if (expected || out.size() >= kMaxUnwrappedSize) {
                error = "more data than announced";
                break;
            }
            out.resize(std::min(out.size() * 2, kMaxUnwrappedSize));
        }
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        if (error.empty())
            error = "the compressed data is damaged";
        return false;
    }
    if (expected && produced != expected) {
        error = "less data than announced";
        return false;
    }
    out.resize(produced);
    return true;
}

unsigned scaleTo8Bits(unsigned value, int bits)
{
    const unsigned maximum = (1u << bits) - 1u;
    return (value * 255u + maximum / 2u) / maximum;
}

// Turns `count` pixels of the layout into RGBA.
void toRgba(const unsigned char* source, std::size_t count, const PixelLayout& pixel, unsigned char* rgba)
{
    const int bytes = pixel.bitsPerPixel() / 8;
    const bool packed = pixel.isPacked();
    for (std::size_t i = 0; i < count; ++i, source += bytes, rgba += 4) {
        unsigned values[4] = { 0, 0, 0, 0 };
        if (packed) {
            const unsigned word = unsigned(source[0]) | (unsigned(source[1]) << 8);
            int shift = 16;
            for (int c = 0; c < pixel.count; ++c) {
                shift -= pixel.bits[c];
                values[c] = scaleTo8Bits((word >> shift) & ((1u << pixel.bits[c]) - 1u), pixel.bits[c]);
            }
        } else {
            for (int c = 0; c < pixel.count; ++c)
                values[c] = source[c];
        }
        unsigned char r = 255;
        unsigned char g = 255;
        unsigned char b = 255;
        unsigned char a = 255;
        for (int c = 0; c < pixel.count; ++c) {
            const auto v = static_cast<unsigned char>(values[c]);
            switch (pixel.channels[c]) {
            case 'r':
                r = v;
                break;
            case 'g':
                g = v;
                break;
            case 'b':
                b = v;
                break;
            case 'a':
                a = v;
                break;
            case 'l':
                r = g = b = v;
                break;
            }
        }
        rgba[0] = r;
        rgba[1] = g;
        rgba[2] = b;
        rgba[3] = a;
    }
}

}  // namespace

bool Image::decodePvr(const unsigned char* data, std::size_t size)
{
    std::vector<unsigned char> unwrapped;
    std::string error;
    if (size >= 4 && std::memcmp(data, "CCZ", 3) == 0) {
        if (data[3] != '!') {
            log("Image: enciphered compressed textures are not supported");
            return false;
        }
        if (size < kCczHeaderSize) {
            log("Image: bad PVR data (short compressed header)");
            return false;
        }
        const unsigned compression = (unsigned(data[4]) << 8) | data[5];
        const std::uint32_t length = readBig32(data + 12);
        if (compression != 0) {
            log("Image: bad PVR data (compression %u is not zlib)", compression);
            return false;
        }
        if (length == 0 || length > kMaxUnwrappedSize) {
            log("Image: bad PVR data (%u bytes announced)", length);
            return false;
        }
        if (!inflateAll(data + kCczHeaderSize, size - kCczHeaderSize, MAX_WBITS, length, unwrapped, error)) {
            log("Image: bad PVR data (%s)", error.c_str());
            return false;
        }
        data = unwrapped.data();
        size = unwrapped.size();
    } else if (size >= 2 && data[0] == 0x1f && data[1] == 0x8b) {
        if (!inflateAll(data, size, 16 + MAX_WBITS, 0, unwrapped, error)) {
            log("Image: bad PVR data (%s)", error.c_str());
            return false;
        }
        data = unwrapped.data();
        size = unwrapped.size();
    }
    if (size < kPvrHeaderSize) {
        log("Image: bad PVR data (short header)");
        return false;
    }

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t offset = 0;
    bool flipped = false;
    bool premultiplied = false;
    PixelLayout pixel;
    if (readLittle32(data) == kPvr3Version) {
        const std::uint32_t flags = readLittle32(data + 4);
        const std::uint32_t channels = readLittle32(data + 8);
        const std::uint32_t bits = readLittle32(data + 12);
        height = readLittle32(data + 24);
        width = readLittle32(data + 28);
        const std::uint32_t metadata = readLittle32(data + 48);
        if (bits == 0) {
            log("Image: GPU-compressed PVR pixels (format %u) are not supported", channels);
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            const char name = static_cast<char>((channels >> (8 * i)) & 0xff);
            if (!name)
                break;
            pixel.channels[i] = name;
            pixel.bits[i] = static_cast<int>((bits >> (8 * i)) & 0xff);
            pixel.count = i + 1;
        }
        premultiplied = (flags & 0x02) != 0;
        if (metadata > size - kPvrHeaderSize) {
            log("Image: bad PVR data (metadata past the end)");
            return false;
        }
        offset = kPvrHeaderSize + metadata;
    } else if (std::memcmp(data + 44, "PVR!", 4) == 0) {
        const std::uint32_t headerLength = readLittle32(data);
        height = readLittle32(data + 4);
        width = readLittle32(data + 8);
        const std::uint32_t flags = readLittle32(data + 16);
        if (!legacyLayout(flags & 0xff, pixel)) {
            log("Image: PVR pixel type 0x%02x is not supported", flags & 0xff);
            return false;
        }
        flipped = (flags & 0x10000) != 0;
        if (headerLength < kPvrHeaderSize || headerLength > size) {
            log("Image: bad PVR data (header length %u)", headerLength);
            return false;
        }
        offset = headerLength;
    } else {
        log("Image: bad PVR data (no PVR header)");
        return false;
    }
    if (!pixel.usable()) {
        log("Image: PVR pixel layout not supported");
        return false;
    }
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(kMaxSide)
        || height > static_cast<std::uint32_t>(kMaxSide)
        || std::size_t(width) * height > kMaxPixels) {
        log("Image: PVR size %ux%u out of range", width, height);
        return false;
    }
    const std::size_t count = std::size_t(width) * height;
    const std::size_t needed = count * static_cast<std::size_t>(pixel.bitsPerPixel() / 8);
    if (size - offset < needed) {
        log("Image: bad PVR data (%zu bytes of pixels, %zu needed)", size - offset, needed);
        return false;
    }

    std::vector<unsigned char> rgba(count * 4);
    toRgba(data + offset, count, pixel, rgba.data());
    if (premultiplied) {
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const unsigned a = rgba[i + 3];
            for (std::size_t c = 0; c < 3 && a > 0; ++c)
                rgba[i + c] = static_cast<unsigned char>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
        }
    }
    if (flipped) {
        const std::size_t row = std::size_t(width) * 4;
        for (std::size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(rgba.begin() + top * row, rgba.begin() + (top + 1) * row, rgba.begin() + bottom * row);
    }
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_data = std::move(rgba);
    return true;
}

std::vector<unsigned char> Image::encodePvrCcz() const
{
    if (isEmpty())
        return {};
    std::vector<unsigned char> pvr;
    writeLittle32(pvr, kPvrHeaderSize);
    writeLittle32(pvr, static_cast<std::uint32_t>(m_height));
    writeLittle32(pvr, static_cast<std::uint32_t>(m_width));
    writeLittle32(pvr, 0);     // mipmaps besides the picture
    writeLittle32(pvr, 0x12);  // RGBA 8888
    writeLittle32(pvr, static_cast<std::uint32_t>(m_data.size()));
    writeLittle32(pvr, 32);
    for (std::uint32_t mask : { 0x000000ffu, 0x0000ff00u, 0x00ff0000u, 0xff000000u })
        writeLittle32(pvr, mask);
    pvr.insert(pvr.end(), { 'P', 'V', 'R', '!' });
    writeLittle32(pvr, 1);
    pvr.insert(pvr.end(), m_data.begin(), m_data.end());

    uLongf compressedSize = compressBound(static_cast<uLong>(pvr.size()));
    std::vector<unsigned char> out { 'C', 'C', 'Z', '!', 0, 0, 0, 2 };
    writeBig32(out, 0);
    writeBig32(out, static_cast<std::uint32_t>(pvr.size()));
    out.resize(kCczHeaderSize + compressedSize);
    if (compress2(out.data() + kCczHeaderSize, &compressedSize, pvr.data(), static_cast<uLong>(pvr.size()),
                  Z_BEST_COMPRESSION)
        != Z_OK)
        return {};
    out.resize(kCczHeaderSize + compressedSize);
    return out;
}

}  // namespace plat
