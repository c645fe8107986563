/*
 * Builds a touch-blocking layer with a spinner and ties the spinner to BaseData's connect flag.
 * init loads the pictures once; startLoading and endLoading then reuse the same sprite and action,
 * and attaching the layer to a scene is left to others.
 */
#include "app/ConnectingView.h"

#include "data/tables/BaseData.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/RepeatForever.h"
#include "platform/base/Log.h"
#include "platform/graphics/SpriteFrame.h"
#include "platform/graphics/TextureCache.h"
#include "platform/sprites/Sprite.h"

#include <string>
#include <vector>

namespace {

constexpr int kPictureCount = 6;
constexpr float kFrameSeconds = 0.2f;

}  // namespace

ConnectingView* ConnectingView::create()
{
    auto* view = new ConnectingView;
    return plat::finishCreate(view, view->init());
}

bool ConnectingView::init()
{
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    m_sprite = plat::Sprite::create("connect/conecting01.png");
    if (m_sprite) {
        m_sprite->setAnchorPoint({ 0.0f, 1.0f });
        m_sprite->setPosition(350.0f, 840.0f);
        m_sprite->setName("spinner");
        addChild(m_sprite);
    }

    // Each picture is used whole as one frame.
    std::vector<plat::Object*> frames;
    // The file names count from 1, conecting01 to conecting06; a picture that fails to load adds
    // no frame.
    for (int i = 1; i <= kPictureCount; ++i) {
        std::string name = "connect/conecting0" + std::to_string(i) + ".png";
        plat::Texture2D* texture = plat::TextureCache::sharedTextureCache()->addImage(name);
        if (texture)
            frames.push_back(plat::SpriteFrame::create(texture));
    }
    // All or nothing: with five frames m_animation stays null and startLoading refuses, yet init
    // succeeds and the layer still blocks touches.
    if (frames.size() == kPictureCount) {
        plat::Animation* animation = plat::Animation::createWithFrames(frames, kFrameSeconds);
        m_animation = plat::RepeatForever::create(plat::Animate::create(animation));
    } else {
        plat::log("ConnectingView: the spinner pictures are missing");
    }
    return true;
}

bool ConnectingView::startLoading()
{
    if (!m_sprite || !m_animation)
        return false;
    BaseData::shareBaseData()->setIsConnect(true);
    // Stops an earlier run first, so a second startLoading does not run the action twice on the
    // sprite.
    m_sprite->stopAllActions();
    m_sprite->runAction(m_animation);
    return true;
}

bool ConnectingView::endLoading()
{
    // The same test as in startLoading: a view that could not set the flag does not clear it
    // either.
    if (!m_sprite || !m_animation)
        return false;
    BaseData::shareBaseData()->setIsConnect(false);
    m_sprite->stopAllActions();
    return true;
}

bool ConnectingView::onTouchBegan(plat::Touch*)
{
    return true;
}
