/*
 * Plays the title shown for a finished stage and waits for a tap. onEnter starts the animation and
 * a timer, finishAni then opens the layer for the tap, and onTouchEnded tells the delegate and
 * removes the layer.
 */
#include "screens/combat/ExploreFinishLayer.h"

#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/base/RefPtr.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"

namespace {

using plat::Point;

}  // namespace

ExploreFinishLayer* ExploreFinishLayer::initWithTarget(plat::Node* owner)
{
    auto* layer = new ExploreFinishLayer;
    if (!layer->Layer::init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->m_owner = owner;
    layer->m_delegate = nullptr;
    // Loaded here because onEnter takes its frames from this sheet.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("battle/explorfinish.plist");
    layer->m_finished = false;
    screen_kit::swallowAllTouches(layer);
    return layer;
}

void ExploreFinishLayer::onEnter()
{
    Layer::onEnter();
    if (m_started)
        return;
    // onEnter comes again if the layer is taken out and put back; the flag keeps the title from
    // being built twice.
    m_started = true;
    if (plat::Sprite* background = screen_kit::addFrame(this, "ef_bg.png", Point(0.5f, 0.5f), Point(320.0f, 480.0f), 0)) {
        background->setScale(3.0f);
        background->runAction(plat::ScaleTo::create(0.6f, 1.0f));
    }
    screen_kit::slamTitleLetters(this, { "ef_text1.png", "ef_text2.png", "ef_text3.png", "ef_text4.png" },
                                 { { 80.0f, 480.0f }, { 240.0f, 480.0f }, { 400.0f, 480.0f }, { 560.0f, 480.0f } },
                                 0.9f, 1);
    // Until kFinishedAt, touches are taken but do nothing, so an early tap can't cut the animation
    // short.
    runAction(plat::Sequence::create(
        { plat::DelayTime::create(kFinishedAt), plat::CallFunc::create(this, &ExploreFinishLayer::finishAni) }));
}

void ExploreFinishLayer::finishAni()
{
    m_finished = true;
}

bool ExploreFinishLayer::onTouchBegan(plat::Touch*)
{
    // Claiming the touch is what makes onTouchEnded come for it.
    return true;
}

void ExploreFinishLayer::onTouchEnded(plat::Touch*)
{
    if (!m_finished)
        return;
    // Once: the layer goes with this touch.
    m_finished = false;
    // The delegate may remove the layer inside afterFinish; this reference keeps it alive until
    // removeFromParent below has run.
    plat::RefPtr<ExploreFinishLayer> keep(this);
    if (m_delegate)
        m_delegate->afterFinish();
    removeFromParent();
}
