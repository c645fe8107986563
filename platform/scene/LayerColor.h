#pragma once

#include "platform/base/Color4B.h"
#include "platform/scene/Layer.h"

namespace plat {

// A layer filled with one colour: the node's colour and opacity, over its
// content size (the design area unless given).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    [[nodiscard]] const char* getTypeName() const override { return "LayerColor"; }
    // A fill of the content in the displayed colour and opacity.
    void draw(DrawList& list) const override;
    // "fill (r,g,b,a) (width,height)".
    [[nodiscard]] std::string describeDrawing() const override;

protected:
    LayerColor() = default;
};

}  // namespace plat
