/*
 * Plays the tutorial's raffle from cards already held in the player's picture record. init loads
 * the sheets and builds the bottom bar, the rows and the pot's scenery, with the touch window
 * last. A touched row leads through onItemSelected to PlayGachaAni, which clears the list and lets
 * the pot run the draw; the pot's callback then opens the card info.
 */
#include "tutorial/GuideRaffleMenuLayer.h"

#include "Classes/Common/BattleScrollView.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/player/UserRaffleData.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"
#include "screens/home/CommonMenuLayer.h"
#include "screens/raffle/RaffleMenuLayer.h"


namespace {

using plat::Point;

// Rows 10 apart here (14 on the live pot).
constexpr float kRowGap = 10.0f;

}  // namespace

GuideRaffleMenuLayer* GuideRaffleMenuLayer::create()
{
    auto* layer = new GuideRaffleMenuLayer;
    return plat::finishCreate(layer, layer->init());
}

bool GuideRaffleMenuLayer::init()
{
    if (!Layer::init())
        return false;
    m_busy = false;
    initUI();
    return true;
}

GuideRaffleMenuLayer::~GuideRaffleMenuLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    // The raffle sheet is released only if this screen is not the current one, so a fresh copy of
    // the screen keeps its frames. The sheet battle/combgk.plist is not released here.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kGuideRaffleMenu }, { "raffle/raffleui.plist" });
}

void GuideRaffleMenuLayer::initUI()
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    // The sheets come first because the parts built below take their sprite frames from the cache.
    for (const char* sheet : { "battle/combgk.plist", "raffle/raffleui.plist" })
        cache->addSpriteFramesWithFile(sheet);
    initMenu();
    initBG();
    screen_kit::addBorderArt(this);
    initForGuide();
}

void GuideRaffleMenuLayer::initBG()
{
    m_pot.addScenery(this);
    m_pot.addNumberBar(this, &GuideRaffleMenuLayer::onCoinClick, &GuideRaffleMenuLayer::onSoulClick,
                       &GuideRaffleMenuLayer::onSoulplusClick);
    m_pot.addCloudAndBack(this, &GuideRaffleMenuLayer::onBackClick);
}

void GuideRaffleMenuLayer::initMenu()
{
    m_bottomBar = CommonMenuLayer::create();
    m_bottomBar->setPosition(Point(0.0f, 0.0f));
    m_bottomBar->setName("bottomBar");
    addChild(m_bottomBar, 7);

    // The record's raffle ids as they stand: neither sorted nor filtered.
    std::vector<int> ids;
    const UserRaffleData* record = UserData::sharedUserData()->getRaffleData();
    const plat::Array* raffles = record ? record->getArRaffles() : nullptr;
    // A missing array ends the loop at once and leaves the id list empty; entries that are not
    // strings are skipped.
    for (unsigned int i = 0; raffles && i < raffles->count(); ++i) {
        if (const auto* id = dynamic_cast<const plat::String*>(raffles->objectAtIndex(i)))
            ids.push_back(id->intValue());
    }
    // Every row reports to the same handler, which ignores its sender, so the id shapes the row
    // but not the draw.
    m_list = RaffleMenuLayer::addRaffleList(this, ids, kRowGap, [this](int id) {
        RaffleItemLayer* row = RaffleItemLayer::create();
        return row->initWithGuideRaffleID(id, this, plat::menu_selector(&GuideRaffleMenuLayer::onItemSelected));
    });
}

void GuideRaffleMenuLayer::initForGuide()
{
    const UserData* user = UserData::sharedUserData();
    if (!user->getIsNewUser() || user->getNewStep() != 11)
        return;
    // Covers the full width of 640 from y 504 to 904, and only at step 11 of a new user.
    if (GuideCanTouchLayer* window = GuideCanTouchLayer::createWithRect(plat::Rect(0.0f, 504.0f, 640.0f, 400.0f))) {
        window->setName("guideWindow");
        addChild(window, 1000, kWindowTag);
    }
}

void GuideRaffleMenuLayer::onItemSelected(plat::Object*)
{
    if (m_busy)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    // The window lies at z 1000, above the list and the bar, and is taken down before the draw
    // starts.
    if (plat::Node* window = getChildByTag(kWindowTag))
        window->removeFromParent();
    PlayGachaAni(1);
}

void GuideRaffleMenuLayer::PlayGachaAni(int drawId)
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Array* drawn = cards ? cards->getArCardGacha() : nullptr;
    // With no drawn card there is nothing to play, so the list and the pot's scenery stay as they
    // are.
    if (!drawn || drawn->count() == 0)
        return;
    if (m_list)
        m_list->removeFromParentAndCleanup(true);
    // The list has just left its parent, so the pointer is cleared to keep getList from handing
    // out a removed node.
    m_list = nullptr;
    m_pot.removeCloudAndBack();
    // The callback captures nothing and calls a static method, so it does not depend on this layer
    // still being alive.
    m_pot.playCardDraw(drawId, m_bottomBar, [] { goToCardInfoUI(); });
}

void GuideRaffleMenuLayer::goToCardInfoUI()
{
    // The card is fixed as "2", whatever the record's drawn cards hold.
    SceneMgr::goGuideCardInfoUIWhiteScene("2", 1, 1);
}

void GuideRaffleMenuLayer::onCoinClick(plat::Object*)
{
    m_pot.toggleInfo(RafflePot::Info::Coin);
}

void GuideRaffleMenuLayer::onSoulClick(plat::Object*)
{
    m_pot.toggleInfo(RafflePot::Info::Soul);
}

void GuideRaffleMenuLayer::onSoulplusClick(plat::Object*)
{
    m_pot.toggleInfo(RafflePot::Info::SoulPlus);
}

void GuideRaffleMenuLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForBacktoMainUI();
}

void GuideRaffleMenuLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Only button 0 sends the request, with the box's tag as its argument; other buttons do
    // nothing here.
    if (buttonTag == 0)
        LoadingService::RequestForRaffleGacha(boxTag);
}

void registerGuideRaffleMenuLayer(ScreenRegistry& registry)
{
    registry.guideRaffleMenu = []() -> plat::Layer* { return GuideRaffleMenuLayer::create(); };
}
