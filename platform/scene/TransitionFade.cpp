/*
 * Turns the progress reported by TransitionScene into the opacity of one colour layer and the
 * visibility of the two scenes, which change places on the first call with progress at one half or
 * more.
 */
#include "platform/scene/TransitionFade.h"

#include "platform/scene/LayerColor.h"

#include <cmath>

namespace plat {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* transition = new TransitionFade;
    return finishCreate(transition, transition->initWithDuration(duration, scene, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(duration, scene))
        return false;
    m_color = color;
    m_layer = LayerColor::create(Color4B(color, 0));
    addChild(m_layer, 0);
    return true;
}

void TransitionFade::onProgress(double progress)
{
    const bool secondHalf = progress >= 0.5;
    // Rises to 1 at the middle and falls back: progress 0.25 and 0.75 both give 0.5, opacity 128.
    const double cover = secondHalf ? (1.0 - progress) * 2.0 : progress * 2.0;
    m_layer->setOpacity(static_cast<std::uint8_t>(std::lround(255.0 * cover)));
    if (Scene* out = getOutScene())
        out->setVisible(!secondHalf);
    getInScene()->setVisible(secondHalf);
}

}  // namespace plat
