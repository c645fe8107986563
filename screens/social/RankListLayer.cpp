/*
 * Shows one page of rankings taken from the shared fight data and turns taps into server requests.
 * The factory registered at the end creates the layer and passes the type to initWithType, which
 * loads the art and strings, copies the page through sortTable and then builds the buttons and the
 * table. The copy is reversed, so index 0 holds the last record of the page and the highest index
 * the first; the paging buttons rely on this. The button handlers send requests and leave the rows
 * as they are, since copying is left to sortTable. The ranking type lives both in the layer and in
 * the fight data, and the paging requests prefer the latter.
 */
#include "screens/social/RankListLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCRadioMenu.h"
#include "Classes/Common/CommTableViewCell.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/RankInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserFightData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/social/SocialRows.h"

namespace {

using plat::Point;
using social_rows::addText;

const Point kTopLeft(0.0f, 1.0f);
const Point kCentre(0.5f, 0.5f);
const Point kBottomLeft(0.0f, 0.0f);
// Spans y 80 to 846, which leaves the tabs placed at y 888 above the list.
const plat::Rect kListWindow(8.0f, 80.0f, 634.0f, 766.0f);
const plat::Color3B kRed(255, 0, 0);

// The result may be null, so each caller here tests it before use.
UserFightData* fights()
{
    return UserData::sharedUserData()->getFightData();
}

}  // namespace

// Ranks of 1 and below share the first badge, so a record with rank 0 shows it too. From rank 4 on
// the picture is the same for all, which is why tableCellAtIndex writes the number over it.
const char* RankListLayer::badgeOf(int rank)
{
    if (rank <= 1)
        return "rank/ru_1.png";
    if (rank == 2)
        return "rank/ru_2.png";
    if (rank == 3)
        return "rank/ru_3.png";
    return "rank/ru_other.png";
}

RankListLayer* RankListLayer::create()
{
    auto* layer = new RankListLayer;
    return plat::finishCreate(layer, layer->init());
}

bool RankListLayer::init()
{
    if (!Layer::init())
        return false;
    // Needed for onKeyBack to be called. The layer is still empty after init; its content comes
    // with initWithType.
    setKeypadEnabled(true);
    return true;
}

RankListLayer::~RankListLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    // Names only the ranking sheet; the other three sheets that initTexture loads are not released
    // here.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kRankList }, { "rank/rankui.plist" });
}

// The order matters: initTexture supplies the frames and strings that initUI looks up, and
// sortTable sets the rows, their count and the selection before the table is built with this layer
// as its data source.
RankListLayer* RankListLayer::initWithType(int type)
{
    m_type = type;
    m_selection.reset(0);
    m_rowCount = 0;
    setarRank(nullptr);
    setXmlstring(nullptr);
    initTexture();
    screen_kit::addBorderArt(this);
    sortTable();
    initUI();
    initTableView();
    return this;
}

void RankListLayer::initTexture()
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "msnui.plist", "rank/rankui.plist", "card/cardcommon.plist" })
        cache->addSpriteFramesWithFile(sheet);
    setXmlstring(StringTable::tableOf(kStrings));
}

void RankListLayer::initUI()
{
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", kBottomLeft, Point(0.0f, 0.0f),
                                  -1);
    // With the top-left anchor the y value is the upper edge of a picture, so the bottom bar at 96
    // fills the space below that height.
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    screen_kit::addFrame(this, "ru_wanjiapm.png", kTopLeft, Point(0.0f, 94.0f), 1);

    plat::Menu* menu = screen_kit::addMenu(this, 1, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &RankListLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "ru_top10bt.png", kTopLeft, Point(254.0f, 88.0f), this, &RankListLayer::onTop10Click,
                          "top10Button");
    screen_kit::addButton(menu, "ru_prebt.png", kTopLeft, Point(400.0f, 88.0f), this, &RankListLayer::onPreClick,
                          "previousButton");
    screen_kit::addButton(menu, "ru_nextbt.png", kTopLeft, Point(520.0f, 88.0f), this, &RankListLayer::onNextClick,
                          "nextButton");

    CCRadioMenu* tabs = CCRadioMenu::create();
    tabs->setPosition(Point(0.0f, 0.0f));
    tabs->setName("tabs");
    addChild(tabs, 1);
    screen_kit::addTab(tabs, "ru_smallt02.png", "ru_bigt01.png", Point(178.0f, 888.0f), this,
                       &RankListLayer::onBossPointClick, "bossTab", m_type == kBossPoints);
    screen_kit::addTab(tabs, "ru_smallt01.png", "ru_bigt02.png", Point(378.0f, 888.0f), this,
                       &RankListLayer::onPVPPointClick, "pvpTab", m_type == kPvpPoints);

    // A rank of 0 stands for unranked and is also used when there is no fight data; both show the
    // "myRankFlag" text in place of a number.
    const UserFightData* record = fights();
    const int mine = record ? record->getMyRank() : 0;
    const std::string own = mine != 0 ? std::to_string(mine) : social_rows::text(getXmlstring(), "myRankFlag");
    plat::LabelTTF* label = CCLabelHelper::labelWithString(own.c_str(), "MINIZBHJ.ttf", 36.0f, Point(160.0f, 50.0f),
                                                           1.0f, plat::Color3B(255, 255, 255), plat::Color3B(0, 0, 0),
                                                           kCentre);
    label->setName("myRank");
    addChild(label, 100);
}

