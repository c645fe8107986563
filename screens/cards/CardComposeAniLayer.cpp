/*
 * Plays the card compose animation on a fixed clock that starts when the scene transition has
 * finished. The outer layer builds its pieces hidden, then playAni queues three timelines: the
 * centre piece for the first second, the light and result head at 6 s, and the move to the card
 * info screen at 8 s. When the centre piece is done, clearSpr hands over to the ring, which shows
 * its material heads, then turns and pulls them into the centre. The ring calls back into its
 * parent layer to start the chains, so it has to be a direct child of that layer.
 */
#include "screens/cards/CardComposeAniLayer.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/CardGachaData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "platform/actions/Animate.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/CallFuncN.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/Hide.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"

#include <cmath>
#include <cstdlib>

namespace {

using plat::Point;

constexpr const char* kAniSheet = "card/composeani.plist";
// The middle of the 640 x 960 design area; the centre pieces, the light, the result and the point
// the heads fly to share it.
const Point kCentre(320.0f, 480.0f);
constexpr float kHeadSide = 120.0f;
constexpr double kPi = 3.14159265358979323846;

// The head is created without a parent, so the caller must add it to a node. Callers also check
// for null.
plat::Sprite* headOf(int type, int status)
{
    return screen_kit::addHead(nullptr, BaseData::shareBaseData()->getSpiritPicByID(type), status, Point(0.5f, 0.5f),
                               Point(0.0f, 0.0f), 0);
}

// The chains: start, rotation, scale and the offset of one 0.5 s move.
struct Chain {
    Point start;
    float rotation;
    float scale;
    Point offset;
};
// The first three start near the top of the screen, the last three near the bottom. Each start is
// also the point the chain jumps back to after every move.
const Chain kChains[] = {
    { Point(320.0f, 900.0f), 80.0f, 0.7f, Point(-77.25926f, -13.325425f) },
    { Point(260.0f, 880.0f), -80.0f, 0.6f, Point(-66.22223f, 11.421794f) },
    { Point(300.0f, 920.0f), -85.0f, 0.7f, Point(-78.07706f, 7.108654f) },
    { Point(260.0f, 80.0f), 60.0f, 0.8f, Point(-77.721115f, -44.582367f) },
    { Point(360.0f, 60.0f), -70.0f, 0.9f, Point(-94.66121f, 34.63949f) },
    { Point(360.0f, 40.0f), -80.0f, 1.0f, Point(-88.296295f, 15.229057f) },
};

}  // namespace

// --- The ring ----------------------------------------------------------------------------

int CardComposeAniRotateLayer::stepFor(int types)
{
    // Integer division, so the heads may not close the circle evenly: 6 types give 60 degrees,
    // while 7 give 51 and leave 54 between the last head and the first. The check keeps zero types
    // from dividing by zero.
    return types > 0 ? 360 / types : 0;
}

Point CardComposeAniRotateLayer::placeOf(int index, int types)
{
    // Sine goes to x and cosine to y, so angle 0 is the top and angles grow clockwise. With 4
    // types, index 0 lands at (320, 710) and index 1, at 90 degrees, at (550, 480).
    const double theta = static_cast<double>(index * stepFor(types)) * kPi / 180.0;
    return Point(static_cast<float>(2.0 * (160.0 + 115.0 * std::sin(theta))),
                 static_cast<float>(2.0 * (240.0 + 115.0 * std::cos(theta))));
}

