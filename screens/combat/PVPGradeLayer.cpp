/*
 * Shows the player's past fights as a scrolling list, oldest first, with the opponent, the time
 * and a victory or defeat tab in each row. Construction has two stages: create() makes a bare
 * layer, and initWithType() loads the sheets, builds the controls, sorts the records and adds the
 * table last. The table then draws its rows from the sorted array, and the selected row decides
 * whom the fight button challenges. Once the entry transition is over, a one-second timer keeps
 * the power bar and its label current.
 */
#include "screens/combat/PVPGradeLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CommTableViewCell.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/PVPGradeData.h"
#include "data/player/UserData.h"
#include "data/player/UserFightData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/text/LabelTTF.h"
#include "screens/combat/PVPRows.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
const plat::Rect kListWindow(8.0f, 80.0f, 634.0f, 766.0f);

// Gives null for a missing array, a row outside it or an object of another type, so callers need
// one check only. The negative test comes before the cast, since -1 as unsigned would be a huge
// index.
PVPGradeData* recordAt(plat::Array* records, int row)
{
    if (!records || row < 0 || static_cast<unsigned int>(row) >= records->count())
        return nullptr;
    return dynamic_cast<PVPGradeData*>(records->objectAtIndex(static_cast<unsigned int>(row)));
}

}  // namespace

PVPGradeLayer* PVPGradeLayer::create()
{
    auto* layer = new PVPGradeLayer;
    return plat::finishCreate(layer, layer->init());
}

PVPGradeLayer::~PVPGradeLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kPVPGrade }, { kSheet });
}

bool PVPGradeLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

// The argument is not used. The order matters: the sheets go in before the controls that take
// frames from them, and sortTable() sets the row count before the table that asks for it is added.
// Row count and array are cleared first, so a player without fight data gets an empty list.
PVPGradeLayer* PVPGradeLayer::initWithType(int)
{
    m_selection.reset(0);
    m_rowCount = 0;
    setarPVP(nullptr);
    setXmlstring(nullptr);
    initTexture();
    initLayerButton();
    initUI();
    sortTable();
    initTableView();
    return this;
}

void PVPGradeLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "msnui.plist", kSheet, "pvp/userinfo.plist", "info/bosscom.plist" })
        frames->addSpriteFramesWithFile(sheet);
    setXmlstring(StringTable::tableOf(pvp_rows::kStrings));
}

void PVPGradeLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

// Orders by fight time, the smaller first. An object that is no fight record goes after the real
// ones, and two such objects count as equal, which keeps the order consistent as std::stable_sort
// requires.
bool PVPGradeLayer::IDMinCompare(plat::Object* a, plat::Object* b)
{
    const auto* first = dynamic_cast<PVPGradeData*>(a);
    const auto* second = dynamic_cast<PVPGradeData*>(b);
    if (!first || !second)
        return first != nullptr && second == nullptr;
    return first->getFightTime() < second->getFightTime();
}

void PVPGradeLayer::sortTable()
{
    UserFightData* fight = UserData::sharedUserData()->getFightData();
    plat::Array* records = fight ? fight->getArGrade() : nullptr;
    // Nothing to sort: the array stays null and the row count stays at the 0 set by
    // initWithType().
    if (!records)
        return;
    // The record's own array, sorted in place: the oldest fight first.
    std::vector<plat::RefPtr<plat::Object>> sorted;
    // The vector's references keep the records alive while the array is emptied and refilled
    // below. Without them, removing a record could drop its last reference.
    for (unsigned int i = 0; i < records->count(); ++i)
        sorted.emplace_back(records->objectAtIndex(i));
    // Stable, so fights with the same time keep the order they had in the array.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const plat::RefPtr<plat::Object>& a, const plat::RefPtr<plat::Object>& b) {
                         return IDMinCompare(a.get(), b.get());
                     });
    records->removeAllObjects();
    for (const auto& record : sorted)
        records->addObject(record.get());
    setarPVP(records);
    m_rowCount = static_cast<int>(records->count());
    m_selection.reset(m_rowCount);
}

