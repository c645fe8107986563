/*
 * Builds the frame that the category menus share and drops their tiles into it. init calls initUI,
 * which loads the sheets, lays the background, creates the tile menu and only then asks the
 * derived class for its tiles through initMenu. addTile parks each tile above its place and
 * records it with its fall time; onEnterTransitionDidFinish plays those records.
 */
#include "screens/home/CategoryMenuLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/tables/BaseData.h"
#include "net/LoadingService.h"
#include "platform/actions/MoveBy.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "screens/home/CommonMenuLayer.h"
#include "screens/common/ScreenKit.h"

namespace {

using plat::Point;

}  // namespace

// Only the pointer to the sheet name is kept, and the destructor still reads it, so the text must
// outlive the layer; a string literal does.
CategoryMenuLayer::CategoryMenuLayer(int screenId, const char* ownSheet)
    : m_screenId(screenId)
    , m_ownSheet(ownSheet)
{
}

CategoryMenuLayer::~CategoryMenuLayer()
{
    screen_kit::releaseSheetsUnlessCurrent({ m_screenId }, { kMenuSheet, m_ownSheet });
}

bool CategoryMenuLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    // Called from here and not from the constructor, where a virtual call would not reach the
    // derived class's overrides.
    initUI();
    return true;
}

void CategoryMenuLayer::initUI()
{
    // The sheets come first because the parts built below take their frames by name.
    initTexture();
    initBG();
    m_tileMenu = plat::Menu::create();
    m_tileMenu->setPosition(Point(0.0f, 0.0f));
    m_tileMenu->setName("tiles");
    addChild(m_tileMenu.get(), 2);
    initMenu();

    m_bottomBar = CommonMenuLayer::create();
    // Without a bottom bar the menu is still completed.
    if (m_bottomBar) {
        m_bottomBar->setAnchorPoint(Point(0.0f, 0.0f));
        m_bottomBar->setPosition(Point(0.0f, 0.0f));
        m_bottomBar->setName("bottomBar");
        addChild(m_bottomBar.get(), 3);
    }
    screen_kit::addBorderArt(this);
}

void CategoryMenuLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("battle/combgk.plist");
    frames->addSpriteFramesWithFile(kMenuSheet);
    frames->addSpriteFramesWithFile(m_ownSheet);
}

void CategoryMenuLayer::initBG()
{
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "mainbg.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f),
                                -1);
    screen_kit::addPicture(this, "menu/menubg.png", Point(0.0f, 1.0f), Point(0.0f, 938.0f), 0);
    screen_kit::addButton(screen_kit::addMenu(this, 1), "mu_back.png", Point(0.0f, 1.0f), Point(486.0f, 318.0f), this,
                          &CategoryMenuLayer::onBackClick, "backButton");
}

plat::MenuItem* CategoryMenuLayer::addTile(const char* icon, const plat::Point& rest, float dropTime,
                                           plat::SEL_MenuHandler handler, const char* name)
{
    plat::MenuItemSprite* tile = icon
        ? ButtonItem::itemWithBg("mu_kuang01.png", icon, "mu_ceshi.png", handler ? this : nullptr, handler)
        : ButtonItem::itemWithBg("mu_kuang02.png", nullptr, "mu_ceshi.png", nullptr, nullptr);
    if (!tile)
        return nullptr;
    // A tile resting at y 788 is built at 1588, and the fall of 800 brings it back to 788.
    tile->setPosition(rest + Point(0.0f, kDropHeight));
    tile->setName(name);
    m_tileMenu->addChild(tile);
    // The record holds its own reference, so the tile stays valid until its fall is started.
    m_drops.emplace_back(tile, dropTime);
    return tile;
}

void CategoryMenuLayer::onEnterTransitionDidFinish()
{
    // All tiles start at the same moment over the same distance, so a shorter time means a faster
    // fall and an earlier landing.
    for (const auto& [tile, dropTime] : m_drops)
        tile->runAction(plat::MoveBy::create(dropTime, Point(0.0f, -kDropHeight)));
}

void CategoryMenuLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForBacktoMainUI();
}

void CategoryMenuLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &CategoryMenuLayer::onBackClick);
}
