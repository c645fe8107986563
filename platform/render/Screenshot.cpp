/*
 * Draws the director's current frame with a temporary offscreen renderer, reads its pixels back
 * and writes them out as PNG.
 */
#include "platform/render/Screenshot.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <vector>

namespace plat {

Image Screenshot::capture()
{
    // The 1 x 1 size is only a start: drawScene gives an offscreen renderer the director's frame
    // size before drawing.
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(1, 1);
    if (!renderer)
        return Image();
    renderer->drawScene();
    return renderer->readPixels();
}

bool Screenshot::writePng(const Image& image, const std::string& path)
{
    const std::vector<unsigned char> png = image.encodePng();
    if (png.empty() || !FileUtils::writeFileAtomically(path, png.data(), png.size())) {
        log("Screenshot: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

bool Screenshot::save(const std::string& path) { return writePng(capture(), path); }

}  // namespace plat
