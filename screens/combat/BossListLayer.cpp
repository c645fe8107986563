/*
 * Lists the behemoths the player knows of, opens the info screen's request for one of them and
 * collects their rewards. sortTable fixes the order once as an array of keys; rows and taps both
 * go through keyOfRow and then look the record up again, so they show its current state.
 * initWithType runs the steps in the order they depend on: sheets and texts, sorted keys, fixed
 * parts, then the table, which asks for its row count. updateUI is the way back in after rewards
 * are collected: it redraws the rows, the button and the card count and lays BossGetView pages on
 * top.
 */
#include "screens/combat/BossListLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CommTableViewCell.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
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
#include "screens/combat/BossGetView.h"
#include "screens/combat/PVPRows.h"

#include <algorithm>
#include <ctime>

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
const plat::Rect kListWindow(8.0f, 100.0f, 634.0f, 746.0f);
constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kBold = "Helvetica-Bold";
// The status of a behemoth still being fought; sortStatus groups by it and the row shows it in
// red.
constexpr int kFighting = 4;

// Null when the player has no behemoth data; callers treat that like an empty list.
plat::Dictionary* behemothList()
{
    const UserBehemothData* bosses = UserData::sharedUserData()->getBehemothData();
    return bosses ? bosses->getDtBehemothList() : nullptr;
}

std::string textOf(const plat::String* text)
{
    return text ? text->getString() : std::string();
}

// Puts one line of a row into the cell, anchored at its lower left corner. Captions that nobody
// needs to find again pass null as the name.
void addText(plat::Node* cell, const std::string& text, const char* font, const Point& at,
             const plat::Color3B& colour, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), font, 24.0f, at, colour, Point(0.0f, 0.0f));
    if (name)
        label->setName(name);
    cell->addChild(label, 2);
}

}  // namespace

BossListLayer* BossListLayer::create()
{
    auto* layer = new BossListLayer;
    return plat::finishCreate(layer, layer->init());
}

BossListLayer::~BossListLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    // Hands over the two list sheets alone; the other two that initTexture loads are left in the
    // cache.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kBossList }, { "list/bossui.plist", "list/comlist.plist" });
}

bool BossListLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

// Must follow create. It resets the selection and the row count first, because sortTable returns
// early without behemoth data and the table would otherwise be built on old values.
BossListLayer* BossListLayer::initWithType(int type)
{
    m_type = type;
    m_selection.reset(0);
    m_rowCount = 0;
    initTexture();
    initLayerButton();
    sortTable();
    initUI();
    initTableView();
    return this;
}

void BossListLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "msnui.plist", "list/bossui.plist", "list/comlist.plist" })
        frames->addSpriteFramesWithFile(sheet);
    // The texts are needed by initUI for the tip and by each row for its captions, so they are set
    // before either is built.
    setXmlstring(StringTable::tableOf(kStrings));
}

void BossListLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

// Splits the keys into three groups and joins them: not being fought, fought and found by others,
// fought and found by this player. The order within a group is kept. For keys a (own, fighting), b
// (finished), c (another's, fighting) and d (finished), the result is b, d, c, a.
std::vector<std::string> BossListLayer::sortStatus(const std::vector<std::string>& keys,
                                                   const plat::Dictionary* behemoths, const std::string& nickname)
{
    std::vector<std::string> finished, others, own;
    for (const std::string& key : keys) {
        const auto* boss = behemoths ? behemoths->objectForKeyAs<BehemothInfoData>(key) : nullptr;
        // A key without a record counts as finished, so no key is dropped and the result is as
        // long as the input.
        if (!boss || boss->getStatus() != kFighting)
            finished.push_back(key);
        else if (textOf(boss->getFindname()) != nickname)
            others.push_back(key);
        else
            own.push_back(key);
    }
    finished.insert(finished.end(), others.begin(), others.end());
    finished.insert(finished.end(), own.begin(), own.end());
    return finished;
}

