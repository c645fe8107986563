/*
 * Builds the exploration screen's buttons and switches them between ready and busy. initUI makes
 * the items, hands their taps to the owner and leaves the bottom bar out of sight. onEnterAni
 * slides the bar in, and ExploreHidden then moves it down when a step starts and up when it ends.
 * disableExplore sets the busy state at once, while afterEnterAni sets the ready state when the
 * bar has arrived. Items whose picture is missing stay null, and the small helpers skip them.
 */
#include "screens/combat/ExplorMenuLayer2.h"

#include "Classes/Common/ButtonItem.h"
#include "platform/actions/Animate.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"


namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
const Point kCentre(0.5f, 0.5f);
// Shared by the boss button and its overlay, which must cover each other exactly; the same goes
// for kBossScale.
const Point kBossPosition(0.0f, 790.0f);
constexpr float kBossScale = 0.8f;

// A button item calling one of the owner's fixed handlers.
void callOwner(plat::MenuItemSprite* item, ExploreMenuOwner* handlers, void (ExploreMenuOwner::*handler)(plat::Object*))
{
    // The lambda holds the bare handlers pointer, so the handlers must outlive the item.
    if (item)
        item->setCallback([handlers, handler](plat::Object* sender) { (handlers->*handler)(sender); });
}

void named(plat::Node* node, const char* name)
{
    if (node)
        node->setName(name);
}

void enable(plat::MenuItemSprite* item, bool enabled)
{
    if (item)
        item->setEnabled(enabled);
}

void show(plat::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

}  // namespace

// --- The bottom bar -----------------------------------------------------------------

