/*
 * Computes the maxima after a level-up, stores them in the player state and reveals them line by
 * line in a pop-up. init builds everything at once with the lines hidden; a tick counter then
 * shows them and also decides when a tap may close the layer. Separate timers, started after the
 * transition, repeat the particle bursts. Closing removes the layer and then calls the delegate.
 */
#include "screens/combat/PlayerLevelUpLayer.h"

#include "data/player/FriendsData.h"
#include "data/player/UserData.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/LayerColor.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <cstdlib>
#include <string>

namespace {

using plat::Point;

constexpr float kTickSeconds = 0.5f;
constexpr float kBurstEvery = 1.2f;

}  // namespace

PlayerLevelUpLayer* PlayerLevelUpLayer::create()
{
    auto* layer = new PlayerLevelUpLayer;
    return plat::finishCreate(layer, layer->init());
}

bool PlayerLevelUpLayer::init()
{
    if (!Layer::init())
        return false;
    // create() runs this, so a delegate has to be set afterwards or it would be cleared.
    m_delegate = nullptr;
    initUI();
    screen_kit::swallowAllTouches(this);
    m_ticks = 0;
    schedule(&PlayerLevelUpLayer::updateText, kTickSeconds);
    return true;
}

// The prediction in 64 bits, each maximum the int nearest to it: a level or
// a maximum from the server near the limits of int does not overflow.
int PlayerLevelUpLayer::calcMaxCost()
{
    UserData* user = UserData::sharedUserData();
    const long long level = user->getLevel();
    long long base = 0;
    // Grows by 1 per level up to 11, by 2 up to 51 and by 1 beyond, without a jump between bands:
    // level 11 gives 34, 12 gives 36, 51 gives 114 and 52 gives 115. The number of friends is
    // added on top.
    if (level <= 11)
        base = level + 23;
    else if (level <= 51)
        base = 2 * (level + 6);
    else
        base = level + 63;
    const FriendsData* friends = user->getFriendData();
    return screen_kit::clampToInt(base + (friends ? friends->getFriendsNum() : 0));
}

// Each new maximum is the stored earlier one plus a step, so repeating the call gives the same
// result as long as the level, friends and earlier values stay the same.
void PlayerLevelUpLayer::localLevelup()
{
    UserData* user = UserData::sharedUserData();
    const int level = user->getLevel();
    FriendsData* friends = user->getFriendData();
    const auto plus = [](int before, int more) { return screen_kit::clampToInt(static_cast<long long>(before) + more); };
    if (level <= 17 && friends)
        friends->setFriendsMaxNum(plus(user->getBeforeMaxFriendNum(), 1));
    // A stored cost more than 12 away from the formula is replaced by it: against 40, a stored 34
    // is kept and a stored 20 becomes 40. This has to precede setMaxCost below, which builds on
    // the stored value.
    const int predicted = calcMaxCost();
    if (std::llabs(static_cast<long long>(user->getBeforeMaxCost()) - predicted) > 12)
        user->setBeforeMaxCost(predicted);
    // At levels 11 to 50 power and cost rise by 2, the same step calcMaxCost takes from level 11
    // to 12 and from 50 to 51.
    const bool middle = level >= 11 && level <= 50;
    user->setMaxStamina(plus(user->getBeforeMaxStamina(), 1));
    user->setMaxPower(plus(user->getBeforeMaxPower(), middle ? 2 : 1));
    user->setMaxCost(plus(user->getBeforeMaxCost(), middle ? 2 : 1));
}

// Returns null when the frame is missing, and updateText skips that line. The arrow and numbers
// are children of the line, so they appear with it.
plat::Node* PlayerLevelUpLayer::addLine(const char* frame, float x, float y, int before, int after, bool values,
                                        const char* name)
{
    plat::Sprite* line = screen_kit::addFrame(this, frame, Point(0.0f, 1.0f), Point(x, y), 1);
    if (!line)
        return nullptr;
    line->setVisible(false);
    line->setName(name);
    if (values) {
        screen_kit::addFrame(line, "lu_ar.png", Point(0.0f, 1.0f), Point(286.0f, 52.0f), 1);
        const std::pair<int, float> numbers[] = { { before, 250.0f }, { after, 392.0f } };
        for (const auto& [value, at] : numbers) {
            plat::LabelTTF* label = plat::LabelTTF::create(std::to_string(value), "MINIZBHJ.ttf", 36.0f);
            label->setColor(plat::Color3B(40, 40, 40));
            label->setAnchorPoint(Point(0.5f, 1.0f));
            label->setPosition(Point(at, 52.0f));
            label->setName(at < 300.0f ? "before" : "after");
            line->addChild(label, 2);
        }
    }
    return line;
}

