/*
 * Shows what a card draw brought: a panel with the heads of the drawn cards, a notice about the
 * fragment, and buttons to draw again or go back. init loads the sprite sheets and then builds the
 * pot scenery, the bars and the panel from the shared UserData. Drawing again may pass through a
 * question box, whose answer comes back in popBoxCallBack, before the request is sent.
 * PlayGachaAni, offered through the screen registry, swaps the panel for the pot animation. Touch
 * is locked before a request and unlocked at the latest when the layer is destroyed.
 */
#include "screens/raffle/RaffleResultLayer.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "data/player/RaffleFragData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/player/UserRaffleData.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"
#include "screens/home/CommonMenuLayer.h"
#include "screens/raffle/RaffleMenuLayer.h"

#include <cstdio>

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
constexpr int kNoticeTag = -5;

}  // namespace

RaffleResultLayer* RaffleResultLayer::create()
{
    auto* layer = new RaffleResultLayer;
    return plat::finishCreate(layer, layer->init());
}

bool RaffleResultLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    initUI();
    return true;
}

RaffleResultLayer::~RaffleResultLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    // Two calls, because each sheet is tied to a different screen id: raffleresult to this screen,
    // raffleui to the raffle menu.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kRaffleResult }, { "raffle/raffleresult.plist" });
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kRaffleMenu }, { "raffle/raffleui.plist" });
}

void RaffleResultLayer::initUI()
{
    // The sheets come first, since the later steps make sprites by frame name.
    initTexture();
    initBG();
    initResult();
    screen_kit::addBorderArt(this);
}

void RaffleResultLayer::initTexture()
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "raffle/raffleui.plist", "raffle/raffleresult.plist" })
        cache->addSpriteFramesWithFile(sheet);
}

void RaffleResultLayer::initBG()
{
    m_pot.addScenery(this);
    m_pot.addNumberBar(this, &RaffleResultLayer::onCoinClick, &RaffleResultLayer::onSoulClick,
                       &RaffleResultLayer::onSoulplusClick);
    // Kept in a member because PlayGachaAni hands it to the pot, which moves it down.
    m_bottomBar = CommonMenuLayer::create();
    m_bottomBar->setPosition(Point(0.0f, 0.0f));
    m_bottomBar->setName("bottomBar");
    addChild(m_bottomBar, 7);
}

Point RaffleResultLayer::headPosition(int index)
{
    // Four heads to a row, 140 apart, with rows 168 apart going down: index 5 is column 1 of row
    // 1, at (190, 452).
    return Point(static_cast<float>((index % 4) * 140 + 50), static_cast<float>(620 - (index / 4) * 168));
}

void RaffleResultLayer::initResult()
{
    m_panel = screen_kit::addPicture(this, "qiandao/signin_bg.png", kTopLeft, Point(0.0f, 960.0f), 4);
    if (!m_panel)
        return;
    m_panel->setName("resultPanel");
    plat::Menu* menu = screen_kit::addMenu(m_panel, 7, "resultMenu");
    screen_kit::addButton(menu, "rr_again.png", kTopLeft, Point(114.0f, 116.0f), this, &RaffleResultLayer::onAgainClick,
                          "againButton");
    screen_kit::addButton(menu, "rr_back.png", kTopLeft, Point(350.0f, 116.0f), this, &RaffleResultLayer::onBackClick,
                          "backButton");
    screen_kit::addFrame(m_panel, "rr_title.png", kTopLeft, Point(208.0f, 718.0f), 1);

    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Array* drawn = cards ? cards->getArCardGacha() : nullptr;
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    // Without either list the panel keeps just its title and buttons.
    if (!drawn || !owned)
        return;
    for (unsigned int i = 0; i < drawn->count(); ++i) {
        const auto* entry = dynamic_cast<const CardGachaData*>(drawn->objectAtIndex(i));
        // The drawn entry holds an ID and a status; the picture comes from the player's own card,
        // looked up under that ID. A card that is not found is skipped.
        const CardData* card = entry && entry->getCardID() ? owned->objectForKeyAs<CardData>(entry->getCardID()->getString())
                                                           : nullptr;
        if (!card)
            continue;
        // The place follows the list index, so a skipped card leaves a gap and the others stay
        // where they are.
        const Point at = headPosition(static_cast<int>(i));
        plat::Sprite* head = screen_kit::addHead(m_panel, card->getSpiritPic(), 1, kTopLeft, at, 0);
        if (!head)
            continue;
        head->setName("head" + std::to_string(i));
        const int status = entry->getCardStatus();
        // The status number is part of the mark's file name, so a status without a picture gets no
        // mark. The mark hangs by its top middle, 4 below the head: under a 120 by 120 head at
        // (50, 620) it goes to (110, 496).
        if (status == 1 || status == 2) {
            const plat::Size size = head->getContentSize();
            if (plat::Sprite* mark = screen_kit::addFrame(m_panel, ("rr_status" + std::to_string(status) + ".png").c_str(),
                                                          Point(0.5f, 1.0f),
                                                          Point(at.x + size.width / 2.0f, at.y - size.height - 4.0f), 1))
                mark->setName("mark" + std::to_string(i));
        }
    }
}

