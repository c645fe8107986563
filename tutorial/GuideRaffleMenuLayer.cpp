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

#include <algorithm>

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
constexpr float kScrollHeight = 718.0f;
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
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kGuideRaffleMenu }, { "raffle/raffleui.plist" });
}

void GuideRaffleMenuLayer::initUI()
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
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
    m_cloud = screen_kit::addFrame(this, "ri_yunbg.png", kTopLeft, Point(0.0f, 304.0f), 7);
    plat::Menu* menu = screen_kit::addMenu(this, 7, "backMenu");
    screen_kit::addButton(menu, "ri_back.png", kTopLeft, Point(486.0f, 300.0f), this, &GuideRaffleMenuLayer::onBackClick,
                          "backButton");
    m_backMenu = menu;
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
    for (unsigned int i = 0; raffles && i < raffles->count(); ++i) {
        if (const auto* id = dynamic_cast<const plat::String*>(raffles->objectAtIndex(i)))
            ids.push_back(id->intValue());
    }
    const RaffleMenuLayer::ListLayout layout = RaffleMenuLayer::listLayout(static_cast<int>(ids.size()));
    m_list = BattleScrollView::create(plat::Size(640.0f, layout.viewHeight));
    m_list->setDirection(plat::ScrollViewDirection::Vertical);
    m_list->setPosition(Point(0.0f, layout.viewY));
    m_list->setContentOffset(Point(0.0f, 0.0f));
    m_list->setName("list");
    addChild(m_list, 6);
    float y = layout.firstRowY;
    for (int id : ids) {
        RaffleItemLayer* row = RaffleItemLayer::create();
        row->initWithGuideRaffleID(id, this, plat::menu_selector(&GuideRaffleMenuLayer::onItemSelected));
        row->setPosition(Point(0.0f, y));
        row->setName("raffle" + std::to_string(id));
        m_list->addChild(row);
        y += row->getItemHigth() + kRowGap;
    }
    if (y < kScrollHeight)
        m_list->setViewSize(plat::Size(640.0f, y));
    m_list->setContentSize(plat::Size(640.0f, y));
    if (layout.snaps)
        m_list->setContentOffset(Point(0.0f, kScrollHeight - y));
    else
        m_list->canNotAdjustView();
    m_list->AdjustView();
}

void GuideRaffleMenuLayer::initForGuide()
{
    const UserData* user = UserData::sharedUserData();
    if (!user->getIsNewUser() || user->getNewStep() != 11)
        return;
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
    if (plat::Node* window = getChildByTag(kWindowTag))
        window->removeFromParent();
    PlayGachaAni(1);
}

void GuideRaffleMenuLayer::PlayGachaAni(int drawId)
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Array* drawn = cards ? cards->getArCardGacha() : nullptr;
    if (!drawn || drawn->count() == 0)
        return;
    const auto drop = [](auto*& part) {
        if (part)
            part->removeFromParentAndCleanup(true);
        part = nullptr;
    };
    drop(m_list);
    drop(m_backMenu);
    drop(m_cloud);
    m_pot.playCardDraw(drawId, m_bottomBar, [] { goToCardInfoUI(); });
}

void GuideRaffleMenuLayer::goToCardInfoUI()
{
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
    if (buttonTag == 0)
        LoadingService::RequestForRaffleGacha(boxTag);
}

void registerGuideRaffleMenuLayer(ScreenRegistry& registry)
{
    registry.guideRaffleMenu = []() -> plat::Layer* { return GuideRaffleMenuLayer::create(); };
}
