#include "platform/graphics/Image.h"

#include "platform/base/Log.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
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

bool Image::decodePng(const unsigned char* data, std::size_t size)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        log("Image: bad PNG data (%s)", png.message);
        png_image_free(&png);
        return false;
    }
    if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(kMaxSide)
        || png.height > static_cast<png_uint_32>(kMaxSide)) {
        log("Image: PNG size %ux%u out of range", png.width, png.height);
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        log("Image: bad PNG data (%s)", png.message);
        png_image_free(&png);
        return false;
    }
    m_width = static_cast<int>(png.width);
    m_height = static_cast<int>(png.height);
    m_data = std::move(pixels);
    png_image_free(&png);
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
    error.manager.emit_message = jpegSilence;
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
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > static_cast<JDIMENSION>(kMaxSide)
        || info.image_height > static_cast<JDIMENSION>(kMaxSide)) {
        std::snprintf(error.message, sizeof error.message, "size %ux%u out of range", info.image_width,
                      info.image_height);
        std::longjmp(error.jump, 1);
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    m_data.assign(static_cast<std::size_t>(info.output_width) * info.output_height * 4, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = m_data.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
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
    m_data.clear();
}

}  // namespace plat
