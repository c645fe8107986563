/*
 * Builds the bar's row of buttons from one table and routes each tap to a scene change, a
 * LoadingService request or a tutorial step. init() loads the sheet, lays out the background and
 * the buttons, and keeps references to the badges it shows; onEnterTransitionDidFinish() later
 * animates whichever of them exist. The click handlers share no state: each plays the click sound
 * first, and card, annex and raffle ask tutorial_steps before they go on.
 */
#include "screens/home/CommonMenuLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "net/LoadingService.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"
#include "screens/home/TutorialSteps.h"

namespace {

using plat::Point;

constexpr const char* kBadgePicture = "mainui/numbg.png";
// In the button's own coordinates, because the badge becomes a child of the item, so one point
// serves whichever button carries it.
const Point kBadgePlace(76.0f, 52.0f);
constexpr float kButtonY = 4.0f;

}  // namespace

CommonMenuLayer* CommonMenuLayer::create()
{
    auto* bar = new CommonMenuLayer;
    return plat::finishCreate(bar, bar->init());
}

bool CommonMenuLayer::init()
{
    if (!Layer::init())
        return false;
    // The sheet must be in the cache before the background and the buttons below ask for their
    // frames by name.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    screen_kit::addFrame(this, "main_menubg.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f), 0);

    UserData* user = UserData::sharedUserData();
    UserProductData* products = user->getProductData();
    // Missing product data counts as no stone; a single stone is enough for the badge.
    const bool hasLevelStone = products && products->getLevelStone() >= 1;

    struct Button {
        float x;
        const char* frame;
        const char* name;
        void (CommonMenuLayer::*handler)(plat::Object*);
        // Where the created badge is stored. A row that can show a badge must give a target here,
        // because the loop writes through it without a check.
        plat::RefPtr<plat::Sprite>* badge;
        bool badgeShown;
    };
    // The x values step by 108, so the third button stands at 2 * 108 = 216 and the sixth at 5 *
    // 108 = 540.
    const Button buttons[] = {
        { 0.0f, "main_cardbt.png", "cardButton", &CommonMenuLayer::onCardClick, nullptr, false },
        { 108.0f, "main_qianghua.png", "annexButton", &CommonMenuLayer::onAnnexClick, nullptr, false },
        { 216.0f, "main_fightbt.png", "fightButton", &CommonMenuLayer::onFightClick, &m_fightBadge,
          user->getIsBossCanGet() },
        { 324.0f, "main_rafflebt.png", "raffleButton", &CommonMenuLayer::onRaffleClick, &m_raffleBadge,
          hasLevelStone },
        { 432.0f, "main_menubt.png", "menuButton", &CommonMenuLayer::onMenuClick, nullptr, false },
        { 540.0f, "main_mallbt.png", "mallButton", &CommonMenuLayer::onStoreClick, nullptr, false },
    };
    plat::Menu* menu = plat::Menu::create();
    menu->setPosition(Point(0.0f, 0.0f));
    addChild(menu, 1);

    for (const Button& button : buttons) {
        plat::MenuItemSprite* item = ButtonItem::itemWithbgSpriteFrameName(
            button.frame, 1.0f, Point(0.0f, 0.0f), Point(button.x, kButtonY), this, button.handler);
        // A button whose item can't be made is left out; the others keep their places, as x comes
        // from the table and not from a running count.
        if (!item)
            continue;
        item->setName(button.name);
        menu->addChild(item);
        if (!button.badgeShown)
            continue;
        if (plat::Sprite* badge = screen_kit::addPicture(item, kBadgePicture, Point(0.5f, 0.5f), kBadgePlace, 1)) {
            // "raffleButton" gives "raffleButtonBadge".
            badge->setName(std::string(button.name) + "Badge");
            *button.badge = badge;
        }
    }
    return true;
}

void CommonMenuLayer::onEnterTransitionDidFinish()
{
    // A null reference means init() showed no badge. The user data is not read again here. One
    // round of the pulse takes 1.5 seconds: grow, shrink, rest.
    for (plat::Sprite* badge : { m_raffleBadge.get(), m_fightBadge.get() }) {
        if (!badge)
            continue;
        badge->runAction(plat::RepeatForever::create(plat::Sequence::create({
            plat::ScaleTo::create(0.5f, 1.2f),
            plat::ScaleTo::create(0.5f, 1.0f),
            plat::DelayTime::create(0.5f),
        })));
    }
}

void CommonMenuLayer::onCardClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (tutorial_steps::isRunning()) {
        // The second call is tried only when the first reports no match: at step 13 the tutorial
        // goes to 14 and stops there, at step 22 the first call fails and the second goes to 23.
        if (!tutorial_steps::advance({ 13 }, 14))
            tutorial_steps::advance({ 22 }, 23);
        return;
    }
    SceneMgr::goCardMenuUI();
}

void CommonMenuLayer::onAnnexClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (tutorial_steps::isRunning()) {
        // Both steps are accepted, so the annex can be tapped right at 13 or after the card button
        // has already moved the tutorial to 14.
        tutorial_steps::advance({ 13, 14 }, 15);
        return;
    }
    SceneMgr::goCardAnnexUI();
}

void CommonMenuLayer::onFightClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // There is no tutorial check here, so the fight menu opens during the tutorial too.
    SceneMgr::goFightMenuUI();
}

void CommonMenuLayer::onRaffleClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (tutorial_steps::isRunning()) {
        tutorial_steps::advance({ 10 }, 11);
        return;
    }
    LoadingService::RequestForEnterRaffle();
}

void CommonMenuLayer::onMenuClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goOtherMenuUI();
}

void CommonMenuLayer::onStoreClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The mall's goods come with the enter reply, which opens it on its item tab.
    LoadingService::RequestForEnterMall(0, 0);
}
