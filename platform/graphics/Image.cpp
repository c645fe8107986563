#include "platform/graphics/Image.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace plat {

namespace {

bool startsWith(const unsigned char* data, std::size_t size, const char* signature, std::size_t length)
{
    return size >= length && std::memcmp(data, signature, length) == 0;
}

// libjpeg reports fatal errors through error_exit, which must not return.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

void jpegSilence(j_common_ptr, int) { }

// Warnings are libjpeg's word for corrupt or missing data (it then makes up
// the rest of the picture): count them and keep the first one's text. Stray
// bytes between segments are the exception: they are skipped, nothing is
// made up, and sloppy encoders leave them in pictures that are whole.
void jpegNoteWarning(j_common_ptr info, int level)
{
    if (level >= 0 || info->err->msg_code == JWRN_EXTRANEOUS_DATA)
        return;
    auto* error = reinterpret_cast<JpegError*>(info->err);
    if (error->manager.num_warnings++ == 0)
        (*info->err->format_message)(info, error->message);
}

// The PNG bytes being read, and the text of the error that ends a decode.
struct PngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
    char message[128];
};

void pngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset)
        png_error(png, "the data ends early");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void pngError(png_structp png, png_const_charp message)
{
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void pngIgnoreWarning(png_structp, png_const_charp) { }

bool areaInRange(std::size_t width, std::size_t height)
{
    return width > 0 && height > 0 && width <= static_cast<std::size_t>(Image::kMaxSide)
        && height <= static_cast<std::size_t>(Image::kMaxSide) && width * height <= Image::kMaxPixels;
}

// Pictures up to this size (a 2048 x 2048 RGBA picture) get their whole
// buffer at the first row; larger ones grow with their rows.
constexpr std::size_t kWholeAtOnce = 16u << 20;

// Makes room for row `row` of a picture of `height` rows of `rowBytes`: the
// buffer grows with the rows decoded (doubling, never past the whole picture),
// so data that ends early never costs a large picture whole; a picture of at
// most kWholeAtOnce bytes is reserved whole at once, sparing the copies.
unsigned char* rowFor(std::vector<unsigned char>& pixels, std::size_t rowBytes, std::size_t row, std::size_t height)
{
    const std::size_t needed = (row + 1) * rowBytes;
    const std::size_t whole = height * rowBytes;
    if (pixels.size() < needed) {
        if (pixels.capacity() < needed)
            pixels.reserve(whole <= kWholeAtOnce ? whole : std::min(std::max(needed, pixels.capacity() * 2), whole));
        pixels.resize(needed);
    }
    return pixels.data() + row * rowBytes;
}

}  // namespace

Image::Format Image::detectFormat(const unsigned char* data, std::size_t size)
{
    if (!data)
        return Format::Unknown;
    if (startsWith(data, size, "\x89PNG\r\n\x1a\n", 8))
        return Format::Png;
    if (startsWith(data, size, "\xff\xd8\xff", 3))
        return Format::Jpeg;
    if (startsWith(data, size, "II*\0", 4) || startsWith(data, size, "MM\0*", 4))
        return Format::Tiff;
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0)
        return Format::Webp;
    if (startsWith(data, size, "CCZ", 3) || startsWith(data, size, "\x1f\x8b", 2)
        || startsWith(data, size, "PVR\x03", 4) || (size >= 48 && std::memcmp(data + 44, "PVR!", 4) == 0))
        return Format::Pvr;
    return Format::Unknown;
}

const char* Image::formatName(Format format)
{
    switch (format) {
    case Format::Png:
        return "PNG";
    case Format::Jpeg:
        return "JPEG";
    case Format::Tiff:
        return "TIFF";
    case Format::Webp:
        return "WebP";
    case Format::Pvr:
        return "PVR";
    case Format::Unknown:
        break;
    }
    return "unknown";
}

bool Image::initWithImageData(const unsigned char* data, std::size_t size, Format format)
{
    clear();
    if (!data || size == 0) {
        log("Image: no data to decode");
        return false;
    }
    Format found = detectFormat(data, size);
    if (format != Format::Unknown && found != format) {
        log("Image: data is not %s", formatName(format));
        return false;
    }
    switch (found) {
    case Format::Png:
        return decodePng(data, size);
    case Format::Jpeg:
        return decodeJpeg(data, size);
    case Format::Pvr:
        return decodePvr(data, size);
    case Format::Tiff:
    case Format::Webp:
        log("Image: %s pictures are not supported", formatName(found));
        return false;
    case Format::Unknown:
        break;
    }
    log("Image: unrecognised picture data");
    return false;
}