void PVPGradeLayer::initUI()
{
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", Point(0.0f, 0.0f),
                                  Point(0.0f, 0.0f), -1);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    screen_kit::addFrame(this, "pvplist_tiaozhanzhe.png", kTopLeft, Point(230.0f, 946.0f), 1);
    // The bar and label are kept in members because the timer updates them later.
    const pvp_rows::BCPanel panel = pvp_rows::addBCPanel(this);
    m_bcBar = panel.bar;
    m_bcLabel = panel.label;
    pvp_rows::addFightCost(this);

    plat::Menu* menu = screen_kit::addMenu(this, 3, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &PVPGradeLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "bi_addbt.png", kTopLeft, Point(352.0f, 74.0f), this, &PVPGradeLayer::onBCAddClick,
                          "addBCButton");
    screen_kit::addButton(menu, "user_fightbt.png", kTopLeft, Point(532.0f, 90.0f), this,
                          &PVPGradeLayer::onFightClick, "fightButton");
    // This button and the plus button share one handler, so both lead to the same medicine
    // question.
    screen_kit::addRecoverButton(menu, Point(0.0f, 70.0f), this, &PVPGradeLayer::onBCAddClick);
}

void PVPGradeLayer::initTableView()
{
    m_table = screen_kit::addList(this, this, this, kListWindow, screen_kit::kListTag, 1);
}

// Formats a time in seconds as day/month and clock time in UTC, with no local offset added. For
// example, 90061 is one day, one hour, one minute and one second after the epoch and gives "02/01
// 01:01:01". A stamp that gmtime_r cannot convert gives an empty string.
std::string PVPGradeLayer::stringFromDate(std::int64_t stamp)
{
    const std::time_t time = static_cast<std::time_t>(stamp);
    std::tm parts {};
    if (!gmtime_r(&time, &parts))
        return std::string();
    char text[64];
    // tm_mon counts from 0, so January needs the 1 added.
    std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d:%02d", parts.tm_mday, parts.tm_mon + 1, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
    return text;
}

plat::Size PVPGradeLayer::cellSizeForTable(plat::TableView*)
{
    return screen_kit::kRowSize;
}

unsigned int PVPGradeLayer::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned int>(m_rowCount);
}

// Returns 0 when the row has no record. Both callers take 0 to mean nobody and send no request,
// which covers an empty list as well as a selection outside it.
unsigned int PVPGradeLayer::uidOfRow(int row) const
{
    const PVPGradeData* record = recordAt(getarPVP(), row);
    return record ? record->getUid() : 0;
}

// Fills a recycled cell, or a new one when the table has none to spare. The row's content is
// rebuilt from its record each time, so nothing depends on what the cell showed before.
plat::TableViewCell* PVPGradeLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = CommTableViewCell::create();
    // A recycled cell still carries the children of its former row; without this they would show
    // through under the new ones.
    cell->removeAllChildren();
    PVPGradeData* record = recordAt(getarPVP(), static_cast<int>(idx));
    // The table still needs a cell for a row without a record, so it gets an empty one.
    if (!record)
        return cell;
    screen_kit::addRowBackground(cell, m_selection.isSelected(static_cast<int>(idx)));
    pvp_rows::Player player;
    player.iconId = record->getIconID();
    // The nickname can be null, and the row then gets an empty name.
    player.nickname = record->getNickname() ? record->getNickname()->getString() : std::string();
    player.level = record->getlevel();
    player.friends = record->getFriendNum();
    player.friendsMax = record->getFriendMax();
    player.cards = record->getCardNow();
    player.cardsMax = record->getCardMax();
    pvp_rows::addPlayer(cell, getXmlstring(), player, 116.0f, Point(396.0f, 116.0f), Point(0.0f, 0.0f), 76.0f, 44.0f);
    plat::LabelTTF* caption = CCLabelHelper::labelWithString(pvp_rows::caption(getXmlstring(), "fightTimeFlag").c_str(),
                                                             "MINIZBHJ", 24.0f, Point(172.0f, 16.0f), { 255, 255, 255 },
                                                             Point(0.0f, 0.0f));
    cell->addChild(caption, 2);
    plat::LabelTTF* time = CCLabelHelper::labelWithString(stringFromDate(record->getFightTime()).c_str(), "MINIZBHJ",
                                                          24.0f, Point(304.0f, 16.0f), { 255, 255, 255 },
                                                          Point(0.0f, 0.0f));
    time->setName("fightTime");
    cell->addChild(time, 2);
    // The tab gets its name only if the picture was added, as addPicture can return null.
    if (plat::Sprite* tab = screen_kit::addPicture(cell, record->getFightResult() ? "pvp/pvp_victorytab.png"
                                                                                   : "pvp/pvp_losetab.png",
                                                   Point(0.0f, 0.0f), Point(526.0f, 48.0f), 2))
        tab->setName("resultTab");
    return cell;
}

