/*
 * Redirects the global package folder to a scratch folder and fills it with generated files. The
 * pictures go through the real encoders, so what reads them decodes true PNG or PVR data.
 */
#include "support/ScratchPackage.h"

#include "platform/files/FileUtils.h"
#include "platform/graphics/Image.h"

#include <stdexcept>
#include <vector>

namespace testing_support {

// The previous folder is saved before the body replaces it; the destructor needs it to put things
// back.
ScratchPackage::ScratchPackage()
    : m_previous(plat::FileUtils::getInstance().getPackageFolder())
{
    plat::FileUtils::getInstance().setPackageFolder(m_folder.path());
}

ScratchPackage::~ScratchPackage()
{
    // This runs before m_folder is destroyed, so the package folder no longer points at the
    // scratch folder when that is deleted.
    plat::FileUtils::getInstance().setPackageFolder(m_previous);
}

std::string ScratchPackage::write(const std::string& name, const std::string& contents) const
{
    return m_folder.write(name, contents);
}

plat::Image ScratchPackage::solidImage(int width, int height, unsigned rgba)
{
    std::vector<unsigned char> pixels;
    // Bytes go out from the top one down: 0x11223344 becomes 11, 22, 33, 44.
    for (int i = 0; i < width * height; ++i)
        for (int shift : { 24, 16, 8, 0 })
            pixels.push_back(static_cast<unsigned char>(rgba >> shift));
    plat::Image image;
    if (!image.initWithRawData(width, height, std::move(pixels)))
        throw std::runtime_error("bad test picture size");
    return image;
}

std::string ScratchPackage::writePng(const std::string& name, int width, int height, unsigned rgba) const
{
    return writePng(name, solidImage(width, height, rgba));
}

std::string ScratchPackage::writePng(const std::string& name, const plat::Image& image) const
{
    std::vector<unsigned char> png = image.encodePng();
    return m_folder.write(name, std::string(png.begin(), png.end()));
}

std::string ScratchPackage::writePvrCcz(const std::string& name, int width, int height, unsigned rgba) const
{
    std::vector<unsigned char> pvr = solidImage(width, height, rgba).encodePvrCcz();
    return m_folder.write(name, std::string(pvr.begin(), pvr.end()));
}

}  // namespace testing_support