// The notice waits for the end of the transition, so it comes up over the finished screen. Without
// a fragment record there is none.
void RaffleResultLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    const UserRaffleData* record = UserData::sharedUserData()->getRaffleData();
    const RaffleFragData* fragment = record ? record->getFragInfoData() : nullptr;
    if (!fragment)
        return;
    char message[512];
    // The strings returned by text() live until the call ends, so their pointers hold that long. A
    // message over 511 bytes is cut.
    std::snprintf(message, sizeof message, "%s%s%s%d%s", m_pot.text("result2").c_str(),
                  fragment->getFragName() ? fragment->getFragName()->getCString() : "", m_pot.text("result3").c_str(),
                  fragment->getFragNum(), m_pot.text("result4").c_str());
    screen_kit::showNotice(m_pot.text("result1").c_str(), message, kNoticeTag);
}

int RaffleResultLayer::againTextKey(int index, int drawId, int levelStones)
{
    // Two cases have fixed keys: draw 6, and draw 2 while the player holds level stones. Otherwise
    // both numbers go into the key: index 3 with draw 4 gives 30004.
    if (drawId == 6)
        return 2;
    if (drawId == 2 && levelStones > 0)
        return 5;
    return index * 10000 + drawId;
}

void RaffleResultLayer::onAgainClick(plat::Object*)
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    // Locked at once so that a second tap cannot send a second request. The two paths that end in
    // a box unlock again, so that the box can be answered.
    scenes->canNotTouch();
    const UserRaffleData* record = UserData::sharedUserData()->getRaffleData();
    const UserProductData* product = UserData::sharedUserData()->getProductData();
    const int stones = product ? product->getLevelStone() : 0;
    const int index = record ? record->getCurRaffleIndex() : 0;
    const int drawId = record ? record->getCurRaffleId() : 0;
    // Comes before the question, so a player without a level stone sees the notice and is not
    // asked.
    if (drawId == 5 && stones < 1) {
        screen_kit::showNotice(m_pot.text("tishi1").c_str(), m_pot.text("tishi2").c_str(), kNoticeTag);
        scenes->canTouch();
        return;
    }
    if (index == 2 || index == 3) {
        // The draw id travels as the box tag and returns as boxTag in popBoxCallBack, so no member
        // has to remember it.
        screen_kit::askOkCancel(m_pot.text("morvan1").c_str(), raffleQuestion(m_pot.strings(), againTextKey(index, drawId, stones)).c_str(),
                                this, drawId);
        scenes->canTouch();
        return;
    }
    LoadingService::RequestForRaffleGacha(drawId);
}

void RaffleResultLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Button 0 goes on with the draw; another button leaves the result as it is.
    if (buttonTag != 0)
        return;
    // onAgainClick released the lock for the box, so it is set again here.
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForRaffleGacha(boxTag);
}

void RaffleResultLayer::onBackClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEnterRaffle();
}

void RaffleResultLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &RaffleResultLayer::onBackClick);
}

void RaffleResultLayer::onCoinClick(plat::Object*)
{
    m_pot.toggleInfo(RafflePot::Info::Coin);
}

void RaffleResultLayer::onSoulClick(plat::Object*)
{
    m_pot.toggleInfo(RafflePot::Info::Soul);
}

void RaffleResultLayer::onSoulplusClick(plat::Object*)
{
    m_pot.toggleInfo(RafflePot::Info::SoulPlus);
}

void RaffleResultLayer::PlayGachaAni(int drawId)
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Array* drawn = cards ? cards->getArCardGacha() : nullptr;
    // The same test as in playCardDraw, made before the panel is removed: with no cards to play
    // for, the result stays on the screen.
    if (!drawn || drawn->count() == 0)
        return;
    if (m_panel) {
        m_panel->removeFromParentAndCleanup(true);
        m_panel = nullptr;
    }
    // No callback is given, so the animation ends in goToCardInfoUI.
    m_pot.playCardDraw(drawId, m_bottomBar);
}

void registerRaffleResultLayer(ScreenRegistry& registry)
{
    registry.raffleResult = []() -> plat::Layer* { return RaffleResultLayer::create(); };
    registry.raffleResultPlayGachaAni = ScreenRegistry::on<RaffleResultLayer>(&RaffleResultLayer::PlayGachaAni);
}
