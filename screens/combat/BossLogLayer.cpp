/*
 * Shows the hit log of one behemoth as a scrolling list and lets a row lead on to that player. The
 * registered function creates the layer, then initWithType stores the behemoth's key and builds
 * the screen in a fixed order: sheets and strings, artwork, data, list. The rows come straight
 * from the array held by the player's behemoth data, which the table callbacks read by row index.
 * A tap passes through the shared row selection, and selectedCell then sends one of two requests
 * depending on whose row it is.
 */
#include "screens/combat/BossLogLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CommTableViewCell.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/BehemothDetailData.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/HurtDetailData.h"
#include "data/player/HurtInfoData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/combat/PVPRows.h"

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
// Spans x 8 to 642 and y 80 to 846 (80 + 766), which leaves room above for the title bar hung from
// y 960.
const plat::Rect kListWindow(8.0f, 80.0f, 634.0f, 766.0f);

// Adds black text at z-order 2, above the head picture at 1. Pass a null name for fixed captions
// that nobody looks up later.
void addText(plat::Node* cell, const std::string& text, const char* font, float size, const Point& at, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), font, size, at, { 0, 0, 0 }, Point(0.0f, 0.0f));
    if (name)
        label->setName(name);
    cell->addChild(label, 2);
}

}  // namespace

// Yields a layer without content: the key, artwork and list arrive with initWithType, which has to
// follow.
BossLogLayer* BossLogLayer::create()
{
    auto* layer = new BossLogLayer;
    return plat::finishCreate(layer, layer->init());
}

BossLogLayer::~BossLogLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
}

bool BossLogLayer::init()
{
    if (!Layer::init())
        return false;
    // Turns on key events, which onKeyBack relies on.
    setKeypadEnabled(true);
    return true;
}

// Call it once per layer, because the init steps add children without removing earlier ones. A
// null uid becomes an empty key.
BossLogLayer* BossLogLayer::initWithType(const char* uid)
{
    setBossId(uid ? uid : "");
    m_selection.reset(0);
    m_rowCount = 0;
    initTexture();
    initLayerButton();
    initUI();
    // Must come before initTableView: the table takes its number of rows from m_rowCount, which is
    // still 0 up to here.
    sortTable();
    initTableView();
    return this;
}

// Has to run before initUI and before any row is drawn, since both fetch pictures by frame name
// and the rows read their captions from this string table.
void BossLogLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "msnui.plist", "info/bossinfo.plist", "info/bosscom.plist" })
        frames->addSpriteFramesWithFile(sheet);
    setXmlstring(StringTable::tableOf(kStrings));
}

void BossLogLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

void BossLogLayer::initUI()
{
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", Point(0.0f, 0.0f),
                                  Point(0.0f, 0.0f), -1);
    screen_kit::addFrame(this, "bi_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "bi_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    screen_kit::addFrame(this, "bi_zhandoujilu.png", kTopLeft, Point(206.0f, 946.0f), 1);
    plat::Menu* menu = screen_kit::addMenu(this, 3, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &BossLogLayer::onBackClick,
                          "backButton");
}

// Finds the log by walking from the player's data through the behemoth's record and detail to its
// hurt data. Each link may be null, and then the list stays empty with 0 rows. The array's order
// is kept as it is.
void BossLogLayer::sortTable()
{
    const UserBehemothData* bosses = UserData::sharedUserData()->getBehemothData();
    const plat::Dictionary* list = bosses ? bosses->getDtBehemothList() : nullptr;
    const auto* boss = list ? list->objectForKeyAs<BehemothInfoData>(m_uid) : nullptr;
    const BehemothDetailData* detail = boss ? boss->getDetailData() : nullptr;
    const HurtInfoData* hurt = detail ? detail->getHurtData() : nullptr;
    if (!hurt || !hurt->getArHurt())
        return;
    // The array is shared with the hurt data, not copied, so the layer and the player data see the
    // same entries.
    setarLog(hurt->getArHurt());
    m_rowCount = static_cast<int>(hurt->getArHurt()->count());
    // Repeats the reset of initWithType, now with the real number of rows.
    m_selection.reset(m_rowCount);
}

