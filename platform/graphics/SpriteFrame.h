#pragma once

#include "platform/base/Object.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Size.h"
#include "platform/graphics/Texture2D.h"

#include <string>

namespace plat {

// One picture on a texture: what a sprite shows.
//
// - The rect is the frame's place on the texture in pixels, its size the
//   frame's own (trimmed) size. A rotated frame is stored turned a quarter
//   clockwise, so on the texture it covers the rect's size swapped.
// - The original size is the picture's size before trimming; the offset is
//   where the trimmed part's centre lies from the original's centre
//   (y upwards). An untrimmed frame has offset (0, 0) and original size =
//   rect size.
// - The texture may be null: a sheet whose picture this platform cannot
//   decode (a compressed texture) still has its frames, which keep the
//   texture's name and draw nothing.
// - The name is the first name a frame cache registered the frame under (for
//   inspection), or the texture's name for a frame made from a texture.
class SpriteFrame : public Object {
public:
    // The whole texture, or a rect of it, as one untrimmed frame; null for a
    // null texture.
    static SpriteFrame* create(Texture2D* texture);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);
    // A frame of a texture known only by name (it may be null).
    static SpriteFrame* createWithTextureName(const std::string& textureName, Texture2D* texture, const Rect& rect,
                                              bool rotated, const Point& offset, const Size& originalSize);

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] const std::string& getTextureName() const { return m_textureName; }
    [[nodiscard]] const Rect& getRect() const { return m_rect; }
    [[nodiscard]] bool isRotated() const { return m_rotated; }
    [[nodiscard]] const Point& getOffset() const { return m_offset; }
    [[nodiscard]] const Size& getOriginalSize() const { return m_originalSize; }

    [[nodiscard]] const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> m_texture;
    std::string m_textureName;
    std::string m_name;
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
};

}  // namespace plat