// Rebuilds the rows from the current page, stores the type in the fight data and selects the top
// row. Without fight data the list becomes empty and the type is not stored.
void RankListLayer::sortTable()
{
    plat::Array* rows = plat::Array::create();
    UserFightData* record = fights();
    const plat::Array* page = record ? record->getArRank() : nullptr;
    if (page) {
        // Copies from the back, so records A, B, C become C, B, A and A gets the highest index.
        // Counting down to 1 and reading i - 1 keeps the unsigned index from wrapping, and an
        // empty page skips the loop.
        for (unsigned int i = page->count(); i > 0; --i)
            rows->addObject(page->objectAtIndex(i - 1));
    }
    setarRank(rows);
    if (record)
        record->setrankCurType(m_type);
    m_rowCount = 0;
    m_selection.reset(0);
    // Any other type keeps a row count of 0 even when records were copied, so the table stays
    // empty.
    if ((m_type == kPvpPoints || m_type == kBossPoints) && rows->count() > 0) {
        m_rowCount = static_cast<int>(rows->count());
        // Passes the count, not an index: with ten rows this is 10, while the top record sits at
        // index 9. The 0 passed above is the value for no rows.
        m_selection.reset(m_rowCount);
    }
}

void RankListLayer::initTableView()
{
    m_table = screen_kit::addList(this, this, this, kListWindow, screen_kit::kListTag, 1);
}

plat::Size RankListLayer::cellSizeForTable(plat::TableView*)
{
    return screen_kit::kRowSize;
}

// Uses the count set by sortTable and not the size of the array, because the two differ for an
// unknown type.
unsigned int RankListLayer::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned int>(m_rowCount);
}

plat::TableViewCell* RankListLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = CommTableViewCell::create();
    // A reused cell still carries the children of its former row, so they go before anything can
    // return; a row without a valid record then comes out blank.
    cell->removeAllChildren();
    const plat::Array* rows = getarRank();
    const auto* row = rows && idx < rows->count() ? dynamic_cast<const RankInfoData*>(rows->objectAtIndex(idx)) : nullptr;
    if (!row || (m_type != kPvpPoints && m_type != kBossPoints))
        return cell;
    // The two rankings share one layout and differ in the font of the numbers, the height of the
    // name line and the title of the points.
    const bool pvp = m_type == kPvpPoints;
    const char* numbers = pvp ? "Helvetica-Bold" : "MINIZBHJ";
    const plat::Dictionary* strings = getXmlstring();
    screen_kit::addRowBackground(cell, m_selection.isSelected(static_cast<int>(idx)));
    if (plat::Sprite* head = screen_kit::addPlayerHead(cell, row->getIconID(), kBottomLeft, Point(18.0f, 18.0f), 1)) {
        head->setTag(100);
        head->setName("head");
    }
    const float nameY = pvp ? 116.0f : 120.0f;
    addText(cell, row->getNickname() ? row->getNickname()->getString() : std::string(), "Helvetica-Bold", 22.0f,
            Point(222.0f, nameY), 104, "nickname");
    addText(cell, std::to_string(row->getlevel()) + social_rows::text(strings, "levelFlag"), numbers, 22.0f,
            Point(396.0f, nameY), 102, "level", kRed);
    addText(cell, social_rows::text(strings, "friendNum"), "Helvetica-Bold", 24.0f, Point(172.0f, 76.0f), 105, nullptr);
    addText(cell, social_rows::countText(row->getFriendNum(), row->getFriendMax()), "Helvetica-Bold", 24.0f,
            Point(304.0f, 76.0f), 103, "friends");
    addText(cell, social_rows::text(strings, "lbTimeFlag"), "Helvetica-Bold", 24.0f, Point(172.0f, 44.0f), 106, nullptr);
    addText(cell, std::to_string(row->getVictoryNum()), numbers, 24.0f, Point(304.0f, 44.0f), 107, "wins");
    addText(cell, social_rows::text(strings, pvp ? "lbNameTitle2" : "lbNameTitle"), "Helvetica-Bold", 24.0f,
            Point(172.0f, 16.0f), 101, nullptr);
    addText(cell, std::to_string(row->getActivityNum()), numbers, 24.0f, Point(304.0f, 16.0f), 114, "points");
    if (plat::Sprite* badge = screen_kit::addPicture(cell, badgeOf(row->getRank()), kBottomLeft, Point(478.0f, -2.0f), 1)) {
        badge->setTag(108);
        badge->setName("badge");
    }
    // Ranks 1 to 3 have badges of their own; the limit must match badgeOf, or a rank would show
    // the common badge without its number.
    if (row->getRank() >= 4) {
        plat::LabelTTF* rank = CCLabelHelper::labelWithString(std::to_string(row->getRank()).c_str(), numbers, 44.0f,
                                                              Point(538.0f, 86.0f), 1.0f, plat::Color3B(255, 255, 255),
                                                              plat::Color3B(0, 0, 0), Point(0.5f, 0.0f));
        rank->setTag(115);
        rank->setName("rank");
        cell->addChild(rank, 2);
    }
    return cell;
}

