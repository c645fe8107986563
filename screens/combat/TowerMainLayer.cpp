/*
 * Builds the tower screen: a vertical list with a row for each floor, framed by the power bar, its
 * label and the buttons. Creating the screen runs init, initUI and initTableView in turn, and the
 * last one fills the list with rows that read the player's tower record for themselves. Floors up
 * to the reached one show their bosses as buttons, and one further row is drawn locked. A tap on a
 * boss comes back to the screen, which passes the boss id on as a request. Leaving and using a
 * power medicine also go out as requests, the medicine only after a pop box has been answered.
 */
#include "screens/combat/TowerMainLayer.h"

#include "Classes/Common/BattleScrollView.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/utility/CCMenuForScrollView.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/BossTowerData.h"
#include "data/player/TowerBossProgressInfo.h"
#include "data/player/TowerLevelInfo.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/combat/BattleMainLayer.h"
#include "screens/combat/PVPRows.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <vector>

namespace {

using plat::Point;

// Used as an anchor, so the point passed with it is the upper left corner of the picture.
const Point kTopLeft(0.0f, 1.0f);
// Touch rectangle given to the boss menu of each open floor. It runs from y 148 to 864, the same
// upper edge as the list's first placement (166 + 698).
const plat::Rect kVisibleList(0.0f, 148.0f, 640.0f, 716.0f);
constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kSheet = "info/towerlist.plist";

// Null while the player has no battle data, so callers have to cope with a missing record: a row
// is then drawn locked and reachedFloor gives 0.
BossTowerData* tower()
{
    UserBattleData* battles = UserData::sharedUserData()->getBattleData();
    return battles ? battles->getBossTowerInfo() : nullptr;
}

}  // namespace

// --- A floor ------------------------------------------------------------------------------------

TowerItemLayer* TowerItemLayer::create()
{
    auto* layer = new TowerItemLayer;
    return plat::finishCreate(layer, layer->init());
}