CardComposeAniRotateLayer* CardComposeAniRotateLayer::initWithComposeCards(plat::Array* types)
{
    auto* ring = new CardComposeAniRotateLayer;
    if (!plat::finishCreate(ring, ring->init()))
        return nullptr;
    screen_kit::addFrame(ring, "cc_mid2.png", Point(0.5f, 0.5f), kCentre, 0);
    const int count = types ? static_cast<int>(types->count()) : 0;
    for (int k = 0; k < count; ++k) {
        // Each entry is expected to be a string holding a decimal type id; the array is only read
        // while the ring is built.
        const auto* type = dynamic_cast<const plat::String*>(types->objectAtIndex(static_cast<unsigned int>(k)));
        plat::Sprite* head = type ? headOf(std::atoi(type->getCString()), 2) : nullptr;
        // An entry that gives no head still gets an empty sprite, so m_cards keeps one element per
        // type and the index arithmetic in placeOf and showCards holds.
        if (!head)
            head = plat::Sprite::create();
        head->setPosition(placeOf(k, count));
        // An empty sprite has no width to divide by. Otherwise the head is brought to 96 units
        // wide, 0.8 of kHeadSide, whatever the size of its picture.
        if (head->getContentSize().width > 0.0f)
            head->setScale(0.8f * kHeadSide / head->getContentSize().width);
        head->setVisible(false);
        head->setName("materialHead" + std::to_string(k));
        // The head is a child of the ring and so turns with it; the reference in m_cards keeps it
        // usable by the raw pointers the delayed actions capture.
        ring->addChild(head, 1);
        ring->m_cards.emplace_back(head);
    }
    return ring;
}

void CardComposeAniRotateLayer::showCards()
{
    const int n = static_cast<int>(m_cards.size());
    // No types: nothing to show, and nothing turns.
    if (n == 0)
        return;
    // Index 0 is the top of the circle and has no partner, so it starts at once.
    cardFadeIn(m_cards[0].get());
    // Then in pairs from the top down both sides; one card where they meet.
    for (int i = 1; i <= n / 2; ++i) {
        std::vector<int> pair = { i };
        // With 6 heads the pairs are 1 and 5, then 2 and 4, then 3 alone, since 6 - 3 is 3 again
        // and would be shown twice. With 5 they are 1 and 4, then 2 and 3.
        if (n - i != i)
            pair.push_back(n - i);
        for (int index : pair) {
            plat::Sprite* card = m_cards[static_cast<std::size_t>(index)].get();
            runAction(plat::Sequence::create({ plat::DelayTime::create(0.5f * static_cast<float>(i)),
                                               plat::CallFunc::create([this, card] { cardFadeIn(card); }) }));
        }
    }
    // A single head only appears: without PlayRound there is no turning, no flight to the centre
    // and no chains. For 6 heads PlayRound comes 2.5 s after this call.
    if (n > 1) {
        // One second after the last pair begins to appear.
        runAction(plat::Sequence::create({ plat::DelayTime::create(0.5f * static_cast<float>(n / 2) + 1.0f),
                                           plat::CallFunc::create([this] { PlayRound(); }) }));
    }
}

void CardComposeAniRotateLayer::cardFadeIn(plat::Sprite* card)
{
    if (!card)
        return;
    // The sparkle is placed in the ring's own coordinates, where the head's position is given too.
    plat::Sprite* effect = screen_kit::addFrame(this, "ca_1.png", Point(0.5f, 0.5f), card->getPosition(), 1);
    plat::Animate* sparkle = screen_kit::frameAnimation("ca_", 5, 0.1f);
    // If the picture or the animation is missing, the head is shown straight away, so it does not
    // stay hidden for want of an effect.
    if (!effect || !sparkle) {
        if (effect)
            effect->removeFromParentAndCleanup(true);
        card->setVisible(true);
        return;
    }
    effect->setName("appearEffect");
    // The head becomes visible only once the sparkle has run out. The node passed in is the effect
    // itself, which is removed at that point.
    effect->runAction(plat::Sequence::create({ sparkle, plat::CallFuncN::create([card](plat::Node* node) {
                                                  node->removeFromParentAndCleanup(true);
                                                  card->setVisible(true);
                                              }) }));
}