// Acts only when the selection reports that this tap counts as a touch on the chosen row. The cell
// index is passed on unchanged because it is also the index into the reversed array.
void RankListLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    if (m_selection.touch(table, cell))
        selectedCell(cell->getIdx());
}

void RankListLayer::selectedCell(unsigned int row)
{
    const plat::Array* rows = getarRank();
    const auto* entry = rows && row < rows->count() ? dynamic_cast<const RankInfoData*>(rows->objectAtIndex(row)) : nullptr;
    if (!entry)
        return;
    UserData* user = UserData::sharedUserData();
    // The cast brings both ids to the same unsigned 32-bit form before they are compared. The
    // player's own row asks for the user info and stops there, leaving the stored nickname
    // untouched.
    if (entry->getUid() == static_cast<std::uint32_t>(user->getUserID())) {
        LoadingService::RequestForGetUserInfo();
        return;
    }
    // The nickname is stored before the request goes out, so it is already in the fight data when
    // the answer arrives.
    if (UserFightData* record = fights())
        record->setCurRankNickName(entry->getNickname());
    LoadingService::RequestForGetPVPPlayerInfoWithUID(static_cast<int>(entry->getUid()));
}

// The type kept in the fight data wins over m_type, which setCurType can change on its own; m_type
// serves only when there is no fight data.
int RankListLayer::storedType() const
{
    const UserFightData* record = fights();
    return record ? record->getrankCurType() : m_type;
}

// Gives 0 for a row out of range or a record of another class. Both nextBase and previousBase turn
// 0 into 1, so paging then asks for the first page.
int RankListLayer::rankAt(unsigned int row) const
{
    const plat::Array* rows = getarRank();
    const auto* entry = rows && row < rows->count() ? dynamic_cast<const RankInfoData*>(rows->objectAtIndex(row)) : nullptr;
    return entry ? entry->getRank() : 0;
}

void RankListLayer::onTop10Click(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_rowCount > 0)
        LoadingService::requestForRankListNum(1, storedType());
}

void RankListLayer::onNextClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Index 0 is the bottom row: if its rank is 20, the request starts at 21.
    if (m_rowCount > 0)
        LoadingService::requestForRankListNum(nextBase(rankAt(0)), storedType());
}

void RankListLayer::onPreClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The top row has the highest index, and the check above keeps the subtraction from going
    // below 0. A top rank of 21 asks for 11, and one of 10 or less asks for 1.
    if (m_rowCount > 0)
        LoadingService::requestForRankListNum(previousBase(rankAt(static_cast<unsigned int>(m_rowCount - 1))),
                                              storedType());
}

// Takes the new type at once, but sends a request only if the fight data held another one. As
// sortTable has stored the type on display, a tap on the tab already chosen makes no sound and no
// request.
void RankListLayer::switchType(int type)
{
    m_type = type;
    UserFightData* record = fights();
    if (!record || record->getrankCurType() == type)
        return;
    record->setrankCurType(type);
    SoundMgr::sharedSoundMgr()->btnClick();
    // Sends 0 as the first rank here, whereas the top-ten button sends 1.
    LoadingService::requestForRankListNum(0, type);
}

void RankListLayer::onPVPPointClick(plat::Object*)
{
    switchType(kPvpPoints);
}

void RankListLayer::onBossPointClick(plat::Object*)
{
    switchType(kBossPoints);
}

void RankListLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

void RankListLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &RankListLayer::onBackClick);
}

void registerRankListLayer(ScreenRegistry& registry)
{
    // Yields null when creation fails; otherwise initWithType returns the layer itself, already
    // filled.
    registry.rankList = [](int type) -> plat::Layer* {
        RankListLayer* layer = RankListLayer::create();
        return layer ? layer->initWithType(type) : nullptr;
    };
}
