/*
 * Draws a level as a row of stars in one sprite batch and makes the gold ones glint in turn. init
 * loads the sheet and adds the batch; updateLevel finds that batch again by its tag, empties it
 * and refills it star by star. Each star's x is fed into the next addStar call, so a row has to be
 * built from left to right. starsFor, addStarBatch and addStar keep no state of their own.
 */
#include "Classes/Common/StarLevel.h"

#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteBatchNode.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kBatchCapacity = 29;
constexpr float kStarGap = 0.8f;
constexpr int kPlainStarsUpTo = 3;
constexpr int kGlintFrames = 5;
constexpr float kGlintFrameTime = 0.1f;
constexpr float kGlintStep = 0.1f;
constexpr float kGlintCycleRest = 1.0f;

// Builds the endless glint of star k: wait, play, rest. With all five frames, star 0 waits 0.1 s,
// plays 0.5 s and rests 0.9 s; star 4 waits 0.5 s and rests 0.5 s. Both cycles last 1.5 s, which
// keeps the stars in step. Frames missing from the sheet are skipped, and with none found the
// result is null.
plat::Action* glint(int k)
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    std::vector<plat::Object*> frames;
    for (int number = 1; number <= kGlintFrames; ++number) {
        const std::string name = "c_g" + std::to_string(number) + ".png";
        if (cache->hasSpriteFrame(name))
            frames.push_back(cache->spriteFrameByName(name));
    }
    plat::Animate* play = frames.empty()
        ? nullptr
        : plat::Animate::create(plat::Animation::createWithFrames(frames, kGlintFrameTime));
    if (!play)
        return nullptr;
    const float before = kGlintStep * static_cast<float>(k + 1);
    const float after = std::max(0.0f, kGlintCycleRest - before);
    return plat::RepeatForever::create(
        plat::Sequence::create({plat::DelayTime::create(before), play, plat::DelayTime::create(after)}));
}

}  // namespace

int starsFor(int level)
{
    return std::clamp(level, 0, kBatchCapacity);
}

plat::SpriteBatchNode* addStarBatch(plat::Node* row, const char* plist, const char* texture)
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plist);
    plat::SpriteBatchNode* batch = plat::SpriteBatchNode::create(texture, kBatchCapacity);
    if (!batch)
        return nullptr;
    batch->setPosition(plat::Point(0.0f, 0.0f));
    batch->setScale(1.0f);
    row->addChild(batch, 0, StarLevel::kBatchTag);
    return batch;
}

float addStar(plat::SpriteBatchNode* batch, const char* frame, float x, float gap, plat::Sprite** made)
{
    if (made)
        *made = nullptr;
    if (!batch || !plat::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        return x;
    plat::Sprite* star = plat::Sprite::createWithSpriteFrameName(frame);
    // A negative x marks the first star. For a width of 20.5 and a gap of 0.8, x runs 0, 21, 42:
    // the fraction is dropped at each star, so it does not build up along the row.
    const float at = x < 0.0f ? 0.0f : std::floor(x + star->getContentSize().width + gap);
    star->setAnchorPoint(plat::Point(1.0f, 0.0f));
    star->setScale(1.0f);
    star->setPosition(plat::Point(at, 0.0f));
    batch->addChild(star);
    if (made)
        *made = star;
    return at;
}

StarLevel* StarLevel::starWithLevel(int level)
{
    return finishStarRow(new StarLevel, level);
}

bool StarLevel::init()
{
    if (!Layer::init())
        return false;
    addStarBatch(this, "card/gy.plist", "card/gy.pvr.ccz");
    return true;
}

void StarLevel::updateLevel(int level)
{
    if (level == m_level)
        return;
    auto* batch = dynamic_cast<plat::SpriteBatchNode*>(getChildByTag(kBatchTag));
    if (!batch)
        return;
    batch->removeAllChildren();
    // Stored only once a batch is there, and unclamped: after updateLevel(40), getLevel gives 40
    // while 29 stars are drawn.
    m_level = level;
    const bool gold = level > kPlainStarsUpTo;
    float x = -1.0f;
    for (int k = 0; k < starsFor(level); ++k) {
        plat::Sprite* star = nullptr;
        x = addStar(batch, gold ? "c_g1.png" : "c_s.png", x, kStarGap, &star);
        if (star && gold) {
            if (plat::Action* cycle = glint(k))
                star->runAction(cycle);
        }
    }
}