// Orders the keys by find time, oldest first, and then by group. As sortStatus keeps the order it
// is given, the find time still decides within each group; done the other way round, the groups
// would be broken up.
void BossListLayer::sortTable()
{
    plat::Dictionary* behemoths = behemothList();
    if (!behemoths)
        return;
    std::vector<std::string> keys = behemoths->keys();
    const auto findTime = [behemoths](const std::string& key) {
        const auto* boss = behemoths->objectForKeyAs<BehemothInfoData>(key);
        // A missing record counts as time 0, ahead of any later find time.
        return boss ? boss->getTimeleft() : 0;
    };
    // Stable, so that behemoths with the same find time keep the order in which the dictionary
    // gave their keys.
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const std::string& a, const std::string& b) { return findTime(a) < findTime(b); });
    keys = sortStatus(keys, behemoths, textOf(UserData::sharedUserData()->getNickname()));
    plat::Array* rows = plat::Array::create();
    for (const std::string& key : keys)
        rows->addObject(plat::String::create(key));
    setarBoss(rows);
    // Set together with the key array, because the table trusts this number and keyOfRow reads the
    // array; the selection is sized to match.
    m_rowCount = static_cast<int>(keys.size());
    m_selection.reset(m_rowCount);
}

void BossListLayer::initUI()
{
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", Point(0.0f, 0.0f),
                                  Point(0.0f, 0.0f), -1);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    screen_kit::addFrame(this, "honghuangjushou.png", kTopLeft, Point(206.0f, 946.0f), 1);
    plat::Menu* menu = screen_kit::addMenu(this, 3, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &BossListLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "bu_cardbt.png", kTopLeft, Point(0.0f, 94.0f), this, &BossListLayer::onCardClick,
                          "cardButton");
    // Kept as a member because updateUI switches it on or off after rewards have been collected.
    m_getAll = screen_kit::addButton(menu, "bu_getallbt.png", kTopLeft, Point(500.0f, 86.0f), this,
                                     &BossListLayer::onGetClick, "getAllButton");
    if (m_getAll) {
        if (plat::Sprite* disabled = plat::Sprite::createWithSpriteFrameName("bu_getallbt2.png"))
            m_getAll->setDisabledImage(disabled);
        // The button works, and carries a badge, just while there is something to collect.
        const bool canGet = UserData::sharedUserData()->getIsBossCanGet();
        m_getAll->setEnabled(canGet);
        if (canGet) {
            if (plat::Sprite* badge = screen_kit::addPicture(m_getAll, "mainui/numbg.png", Point(0.5f, 0.5f),
                                                             Point(8.0f, 0.0f), 1)) {
                // The badge is anchored at its centre, so half its height plus 4 leaves its lower
                // edge 4 above the button's bottom: a height of 40 puts the centre at 24.
                badge->setPositionY(badge->getContentSize().height / 2.0f + 4.0f);
                // The tag is how updateUI finds the badge again to remove it.
                badge->setTag(kBadgeTag);
            }
        }
    }
    // Beside the card button, not over it.
    m_cardLabel = CCLabelHelper::labelWithString("", kFont, 28.0f, Point(142.0f, 32.0f), { 255, 255, 255 },
                                                 Point(0.0f, 0.5f));
    m_cardLabel->setName("cardCount");
    addChild(m_cardLabel, 3);
    // The label was made with an empty text and gets its count here; it has to exist first, as
    // updateCardCount writes straight into it.
    updateCardCount();
    if (plat::Sprite* tip = screen_kit::addPicture(this, "maillist/tishitiao.png", Point(0.0f, 0.0f),
                                                   Point(0.0f, 130.0f), 2)) {
        plat::LabelTTF* text = CCLabelHelper::labelWithString(StringTable::textIn(getXmlstring(), "BossTips2"), kBold,
                                                              24.0f, Point(30.0f, 30.0f), { 255, 255, 255 },
                                                              Point(0.0f, 0.5f));
        text->setName("tip");
        tip->addChild(text, 1);
    }
}