void BossLogLayer::initTableView()
{
    m_table = screen_kit::addList(this, this, this, kListWindow, screen_kit::kListTag, 1);
}

plat::Size BossLogLayer::cellSizeForTable(plat::TableView*)
{
    return screen_kit::kRowSize;
}

// Reports the count taken in sortTable. If the shared array changes afterwards this number does
// not follow, which is why the row methods check the index against the array again.
unsigned int BossLogLayer::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned int>(m_rowCount);
}

plat::TableViewCell* BossLogLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = CommTableViewCell::create();
    // A dequeued cell still carries the labels and head of the row it showed before; without this
    // the old and new texts would lie on top of each other.
    cell->removeAllChildren();
    const plat::Array* log = getarLog();
    // An index past the end or an entry of another type gives null, and the cell is returned
    // blank. With 3 entries, idx 2 is drawn and idx 3 is not.
    const auto* row = log && idx < log->count() ? dynamic_cast<const HurtDetailData*>(log->objectAtIndex(idx)) : nullptr;
    if (!row)
        return cell;
    screen_kit::addRowBackground(cell, m_selection.isSelected(static_cast<int>(idx)));
    if (plat::Sprite* head = screen_kit::addPlayerHead(cell, row->getIconID(), Point(0.0f, 0.0f), Point(18.0f, 18.0f), 1))
        head->setTag(100);
    const plat::Dictionary* strings = getXmlstring();
    // The name may be missing, in which case the label is empty but the rest of the row is still
    // drawn.
    addText(cell, row->get_Name() ? row->get_Name()->getString() : std::string(), "Helvetica-Bold", 22.0f,
            Point(222.0f, 116.0f), "nickname");
    // Two lines follow, at y 62 and y 34, each with a caption at x 172 and its number at x 304.
    addText(cell, StringTable::textIn(strings, "friendNum"), "Helvetica-Bold", 24.0f, Point(172.0f, 62.0f), nullptr);
    addText(cell, std::to_string(row->getAttackNum()), "MINIZBHJ", 24.0f, Point(304.0f, 62.0f), "rounds");
    addText(cell, StringTable::textIn(strings, "lbTimeFlag"), "Helvetica-Bold", 24.0f, Point(172.0f, 34.0f), nullptr);
    addText(cell, std::to_string(row->getAttackTotal()), "MINIZBHJ", 24.0f, Point(304.0f, 34.0f), "damage");
    return cell;
}

void BossLogLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    if (m_selection.touch(table, cell))
        selectedCell(cell->getIdx());
}

// Checks the row again in the same way as tableCellAtIndex, so a row without a valid entry sends
// nothing.
void BossLogLayer::selectedCell(unsigned int row)
{
    const plat::Array* log = getarLog();
    const auto* entry = log && row < log->count() ? dynamic_cast<const HurtDetailData*>(log->objectAtIndex(row)) : nullptr;
    if (!entry)
        return;
    UserData* user = UserData::sharedUserData();
    // The name is stored before either request goes out, so it is already in place when the reply
    // arrives.
    if (UserBehemothData* bosses = user->getBehemothData())
        bosses->setCurNickName(entry->get_Name());
    // The player's own row takes a different request from everyone else's: for user id 7, an entry
    // with UID 7 asks for the user's own information, while UID 8 asks for that player's by UID.
    if (entry->getUID() == user->getUserID())
        LoadingService::RequestForGetUserInfo();
    else
        LoadingService::RequestForGetPVPPlayerInfoWithUID(static_cast<int>(entry->getUID()));
}

void BossLogLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

// Hands the key to the same handler as the back button, so both ways out behave alike.
void BossLogLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &BossLogLayer::onBackClick);
}

void registerBossLogLayer(ScreenRegistry& registry)
{
    // Runs each time the screen is opened, not at registration. A failed create gives null instead
    // of reaching initWithType.
    registry.bossLog = [](const char* uid) -> plat::Layer* {
        BossLogLayer* layer = BossLogLayer::create();
        return layer ? layer->initWithType(uid) : nullptr;
    };
}