void CardComposeAniRotateLayer::PlayRound()
{
    // The chains belong to the outer layer so that they do not turn with the ring. Under any other
    // parent the ring turns without them.
    if (auto* screen = dynamic_cast<CardComposeAniLayer*>(getParent()))
        screen->playSuoLianAni();
    // The turn must go around the middle of the layer, or the circle of heads would swing off the
    // centre.
    setAnchorPoint(Point(0.5f, 0.5f));
    runAction(plat::RepeatForever::create(plat::RotateBy::create(1.2f, 360.0f)));
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        plat::Sprite* card = m_cards[i].get();
        // The heads leave one after another, 0.2 s apart: head 0 after 0.3 s, head 5 after 1.3 s.
        const float wait = 0.3f + 0.2f * static_cast<float>(i);
        card->runAction(plat::Sequence::create(
            { plat::DelayTime::create(wait), plat::MoveTo::create(1.6f, kCentre), plat::Hide::create() }));
        // Turns the head against the ring for exactly as long as it waits and flies. The ring
        // makes 300 degrees a second and the head takes back 292.5, so it stays almost upright:
        // head 0 drifts 14.25 degrees in its 1.9 s.
        card->runAction(plat::RotateBy::create(wait + 1.6f, -(wait + 1.6f) * 292.5f));
    }
}

// --- The animation -------------------------------------------------------------------------

CardComposeAniLayer* CardComposeAniLayer::initWithComposeCards(plat::Array* types, int resultType)
{
    auto* layer = new CardComposeAniLayer;
    if (!plat::finishCreate(layer, layer->init()))
        return nullptr;
    // The sheets must be in the shared frame cache before the pieces are built, because those are
    // looked up by frame name.
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("card/cardcompose.plist");
    frames->addSpriteFramesWithFile(kAniSheet);
    layer->initUIWithComposeCards(types, resultType);
    screen_kit::addBorderArt(layer);
    return layer;
}

CardComposeAniLayer::~CardComposeAniLayer()
{
    // Only the animation's own sheet is handed over here; card/cardcompose.plist, loaded beside
    // it, is not in the list.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kCardCompose }, { kAniSheet });
}

