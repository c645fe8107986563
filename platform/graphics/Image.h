#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// A decoded picture: 8-bit RGBA pixels, rows from top to bottom, no padding.
//
// Decoding works on bytes in memory (pictures come out of archives), with
// libpng for PNG and libjpeg for JPEG. PVR texture containers (versions 2
// and 3) are decoded when their pixels are uncompressed (8888, 4444, 5551,
// 565, 888, 8-bit luminance, alpha or both), bare or wrapped in a zlib
// ".ccz" or a gzip stream ("*.pvr.ccz", "*.pvr.gz"); GPU-compressed pixel
// formats (PVRTC, ETC) and enciphered ".ccz" files are refused. TIFF and
// WebP are recognised but not decoded: such data fails like any other
// undecodable data. A failed decode logs one line naming the reason and
// leaves the image empty. Data that ends before the last row, or that
// libjpeg warns is corrupt, is a failure: no picture comes back with
// made-up rows.
//
// A plain value: it may be built on any thread and moved to another one.
class Image {
public:
    enum class Format {
        Unknown,  // decided from the data's signature
        Png,
        Jpeg,
        Tiff,
        Webp,
        Pvr,  // bare, ".ccz" or gzip
    };

    // Largest width or height accepted from data, and largest picture: a
    // header's size costs nothing to write, so a garbled or hostile one cannot
    // ask for more than 4096 x 4096 pixels (64 MiB of RGBA). The pixel buffer
    // also grows with the rows actually decoded, so a picture whose data ends
    // early fails before the whole buffer is committed.
    static constexpr int kMaxSide = 16384;
    static constexpr std::size_t kMaxPixels = std::size_t { 4096 } * 4096;

    Image() = default;

    // Decodes `size` bytes. With a format other than Unknown the data must be
    // of that format. Returns false (and leaves the image empty) on failure.
    bool initWithImageData(const unsigned char* data, std::size_t size, Format format = Format::Unknown);
    // Takes width x height RGBA pixels as they are; false when the sizes do
    // not match or are out of range.
    bool initWithRawData(int width, int height, std::vector<unsigned char> rgba);

    // The format that the signature of the data shows, Unknown when none.
    [[nodiscard]] static Format detectFormat(const unsigned char* data, std::size_t size);
    [[nodiscard]] static const char* formatName(Format format);

    [[nodiscard]] bool isEmpty() const { return m_width == 0; }
    [[nodiscard]] int getWidth() const { return m_width; }
    [[nodiscard]] int getHeight() const { return m_height; }
    [[nodiscard]] const std::vector<unsigned char>& getData() const { return m_data; }
    // The RGBA value of one pixel as 0xRRGGBBAA; 0 outside the picture.
    [[nodiscard]] unsigned pixelAt(int x, int y) const;

    // Encodes the pixels; an empty result when the image is empty or the
    // encoder fails. Used by tools and tests that need picture files.
    [[nodiscard]] std::vector<unsigned char> encodePng() const;
    [[nodiscard]] std::vector<unsigned char> encodeJpeg(int quality = 90) const;
    // A PVR (version 2, RGBA 8888) in a zlib ".ccz" container.
    [[nodiscard]] std::vector<unsigned char> encodePvrCcz() const;

private:
    bool decodePng(const unsigned char* data, std::size_t size);
    bool decodeJpeg(const unsigned char* data, std::size_t size);
    bool decodePvr(const unsigned char* data, std::size_t size);
    void clear();

    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_data;
};

}  // namespace plat
