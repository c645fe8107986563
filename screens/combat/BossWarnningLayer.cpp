/*
 * Plays a timed warning and then opens the info screen of the behemoth being fought. initWithPicID
 * builds all the nodes up front, transparent or hidden, and showAni starts the clock that reveals
 * them. The steps are chained by delays on the layer itself, and each callback animates one
 * prepared node. Nodes whose picture could not be loaded stay null, and their step is skipped
 * without holding up the rest. The behemoth is identified by the current fight's uid, read once
 * for the picture and again at the end.
 */
#include "screens/combat/BossWarnningLayer.h"

#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/scene/LayerColor.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"

#include <string>

namespace {

using plat::Point;

// Returns an empty string when there is no behemoth data or no current fight, so callers need no
// null check.
std::string fightUid()
{
    UserBehemothData* behemoths = UserData::sharedUserData()->getBehemothData();
    const plat::String* uid = behemoths ? behemoths->getCurFightUID() : nullptr;
    return uid ? uid->getString() : std::string();
}

}  // namespace

// Returns an autoreleased layer, or null if the base init fails. Nothing moves until the caller
// runs showAni.
BossWarnningLayer* BossWarnningLayer::initWithPicID(int pictureId, int kind)
{
    auto* layer = new BossWarnningLayer;
    if (!layer->Layer::init()) {
        // The layer is not yet autoreleased here, so its single reference has to be dropped by
        // hand.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->m_pictureId = pictureId;
    layer->m_kind = kind;
    layer->initUI();
    return layer;
}

void BossWarnningLayer::initUI()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("battle/warnning.plist");
    if (plat::Sprite* mark = screen_kit::addFrame(this, "gantan.png", Point(0.5f, 0.5f), Point(150.0f, 440.0f), 0)) {
        // Starts transparent because showAni fades it in.
        mark->setOpacity(0);
        m_mark = mark;
    }
    if (plat::Sprite* vortex = screen_kit::addFrame(this, "xwo.png", Point(0.5f, 0.5f), Point(320.0f, 480.0f), 1)) {
        vortex->setVisible(false);
        m_vortex = vortex;
    }
    UserBehemothData* behemoths = UserData::sharedUserData()->getBehemothData();
    // The picture comes from the record of the current fight; without a record the path is null.
    BehemothInfoData* record = behemoths ? behemoths->getBehemoth(fightUid()) : nullptr;
    const plat::String* path = record ? record->getBeast_image_path() : nullptr;
    // A server text: an entry of the archive only.
    if (plat::Sprite* picture = screen_kit::addArchivePictureNamed(this, "monpic.zip", "mon", path ? path->getCString() : nullptr,
                                                                   ".png", Point(0.5f, 0.5f), Point(320.0f, 480.0f), -1)) {
        // Starts small, so that showRole can make it swell from 0.8 to 1.3.
        picture->setScale(0.8f);
        picture->setOpacity(150);
        picture->setVisible(false);
        picture->setName("behemoth");
        m_picture = picture;
    }
    // Alpha 0 makes the red cover invisible until showRedAni pulses it.
    plat::LayerColor* red = plat::LayerColor::create(plat::Color4B(255, 0, 0, 0));
    red->setPosition(Point(0.0f, 0.0f));
    red->setName("red");
    addChild(red, -1);
    m_red = red;
    screen_kit::swallowAllTouches(this);
}

// Starts three independent timelines at once: the mark at 0 s, the red pulse at 0.7 s, and the
// chain of picture, vortex and end.
void BossWarnningLayer::showAni()
{
    SoundMgr::sharedSoundMgr()->StopBGM();
    if (m_mark)
        m_mark->runAction(plat::Spawn::create({ plat::ScaleTo::create(0.2f, 1.1f), plat::FadeIn::create(0.2f) }));
    runAction(plat::Sequence::create({ plat::DelayTime::create(0.7f),
                                       plat::CallFunc::create(this, &BossWarnningLayer::showRedAni) }));
    screen_kit::slamTitleLetters(this, { "eb_boss1.png", "eb_boss2.png", "eb_boss3.png", "eb_boss4.png" },
                                 { { 80.0f, 580.0f }, { 240.0f, 580.0f }, { 400.0f, 580.0f }, { 560.0f, 580.0f } },
                                 0.7f, 2);
    // The delays add up: showRole at 2.7 s, showXuan at 4.2 s and endAni at 5.7 s. Change one and
    // kEndsAt in the header no longer matches.
    runAction(plat::Sequence::create({ plat::DelayTime::create(2.7f),
                                       plat::CallFunc::create(this, &BossWarnningLayer::showRole),
                                       plat::DelayTime::create(1.5f),
                                       plat::CallFunc::create(this, &BossWarnningLayer::showXuan),
                                       plat::DelayTime::create(1.5f),
                                       plat::CallFunc::create(this, &BossWarnningLayer::endAni) }));
}

void BossWarnningLayer::showRedAni()
{
    // One pulse takes 0.5 s up to 150 and 0.5 s back to 0; three of them last 3 s. Started at 0.7
    // s, they end at 3.7 s, overlapping the picture's appearance.
    if (m_red)
        m_red->runAction(plat::Repeat::create(
            plat::Sequence::create({ plat::FadeTo::create(0.5f, 150), plat::FadeTo::create(0.5f, 0) }), 3));
}

void BossWarnningLayer::showRole()
{
    if (!m_picture)
        return;
    m_picture->setVisible(true);
    m_picture->runAction(plat::Spawn::create({ plat::ScaleTo::create(0.5f, 1.3f), plat::FadeOut::create(0.5f) }));
}

// The growth and the one and a half turns (540 degrees) take 1.5 s, exactly the delay left before
// endAni, so the vortex is at full size when the screen changes.
void BossWarnningLayer::showXuan()
{
    if (!m_vortex)
        return;
    m_vortex->setVisible(true);
    m_vortex->runAction(plat::Spawn::create({ plat::ScaleTo::create(1.5f, 6.0f), plat::RotateBy::create(1.5f, 540.0f) }));
}

void BossWarnningLayer::endAni()
{
    // The method is public, so a second call is possible; the flag makes sure the info screen is
    // opened once per layer.
    if (m_ended)
        return;
    m_ended = true;
    SceneMgr::goBossInfoUIwithBossID(fightUid().c_str(), 2);
}

// Returning true claims the touch for this layer, so it does not go on to what lies below.
bool BossWarnningLayer::onTouchBegan(plat::Touch*)
{
    return true;
}