void CardComposeAniLayer::initUIWithComposeCards(plat::Array* types, int resultType)
{
    screen_kit::addPicture(this, "card/cardmbg.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f), -1);
    m_mid1 = screen_kit::addFrame(this, "cc_mid1.png", Point(0.5f, 0.5f), kCentre, -1);
    m_mid2 = screen_kit::addFrame(this, "cc_mid2.png", Point(0.5f, 0.5f), kCentre, -1);
    // Scale 0 hides the pieces and is the value the centre piece grows from in playAni.
    for (plat::Sprite* piece : { m_mid1, m_mid2 }) {
        if (piece)
            piece->setScale(0.0f);
    }
    if (m_mid1)
        m_mid1->setName("centrePiece");
    m_ring = CardComposeAniRotateLayer::initWithComposeCards(types);
    if (m_ring) {
        m_ring->setName("ring");
        // Hidden until clearSpr, so the ring's own frame does not show behind the centre piece
        // while that is still spinning.
        m_ring->setVisible(false);
        addChild(m_ring, 0);
    }
    m_light = screen_kit::addFrame(this, "ca_light.png", Point(0.5f, 0.5f), kCentre, 2);
    if (m_light) {
        m_light->setOpacity(0);
        m_light->setName("light");
    }
    // Opacity 0 and scale 0.5 are the starting values for the fade and the growth to 2.0 in
    // playAni. The head shares order 2 with the light and is added after it, so it is drawn on
    // top.
    m_result = headOf(resultType, 1);
    if (m_result) {
        m_result->setPosition(kCentre);
        m_result->setOpacity(0);
        m_result->setScale(0.5f);
        m_result->setName("resultHead");
        addChild(m_result, 2);
    }
}

void CardComposeAniLayer::onEnterTransitionDidFinish()
{
    // Starting here and not on entering keeps the transition from using up part of the 8 s.
    Layer::onEnterTransitionDidFinish();
    playAni();
}

void CardComposeAniLayer::playAni()
{
    // Entering the scene again, or a second direct call, must not queue the timelines twice, as
    // that would also switch scenes twice.
    if (m_played)
        return;
    m_played = true;
    if (m_mid1) {
        m_mid1->runAction(plat::Sequence::create(
            { plat::Spawn::create({ plat::ScaleTo::create(0.5f, 1.0f), plat::RotateBy::create(0.5f, 360.0f) }),
              plat::DelayTime::create(0.5f), plat::CallFuncN::create([this](plat::Node* node) { clearSpr(node); }) }));
    } else {
        // Without the centre piece the layer waits the same second (0.5 + 0.5) itself, so the ring
        // still starts on time.
        runAction(plat::Sequence::create(
            { plat::DelayTime::create(1.0f), plat::CallFunc::create([this] { clearSpr(nullptr); }) }));
    }
    // Counted from the start, whatever the number of heads. With 5 heads the last one vanishes at
    // 5.7 s; with 6 it does so at 6.4 s, when the light is already up. Both sequences last 2 s and
    // so end together with kSeconds.
    runAction(plat::Sequence::create({ plat::DelayTime::create(6.0f), plat::CallFunc::create([this] {
                                          if (m_light)
                                              m_light->runAction(plat::Sequence::create(
                                                  { plat::FadeIn::create(0.2f), plat::RotateBy::create(1.8f, 720.0f) }));
                                          if (m_result)
                                              m_result->runAction(plat::Sequence::create(
                                                  { plat::FadeIn::create(0.5f), plat::ScaleTo::create(0.5f, 2.0f),
                                                    plat::DelayTime::create(1.0f) }));
                                      }) }));
    runAction(plat::Sequence::create(
        { plat::DelayTime::create(kSeconds), plat::CallFunc::create([this] { goToCardInfoUI(); }) }));
}

// Accepts null, which is what playAni passes when there was no centre piece to remove.
void CardComposeAniLayer::clearSpr(plat::Node* node)
{
    if (m_ring)
        m_ring->setVisible(true);
    if (node) {
        node->removeFromParentAndCleanup(true);
        // The member is a plain pointer and removal may free the sprite, so it must not be kept.
        if (node == m_mid1)
            m_mid1 = nullptr;
    }
    if (m_ring)
        m_ring->showCards();
}

void CardComposeAniLayer::playSuoLianAni()
{
    for (std::size_t i = 0; i < std::size(kChains); ++i) {
        const Chain& chain = kChains[i];
        plat::Sprite* sprite = screen_kit::addPicture(this, "card/suolian4.png", Point(0.5f, 0.5f), chain.start, -1);
        // A chain whose picture fails to load is left out; the others still run.
        if (!sprite)
            continue;
        sprite->setRotation(chain.rotation);
        sprite->setScale(chain.scale);
        sprite->setName("chain" + std::to_string(i + 1));
        // Moves for half a second, then jumps back to the start, for as long as the chain exists.
        // The first one goes from (320, 900) to about (242.7, 886.7) each time.
        sprite->runAction(plat::RepeatForever::create(
            plat::Sequence::create({ plat::MoveBy::create(0.5f, chain.offset), plat::Place::create(chain.start) })));
    }
}

void CardComposeAniLayer::goToCardInfoUI()
{
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    plat::Array* gained = cards ? cards->getArCardGacha() : nullptr;
    // The card shown next comes from the player's gained cards, not from the result type given to
    // the animation, which only picks the head. The null checks chain: without picture data there
    // is no list, and so no first card.
    const auto* first = gained && gained->count() > 0 ? dynamic_cast<CardGachaData*>(gained->objectAtIndex(0)) : nullptr;
    if (!first || !first->getCardID())
        return;
    // Reached only when cards is not null. Index 0 matches the entry read above and is set before
    // the scene changes.
    cards->setTempCardIndex(0);
    SceneMgr::goCardInfoUIWhiteScene(first->getCardID()->getCString(), first->getCardStatus(), 1);
}

void registerCardComposeAniLayer(ScreenRegistry& registry)
{
    // The lambda captures nothing, so it can outlive this call. A null from a failed creation is
    // passed on to whoever asked for the layer.
    registry.cardComposeAni = [](plat::Array* types, int result) -> plat::Layer* {
        return CardComposeAniLayer::initWithComposeCards(types, result);
    };
}
