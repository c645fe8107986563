/*
 * Shows the player's PvP opponents in a table and turns taps into network requests. The registry
 * creates the layer and then calls initWithType, which loads art and captions, copies the
 * opponents' keys and builds the widgets and the table. Rows hold no opponent data: drawing a cell
 * or handling a tap goes from row number to key to the entry now in the fight data, so a vanished
 * entry ends in a blank row or no request. Once the transition is over, a one-second timer keeps
 * the power bar and label current.
 */
#include "screens/combat/PVPListLayer.h"

#include "Classes/Common/CellMenu.h"
#include "Classes/Common/CommTableViewCell.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/PVPPlayerData.h"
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
#include "platform/menu/MenuItemImage.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/text/LabelTTF.h"
#include "Classes/Common/CCLabelHelper.h"
#include "screens/combat/PVPRows.h"

namespace {

using plat::Point;

// Anchor for the upper left corner with y counted upwards, so bi_bottombg.png placed at y 96 hangs
// down from that height.
const Point kTopLeft(0.0f, 1.0f);
// Spans x 8 to 642 and y 80 to 846. The table and the tap area of the challenge buttons both use
// it, so a change here moves the two together.
const plat::Rect kListWindow(8.0f, 80.0f, 634.0f, 766.0f);

}  // namespace

PVPListLayer* PVPListLayer::create()
{
    auto* layer = new PVPListLayer;
    return plat::finishCreate(layer, layer->init());
}

PVPListLayer::~PVPListLayer()
{
    // Fight and troop taps block input before sending; freeing it here keeps that block from
    // outliving the screen.
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kPVPList }, { kSheet });
}

bool PVPListLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

// The type is ignored. The order matters: captions must be loaded and keys collected before the
// table is made, because its callbacks read the row count, keys and selection. Returning this lets
// the registry pass the result straight on.
PVPListLayer* PVPListLayer::initWithType(int)
{
    m_selection.reset(0);
    m_rowCount = 0;
    setarPVP(nullptr);
    setXmlstring(nullptr);
    initTexture();
    initLayerButton();
    sortTable();
    initUI();
    initTableView();
    return this;
}

void PVPListLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "msnui.plist", kSheet, "info/bosscom.plist" })
        frames->addSpriteFramesWithFile(sheet);
    setXmlstring(StringTable::tableOf(pvp_rows::kStrings));
}

void PVPListLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

// Does no sorting: the keys are copied in the order the dictionary gives them, and that order is
// the row numbering. Without fight data or a list it leaves early, and the values reset by
// initWithType stand, giving a table of no rows.
void PVPListLayer::sortTable()
{
    UserFightData* fight = UserData::sharedUserData()->getFightData();
    plat::Dictionary* opponents = fight ? fight->getDtPVPList() : nullptr;
    if (!opponents)
        return;
    m_rowCount = static_cast<int>(opponents->count());
    plat::Array* keys = plat::Array::create();
    // plat::Array holds objects, so each key string is wrapped; lookups cast it back to
    // plat::String.
    for (const std::string& key : opponents->keys())
        keys->addObject(plat::String::create(key));
    setarPVP(keys);
    m_selection.reset(m_rowCount);
}

void PVPListLayer::initUI()
{
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", Point(0.0f, 0.0f),
                                  Point(0.0f, 0.0f), -1);
    screen_kit::addFrame(this, "bi_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "bi_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    screen_kit::addFrame(this, "pvplist_title.png", kTopLeft, Point(230.0f, 946.0f), 1);
    const pvp_rows::BCPanel panel = pvp_rows::addBCPanel(this);
    m_bcBar = panel.bar;
    m_bcLabel = panel.label;
    // Virtual, and reached after construction through initWithType, so a derived class gets its
    // own version here.
    initFightCost();

    plat::Menu* menu = screen_kit::addMenu(this, 3, "buttons");
    screen_kit::addButton(menu, "bi_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &PVPListLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "bi_addbt.png", kTopLeft, Point(352.0f, 74.0f), this, &PVPListLayer::onBCAddClick,
                          "addBCButton");
    screen_kit::addButton(menu, "pvplist_fightbt.png", kTopLeft, Point(526.0f, 90.0f), this,
                          &PVPListLayer::onFightClick, "fightButton");
    screen_kit::addButton(menu, "pvplist_troopbt.png", kTopLeft, Point(410.0f, 90.0f), this,
                          &PVPListLayer::onTroopClick, "troopButton");
    screen_kit::addRecoverButton(menu, Point(0.0f, 70.0f), this, &PVPListLayer::onBCAddClick);
}