void PlayerLevelUpLayer::initUI()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("battle/levelup.plist");
    // Must run before the lines are made, as they copy the new maxima into their labels.
    localLevelup();
    UserData* user = UserData::sharedUserData();
    const FriendsData* friends = user->getFriendData();
    plat::LayerColor* veil = plat::LayerColor::create(plat::Color4B(0, 0, 0, 150));
    veil->setPosition(Point(0.0f, 0.0f));
    addChild(veil, -1);
    screen_kit::addPicture(this, "menu/menubg.png", Point(0.0f, 1.0f), Point(0.0f, 938.0f), 0);
    screen_kit::addFrame(this, "lu_title.png", Point(0.0f, 1.0f), Point(206.0f, 920.0f), 1);
    m_lines[0] = addLine("lu_cost.png", 52.0f, 816.0f, user->getBeforeMaxCost(), user->getMaxCost(), true, "costLine");
    m_lines[1] = addLine("lu_ap.png", 82.0f, 696.0f, user->getBeforeMaxStamina(), user->getMaxStamina(), true, "apLine");
    m_lines[2] = addLine("lu_bc.png", 112.0f, 576.0f, user->getBeforeMaxPower(), user->getMaxPower(), true, "bcLine");
    m_lines[3] = addLine("lu_friendbg.png", 142.0f, 456.0f, user->getBeforeMaxFriendNum(),
                         friends ? friends->getFriendsMaxNum() : 0, true, "friendLine");
    m_lines[4] = addLine("lu_text.png", 170.0f, 290.0f, 0, 0, false, "closingLine");
}

void PlayerLevelUpLayer::updateText(float)
{
    // Ticks 0 to 4 index the lines, which appear at 0.5 to 2.5 s; the sixth tick at 3 s shows
    // nothing and only lets a tap close the layer.
    if (m_ticks < 5 && m_lines[m_ticks])
        m_lines[m_ticks]->setVisible(true);
    ++m_ticks;
    if (m_ticks >= kTicks)
        unschedule(&PlayerLevelUpLayer::updateText);
}

void PlayerLevelUpLayer::burst(float x, float y, float scale)
{
    plat::ParticleSystem* particles = plat::ParticleSystem::create("lz_levelup.plist");
    if (!particles)
        return;
    particles->setPosition(Point(x, y));
    particles->setScale(scale);
    particles->setPositionType(plat::ParticlePositionType::Free);
    // The bursts repeat for as long as the layer lives, so finished systems must remove themselves
    // or they would pile up.
    particles->setAutoRemoveOnFinish(true);
    addChild(particles, 1);
}

void PlayerLevelUpLayer::playParticle1(float)
{
    burst(520.0f, 600.0f, 2.0f);
}

void PlayerLevelUpLayer::playParticle2(float)
{
    burst(160.0f, 760.0f, 1.6f);
}

void PlayerLevelUpLayer::playParticle3(float)
{
    burst(420.0f, 240.0f, 2.4f);
}

void PlayerLevelUpLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // Delays of 0.1, 0.4 and 0.7 s with the same interval keep the three bursts apart.
    schedule(&PlayerLevelUpLayer::playParticle1, kBurstEvery, plat::Scheduler::kRepeatForever, 0.1f);
    schedule(&PlayerLevelUpLayer::playParticle2, kBurstEvery, plat::Scheduler::kRepeatForever, 0.4f);
    schedule(&PlayerLevelUpLayer::playParticle3, kBurstEvery, plat::Scheduler::kRepeatForever, 0.7f);
}

bool PlayerLevelUpLayer::onTouchBegan(plat::Touch*)
{
    return true;
}

void PlayerLevelUpLayer::onTouchEnded(plat::Touch*)
{
    if (m_ticks < kTicks)
        return;
    // Removed first: the delegate may open another pop-up or screen.
    plat::RefPtr<PlayerLevelUpLayer> keep(this);
    // The extra reference keeps the object alive after its parent lets go, so m_delegate can still
    // be read.
    removeFromParent();
    if (m_delegate)
        m_delegate->afterLevelUp();
}
