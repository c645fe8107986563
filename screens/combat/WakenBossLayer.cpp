/*
 * Plays the change from one behemoth's picture to another as separate action sequences that share
 * one start time. initWithBossID loads the sheets, then initUI places both pictures and makes the
 * new behemoth the current fight. Once the enter transition has finished, eight methods start
 * their sequences together, each with its own leading delay. Nothing else ties them to each other,
 * so a shared moment such as 10.0 s holds only while the durations in each method add up to it.
 * The white layer's sequence ends in endAni, which leaves for the info screen.
 */
#include "screens/combat/WakenBossLayer.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/scene/LayerColor.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"

namespace {

using plat::Point;

// The middle of the 640 by 960 area that whiteLayer covers; both pictures and most effects sit
// here.
const Point kCentre(320.0f, 480.0f);

// Looks a record up by uid in the player's behemoth list. The result is null without behemoth
// data, a list or a uid, so a caller may pass a null uid and must accept a null record.
const BehemothInfoData* behemoth(const plat::String* uid)
{
    const UserBehemothData* bosses = UserData::sharedUserData()->getBehemothData();
    const plat::Dictionary* list = bosses ? bosses->getDtBehemothList() : nullptr;
    return list && uid ? list->objectForKeyAs<BehemothInfoData>(uid->getString()) : nullptr;
}

// The picture of a behemoth record: its image path (a server text, an
// entry of the card archive only).
plat::Sprite* addPicture(plat::Node* parent, const BehemothInfoData* boss, const char* name)
{
    // A missing record or path gives null, as does a picture the archive helper cannot supply.
    // bossChange then skips that picture while the other sequences run on to the end.
    if (!boss || !boss->getBeast_image_path())
        return nullptr;
    plat::Sprite* picture = screen_kit::addArchivePictureNamed(parent, "monpic.zip", "mon",
                                                               boss->getBeast_image_path()->getCString(), ".png",
                                                               Point(0.5f, 0.5f), kCentre, 0);
    if (picture)
        picture->setName(name);
    return picture;
}

// The common closing step of the rings and rift lights: scaling to 1.4 and fading out run side by
// side, so the whole step lasts just `duration`.
plat::FiniteTimeAction* growAndFade(float duration)
{
    return plat::Spawn::create({ plat::ScaleTo::create(duration, 1.4f), plat::FadeOut::create(duration) });
}

}  // namespace

WakenBossLayer* WakenBossLayer::create(const char* uid)
{
    auto* layer = new WakenBossLayer;
    return plat::finishCreate(layer, layer->initWithBossID(uid));
}

WakenBossLayer::~WakenBossLayer()
{
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kWakenBoss }, { kSheet });
}

bool WakenBossLayer::initWithBossID(const char* uid)
{
    if (!Layer::init())
        return false;
    // Kept as a copy because initUI and, 13.6 s into the show, endAni still need it. A null uid
    // becomes an empty text.
    m_uid = uid ? uid : "";
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    // The sheets are loaded before initUI, which asks for its art by frame name.
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile("info/bosscom.plist");
    initUI();
    return true;
}

void WakenBossLayer::initUI()
{
    screen_kit::addBorderArt(this);
    screen_kit::addFrame(this, "bi_topbg.png", Point(0.0f, 1.0f), Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "bi_bottombg.png", Point(0.0f, 1.0f), Point(0.0f, 96.0f), 1);
    UserData* user = UserData::sharedUserData();
    UserBehemothData* bosses = user->getBehemothData();
    plat::String* newUid = plat::String::create(m_uid);
    m_newPicture = addPicture(this, behemoth(newUid), "newPicture");
    // Hidden until bossChange fades it in, 5.0 s into the show.
    if (m_newPicture)
        m_newPicture->setOpacity(0);
    // The old picture has to be looked up before setCurFightUID below. In the other order
    // getCurFightUID would already name the new behemoth, and both pictures would show the same
    // one.
    m_oldPicture = addPicture(this, behemoth(bosses ? bosses->getCurFightUID() : nullptr), "oldPicture");
    if (bosses)
        bosses->setCurFightUID(newUid);
}

// Adds a centred sprite that starts fully transparent, so it stays unseen through the leading
// delay of its sequence. Returns null when the frame gives no sprite, and callers check for that
// before running actions. Names are not unique: all four ring pieces share one.
plat::Sprite* WakenBossLayer::addEffect(const char* frame, const Point& at, float scale, const char* name)
{
    plat::Sprite* sprite = screen_kit::addFrame(this, frame, Point(0.5f, 0.5f), at, 1);
    if (!sprite)
        return nullptr;
    sprite->setScale(scale);
    sprite->setOpacity(0);
    sprite->setName(name);
    return sprite;
}

void WakenBossLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    SoundMgr::sharedSoundMgr()->StopBGM();
    // These calls only start sequences and return at once, so their order here is not the order on
    // screen. Every delay counts from this moment; changing one duration shifts the later steps of
    // its own sequence and leaves the others where they were.
    evol();
    round();
    bossChange();
    evolAll();
    moveStar();
    riftLight();
    whiteLayer();
    scaleStar();
}

