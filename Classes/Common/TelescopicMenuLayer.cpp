/*
 * Opens and closes a column of menu items together with a sliding background. popUp and popDown
 * set m_shown first and then start the moves; the callbacks read m_shown as it is when they run,
 * not as it was when the move began. After initWithItems the code only shifts positions, so the
 * opening and closing distances have to cancel out exactly.
 */
#include "Classes/Common/TelescopicMenuLayer.h"

#include "platform/actions/CallFunc.h"
#include "platform/actions/CallFuncN.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Array.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/sprites/Sprite.h"

namespace {

using plat::Point;

constexpr const char* kBackgroundFrame = "main_storebg.png";
constexpr float kBackgroundTime = 0.2f;
constexpr float kItemTime = 0.1f;
// kUnfoldStep minus kOvershootStep has to equal kItemStep. Item 2 rises 200 points and drops 8, a
// net 192, which folding takes back as 2 * 96; with other values the items would drift at each
// toggle.
constexpr float kUnfoldStep = 100.0f;
constexpr float kOvershootStep = 4.0f;

}  // namespace

TelescopicMenuLayer* TelescopicMenuLayer::create(plat::Array* items)
{
    auto* layer = new TelescopicMenuLayer;
    return plat::finishCreate(layer, layer->initWithItems(items));
}

bool TelescopicMenuLayer::initWithItems(plat::Array* items)
{
    if (!Layer::init())
        return false;
    // A null argument becomes an empty array, so the loops over m_items need no null check.
    m_items = items ? items : plat::Array::create();

    // A sheet without the frame leaves an empty background that still moves.
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    plat::Sprite* background = frames->hasSpriteFrame(kBackgroundFrame)
        ? plat::Sprite::createWithSpriteFrameName(kBackgroundFrame)
        : plat::Sprite::create();
    m_background = background;
    background->setAnchorPoint(Point(0.0f, 0.0f));
    background->setPosition(Point(0.0f, -kBackgroundTravel));
    background->setVisible(false);
    addChild(background);

    m_menu = plat::Menu::createWithArray(m_items.get());
    m_menu->setPosition(Point(0.0f, 0.0f));
    addChild(m_menu.get());
    for (std::size_t k = 0; k < m_items->count(); ++k) {
        if (auto* item = m_items->objectAtIndexAs<plat::MenuItem>(k)) {
            // Items given at y 0, 96 and 192 all end up at y 0.
            item->setPosition(item->getPosition() - Point(0.0f, kItemStep * static_cast<float>(k)));
            item->setVisible(false);
        }
    }
    return true;
}

void TelescopicMenuLayer::moveBackground(float distance)
{
    // The callback comes last so that a closing background stays visible until it has slid away.
    m_background->runAction(plat::Sequence::create({
        plat::MoveBy::create(kBackgroundTime, Point(0.0f, distance)),
        plat::CallFunc::create(this, &TelescopicMenuLayer::bgVisible),
    }));
}

void TelescopicMenuLayer::popUp()
{
    m_shown = !m_shown;
    if (m_shown) {
        // Shown before the slide starts, since bgVisible runs only at its end.
        m_background->setVisible(true);
        moveBackground(kBackgroundTravel);
    } else {
        moveBackground(-kBackgroundTravel);
    }
    menuShow();
}

void TelescopicMenuLayer::popDown()
{
    if (!m_shown)
        return;
    m_shown = false;
    moveBackground(-kBackgroundTravel);
    menuShow();
}

void TelescopicMenuLayer::menuShow()
{
    for (std::size_t k = 0; k < m_items->count(); ++k) {
        auto* item = m_items->objectAtIndexAs<plat::MenuItem>(k);
        if (!item)
            continue;
        const float step = static_cast<float>(k);
        if (m_shown) {
            // The item stays hidden for the first 0.1 s, appears at its folded place, then rises
            // and settles, 0.3 s in all.
            item->runAction(plat::Sequence::create({
                plat::DelayTime::create(kItemTime),
                plat::CallFuncN::create(this, &TelescopicMenuLayer::menuVisible),
                plat::MoveBy::create(kItemTime, Point(0.0f, kUnfoldStep * step)),
                plat::MoveBy::create(kItemTime, Point(0.0f, -kOvershootStep * step)),
            }));
        } else {
            // Hides the item only after it has folded. Item 0 moves by nothing but still needs the
            // sequence for its visibility.
            item->runAction(plat::Sequence::create({
                plat::MoveBy::create(kItemTime, Point(0.0f, -kItemStep * step)),
                plat::CallFuncN::create(this, &TelescopicMenuLayer::menuVisible),
            }));
        }
    }
}

void TelescopicMenuLayer::menuVisible(plat::Node* item)
{
    if (item)
        item->setVisible(m_shown);
}

void TelescopicMenuLayer::bgVisible()
{
    m_background->setVisible(m_shown);
}