bool Image::initWithRawData(int width, int height, std::vector<unsigned char> rgba)
{
    clear();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    m_width = width;
    m_height = height;
    m_data = std::move(rgba);
    return true;
}

// libpng's own API, row by row, rather than its simplified one, which wants
// the whole buffer before it reads the first row. Kept free of objects with
// destructors between setjmp and the last possible longjmp; the pixels go
// straight into the member buffer.
bool Image::decodePng(const unsigned char* data, std::size_t size)
{
    PngSource source { data, size, 0, "" };
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngError, pngIgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        log("Image: cannot start the PNG decoder");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        clear();
        log("Image: bad PNG data (%s)", source.message);
        return false;
    }
    png_set_read_fn(png, &source, pngRead);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!areaInRange(width, height)) {
        std::snprintf(source.message, sizeof source.message, "size %ux%u out of range", width, height);
        png_longjmp(png, 1);
    }

    // Every colour type and depth becomes 8-bit RGBA.
    const int colorType = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (png_get_bit_depth(png, info) == 16)
        png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !transparency)
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) {
        std::snprintf(source.message, sizeof source.message, "unexpected row layout");
        png_longjmp(png, 1);
    }

    // An interlaced picture's first pass already reaches every eighth row,
    // so the buffer grows during it as it does for a plain one.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, rowFor(m_data, rowBytes, y, height), nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    return true;
}

// Kept free of objects with destructors between setjmp and the last possible
// longjmp; the pixels go straight into the member buffer.
bool Image::decodeJpeg(const unsigned char* data, std::size_t size)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegNoteWarning;
    error.message[0] = '\0';
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        clear();
        log("Image: bad JPEG data (%s)", error.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!areaInRange(info.image_width, info.image_height)) {
        std::snprintf(error.message, sizeof error.message, "size %ux%u out of range", info.image_width,
                      info.image_height);
        std::longjmp(error.jump, 1);
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * 4;
    while (info.output_scanline < info.output_height && error.manager.num_warnings == 0) {
        JSAMPROW row = rowFor(m_data, rowBytes, info.output_scanline, info.output_height);
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (error.manager.num_warnings == 0)
        jpeg_finish_decompress(&info);
    if (error.manager.num_warnings > 0)
        std::longjmp(error.jump, 1);
    m_width = static_cast<int>(info.output_width);
    m_height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}

unsigned Image::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const unsigned char* p = m_data.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

std::vector<unsigned char> Image::encodePng() const
{
    std::vector<unsigned char> out;
    if (isEmpty())
        return out;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(m_width);
    png.height = static_cast<png_uint_32>(m_height);
    png.format = PNG_FORMAT_RGBA;
    // One pass into a buffer of the largest possible size (asking for the
    // exact size first would encode twice).
    png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(png);
    out.resize(length);
    if (!png_image_write_to_memory(&png, out.data(), &length, 0, m_data.data(), 0, nullptr))
        return {};
    out.resize(length);
    out.shrink_to_fit();
    return out;
}

namespace {

// Encodes into a malloc'd buffer that the caller frees; false on failure.
bool compressJpeg(const std::vector<unsigned char>& rgba, int width, int height, int quality,
                  unsigned char** buffer, unsigned long* length)
{
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegSilence;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, length);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(rgba.data() + static_cast<std::size_t>(info.next_scanline) * width * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::vector<unsigned char> Image::encodeJpeg(int quality) const
{
    std::vector<unsigned char> out;
    if (isEmpty())
        return out;
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    if (compressJpeg(m_data, m_width, m_height, quality, &buffer, &length))
        out.assign(buffer, buffer + length);
    std::free(buffer);
    return out;
}

void Image::clear()
{
    m_width = 0;
    m_height = 0;
    // Also gives back what a failed decode had grown.
    std::vector<unsigned char>().swap(m_data);
}

}  // namespace plat