// Pops four ring pieces in, half a second apart. Each takes 0.4 s after its delay: 0.2 s to appear
// and overshoot to its peak scale, 0.2 s to settle at 1. The last one starts at 2.5 s and rests at
// 2.9 s, just before round() begins its ring at 3.0 s.
void WakenBossLayer::evol()
{
    struct Piece {
        const char* frame;
        Point at;
        float delay;
        float peak;
    };
    const Piece pieces[] = {
        { "evol_round_01.png", { 466.0f, 520.0f }, 1.0f, 1.4f },
        { "evol_round_02.png", { 164.0f, 344.0f }, 1.5f, 1.2f },
        { "evol_round_03.png", { 314.0f, 502.0f }, 2.0f, 1.2f },
        { "evol_round_04.png", { 202.0f, 608.0f }, 2.5f, 1.2f },
    };
    for (int i = 0; i < 4; ++i) {
        m_pieces[i] = addEffect(pieces[i].frame, pieces[i].at, 0.8f, "ringPiece");
        if (!m_pieces[i])
            continue;
        m_pieces[i]->runAction(plat::Sequence::create(
            { plat::DelayTime::create(pieces[i].delay),
              plat::Spawn::create({ plat::ScaleTo::create(0.2f, pieces[i].peak), plat::FadeIn::create(0.2f) }),
              plat::ScaleTo::create(0.2f, 1.0f) }));
    }
}

// Fades in the whole ring from 3.0 to 4.0 s, over the pieces placed by evol. It then holds for 6 s
// and grows away from 10.0 to 10.8 s, while the white layer covers the screen.
void WakenBossLayer::round()
{
    plat::Sprite* ring = addEffect("evol_round_05.png", kCentre, 0.8f, "ring");
    if (!ring)
        return;
    plat::RefPtr<WakenBossLayer> self(this);
    ring->runAction(plat::Sequence::create(
        { plat::DelayTime::create(3.0f),
          plat::Spawn::create({ plat::ScaleTo::create(1.0f, 1.0f), plat::FadeIn::create(1.0f) }),
          plat::CallFunc::create([self] { self->clearSprite(); }), plat::DelayTime::create(6.0f),
          growAndFade(0.8f) }));
}

// Takes the ring pieces off the layer. Each pointer is set to null afterwards, so no removed
// sprite stays reachable and a second call finds nothing to do.
void WakenBossLayer::clearSprite()
{
    for (plat::Sprite*& piece : m_pieces) {
        if (piece)
            piece->removeFromParent();
        piece = nullptr;
    }
}

void WakenBossLayer::bossChange()
{
    plat::RefPtr<WakenBossLayer> self(this);
    if (m_oldPicture)
        m_oldPicture->runAction(plat::Sequence::create(
            { plat::DelayTime::create(4.5f), plat::CallFunc::create([self] { self->callmonchangesound(); }),
              plat::FadeTo::create(1.0f, 0), plat::FadeTo::create(1.0f, 255), plat::FadeTo::create(1.0f, 0),
              plat::FadeTo::create(1.0f, 255), plat::DelayTime::create(1.5f),
              plat::CallFunc::create([self] { self->callfinishsound(); }), plat::FadeOut::create(0.5f) }));
    if (m_newPicture)
        m_newPicture->runAction(plat::Sequence::create(
            { plat::DelayTime::create(5.0f), plat::FadeTo::create(1.0f, 255), plat::FadeTo::create(1.0f, 0),
              plat::FadeTo::create(1.0f, 255), plat::FadeTo::create(1.0f, 0), plat::DelayTime::create(1.5f),
              plat::FadeIn::create(0.5f) }));
}

void WakenBossLayer::callmonchangesound()
{
    SoundMgr::sharedSoundMgr()->monchangeSound();
}

void WakenBossLayer::callfinishsound()
{
    SoundMgr::sharedSoundMgr()->monexpSound();
}

// Shows the full ring at 4.0 s, the moment round() has its own ring opaque, then pulses it between
// opacity 150 and 255. Four pulses of 2 s last until 12.0 s.
void WakenBossLayer::evolAll()
{
    plat::Sprite* all = addEffect("evol_round_all.png", kCentre, 1.0f, "ringAll");
    if (!all)
        return;
    all->runAction(plat::Sequence::create(
        { plat::DelayTime::create(3.9f), plat::FadeIn::create(0.1f),
          plat::Repeat::create(plat::Sequence::create({ plat::FadeTo::create(1.0f, 150), plat::FadeTo::create(1.0f, 255) }),
                               4),
          plat::DelayTime::create(2.0f), growAndFade(0.8f) }));
}

