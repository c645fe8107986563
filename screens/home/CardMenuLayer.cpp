/*
 * Fills the shared category frame with three tiles, the owned and maximum card count, and a button
 * that raises the maximum. The base class drives the build: its init calls initUI here, which runs
 * the base version, which in turn calls back into initMenu, and the tutorial window is added last.
 * Tile taps end in LoadingService requests. Enlarging takes two steps, a question from
 * onEnlargeClick and the request from popBoxCallBack, and both read the item count afresh from
 * UserData.
 */
#include "screens/home/CardMenuLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/CallFuncN.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"
#include "screens/home/TutorialSteps.h"

#include <string>

namespace {

using plat::Point;

// Id of the item that can pay for an enlargement; holding at least one selects the item request.
constexpr int kSkillScroll = 5014;

// With 37 cards and a maximum of 60 this gives "37/60". Without a card dictionary the first number
// is 0, and without picture data the text is "0/0".
std::string cardCountText()
{
    const UserPictureData* pictures = UserData::sharedUserData()->getPicData();
    const int owned = pictures && pictures->getDtCards() ? static_cast<int>(pictures->getDtCards()->count()) : 0;
    return std::to_string(owned) + "/" + std::to_string(pictures ? pictures->getCardMax() : 0);
}

// Missing product data counts as no items, which leads to the enlargement request without the
// item.
int skillScrolls()
{
    const UserProductData* products = UserData::sharedUserData()->getProductData();
    return products ? products->getItemCount(kSkillScroll) : 0;
}

}  // namespace

// The base class loads this sheet in initTexture and uses the screen id to decide on unloading it
// in its destructor.
CardMenuLayer::CardMenuLayer()
    : CategoryMenuLayer(ScreenId::kCardMenu, kSheet)
{
}

CardMenuLayer* CardMenuLayer::create()
{
    auto* layer = new CardMenuLayer;
    return plat::finishCreate(layer, layer->init());
}

void CardMenuLayer::initUI()
{
    CategoryMenuLayer::initUI();
    // This must follow the base call: at order 1000 the guide layer lies over the finished menu,
    // whose own parts use orders up to 3.
    initForGuide();
}

void CardMenuLayer::initMenu()
{
    // The base class has created the tile menu by now, which addTile needs. All falls start
    // together, so the rising times 0.25, 0.3 and 0.35 make the tiles land from left to right.
    m_troopTile = addTile("mu_btc1.png", Point(166.0f, 788.0f), 0.25f, &CardMenuLayer::onTroopClick, "troopTile");
    m_illustrationTile = addTile("mu_btc3.png", Point(328.0f, 788.0f), 0.3f, &CardMenuLayer::onIllustrationClick,
                                 "illustrationTile");
    m_composeTile = addTile("mu_btc4.png", Point(490.0f, 788.0f), 0.35f, &CardMenuLayer::onComposeClick,
                            "composeTile");

    screen_kit::addFrame(this, "mu_card.png", Point(0.0f, 1.0f), Point(40.0f, 284.0f), 2);
    m_cardCountLabel = CCLabelHelper::labelWithString(cardCountText().c_str(), "MINIZBHJ.ttf", 30.0f,
                                                      Point(194.0f, 222.0f), 1.0f, { 255, 255, 255 }, { 0, 0, 0 },
                                                      Point(0.5f, 0.0f));
    m_cardCountLabel->setName("cardCountLabel");
    addChild(m_cardCountLabel.get(), 2);

    plat::MenuItem* enlarge = ButtonItem::itemWithbgSpriteFrameName("mu_kuo.png", Point(0.0f, 1.0f),
                                                                    Point(260.0f, 276.0f), this,
                                                                    &CardMenuLayer::onEnlargeClick);
    if (!enlarge)
        return;
    enlarge->setName("enlargeButton");
    // Added straight to the tile menu and not through addTile, so the button is in place from the
    // start and does not fall.
    getTileMenu()->addChild(enlarge);
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    // The flag is cleared as it is used, so the sparkle shows for one opening of the menu and not
    // for the next.
    if (scenes->getShouldEnlarge()) {
        scenes->setShouldEnlarge(false);
        addSparkle(enlarge);
    }
}