void PVPListLayer::initFightCost()
{
    pvp_rows::addFightCost(this);
}

void PVPListLayer::addRowPlayer(plat::Node* cell, const pvp_rows::Player& player)
{
    pvp_rows::addPlayer(cell, getXmlstring(), player, 114.0f, Point(428.0f, 114.0f), Point(1.0f, 0.0f), 62.0f, 34.0f);
}

plat::Menu* PVPListLayer::challengeMenu(plat::MenuItem* challenge)
{
    CellMenu* menu = CellMenu::create(challenge, nullptr);
    // The rect stops a button scrolled beyond the list window from catching taps meant for what
    // lies there, such as the back button at y 956.
    menu->setVisibleRect(kListWindow);
    return menu;
}

void PVPListLayer::initTableView()
{
    m_table = screen_kit::addList(this, this, this, kListWindow, screen_kit::kListTag, 1);
}

plat::Size PVPListLayer::cellSizeForTable(plat::TableView*)
{
    return screen_kit::kRowSize;
}

unsigned int PVPListLayer::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned int>(m_rowCount);
}

// The range test covers tags and selections that match no row, and a negative row must be refused
// before the cast turns it into a huge index. The lookup may also fail, for instance when a key
// has left the list since it was copied; each failure ends in 0, which callers take as nothing to
// send.
unsigned int PVPListLayer::uidOfRow(int row) const
{
    plat::Array* keys = getarPVP();
    if (!keys || row < 0 || static_cast<unsigned int>(row) >= keys->count())
        return 0;
    UserFightData* fight = UserData::sharedUserData()->getFightData();
    plat::Dictionary* opponents = fight ? fight->getDtPVPList() : nullptr;
    const auto* key = dynamic_cast<plat::String*>(keys->objectAtIndex(static_cast<unsigned int>(row)));
    const auto* opponent = opponents && key ? opponents->objectForKeyAs<PVPPlayerData>(key->getString()) : nullptr;
    return opponent ? opponent->getUid() : 0;
}

plat::TableViewCell* PVPListLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = CommTableViewCell::create();
    // A recycled cell still carries the nodes of the row it showed before.
    cell->removeAllChildren();
    plat::Array* keys = getarPVP();
    UserFightData* fight = UserData::sharedUserData()->getFightData();
    plat::Dictionary* opponents = fight ? fight->getDtPVPList() : nullptr;
    const auto* key = keys && idx < keys->count() ? dynamic_cast<plat::String*>(keys->objectAtIndex(idx)) : nullptr;
    auto* opponent = opponents && key ? opponents->objectForKeyAs<PVPPlayerData>(key->getString()) : nullptr;
    // A row without an opponent still returns its cell, emptied and without a button.
    if (!opponent)
        return cell;
    screen_kit::addRowBackground(cell, m_selection.isSelected(static_cast<int>(idx)));
    pvp_rows::Player player;
    player.iconId = opponent->getIconID();
    player.nickname = opponent->getNickname() ? opponent->getNickname()->getString() : std::string();
    player.level = opponent->getlevel();
    player.friends = opponent->getFriendNum();
    player.friendsMax = opponent->getFriendMax();
    player.cards = opponent->getCardNow();
    player.cardsMax = opponent->getCardMax();
    addRowPlayer(cell, player);

    if (plat::MenuItemImage* challenge = plat::MenuItemImage::create(
            "pvp/pvp_highlightdjtz.png", "pvp/pvp_highlightdjtz.png", this, plat::menu_selector(&PVPListLayer::onButtonSelect))) {
        // The tag carries the row number to onButtonSelect, so the button challenges its own row
        // whichever row is selected.
        challenge->setTag(static_cast<int>(idx));
        challenge->setAnchorPoint(Point(0.0f, 0.0f));
        challenge->setPosition(Point(526.0f, 32.0f));
        challenge->setName("challenge");
        plat::Menu* menu = challengeMenu(challenge);
        menu->setPosition(Point(0.0f, 0.0f));
        cell->addChild(menu, 2);
    }
    return cell;
}

void PVPListLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    if (m_selection.touch(table, cell))
        selectedCell(cell->getIdx());
}

void PVPListLayer::selectedCell(unsigned int row)
{
    if (const unsigned int uid = uidOfRow(static_cast<int>(row)))
        LoadingService::RequestForGetPVPPlayerInfoWithUID(static_cast<int>(uid));
}

void PVPListLayer::onButtonSelect(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    auto* item = dynamic_cast<plat::Node*>(sender);
    if (!item)
        return;
    if (const unsigned int uid = uidOfRow(item->getTag()))
        LoadingService::RequestForPVPFightWithPlayer(static_cast<int>(uid));
}

// Uses the selected row, where onButtonSelect uses the button's own. Input is blocked first so a
// second tap cannot send another duel request while this one is on its way.
void PVPListLayer::onFightClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    // No opponent behind the selection: nothing is sent, so input is free again.
    if (const unsigned int uid = uidOfRow(m_selection.getSelected()))
        LoadingService::RequestForPVPFightWithPlayer(static_cast<int>(uid));
    else
        SceneMgr::shareSceneMgr()->canTouch();
}

void PVPListLayer::onTroopClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEnterTroopCard();
}

void PVPListLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

void PVPListLayer::onKeyBack()
{
    // Like every other screen, the key waits for an outstanding request.
    screen_kit::onBackKey(this, &PVPListLayer::onBackClick);
}

void PVPListLayer::onBCAddClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showUseBCView();
}

// The answer comes back to popBoxCallBack, recognised by kPowerMedicineTag. The registry also
// offers this call as pvpListShowUseBCView.
void PVPListLayer::showUseBCView()
{
    screen_kit::PowerMedicineTexts texts;
    texts.table = pvp_rows::kStrings;
    screen_kit::askPowerMedicine(texts, this, kPowerMedicineTag);
    SoundMgr::sharedSoundMgr()->potionSound();
}

std::string PVPListLayer::stringFromRestoreTime(int seconds)
{
    return screen_kit::restoreTimeText(seconds);
}

void PVPListLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag == 0 && boxTag == kPowerMedicineTag)
        LoadingService::RequestForUsePowerMedic();
}

void PVPListLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    screen_kit::fillPowerBar(m_bcBar.get());
    // The timer starts only here, so updateRestore does not run while the transition is still
    // going on.
    schedule(&PVPListLayer::updateRestore, 1.0f);
}

void PVPListLayer::updateRestore(float)
{
    screen_kit::refreshPower(m_bcBar.get(), m_bcLabel.get());
}

void registerPVPListLayer(ScreenRegistry& registry)
{
    // create() alone gives a layer without content; initWithType does the building, and a failed
    // create yields null.
    registry.pvpList = []() -> plat::Layer* {
        PVPListLayer* layer = PVPListLayer::create();
        return layer ? layer->initWithType(0) : nullptr;
    };
    registry.pvpListShowUseBCView = ScreenRegistry::on<PVPListLayer>(&PVPListLayer::showUseBCView);
}
