/*
 * Shows a rectangle of a texture, set directly or through a sprite frame. The create functions for
 * file and frame names look in the shared caches and pass the result to those taking objects,
 * which turn null away. setTextureRect and setDisplayFrame keep rectangle, rotation, offset and
 * content size in step, then refresh the offset position. getDrawnQuad applies the flips to that
 * position, and draw puts the quad into the draw list.
 */
#include "platform/sprites/Sprite.h"

#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/DrawList.h"

namespace plat {

Sprite* Sprite::create()
{
    auto* sprite = new Sprite;
    return finishCreate(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& fileName)
{
    return createWithTexture(TextureCache::sharedTextureCache()->addImage(fileName));
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect)
{
    return createWithTexture(TextureCache::sharedTextureCache()->addImage(fileName), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    if (!texture)
        return nullptr;
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture)
        return nullptr;
    auto* sprite = new Sprite;
    return finishCreate(sprite, sprite->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return nullptr;
    auto* sprite = new Sprite;
    return finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return createWithSpriteFrame(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
}

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!Node::init())
        return false;
    // The fields are set directly because setTexture could choose a whole-texture rectangle, while
    // here the caller's own rectangle applies.
    m_texture = texture;
    m_textureName = texture ? texture->getName() : std::string();
    m_frame = nullptr;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !Node::init())
        return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::showsWholeTexture() const
{
    // A rotated rectangle does not count as whole, even when it has the texture's size.
    return m_texture && !m_rotated && m_rect == Rect(Point(), m_texture->getContentSize());
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == m_texture.get())
        return;
    // This has to be known before m_texture changes, since the rectangle is compared with the
    // current texture's size. A whole 64 x 64 picture replaced by a 128 x 32 one shows all 128 x
    // 32, while a part of (0, 0, 32, 32) stays as it is. A sprite without a texture counts as
    // whole.
    const bool whole = showsWholeTexture() || !m_texture;
    m_texture = texture;
    m_textureName = texture ? texture->getName() : std::string();
    // When the rectangle is kept, setTextureRect does not run, so the frame has to be dropped
    // here.
    m_frame = nullptr;
    if (texture && whole)
        setTextureRect(Rect(Point(), texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    m_frame = nullptr;
    m_rect = rect;
    m_rotated = rotated;
    m_unflippedOffset = Point();
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Sprite::setDisplayFrame: null frame ignored");
        return;
    }
    // This reference keeps the frame alive to the end of the method, even if a call below lets go
    // of the last other one.
    RefPtr<SpriteFrame> keep = frame;
    m_texture = frame->getTexture();
    // The name comes from the frame and not from its texture, which may be null.
    m_textureName = frame->getTextureName();
    m_rect = frame->getRect();
    m_rotated = frame->isRotated();
    m_unflippedOffset = frame->getOffset();
    setContentSize(frame->getOriginalSize());
    m_frame = frame;
    // Comes last because it reads the rectangle, offset and content size set above.
    updateOffsetPosition();
}

void Sprite::updateOffsetPosition()
{
    // The trimmed rectangle is centred in the original area, moved by the offset.
    const Size& size = getContentSize();
    // For an original size of 100 x 80, a rectangle of 60 x 40 and an offset of (5, -10), the
    // position is (5 + 20, -10 + 20) = (25, 10).
    m_offsetPosition = Point(m_unflippedOffset.x + (size.width - m_rect.size.width) / 2.0f,
                             m_unflippedOffset.y + (size.height - m_rect.size.height) / 2.0f);
}

SpriteFrame* Sprite::displayFrame() const
{
    if (m_frame)
        return m_frame.get();
    if (!m_texture)
        return nullptr;
    // The offset and content size go along, so a sprite that lost its frame to setTexture but kept
    // a trimmed rectangle gives back the same placement.
    return SpriteFrame::create(m_texture.get(), m_rect, m_rotated, m_unflippedOffset, getContentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame)
        return false;
    if (m_frame.get() == frame)
        return true;
    // Another frame object counts as displayed when these four match; offset and original size are
    // not compared.
    return frame->getTexture() == m_texture.get() && frame->getTextureName() == m_textureName
        && frame->getRect() == m_rect && frame->isRotated() == m_rotated;
}

std::string Sprite::getPictureName() const
{
    if (m_frame && !m_frame->getName().empty())
        return m_frame->getName();
    return m_textureName;
}

void Sprite::applyAnimationFrame(Object* frame)
{
    // The cast gives null for a null or foreign object, so those are dropped without the log line
    // of setDisplayFrame.
    if (auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame))
        setDisplayFrame(spriteFrame);
}

void Sprite::describeExtra(std::string& line) const
{
    if (m_frame && !m_frame->getName().empty()) {
        line += " frame=\"" + m_frame->getName() + "\"";
        return;
    }
    if (m_textureName.empty())
        return;
    line += " texture=\"" + m_textureName + "\"";
    if (!showsWholeTexture())
        line += " rect=(" + formatNumber(m_rect.origin.x) + "," + formatNumber(m_rect.origin.y) + ","
            + formatNumber(m_rect.size.width) + "," + formatNumber(m_rect.size.height) + ")";
    if (m_rotated)
        line += " rotated";
}

Rect Sprite::getDrawnQuad() const
{
    // A flip mirrors the trimmed rectangle's place within the content too.
    const Size& size = getContentSize();
    // In a content 100 wide, a 60 wide rectangle at 25 leaves 15 on its right, so the flip puts it
    // at 15.
    const float x = isFlipX() ? size.width - m_offsetPosition.x - m_rect.size.width : m_offsetPosition.x;
    const float y = isFlipY() ? size.height - m_offsetPosition.y - m_rect.size.height : m_offsetPosition.y;
    return Rect(x, y, m_rect.size.width, m_rect.size.height);
}

void Sprite::draw(DrawList& list) const
{
    if (!m_texture)
        return;
    // The flip flags go along because the quad carries only the mirrored place, not the mirrored
    // picture.
    list.add(this, TexturedQuad { m_texture.get(), { m_rect, m_rotated }, getDrawnQuad(), isFlipX(), isFlipY() });
}

std::string Sprite::describeDrawing() const
{
    std::string what = "\"" + getPictureName() + "\"";
    if (isFlipX())
        what += " flipX";
    if (isFlipY())
        what += " flipY";
    return what;
}

}  // namespace plat