// The selection object handles the tap first; the player's details are requested only when its
// touch() returns true.
void PVPGradeLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    if (m_selection.touch(table, cell))
        selectedCell(cell->getIdx());
}

void PVPGradeLayer::selectedCell(unsigned int row)
{
    if (const unsigned int uid = uidOfRow(static_cast<int>(row)))
        LoadingService::RequestForGetPVPPlayerInfoWithUID(static_cast<int>(uid));
}

// Challenges the player of the selected row. With no usable row the uid is 0, and the tap makes
// its sound but sends nothing.
void PVPGradeLayer::onFightClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (const unsigned int uid = uidOfRow(m_selection.getSelected()))
        LoadingService::RequestForPVPFightWithPlayer(static_cast<int>(uid));
}

void PVPGradeLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

void PVPGradeLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &PVPGradeLayer::onBackClick);
}

void PVPGradeLayer::onBCAddClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showUseBCView();
}

// Opens the question under kPowerMedicineTag; the answer comes back through popBoxCallBack(). The
// registry also exposes this method, so the question can be opened from outside the layer.
void PVPGradeLayer::showUseBCView()
{
    screen_kit::PowerMedicineTexts texts;
    texts.table = pvp_rows::kStrings;
    screen_kit::askPowerMedicine(texts, this, kPowerMedicineTag);
    SoundMgr::sharedSoundMgr()->potionSound();
}

std::string PVPGradeLayer::stringFromRestoreTime(int seconds)
{
    return screen_kit::restoreTimeText(seconds);
}

// The medicine is used only for button 0 of the box with this layer's tag; other buttons and boxes
// are ignored.
void PVPGradeLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag == 0 && boxTag == kPowerMedicineTag)
        LoadingService::RequestForUsePowerMedic();
}

// The bar is filled and the timer started after the transition rather than in initUI(), so neither
// runs while the screen is still coming in.
void PVPGradeLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    screen_kit::fillPowerBar(m_bcBar.get());
    schedule(&PVPGradeLayer::updateRestore, 1.0f);
}

void PVPGradeLayer::updateRestore(float)
{
    screen_kit::refreshPower(m_bcBar.get(), m_bcLabel.get());
}

void registerPVPGradeLayer(ScreenRegistry& registry)
{
    registry.pvpGrade = []() -> plat::Layer* {
        // create() alone gives a layer with no content, so the factory must also call
        // initWithType(), whose returned pointer becomes the screen. A failed create() is passed
        // on as null.
        PVPGradeLayer* layer = PVPGradeLayer::create();
        return layer ? layer->initWithType(0) : nullptr;
    };
    registry.pvpGradeShowUseBCView = ScreenRegistry::on<PVPGradeLayer>(&PVPGradeLayer::showUseBCView);
}