void BossListLayer::updateCardCount()
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    const std::string text = std::to_string(owned ? owned->count() : 0) + "/"
        + std::to_string(cards ? cards->getCardMax() : 0);
    CCLabelHelper::UpdateLabelString(m_cardLabel, text.c_str());
}

void BossListLayer::initTableView()
{
    m_table = screen_kit::addList(this, this, this, kListWindow, screen_kit::kListTag, 1);
}

plat::Size BossListLayer::cellSizeForTable(plat::TableView*)
{
    return screen_kit::kRowSize;
}

unsigned int BossListLayer::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned int>(m_rowCount);
}

// Turns a row number into a behemoth's key. Outside the array, or for an entry that is not a
// string, it returns an empty key, for which callers have to expect no record. The test for a
// negative row comes before the cast, which would turn -1 into a huge number.
std::string BossListLayer::keyOfRow(int row) const
{
    const plat::Array* keys = getarBoss();
    if (!keys || row < 0 || static_cast<unsigned int>(row) >= keys->count())
        return std::string();
    const auto* key = dynamic_cast<const plat::String*>(keys->objectAtIndex(static_cast<unsigned int>(row)));
    return key ? key->getString() : std::string();
}

// Writes a time as day/month and clock time: 90061 seconds give "02/01 01:01:01". It uses UTC
// fields, so the device's time zone has no effect on what is shown.
std::string BossListLayer::stringFromDate(long long seconds)
{
    const std::time_t stamp = static_cast<std::time_t>(seconds);
    std::tm fields {};
    if (!gmtime_r(&stamp, &fields))
        return std::string();
    char text[40];
    // tm_mon counts from 0, hence the 1 added to it.
    std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d:%02d", fields.tm_mday, fields.tm_mon + 1, fields.tm_hour,
                  fields.tm_min, fields.tm_sec);
    return text;
}

plat::TableViewCell* BossListLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = CommTableViewCell::create();
    // A cell from the table's reserve still carries the previous row's children, which would show
    // through the new ones.
    cell->removeAllChildren();
    plat::Dictionary* behemoths = behemothList();
    const auto* boss = behemoths ? behemoths->objectForKeyAs<BehemothInfoData>(keyOfRow(static_cast<int>(idx))) : nullptr;
    // The record may be gone although its key is still in the sorted array. The row then stays as
    // an empty cell, since the table needs one for every index it counted.
    if (!boss)
        return cell;
    screen_kit::addRowBackground(cell, m_selection.isSelected(static_cast<int>(idx)));
    if (plat::Sprite* head
        = screen_kit::addPlayerHead(cell, boss->getFindIconID(), Point(0.0f, 0.0f), Point(18.0f, 18.0f), 1))
        head->setTag(100);
    const plat::Dictionary* strings = getXmlstring();
    const plat::Color3B black(0, 0, 0);
    addText(cell, textOf(boss->getBeast_name()), kBold, Point(222.0f, 116.0f), black, "name");
    addText(cell, std::to_string(boss->getLevel()) + StringTable::textIn(strings, "levelFlag"), kBold,
            Point(396.0f, 116.0f), { 80, 0, 0 }, "level");
    addText(cell, StringTable::textIn(strings, "statusFlag"), kBold, Point(172.0f, 76.0f), black, nullptr);
    const int status = boss->getStatus();
    // The status picks its own text: 4 looks up "statusFlag_4". Statuses 2 and 4 are drawn in red,
    // the others in black.
    const std::string statusKey = "statusFlag_" + std::to_string(status);
    addText(cell, StringTable::textIn(strings, statusKey.c_str()), kBold, Point(304.0f, 76.0f),
            status == 2 || status == kFighting ? plat::Color3B(255, 0, 0) : black, "status");
    addText(cell, StringTable::textIn(strings, "FinderFlag"), kBold, Point(172.0f, 44.0f), black, nullptr);
    addText(cell, textOf(boss->getFindname()), kBold, Point(304.0f, 44.0f), black, "finder");
    addText(cell, StringTable::textIn(strings, "FindTimeFlag"), kBold, Point(172.0f, 16.0f), black, nullptr);
    addText(cell, stringFromDate(boss->getTimeleft()), "MINIZBHJ", Point(304.0f, 16.0f), black, "findTime");
    return cell;
}

void BossListLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    // The selection decides whether this touch opens the row; when it answers false, no request is
    // sent.
    if (m_selection.touch(table, cell))
        selectedCell(cell->getIdx());
}

// Asks for the details of the behemoth in this row. A row whose record is gone, or has no id,
// sends nothing, and the touches are freed on both paths.
void BossListLayer::selectedCell(unsigned int row)
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->canNotTouch();
    plat::Dictionary* behemoths = behemothList();
    const auto* boss = behemoths ? behemoths->objectForKeyAs<BehemothInfoData>(keyOfRow(static_cast<int>(row))) : nullptr;
    if (boss && boss->getUID()) {
        scenes->canTouch();
        LoadingService::RequestForBossInfoWithBossID(boss->getUID());
    }
    scenes->canTouch();
}

// Refreshes the screen after a collection and shows what was received. The table is redrawn from
// the current records, while the key order and the row count remain those of the last sortTable.
void BossListLayer::updateUI(plat::Array* rewards)
{
    if (m_table)
        m_table->reloadData();
    const bool canGet = UserData::sharedUserData()->getIsBossCanGet();
    if (m_getAll) {
        m_getAll->setEnabled(canGet);
        // The badge goes together with the last reward to collect; the lookup gives null when it
        // was never added or is already gone, so repeated calls do no harm.
        if (!canGet) {
            if (plat::Node* badge = m_getAll->getChildByTag(kBadgeTag))
                badge->removeFromParent();
        }
    }
    updateCardCount();
    // Null or empty rewards open no page, so the player isn't left to tap away an empty box.
    if (rewards && rewards->count() > 0) {
        BossGetView* cards = BossGetView::initWithFrame(rewards, 1);
        cards->setPosition(Point(0.0f, 0.0f));
        cards->setName("cardRewards");
        addChild(cards, 10);
    }
    const plat::Dictionary* fragments = UserData::sharedUserData()->getDtGetFragmentData();
    // Fragments are taken from the player's data and not from the argument. Just their keys are
    // handed on, as kind 2 looks up names and counts itself. This view lies at 11, above the cards
    // at 10, so when both exist the fragments are seen first.
    if (fragments && fragments->count() > 0) {
        plat::Array* keys = plat::Array::create();
        for (const std::string& key : fragments->keys())
            keys->addObject(plat::String::create(key));
        BossGetView* shards = BossGetView::initWithFrame(keys, 2);
        shards->setPosition(Point(0.0f, 0.0f));
        shards->setName("fragmentRewards");
        addChild(shards, 11);
    }
}

void BossListLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

void BossListLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &BossListLayer::onBackClick);
}

void BossListLayer::onCardClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goCardMenuUI();
}

void BossListLayer::onGetClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The reply isn't handled here; the refresh comes through updateUI, which the registry
    // exposes.
    LoadingService::RequestForGetAllBossReward();
}

void registerBossListLayer(ScreenRegistry& registry)
{
    // Builds the screen in two steps, create and then initWithType, and returns null if the first
    // one fails.
    registry.bossList = []() -> plat::Layer* {
        BossListLayer* layer = BossListLayer::create();
        return layer ? layer->initWithType(0) : nullptr;
    };
    registry.bossListUpdateUI = ScreenRegistry::on<BossListLayer>(&BossListLayer::updateUI);
}