void WakenBossLayer::moveStar()
{
    const auto rise = [](float middle) {
        return plat::Sequence::create(
            { plat::Spawn::create({ plat::MoveTo::create(0.3f, Point(320.0f, 492.0f)), plat::FadeIn::create(0.3f) }),
              plat::MoveTo::create(middle, Point(320.0f, 528.0f)),
              plat::Spawn::create({ plat::MoveTo::create(0.3f, Point(320.0f, 540.0f)), plat::FadeOut::create(0.3f) }),
              plat::Place::create(kCentre) });
    };
    if (plat::Sprite* first = addEffect("evol_round_star.png", kCentre, 1.0f, "star"))
        first->runAction(plat::Sequence::create({ plat::DelayTime::create(3.0f), plat::Repeat::create(rise(1.0f), 4) }));
    if (plat::Sprite* second = addEffect("evol_round_star.png", kCentre, 1.0f, "star")) {
        second->setFlipX(true);
        second->runAction(plat::Sequence::create({ plat::DelayTime::create(3.8f), plat::Repeat::create(rise(0.3f), 3) }));
    }
}

// Lights six rift pictures in three steps, at 8.0, 8.5 and 9.0 s. Delay, fade-in and hold add up
// to 10.0 s in each row, for example 8.5 + 0.5 + 1.0, so they all burst together as the white
// layer flashes. A changed delay needs a matching change of hold.
void WakenBossLayer::riftLight()
{
    struct Flash {
        const char* frame;
        float delay;
        float fadeIn;
        float hold;
    };
    const Flash flashes[] = {
        { "evol_01.png", 8.0f, 0.1f, 1.9f },       { "evol_02.png", 8.5f, 0.1f, 1.4f },
        { "evol_03.png", 9.0f, 0.1f, 0.9f },       { "evol_light_01.png", 8.0f, 0.5f, 1.5f },
        { "evol_light_02.png", 8.5f, 0.5f, 1.0f }, { "evol_light_03.png", 9.0f, 0.5f, 0.5f },
    };
    for (const Flash& flash : flashes) {
        if (plat::Sprite* sprite = addEffect(flash.frame, kCentre, 1.0f, "rift"))
            sprite->runAction(plat::Sequence::create({ plat::DelayTime::create(flash.delay),
                                                       plat::FadeIn::create(flash.fadeIn),
                                                       plat::DelayTime::create(flash.hold), growAndFade(0.8f) }));
    }
}

// Flashes the screen and also times the end of the show. White comes up from 10.0 to 10.1 s, stays
// for 0.1 s and clears by 11.6 s, hiding the final swap of the pictures. Two more seconds bring
// endAni at 13.6 s, the value of kEndsAt, so the two must change together.
void WakenBossLayer::whiteLayer()
{
    plat::LayerColor* white = plat::LayerColor::create(plat::Color4B(255, 251, 240, 0), 640.0f, 960.0f);
    white->setName("whiteLayer");
    // The high order puts the white above the pictures and effects, which are added with 0 and 1.
    addChild(white, 2000);
    plat::RefPtr<WakenBossLayer> self(this);
    white->runAction(plat::Sequence::create({ plat::DelayTime::create(10.0f), plat::FadeIn::create(0.1f),
                                              plat::DelayTime::create(0.1f), plat::FadeOut::create(1.4f),
                                              plat::DelayTime::create(2.0f),
                                              plat::CallFunc::create([self] { self->endAni(); }) }));
}

// Two star flares of 1.6 s each, the first from 9.0 to 10.6 s and the second from 10.8 to 12.4 s.
// The lambda builds a new sequence per call, so each sprite runs its own.
void WakenBossLayer::scaleStar()
{
    const auto flare = [] {
        return plat::Sequence::create({ plat::Spawn::create({ plat::ScaleTo::create(0.8f, 1.16f), plat::FadeOut::create(0.8f) }),
                                        plat::Spawn::create({ plat::ScaleTo::create(0.8f, 1.4f), plat::FadeOut::create(0.8f) }) });
    };
    if (plat::Sprite* first = addEffect("evol_round_star.png", kCentre, 0.9f, "flareStar"))
        first->runAction(plat::Sequence::create({ plat::DelayTime::create(9.0f), flare() }));
    if (plat::Sprite* second = addEffect("evol_round_star.png", kCentre, 0.9f, "flareStar"))
        second->runAction(plat::Sequence::create({ plat::DelayTime::create(10.8f), flare() }));
}

// Leaves for the info screen once; m_ended turns a repeated call into a no-op, so the music and
// the screen change are not started twice.
void WakenBossLayer::endAni()
{
    if (m_ended)
        return;
    m_ended = true;
    SoundMgr::sharedSoundMgr()->playBeastBGM();
    // Reads back the uid that initUI made current. m_uid stands in when there is no behemoth data
    // or no current uid.
    const UserBehemothData* bosses = UserData::sharedUserData()->getBehemothData();
    const plat::String* uid = bosses ? bosses->getCurFightUID() : nullptr;
    SceneMgr::goBossInfoUIwithBossID(uid ? uid->getCString() : m_uid.c_str(), 2);
}

void registerWakenBossLayer(ScreenRegistry& registry)
{
    registry.wakenBoss = [](const char* uid) -> plat::Layer* { return WakenBossLayer::create(uid); };
}
