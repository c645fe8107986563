#include "platform/graphics/SpriteFrame.h"

namespace plat {

SpriteFrame* SpriteFrame::create(Texture2D* texture)
{
    return texture ? create(texture, Rect(Point(), texture->getContentSize())) : nullptr;
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    return create(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize)
{
    if (!texture)
        return nullptr;
    SpriteFrame* frame = createWithTextureName(texture->getName(), texture, rect, rotated, offset, originalSize);
    frame->setName(texture->getName());
    return frame;
}

SpriteFrame* SpriteFrame::createWithTextureName(const std::string& textureName, Texture2D* texture, const Rect& rect,
                                                bool rotated, const Point& offset, const Size& originalSize)
{
    auto* frame = new SpriteFrame;
    frame->m_texture = texture;
    frame->m_textureName = textureName;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    return finishCreate(frame, true);
}

}  // namespace plat
