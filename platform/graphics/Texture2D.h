#pragma once

#include "platform/base/Object.h"
#include "platform/base/Size.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <string>

namespace plat {

// A texture: the picture a sprite draws, made from a decoded image and known
// by the name (cache key) it was made under.
//
// The texture keeps its image: a headless run has no graphics context to
// lose, and the kept pixels are what a rebuild after a context loss would be
// made from. Its content size is its pixel size: one design point per pixel
// (pictures are made for the design resolution).
//
// A renderer uploads the pixels once and keeps them by the texture's id (never
// reused in a run); the revision changes whenever the pixels do, which tells
// it to upload them again.
class Texture2D : public Object {
public:
    // A texture of `image` named `name` (autoreleased); null for an empty
    // image.
    static Texture2D* create(const std::string& name, Image image);

    bool initWithImage(const std::string& name, Image image);

    // Replaces the pixels (render textures redraw); false, changing nothing,
    // for an empty image.
    bool updateWithImage(Image image);

    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] int getPixelsWide() const { return m_image.getWidth(); }
    [[nodiscard]] int getPixelsHigh() const { return m_image.getHeight(); }
    [[nodiscard]] Size getContentSize() const
    {
        return Size(static_cast<float>(m_image.getWidth()), static_cast<float>(m_image.getHeight()));
    }
    [[nodiscard]] const Image& getImage() const { return m_image; }

    [[nodiscard]] std::uint64_t getId() const { return m_id; }
    [[nodiscard]] std::uint64_t getRevision() const { return m_revision; }

private:
    Texture2D();

    std::string m_name;
    Image m_image;
    std::uint64_t m_id;
    std::uint64_t m_revision = 0;
};

}  // namespace plat
