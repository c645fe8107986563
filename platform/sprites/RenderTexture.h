#pragma once

#include "platform/base/Color4B.h"
#include "platform/base/RefPtr.h"
#include "platform/graphics/Texture2D.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Node.h"
#include "platform/sprites/Sprite.h"

#include <string>

namespace plat {

// An off-screen picture that nodes are drawn into, shown by its own sprite.
//
// - The texture is width x height pixels, named "RenderTexture(w,h)" and not
//   in the texture cache; its sprite is the render texture's child, centred
//   in its content (which is the texture's size).
// - `clear` fills the pixels with the colour and empties what was drawn;
//   `beginWithClear` does that and begins. Between `begin` and `end`,
//   `render(node)` draws the node's subtree onto the pixels (Renderer::
//   drawInto): the node's position in its parent's space falls one to one
//   on the texture's pixels, (0, 0) at its bottom-left corner, over what is
//   there. getRendered keeps what was drawn since the last clear (valid
//   until the tree changes). Rendering outside begin/end is ignored with one
//   log line.
//
// Dump: render=(w,h) clear=(r,g,b,a) drawn=N.
class RenderTexture : public Node {
public:
    // Null when a side is not in 1..Image::kMaxSide.
    static RenderTexture* create(int width, int height);

    bool initWithSize(int width, int height);

    void clear(const Color4B& color);
    void begin();
    void beginWithClear(const Color4B& color);
    void end();
    void render(const Node* node);

    [[nodiscard]] bool isDrawing() const { return m_drawing; }
    [[nodiscard]] const Color4B& getClearColor() const { return m_clearColor; }
    [[nodiscard]] Sprite* getSprite() const { return m_sprite.get(); }
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] const DrawList& getRendered() const { return m_rendered; }

    [[nodiscard]] const char* getTypeName() const override { return "RenderTexture"; }
    void describeExtra(std::string& line) const override;

protected:
    RenderTexture() = default;

private:
    RefPtr<Texture2D> m_texture;
    RefPtr<Sprite> m_sprite;
    Color4B m_clearColor { 0, 0, 0, 0 };
    DrawList m_rendered;
    bool m_drawing = false;
};

}  // namespace plat
