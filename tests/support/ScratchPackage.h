#pragma once

#include "support/ScratchFolder.h"

#include <string>

namespace plat {
class Image;
}  // namespace plat

namespace testing_support {

// A scratch folder used as the package folder while it lives; the previous
// package folder comes back afterwards. Tests write the resources they need
// into it: property lists as text, pictures as real PNG files.
class ScratchPackage {
public:
    ScratchPackage();
    ~ScratchPackage();

    ScratchPackage(const ScratchPackage&) = delete;
    ScratchPackage& operator=(const ScratchPackage&) = delete;

    [[nodiscard]] const std::string& path() const { return m_folder.path(); }
    // Writes a package file; returns its full path.
    std::string write(const std::string& name, const std::string& contents) const;
    // Writes a PNG of width x height whose pixels are all `rgba` (0xRRGGBBAA).
    std::string writePng(const std::string& name, int width, int height, unsigned rgba = 0xFFFFFFFF) const;
    // The same as a compressed PVR texture ("*.pvr.ccz").
    std::string writePvrCcz(const std::string& name, int width, int height, unsigned rgba = 0xFFFFFFFF) const;
    // Writes an image as PNG.
    std::string writePng(const std::string& name, const plat::Image& image) const;

    // width x height pixels all of `rgba` (0xRRGGBBAA).
    static plat::Image solidImage(int width, int height, unsigned rgba);

private:
    ScratchFolder m_folder;
    std::string m_previous;
};

}  // namespace testing_support
