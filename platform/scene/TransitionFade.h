#pragma once

#include "platform/base/Color3B.h"
#include "platform/scene/TransitionScene.h"

namespace plat {

class LayerColor;

// Fades the running scene out into a colour and the new scene in from it:
// over the first half of the duration a layer of the colour on top goes from
// transparent to opaque; at the middle the outgoing scene is hidden and the
// incoming one shown; over the second half the layer clears again. The
// system uses 0.5 s of white.
class TransitionFade : public TransitionScene {
public:
    // Null without a scene.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());

    [[nodiscard]] const Color3B& getFadeColor() const { return m_color; }
    [[nodiscard]] LayerColor* getFadeLayer() const { return m_layer; }

    [[nodiscard]] const char* getTypeName() const override { return "TransitionFade"; }

protected:
    void onProgress(double progress) override;

private:
    TransitionFade() = default;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    Color3B m_color;
    LayerColor* m_layer = nullptr;  // a child
};

}  // namespace plat