void CardMenuLayer::addSparkle(plat::MenuItem* button)
{
    // The sheet has to be loaded before the sprite and the animation look up their frames in it.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("menu/xingguang.plist");
    const float height = button->getContentSize().height;
    plat::Sprite* sparkle = screen_kit::addFrame(button, "xingguang0001.png", Point(0.5f, 0.5f),
                                               Point(12.0f, height - 14.0f), 1);
    plat::Animate* glint = screen_kit::frameAnimation("xingguang000", 7, 0.1f);
    if (!sparkle || !glint)
        return;
    sparkle->setName("sparkle");
    // Hidden until the first cycle raises the opacity.
    sparkle->setOpacity(0);
    // Each cycle starts at full opacity: the glint then fades out again.
    sparkle->runAction(plat::RepeatForever::create(plat::Sequence::create({
        plat::CallFuncN::create([](plat::Node* node) { node->setOpacity(255); }),
        plat::DelayTime::create(0.1f),
        glint,
        plat::FadeOut::create(0.1f),
        plat::DelayTime::create(1.5f),
    })));
}

// Only new users at step 14 or 23 get a guide layer. The window for 14 spans x 286 to 376 and y
// 778 to 866, around the illustration tile's resting point (328, 788); the one for 23 covers the
// troop tile's at (166, 788).
void CardMenuLayer::initForGuide()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsNewUser())
        return;
    plat::Rect window;
    if (user->getNewStep() == 14)
        window = plat::Rect(286.0f, 778.0f, 90.0f, 88.0f);
    else if (user->getNewStep() == 23)
        window = plat::Rect(100.0f, 740.0f, 90.0f, 88.0f);
    else
        return;
    if (GuideCanTouchLayer* guide = GuideCanTouchLayer::createWithRect(window))
        addChild(guide, 1000);
}

void CardMenuLayer::onTroopClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (tutorial_steps::isRunning()) {
        // Step 23 is the one for which initForGuide frames this tile. The return keeps the troop
        // request from being sent while the tutorial runs.
        tutorial_steps::advance({ 23 }, 24);
        return;
    }
    LoadingService::RequestForEnterTroopCard();
}

void CardMenuLayer::onIllustrationClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForIllustration();
}

void CardMenuLayer::onComposeClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEnterComposeCard();
}

void CardMenuLayer::onEnlargeClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // One reading of the count picks both the question's text and the box tag, so the two agree.
    const bool withItem = skillScrolls() >= 1;
    screen_kit::askOkCancel(StringTable::textForKey(kStrings, "enlargeTitle")->getCString(),
                            StringTable::textForKey(kStrings, withItem ? "EnlargeDesc01" : "EnlargeDesc02")->getCString(),
                            this, withItem ? kEnlargeWithItemTag : kEnlargeWithCashTag);
}

void CardMenuLayer::popBoxCallBack(int buttonTag, int)
{
    // Only button 0 goes ahead; any other button leaves everything unchanged. The box tag is
    // ignored, since the fresh count below decides the request.
    if (buttonTag != 0)
        return;
    // The count is read again: it may have changed while the box showed.
    if (skillScrolls() < 1)
        LoadingService::RequestForEnlargeCardMax();
    else
        LoadingService::RequestForUseItem(kSkillScroll);
}

void CardMenuLayer::updateUI()
{
    // Uses the same text builder as initMenu, so the label keeps its format after a change in the
    // card data.
    CCLabelHelper::UpdateLabelString(m_cardCountLabel.get(), cardCountText().c_str());
}

// Puts the screen's factory and its count refresh into the registry, so that callers can use both
// without knowing this class.
void registerCardMenuLayer(ScreenRegistry& registry)
{
    registry.cardMenu = []() -> plat::Layer* { return CardMenuLayer::create(); };
    registry.cardMenuUpdateUI = ScreenRegistry::on<CardMenuLayer>(&CardMenuLayer::updateUI);
}