ExplorMenuBottomLayer* ExplorMenuBottomLayer::initWithTarget(plat::Object* owner, plat::SEL_MenuHandler annex,
                                                             plat::SEL_MenuHandler card,
                                                             plat::SEL_MenuHandler backMain)
{
    // If init fails, the release gives up the one reference from new and the caller gets null.
    // Otherwise the layer is autoreleased, so the caller has to add it to a parent or retain it.
    auto* layer = new ExplorMenuBottomLayer;
    if (!layer->Layer::init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    plat::Menu* menu = screen_kit::addMenu(layer, 1, "bottomMenu");
    screen_kit::addButton(menu, "eb_annexbt.png", kTopLeft, Point(10.0f, 90.0f), owner, annex, "annexButton");
    screen_kit::addButton(menu, "eb_cardtroop.png", kTopLeft, Point(150.0f, 90.0f), owner, card, "troopButton");
    screen_kit::addButton(menu, "eb_backmain.png", kTopLeft, Point(512.0f, 90.0f), owner, backMain, "homeButton");
    return layer;
}

// --- The button layer ---------------------------------------------------------------

ExplorMenuLayer2* ExplorMenuLayer2::initWithTarget(plat::Object* owner, ExploreMenuOwner* handlers,
                                                   plat::SEL_MenuHandler annex, plat::SEL_MenuHandler card,
                                                   plat::SEL_MenuHandler backMain, plat::SEL_MenuHandler explore)
{
    auto* layer = new ExplorMenuLayer2;
    if (!layer->Layer::init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->initUI(owner, handlers, annex, card, backMain, explore);
    return layer;
}

void ExplorMenuLayer2::initUI(plat::Object* owner, ExploreMenuOwner* handlers, plat::SEL_MenuHandler annex,
                              plat::SEL_MenuHandler card, plat::SEL_MenuHandler backMain,
                              plat::SEL_MenuHandler explore)
{
    m_next = ButtonItem::itemWithbgSpriteFrameName("eb_nextbt.png", kTopLeft, Point(496.0f, 768.0f), nullptr,
                                                   nullptr);
    callOwner(m_next, handlers, &ExploreMenuOwner::onNextClick);
    named(m_next, "nextButton");

    // The item needs a sprite of its own for each state, as a node can have one parent. The
    // pressed look is the normal frame tinted to 166 of 255, about 65 % brightness.
    plat::Sprite* normal = plat::Sprite::createWithSpriteFrameName("eb_explorebt.png");
    plat::Sprite* pressed = plat::Sprite::createWithSpriteFrameName("eb_explorebt.png");
    plat::Sprite* disabled = plat::Sprite::createWithSpriteFrameName("eb_explorebt2.png");
    if (normal && pressed) {
        pressed->setColor(plat::Color3B(166, 166, 166));
        m_explore = plat::MenuItemSprite::create(normal, pressed, disabled, owner, explore);
        m_explore->setAnchorPoint(kTopLeft);
        m_explore->setPosition(Point(244.0f, 350.0f));
        m_explore->setName("exploreButton");
    }
    const plat::Size exploreSize = m_explore ? m_explore->getContentSize() : plat::Size();
    // The button hangs from its top left corner, so its centre is half a width to the right and
    // half a height down. A button of 160 by 80 would give (324, 310). The captions, the sparkle
    // and the tap hint are all centred there. Without a button the size is zero and they sit at
    // (244, 350).
    const Point exploreCentre(244.0f + exploreSize.width / 2.0f, 350.0f - exploreSize.height / 2.0f);
    // The captions and the sparkle are children of the layer, not of the button: at z 2 and 3 they
    // draw over the menu at z 1. They don't follow the button's state by themselves, so
    // disableExplore and afterEnterAni switch them.
    m_caption = screen_kit::addFrame(this, "eb_explorebttext.png", kCentre, exploreCentre, 3);
    named(m_caption, "exploreCaption");
    m_greyCaption = screen_kit::addFrame(this, "eb_explorebt2text.png", kCentre, exploreCentre, 3);
    show(m_greyCaption, false);
    named(m_greyCaption, "exploreGreyCaption");
    m_sparkle = screen_kit::addFrame(this, "baoshixingxing0001.png", kCentre, exploreCentre, 2);
    named(m_sparkle, "exploreSparkle");
    if (m_sparkle)
        if (plat::Animate* sparkle = screen_kit::frameAnimation("baoshixingxing", 22, 0.06f, 4))
            m_sparkle->runAction(plat::RepeatForever::create(sparkle));

    // The hint is a second button with the same explore handler, so it must be enabled and
    // disabled together with m_explore, or a tap on it could start a step while another one runs.
    m_tapHint = ButtonItem::itemWithbgSpriteName("eb_ex_dianji.png", kCentre, exploreCentre, owner, explore);
    named(m_tapHint, "exploreTapHint");

    m_boss = ButtonItem::itemWithbgSpriteFrameName("eb_bossbt.png", kTopLeft, kBossPosition, nullptr, nullptr);
    callOwner(m_boss, handlers, &ExploreMenuOwner::onBossClick);
    if (m_boss)
        m_boss->setScale(kBossScale);
    named(m_boss, "bossButton");
    m_tower = ButtonItem::itemWithbgSpriteFrameName("eb_tower.png", kTopLeft, Point(502.0f, 782.0f), nullptr,
                                                    nullptr);
    callOwner(m_tower, handlers, &ExploreMenuOwner::onTowerClick);
    named(m_tower, "towerButton");

    if (m_next && plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("menu/xingguang.plist")) {
        // The glint is a child of the next button, so it moves and hides with it. It starts
        // transparent and repeats: 0.1 s in, seven frames of 0.1 s, 0.1 s out and a 1.5 s pause,
        // 2.4 s in all.
        if (plat::Sprite* glint = screen_kit::addFrame(
                m_next, "xingguang0001.png", kCentre, Point(6.0f, m_next->getContentSize().height - 7.0f), 0)) {
            glint->setOpacity(0);
            glint->setName("nextGlint");
            if (plat::Animate* shine = screen_kit::frameAnimation("xingguang000", 7, 0.1f))
                glint->runAction(plat::RepeatForever::create(plat::Sequence::create(
                    { plat::FadeIn::create(0.1f), shine, plat::FadeOut::create(0.1f), plat::DelayTime::create(1.5f) })));
        }
    }

    if (plat::Sprite* overlay = screen_kit::addFrame(this, "eb_bossbt2.png", kTopLeft, kBossPosition, 3)) {
        overlay->setScale(kBossScale);
        overlay->setName("bossOverlay");
        // Fades out and in again over 2 s, so the button below seems to pulse between its two
        // pictures. The overlay is no child of the button, which is why BossHidden has to switch
        // both.
        overlay->runAction(plat::RepeatForever::create(
            plat::Sequence::create({ plat::FadeTo::create(1.0f, 0), plat::FadeTo::create(1.0f, 255) })));
        m_bossOverlay = overlay;
    }

    m_apRecover = ButtonItem::itemWithbgSpriteName("recover-button.png", kTopLeft, Point(0.0f, 296.0f), nullptr,
                                                   nullptr);
    callOwner(m_apRecover, handlers, &ExploreMenuOwner::onStaAddClick);
    named(m_apRecover, "apRecoverButton");
    m_bcRecover = ButtonItem::itemWithbgSpriteName("recover-button.png", kTopLeft, Point(346.0f, 296.0f), nullptr,
                                                   nullptr);
    callOwner(m_bcRecover, handlers, &ExploreMenuOwner::onBCAddClick);
    named(m_bcRecover, "bcRecoverButton");

    // The items have had no parent so far. Adding them to the menu lets them take taps and keeps
    // them alive, as the members are plain pointers that own nothing.
    plat::Menu* menu = screen_kit::addMenu(this, 1, "exploreMenu");
    for (plat::MenuItemSprite* item : { m_next, m_explore, m_tower, m_boss, m_tapHint, m_apRecover, m_bcRecover })
        if (item)
            menu->addChild(item);

    if (ExplorMenuBottomLayer* bottom = ExplorMenuBottomLayer::initWithTarget(owner, annex, card, backMain)) {
        // The bar waits 200 px below its place until onEnterAni brings it in. If it could not be
        // made, m_bottom stays null and the state changes happen without a slide.
        bottom->setPosition(Point(0.0f, kBarHidden));
        bottom->setName("bottomBar");
        addChild(bottom, 1);
        m_bottom = bottom;
    }
}

void ExplorMenuLayer2::NextHidden(bool visible)
{
    show(m_next, visible);
}

void ExplorMenuLayer2::TowerHidden(bool visible)
{
    show(m_tower, visible);
}

void ExplorMenuLayer2::BossHidden(bool visible)
{
    show(m_boss, visible);
    show(m_bossOverlay, visible);
}

int ExplorMenuLayer2::getMenuStatus() const
{
    // The tower is asked first, so 2 wins when both buttons show, as they do right after initUI.
    // The boss button has no part in the answer.
    if (m_tower && m_tower->isVisible())
        return 2;
    if (m_next && m_next->isVisible())
        return 1;
    return 0;
}

// The mirror of afterEnterAni: a control switched in one has to be switched in the other. The AP
// button stays in sight but takes no tap, while the BC button disappears. Next, tower, boss and
// the bar's own buttons are left alone.
void ExplorMenuLayer2::disableExplore()
{
    enable(m_explore, false);
    enable(m_tapHint, false);
    enable(m_apRecover, false);
    show(m_bcRecover, false);
    show(m_caption, false);
    show(m_sparkle, false);
    show(m_greyCaption, true);
}

void ExplorMenuLayer2::ExploreHidden(bool shown)
{
    if (!m_bottom) {
        if (shown)
            afterEnterAni();
        else
            disableExplore();
        return;
    }
    // Drops a slide still under way together with its callback. If a step starts within 0.2 s of
    // the last one's end, the old afterEnterAni would otherwise turn the controls on in the middle
    // of the new step.
    m_bottom->stopAllActions();
    if (!shown) {
        disableExplore();
        // The bar's buttons have their top at y 90, so at kBarHalf it lies at -10 in this layer's
        // coordinates.
        m_bottom->runAction(plat::MoveTo::create(0.2f, Point(0.0f, kBarHalf)));
        return;
    }
    // The controls come back after the slide, not with it, so explore can't be tapped while the
    // bar is moving.
    m_bottom->runAction(plat::Sequence::create(
        { plat::MoveTo::create(0.2f, Point(0.0f, 0.0f)), plat::CallFunc::create(this, &ExplorMenuLayer2::afterEnterAni) }));
}

void ExplorMenuLayer2::onEnterAni()
{
    disableExplore();
    if (!m_bottom) {
        afterEnterAni();
        return;
    }
    // Any running slide is stopped and the bar set back to -200, so a repeated entrance starts
    // from the same place and afterEnterAni comes once.
    m_bottom->stopAllActions();
    m_bottom->setPosition(Point(0.0f, kBarHidden));
    m_bottom->runAction(plat::Sequence::create(
        { plat::MoveTo::create(0.5f, Point(0.0f, 0.0f)), plat::CallFunc::create(this, &ExplorMenuLayer2::afterEnterAni) }));
}

void ExplorMenuLayer2::afterEnterAni()
{
    enable(m_explore, true);
    enable(m_tapHint, true);
    enable(m_apRecover, true);
    show(m_bcRecover, true);
    show(m_caption, true);
    show(m_sparkle, true);
    show(m_greyCaption, false);
}
