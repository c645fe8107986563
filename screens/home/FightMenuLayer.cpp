/*
 * Lays out the fight tiles, the boss badge and the power bar with its label, and turns taps into
 * LoadingService requests. init() starts a one-second timer whose updateRestore() hands the bar
 * and label made by initMenu() to screen_kit for refreshing. Both power buttons lead to
 * showUseBCView(), and the dialog's answer comes back in popBoxCallBack(), matched by
 * kPowerPotionTag. registerFightMenuLayer() gives the registry the function that creates the
 * screen.
 */
#include "screens/home/FightMenuLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "net/LoadingService.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

namespace {

using plat::Point;

// With this anchor a position names the picture's upper left corner.
const Point kTopLeft(0.0f, 1.0f);

}  // namespace

FightMenuLayer::FightMenuLayer()
    : CategoryMenuLayer(ScreenId::kFightMenu, kSheet)
{
}

FightMenuLayer* FightMenuLayer::create()
{
    auto* layer = new FightMenuLayer;
    return plat::finishCreate(layer, layer->init());
}

bool FightMenuLayer::init()
{
    if (!CategoryMenuLayer::init())
        return false;
    // Started only after the base has been set up, so a failed init leaves no timer behind.
    schedule(&FightMenuLayer::updateRestore, 1.0f);
    return true;
}

void FightMenuLayer::initMenu()
{
    // The tiles stand in rows at y 788 and 600, and the blank ones fill the gaps between: (788 +
    // 600) / 2 = 694, with x close to the middle of the neighbouring columns.
    m_bossTile = addTile("mu_btf5.png", Point(166.0f, 788.0f), 0.25f, &FightMenuLayer::onBossClick, "bossTile");
    m_pvpTile = addTile("mu_btf2.png", Point(328.0f, 788.0f), 0.5f, &FightMenuLayer::onPVPClick, "pvpTile");
    m_towerTile = addTile("mu_btf1.png", Point(490.0f, 788.0f), 0.55f, &FightMenuLayer::onTowerClick, "towerTile");
    m_blankTile1 = addBlankTile(Point(250.0f, 694.0f), 0.3f, "blankTile1");
    m_blankTile2 = addBlankTile(Point(412.0f, 694.0f), 0.35f, "blankTile2");
    m_topTenTile = addTile("mu_btf4.png", Point(166.0f, 600.0f), 0.4f, &FightMenuLayer::onTopTenClick,
                           "topTenTile");
    m_gradeTile = addTile("mu_btf3.png", Point(328.0f, 600.0f), 0.15f, &FightMenuLayer::onGradeClick, "gradeTile");

    // The badge is a child of the boss tile, so it needs the tile to exist. Whether it appears is
    // decided once, while the menu is built.
    if (m_bossTile && UserData::sharedUserData()->getIsBossCanGet()) {
        if (plat::Sprite* badge = screen_kit::addPicture(m_bossTile.get(), "mainui/numbg.png", Point(0.5f, 0.5f),
                                                       Point(64.0f, 74.0f), 1))
            badge->setName("bossBadge");
    }

    screen_kit::addFrame(this, "mu_bccbg.png", kTopLeft, Point(110.0f, 254.0f), 2);
    m_bcBar = screen_kit::makeBar("menu/mu_bcc.png", Point(116.0f, 250.0f));
    if (m_bcBar) {
        m_bcBar->setName("bcBar");
        addChild(m_bcBar.get(), 2);
    }
    screen_kit::addFrame(this, "mu_bc.png", kTopLeft, Point(40.0f, 286.0f), 2);
    m_bcLabel = CCLabelHelper::labelWithString(screen_kit::powerText().c_str(), "MINIZBHJ.ttf", 32.0f, Point(244.0f, 224.0f),
                                               1.0f, { 255, 255, 255 }, { 120, 5, 5 }, Point(0.5f, 0.0f));
    m_bcLabel->setName("bcLabel");
    addChild(m_bcLabel.get(), 2);
    // Needs the label made above. It gives the bar its share at once, instead of leaving it unset
    // until the first tick a second later.
    refreshBar();

    // This button and the recover button share one handler, so either opens the same potion
    // dialog. Both go into the tile menu, which passes touches to its items.
    screen_kit::addButton(getTileMenu(), "mu_addbt.png", kTopLeft, Point(390.0f, 260.0f), this,
                          &FightMenuLayer::onAddPowerClick, "addPowerButton");
    screen_kit::addRecoverButton(getTileMenu(), Point(50.0f, 260.0f), this, &FightMenuLayer::onAddPowerClick);
}

void FightMenuLayer::onEnterTransitionDidFinish()
{
    CategoryMenuLayer::onEnterTransitionDidFinish();
    // The bar is null when makeBar() could not build it; the screen then works with the label
    // alone.
    if (m_bcBar)
        screen_kit::fillPowerBar(m_bcBar.get());
}

void FightMenuLayer::onBossClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForBossList();
}

void FightMenuLayer::onPVPClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEnterPVP();
}

void FightMenuLayer::onTowerClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEnterTowerMainUI();
}

void FightMenuLayer::onTopTenClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::requestForRankListNum(0);
}

void FightMenuLayer::onGradeClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForGrade();
}

void FightMenuLayer::onAddPowerClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->potionSound();
    showUseBCView();
}

void FightMenuLayer::showUseBCView()
{
    SoundMgr::sharedSoundMgr()->potionSound();
    // The texts are passed as keys of the kStrings table, not as finished strings. This screen is
    // the delegate, and the tag given here returns as boxTag in popBoxCallBack().
    screen_kit::PowerMedicineTexts texts;
    texts.table = kStrings;
    texts.titleStart = "bc1";
    texts.titleEnd = "title";
    texts.textStart = "bc3";
    texts.textEnd = "end";
    screen_kit::askPowerMedicine(texts, this, kPowerPotionTag);
}

void FightMenuLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Button 0 is the one that confirms. Any other button or box tag falls through, so declining
    // sends no request.
    if (buttonTag == 0 && boxTag == kPowerPotionTag)
        LoadingService::RequestForUsePowerMedic();
}

std::string FightMenuLayer::stringFromRestoreTime(int seconds)
{
    return screen_kit::restoreTimeText(seconds);
}

void FightMenuLayer::updateRestore(float)
{
    // The elapsed time is ignored: the refresh depends on the tick itself, not on how long it
    // took.
    screen_kit::refreshPower(m_bcBar.get(), m_bcLabel.get());
}

void FightMenuLayer::refreshBar()
{
    // The label is updated whether or not there is a bar, so the figures stay right without the
    // picture.
    CCLabelHelper::UpdateLabelString(m_bcLabel.get(), screen_kit::powerText().c_str());
    if (m_bcBar)
        m_bcBar->setPercentage(static_cast<float>(screen_kit::powerPercent()));
}

void registerFightMenuLayer(ScreenRegistry& registry)
{
    // Registration stores only the function; a layer is created each time the registry calls it.
    registry.fightMenu = []() -> plat::Layer* { return FightMenuLayer::create(); };
}
