// libFuzzer target for picture decoding from memory: arbitrary bytes as a
// picture, by signature and as each format. A decoded picture has a sane
// size and every pixel.

#include "platform/base/Log.h"
#include "platform/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (plat::setLogSink([](const std::string&) { }), true);
    (void)quiet;

    using Format = plat::Image::Format;
    for (Format format : {Format::Unknown, Format::Png, Format::Jpeg, Format::Pvr}) {
        plat::Image image;
        if (!image.initWithImageData(data, size, format))
            continue;
        const auto width = static_cast<std::size_t>(image.getWidth());
        const auto height = static_cast<std::size_t>(image.getHeight());
        if (width == 0 || height == 0 || width > plat::Image::kMaxSide || height > plat::Image::kMaxSide
            || image.getData().size() != width * height * 4)
            __builtin_trap();
    }
    return 0;
}