// Fills a row that create() has already made; target and selector receive the taps on its bosses.
// The row takes its size from the background picture, and without that picture it stays empty. A
// locked floor returns early with only the lock and a tip, so everything after that branch can
// rely on the record being there.
TowerItemLayer* TowerItemLayer::initwithTowerLevel(int floor, plat::Object* target, plat::SEL_MenuHandler selector)
{
    plat::Sprite* background = screen_kit::addFrame(this, "tl_listbg.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f), 0);
    if (!background)
        return this;
    const plat::Size size = background->getContentSize();
    setContentSize(size);
    const BossTowerData* record = tower();
    const plat::Dictionary* levels = record ? record->getDtTowerLevelList() : nullptr;
    // The level list is keyed by the floor number as text, so floor 3 is looked up as "3". A floor
    // without an entry leaves level null, which the tip and the name below both allow for.
    const auto* level = levels ? levels->objectForKeyAs<TowerLevelInfo>(std::to_string(floor)) : nullptr;
    const plat::Dictionary* strings = StringTable::tableOf(TowerMainLayer::kStrings);
    const plat::Color3B white(255, 255, 255), black(0, 0, 0);

    // With floor 4 reached, rows 1 to 4 are open and row 5 is locked. The test uses the clamped
    // floor, the same value that sets the number of rows.
    if (!record || floor > TowerMainLayer::reachedFloor(record)) {
        screen_kit::addFrame(background, "tl_close.png", kTopLeft, Point(-2.0f, 94.0f), 1);
        const plat::String* words = level ? level->getTipWords() : nullptr;
        const std::string tip = words && !words->getString().empty()
            ? StringTable::textIn(strings, "itemTipwrods02") + words->getString()
            : std::string(StringTable::textIn(strings, "itemTipwrods01"));
        plat::LabelTTF* label = CCLabelHelper::labelWithString(tip.c_str(), kFont, 28.0f,
                                                               Point(240.0f, size.height / 2.0f), 1.0f, white, black,
                                                               Point(0.5f, 0.5f));
        label->setName("lockTip");
        background->addChild(label, 2);
        return this;
    }
    const std::string name = level && level->getTowerName() ? level->getTowerName()->getString() : std::string();
    plat::LabelTTF* title = CCLabelHelper::labelWithString(name.c_str(), kFont, 32.0f, Point(74.0f, size.height / 2.0f),
                                                           1.0f, white, black, Point(0.5f, 0.0f));
    title->setName("floorName");
    background->addChild(title, 1);
    screen_kit::addFrame(background, "tl_cost.png", kTopLeft, Point(20.0f, 60.0f), 1);

    // The bosses of this floor are gathered before any is drawn, because the x of the first button
    // depends on how many there are. They keep the order of the dictionary's keys.
    std::vector<const TowerBossProgressInfo*> bosses;
    if (const plat::Dictionary* all = record->getDtBoss()) {
        for (const std::string& key : all->keys()) {
            const auto* boss = all->objectForKeyAs<TowerBossProgressInfo>(key);
            if (boss && boss->getTower_lv() == floor)
                bosses.push_back(boss);
        }
    }
    CCMenuForScrollView* menu = CCMenuForScrollView::create();
    // With the menu at the origin, a button's x is also an x on the background, which the badge at
    // x + 54 relies on.
    menu->setPosition(Point(0.0f, 0.0f));
    menu->setcanTouchRect(kVisibleList);
    background->addChild(menu, 1);
    BaseData* tables = BaseData::shareBaseData();
    float x = firstBossX(static_cast<int>(bosses.size()));
    for (const TowerBossProgressInfo* boss : bosses) {
        const char* frame = boss->getIsWin() ? "tl_openk.png" : "tl_closek.png";
        plat::Sprite* face = plat::Sprite::createWithSpriteFrameName(frame);
        plat::Sprite* pressed = plat::Sprite::createWithSpriteFrameName(frame);
        // Skipping here also skips the step in x, so the next boss takes this place and no gap is
        // left.
        if (!face || !pressed)
            continue;
        auto* button = plat::MenuItemSprite::create(face, pressed, target, selector);
        button->setAnchorPoint(Point(0.0f, 0.0f));
        button->setPosition(Point(x, 6.0f));
        // The tag carries the boss id to onItemSelected, which sends it as it is.
        button->setTag(boss->getBossId());
        button->setName("boss");
        menu->addChild(button);
        const plat::Size buttonSize = button->getContentSize();
        const std::string head = "head" + std::to_string(tables->getSpiritPicByID(boss->getCardType())) + "_1.png";
        if (plat::Sprite* picture = screen_kit::addArchivePicture(button, "headicon.zip", head.c_str(),
                                                                  Point(0.5f, 0.5f),
                                                                  Point(buttonSize.width / 2.0f, buttonSize.height / 2.0f), 1))
            picture->setScale(0.7f);
        // The badge hangs on the background at order 2, above the menu at 1, so it covers the
        // button's corner instead of being part of it.
        screen_kit::addFrame(background, boss->getIsWin() ? "tl_open.png" : "tl_new.png", Point(0.0f, 0.0f),
                             Point(x + 54.0f, 0.0f), 2);
        x += kBossStep;
    }
    return this;
}

// --- The screen ---------------------------------------------------------------------------------

TowerMainLayer* TowerMainLayer::create()
{
    auto* layer = new TowerMainLayer;
    return plat::finishCreate(layer, layer->init());
}

TowerMainLayer::~TowerMainLayer()
{
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kTowerMain }, { kSheet });
}

bool TowerMainLayer::init()
{
    if (!Layer::init())
        return false;
    // Key events are needed for onKeyBack.
    setKeypadEnabled(true);
    m_bcBar = nullptr;
    initUI();
    return true;
}

void TowerMainLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile("info/bosscom.plist");
}

void TowerMainLayer::initUI()
{
    // The sheets have to be loaded first, since the frames below are looked up by name.
    initTexture();
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "stage-tower.png", kTopLeft,
                                  Point(0.0f, 866.0f), -1);
    screen_kit::addFrame(this, "bi_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "bi_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    screen_kit::addFrame(this, "bi_bccbg.png", kTopLeft, Point(74.0f, 66.0f), 1);
    m_bcBar = screen_kit::addPowerBar(this, Point(80.0f, 62.0f), 1);
    // Gives the bar its current share at once; onEnterTransitionDidFinish hands it to fillPowerBar
    // later.
    if (m_bcBar)
        m_bcBar->setPercentage(static_cast<float>(screen_kit::powerPercent()));
    screen_kit::addFrame(this, "bi_bc.png", kTopLeft, Point(2.0f, 98.0f), 2);
    screen_kit::addFrame(this, "zhenyaota.png", kTopLeft, Point(230.0f, 946.0f), 2);
    m_bcLabel = CCLabelHelper::labelWithString(screen_kit::powerText().c_str(), kFont, 32.0f, Point(194.0f, 70.0f),
                                               1.0f, { 255, 255, 255 }, { 120, 5, 5 }, Point(0.5f, 1.0f));
    m_bcLabel->setName("bcLabel");
    addChild(m_bcLabel, 2);
    plat::Menu* menu = screen_kit::addMenu(this, 1, "buttons");
    screen_kit::addButton(menu, "bi_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &TowerMainLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "bi_addbt.png", kTopLeft, Point(352.0f, 74.0f), this, &TowerMainLayer::onBCAddClick,
                          "addBCButton");
    // The recover button and the add button share one handler, so both open the same medicine
    // question.
    screen_kit::addRecoverButton(menu, Point(22.0f, 74.0f), this, &TowerMainLayer::onBCAddClick);
    screen_kit::addBorderArt(this);
    initTableView();
}

