#pragma once

#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/graphics/SpriteFrame.h"
#include "platform/graphics/Texture2D.h"
#include "platform/scene/Node.h"

#include <string>

namespace plat {

// A node that shows a picture: a rectangle of a texture, given directly or
// through a sprite frame.
//
// - Content size: the frame's original (untrimmed) size, or the texture
//   rect's size. The offset position is where the shown rectangle's
//   bottom-left corner sits in that area (a trimmed frame's offset moves it).
// - A sprite that shows its whole texture and gets another texture shows the
//   whole new one; a sprite that shows part of a texture keeps its rect.
//   Setting a texture or a rect ends the display frame (displayFrame then
//   answers a new frame of the texture and rect).
// - Frame animations hand the sprite SpriteFrame objects (other objects are
//   ignored); the frame it shows before is what restoring puts back.
// - A sprite without a texture (an empty sprite, or a frame of a sheet whose
//   texture cannot be decoded) draws nothing; it still has its size and
//   shows in the dump.
// - Dump: frame="<name>" for a sprite showing a frame, else
//   texture="<name>", followed by rect=(x,y,w,h) when that is not the whole
//   texture, and "rotated" for a rotated rect.
class Sprite : public Node {
public:
    static Sprite* create();
    // A package picture (through the texture cache); null (logged by the
    // cache) when it does not load.
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    // Null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null, after the frame cache's log line, for a missing name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    virtual void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    [[nodiscard]] const Rect& getTextureRect() const { return m_rect; }
    [[nodiscard]] bool isTextureRectRotated() const { return m_rotated; }
    [[nodiscard]] const Point& getOffsetPosition() const { return m_offsetPosition; }

    // Shows the frame: its texture, rect, rotation, offset and original
    // size. Null is ignored (one log line).
    virtual void setDisplayFrame(SpriteFrame* frame);
    // The frame shown; for a sprite set by texture and rect, a new frame
    // of them (null without a texture).
    [[nodiscard]] SpriteFrame* displayFrame() const;
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const;
    // The frame name, else the texture name, else "".
    [[nodiscard]] std::string getPictureName() const;

    void applyAnimationFrame(Object* frame) override;
    [[nodiscard]] Object* currentAnimationFrame() const override { return displayFrame(); }

    [[nodiscard]] const char* getTypeName() const override { return "Sprite"; }
    void describeExtra(std::string& line) const override;
    // The shown rectangle of the texture over the trimmed area (mirrored
    // within the content by the flips).
    void draw(DrawList& list) const override;
    // The picture name with "flipX"/"flipY" when mirrored.
    [[nodiscard]] std::string describeDrawing() const override;
    // The area the picture covers in the sprite's coordinates, with the
    // flips applied.
    [[nodiscard]] Rect getDrawnQuad() const;

protected:
    Sprite() = default;

private:
    [[nodiscard]] bool showsWholeTexture() const;
    void updateOffsetPosition();

    RefPtr<Texture2D> m_texture;
    RefPtr<SpriteFrame> m_frame;
    std::string m_textureName;
    Rect m_rect;
    bool m_rotated = false;
    Point m_unflippedOffset;
    Point m_offsetPosition;
};

}  // namespace plat