void TowerMainLayer::initTableView()
{
    m_list = BattleScrollView::create(plat::Size(640.0f, 698.0f));
    m_list->setPosition(Point(0.0f, 166.0f));
    m_list->setContentOffset(Point(0.0f, 0.0f));
    m_list->setDirection(plat::ScrollViewDirection::Vertical);
    m_list->setName("list");
    addChild(m_list, 0);
    const BossTowerData* record = tower();
    const int floors = floorRows(record);
    for (int floor = 1; floor <= floors; ++floor) {
        TowerItemLayer* row = TowerItemLayer::create();
        row->initwithTowerLevel(floor, this, plat::menu_selector(&TowerMainLayer::onItemSelected));
        // Floor 1 lies at y 0 and each higher floor one row step above it, so the tower is climbed
        // upwards.
        row->setPosition(Point(68.0f, static_cast<float>(BattleMainLayer::kRowStep * (floor - 1))));
        row->setTag(100 + floor);
        m_list->addChild(row);
    }
    // The same stand as the campaign's lists.
    const BattleMainLayer::ListGeometry geometry = BattleMainLayer::geometryFor(floors);
    // From here the geometry worked out for this number of rows replaces the size, position and
    // offset set at creation.
    m_list->setViewSize(geometry.view);
    m_list->setContentSize(geometry.content);
    m_list->setPosition(geometry.position);
    m_list->setBounceable(geometry.bounces);
    m_list->setContentOffset(geometry.offset);
    // Five floors or fewer hang from the top without snapping.
    if (floors <= 5)
        m_list->canNotAdjustView();
    // Has to follow canNotAdjustView, so that a short list is already marked when it is adjusted.
    m_list->AdjustView();
}

int TowerMainLayer::reachedFloor(const BossTowerData* record)
{
    if (!record)
        return 0;
    // A highest floor beyond the floors the record describes counts as the
    // last of them (the list never grows past what the server described), one
    // below 0 as 0.
    const plat::Dictionary* levels = record->getDtTowerLevelList();
    // Without a level list the range is 0 to 0, so no floor counts as reached. With 5 floors
    // described, a record of 7 gives 5 and one of -1 gives 0.
    const int described = levels ? static_cast<int>(levels->count()) : 0;
    return std::clamp(record->getFloor(), 0, described);
}

// The extra row is the locked one above the reached floor. Without a record the result is 1, so
// the list still shows a single locked row.
int TowerMainLayer::floorRows(const BossTowerData* record)
{
    return reachedFloor(record) + 1;
}

std::string TowerMainLayer::stringFromRestoreTime(int seconds)
{
    return screen_kit::restoreTimeText(seconds);
}

void TowerMainLayer::onItemSelected(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (auto* button = dynamic_cast<plat::Node*>(sender))
        LoadingService::RequestForTowerBossInfo(button->getTag());
}

void TowerMainLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForBacktoMainUI();
}

void TowerMainLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &TowerMainLayer::onBackClick);
}

void TowerMainLayer::onBCAddClick(plat::Object*)
{
    screen_kit::PowerMedicineTexts texts;
    texts.table = pvp_rows::kStrings;
    // The tag comes back as boxTag in popBoxCallBack, which is how the answer is matched to this
    // question.
    screen_kit::askPowerMedicine(texts, this, kPowerMedicineTag);
    SoundMgr::sharedSoundMgr()->potionSound();
}

void TowerMainLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Only button 0 of the medicine box sends the request; any other button or box is ignored.
    if (buttonTag == 0 && boxTag == kPowerMedicineTag)
        LoadingService::RequestForUsePowerMedic();
}

void TowerMainLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    screen_kit::fillPowerBar(m_bcBar);
}

void registerTowerMainLayer(ScreenRegistry& registry)
{
    // The registry keeps a function, not a layer, so each call builds a new screen from the record
    // as it stands then.
    registry.towerMain = []() -> plat::Layer* { return TowerMainLayer::create(); };
}
