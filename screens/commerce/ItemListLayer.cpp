/*
 * Runs two scrolling list screens, one for owned items and one for goods on sale. Both keep a
 * vector of item ids and a selected index; the table callbacks turn a row number into an id and
 * let item_rows draw the shared part of the row. Tapping another row moves the highlight, and
 * tapping the selected one leads by way of a dialog, or for one item directly, to a LoadingService
 * request. The calls bound in registerItemListLayer later refresh the screen. The vectors must be
 * filled before the table is built or reloaded, because the row count and contents come from them.
 */
#include "screens/commerce/ItemListLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/MallItemData.h"
#include "data/player/UserData.h"
#include "data/player/UserMallData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/TableView.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/commerce/ItemRows.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

using plat::Point;

// Anchor for art placed by its upper left corner; y grows upwards, so the bottom bar at y 96 fills
// the strip from 96 downwards.
const Point kTopLeft(0.0f, 1.0f);
constexpr const char* kUse = "mall/item_usebt.png";
constexpr const char* kUseHighlight = "mall/item_usebthighlight.png";
constexpr const char* kBuy = "mall/item_buybt.png";
constexpr const char* kBuyHighlight = "mall/item_buybthighlight.png";
// These two ids leave popBoxCallBack through requests of their own instead of the general
// RequestForUseItem.
constexpr int kStaminaMedicine = 5009;
constexpr int kPowerMedicine = 5010;
constexpr int kNoButtonsTag = -5;
// A name ends before the button, or in the mall before the price's coin.
constexpr float kItemNameWidth = 290.0f;
// fillRow starts a name at x 222, so 290 ends it at 512, short of the button at 526, and 178 ends
// it at 400, short of the coin at 406.
constexpr float kMallNameWidth = 178.0f;
// The description's child tag: the mall's 102 is its price.
constexpr int kItemDescriptionTag = 102;
constexpr int kMallDescriptionTag = 103;

// Without product data the count is 0, so init lists nothing and sortTable drops the rows it had.
int owned(int itemId)
{
    const UserProductData* product = UserData::sharedUserData()->getProductData();
    return product ? product->getItemCount(itemId) : 0;
}

// The common top of both screens: background, bars and back button.
void addFrame(plat::Node* screen, plat::Object* target, plat::SEL_MenuHandler back)
{
    // The background goes to z -1, under the bars at 0 and the menu at 2. Target and handler come
    // from the caller, so that both screens can share this although their back handlers belong to
    // different classes.
    screen_kit::addArchivePicture(screen, screen_kit::kBackgroundArchive, "combg.png", Point(0.0f, 0.0f),
                                  Point(0.0f, 0.0f), -1);
    screen_kit::addFrame(screen, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(screen, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    plat::Menu* menu = screen_kit::addMenu(screen, 2, "menu");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), target, back, "backButton");
}

std::string text(const plat::Dictionary* strings, const char* key)
{
    return StringTable::textIn(strings, key);
}

}  // namespace

// --- The item list ------------------------------------------------------------------------

ItemListLayer* ItemListLayer::create()
{
    // init runs while the arguments are evaluated, so finishCreate receives a layer whose set-up
    // has already succeeded or failed.
    auto* layer = new ItemListLayer;
    return plat::finishCreate(layer, layer->init());
}

ItemListLayer::~ItemListLayer()
{
    // Of the two sheets init loads, just list/comlist.plist is handed over here;
    // battle/combgk.plist is left out.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kItemList }, { "list/comlist.plist" });
}

// An id without a table entry yields 0, which matches neither of the listed types 1 and 4, so init
// passes over it.
int ItemListLayer::typeOf(int itemId)
{
    const plat::Dictionary* entry = item_rows::itemEntry(itemId);
    return entry ? entry->valueForKey("type")->intValue() : 0;
}

// Collects the ids first and adds the table last, since the table is given this layer as its data
// source and takes its row count from m_items.
bool ItemListLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("battle/combgk.plist");
    frames->addSpriteFramesWithFile("list/comlist.plist");
    m_strings = StringTable::tableOf(item_rows::kStrings);
    const plat::Dictionary* items = BaseData::shareBaseData()->getdtItemDatas();
    if (items) {
        for (const std::string& key : items->keys()) {
            // The table's keys are ids in decimal text; typeOf turns the number back into text for
            // its lookup, and a key that is no number becomes 0.
            const int id = std::atoi(key.c_str());
            const int type = typeOf(id);
            if ((type == 1 || type == 4) && owned(id) > 0)
                m_items.push_back(id);
        }
    }
    // Turns the key order round. If 5001, 5003 and 5009 qualify in that order, the rows hold 5009,
    // 5003, 5001 and the selection starts on index 2, which is 5001.
    std::reverse(m_items.begin(), m_items.end());
    screen_kit::addBorderArt(this);
    // With no items the selection is 0, which is no valid row; selectedCell and popBoxCallBack
    // therefore compare it with the size before they index.
    m_selected = m_items.empty() ? 0 : static_cast<int>(m_items.size()) - 1;
    addFrame(this, this, plat::menu_selector(&ItemListLayer::onBackClick));
    screen_kit::addPicture(this, "mall/item_daoju.png", kTopLeft, Point(238.0f, 944.0f), 1);
    m_table = screen_kit::addList(this, this, this, plat::Rect(8.0f, 80.0f, 634.0f, 766.0f), screen_kit::kListTag, 1);
    return true;
}

plat::Size ItemListLayer::cellSizeForTable(plat::TableView*)
{
    return screen_kit::kRowSize;
}

unsigned int ItemListLayer::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned int>(m_items.size());
}

plat::TableViewCell* ItemListLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = plat::TableViewCell::create();
    // A dequeued cell still carries the children of the row it showed before; without this they
    // would pile up and lookups by tag could find the old ones.
    cell->removeAllChildrenWithCleanup(true);
    if (idx >= m_items.size())
        return cell;
    const int id = m_items[idx];
    const bool selected = static_cast<int>(idx) == m_selected;
    // Type 4 items get no button picture, in step with selectedCell, which refuses to ask about
    // them.
    const bool usable = typeOf(id) != 4;
    if (!item_rows::fillRow(cell, id, selected, usable ? kUse : nullptr, kUseHighlight, kItemNameWidth,
                            kItemDescriptionTag))
        return cell;
    // Tag 100 is given by fillRow to the item picture. If that picture could not be made there is
    // nothing to carry the count, and the row goes without it.
    if (plat::Node* picture = cell->getChildByTag(100)) {
        const std::string count = "x" + std::to_string(owned(id));
        plat::LabelTTF* label = CCLabelHelper::labelWithString(count.c_str(), "MINIZBHJ", 24.0f, Point(0.0f, 8.0f), 1.0f,
                                                               { 255, 255, 255 }, { 0, 0, 0 }, Point(0.0f, 0.0f));
        // Right-aligns the count, which needs the label's measured width: on a picture 100 wide a
        // label of 30 starts at 62 and ends 8 short of the edge.
        label->setPosition(Point(picture->getContentSize().width - 8.0f - label->getContentSize().width, 8.0f));
        label->setName("itemCount");
        picture->addChild(label, 1, 105);
    }
    return cell;
}

// A second tap on the selected row acts on it. Because init and sortTable preselect the last row,
// one tap is enough there. m_selected changes after moveHighlight, which needs the old row to
// clear it.
void ItemListLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    if (!cell)
        return;
    const int row = static_cast<int>(cell->getIdx());
    if (row == m_selected) {
        selectedCell();
        return;
    }
    item_rows::moveHighlight(table, m_selected, cell, kUse, kUseHighlight);
    m_selected = row;
}

// Asks and sends nothing itself; the answer comes to popBoxCallBack under kUseTag. Rows out of
// range, ids without an entry and type 4 items end here silently.
void ItemListLayer::selectedCell()
{
    if (m_selected < 0 || m_selected >= static_cast<int>(m_items.size()))
        return;
    const int id = m_items[static_cast<std::size_t>(m_selected)];
    const plat::Dictionary* entry = item_rows::itemEntry(id);
    if (!entry || typeOf(id) == 4)
        return;
    const std::string name = entry->valueForKey("name")->getString();
    const std::string title = text(m_strings.get(), "Title_3") + name + "?";
    // The count is set off from the name in brackets, the closing one in
    // "Title_2" ("Use one Stamina Tonic (3 left)?").
    const std::string question = text(m_strings.get(), "Title_1") + name + " (" + std::to_string(owned(id))
        + text(m_strings.get(), "Title_2");
    screen_kit::askOkCancel(title.c_str(), question.c_str(), this, kUseTag);
}

// Acts on button 0 of the use question alone. The id is read from m_selected again when the answer
// arrives, and as updateUI may have shortened the list while the box was open, the range is
// checked once more.
void ItemListLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag != 0 || boxTag != kUseTag || m_selected < 0 || m_selected >= static_cast<int>(m_items.size()))
        return;
    const int id = m_items[static_cast<std::size_t>(m_selected)];
    if (id == kStaminaMedicine)
        LoadingService::RequestForUseStaminaMedic();
    else if (id == kPowerMedicine)
        LoadingService::RequestForUsePowerMedic();
    else
        LoadingService::RequestForUseItem(id);
}

// Drops the items that have run out and keeps the order of the rest; nothing is sorted or added.
// Counts of 2, 0 and 1 leave two rows with the selection on index 1. When the list ends up empty
// m_selected keeps its old value, which the size checks then reject.
void ItemListLayer::sortTable()
{
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [](int id) { return owned(id) < 1; }), m_items.end());
    if (!m_items.empty())
        m_selected = static_cast<int>(m_items.size()) - 1;
}

// Prunes before reloading, so that the table asks for the new row count and the rows show the new
// owned counts.
void ItemListLayer::updateUI()
{
    sortTable();
    if (m_table)
        m_table->reloadData();
}

void ItemListLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goBack();
}

void ItemListLayer::onKeyBack()
{
    // Passes the button's own handler on, so that the back key and the back button leave the
    // screen by the same path.
    screen_kit::onBackKey(this, &ItemListLayer::onBackClick);
}

// --- The mall ---------------------------------------------------------------------------------

MallListLayer* MallListLayer::create()
{
    // MallListLayer has no init of its own, so this runs the base layer's; the list and the labels
    // follow in initWithType, which has to be called next.
    auto* layer = new MallListLayer;
    return plat::finishCreate(layer, layer->init());
}

MallListLayer::~MallListLayer()
{
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kMall }, { "mall/vip.plist" });
}

// Accepts plain digits and nothing else: "12" gives 12 and "007" gives 7, while "+5", " 5", "1.5",
// "0" and "2147483648" give 0. A null or empty text gives 0 too.
int MallListLayer::countOf(const char* text)
{
    if (!text || !*text)
        return 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return 0;
    }
    // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE || value < 1 || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

// Second stage after create, to be run once per layer, as each call adds another set of children.
// The order matters: the tip must exist before sortTable, which may show it, and sortTable must
// run before the table is added, because it sets m_rows.
MallListLayer* MallListLayer::initWithType(int tab)
{
    setKeypadEnabled(true);
    m_tab = tab;
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "msnui.plist", "mall/vip.plist" })
        frames->addSpriteFramesWithFile(sheet);
    m_strings = StringTable::tableOf(item_rows::kStrings);
    screen_kit::addBorderArt(this);
    addFrame(this, this, plat::menu_selector(&MallListLayer::onBackClick));
    plat::LabelTTF* tip = plat::LabelTTF::create(text(m_strings.get(), "ItemTips"), "MINIZBHJ.ttf", 28.0f,
                                                 plat::Size(550.0f, 180.0f), plat::TextAlignment::Left);
    tip->setAnchorPoint(Point(0.0f, 0.0f));
    tip->setPosition(Point(80.0f, 640.0f));
    // Hidden until sortTable finds that there is no goods list at all.
    tip->setVisible(false);
    tip->setName("emptyTip");
    addChild(tip, -1);
    m_tip = tip;
    screen_kit::addFrame(this, "vip_jinghun.png", kTopLeft, Point(0.0f, 960.0f), 1);
    plat::Menu* tabs = screen_kit::addMenu(this, 2, "tabs");
    if (plat::MenuItemSprite* itemTab = screen_kit::addButton(tabs, "sd-shangdians.png", kTopLeft, Point(130.0f, 918.0f),
                                                              this, &MallListLayer::onMallListClick, "itemTab")) {
        if (plat::Sprite* selected = plat::Sprite::createWithSpriteFrameName("sd-shangdianb.png"))
            itemTab->setSelectedImage(selected);
        // Shows the tab in its selected look from the start, since it is the one tab on this
        // screen.
        itemTab->selected();
    }
    const UserProductData* product = UserData::sharedUserData()->getProductData();
    m_soul = CCLabelHelper::labelWithString(std::to_string(product ? product->getSoul() : 0).c_str(), "MINIZBHJ.ttf",
                                            28.0f, Point(80.0f, 910.0f), 1.0f, { 255, 255, 255 }, { 0, 0, 0 },
                                            Point(0.0f, 0.0f));
    m_soul->setName("soulLabel");
    addChild(m_soul, 2);
    sortTable();
    m_table = screen_kit::addList(this, this, this, plat::Rect(8.0f, 80.0f, 634.0f, 766.0f), screen_kit::kListTag, 1);
    return this;
}

// Rebuilds both vectors from the player's mall data, last goods first, and puts the selection on
// the last row. m_items and m_prices must stay the same length, as one row index reads both. An
// empty list leaves m_selected at -1, which itemAt answers with 0.
void MallListLayer::sortTable()
{
    m_items.clear();
    m_prices.clear();
    const UserMallData* mall = UserData::sharedUserData()->getMallData();
    const plat::Array* goods = mall ? mall->getArMallItemList() : nullptr;
    if (!goods) {
        if (m_tip)
            m_tip->setVisible(true);
        m_rows = 0;
        return;
    }
    // The test reads i before lowering it, so the unsigned counter stops without wrapping: a count
    // of 3 visits 2, 1, 0 and a count of 0 visits nothing.
    for (unsigned int i = goods->count(); i-- > 0;) {
        const auto* item = dynamic_cast<const MallItemData*>(goods->objectAtIndex(i));
        // An entry of another class still takes a row, with id and price 0, so that the row count
        // matches the list; selectedCell ignores id 0.
        m_items.push_back(item ? item->itemID : 0);
        m_prices.push_back(item ? item->itemPrice : 0);
    }
    m_rows = static_cast<unsigned int>(m_items.size());
    m_selected = static_cast<int>(m_rows) - 1;
}

// Answers 0 for a negative index or one past the end, so callers can pass m_selected or a table
// row unchecked.
int MallListLayer::itemAt(int index) const
{
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<std::size_t>(index)] : 0;
}

int MallListLayer::priceAt(int index) const
{
    return index >= 0 && index < static_cast<int>(m_prices.size()) ? m_prices[static_cast<std::size_t>(index)] : 0;
}

plat::Size MallListLayer::cellSizeForTable(plat::TableView*)
{
    return screen_kit::kRowSize;
}

unsigned int MallListLayer::numberOfCellsInTableView(plat::TableView*)
{
    return m_rows;
}

plat::TableViewCell* MallListLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = plat::TableViewCell::create();
    cell->removeAllChildrenWithCleanup(true);
    const int row = static_cast<int>(idx);
    // There is no range check before this: a row out of range becomes id 0, and fillRow returns
    // false when the item table has no such entry, which leaves the cell empty.
    if (!item_rows::fillRow(cell, itemAt(row), row == m_selected, kBuy, kBuyHighlight, kMallNameWidth,
                            kMallDescriptionTag))
        return cell;
    if (plat::Sprite* coin = screen_kit::addPicture(cell, "mall/mc.png", Point(0.0f, 0.0f), Point(406.0f, 116.0f), 2))
        coin->setTag(106);
    plat::LabelTTF* price = CCLabelHelper::labelWithString(std::to_string(priceAt(row)).c_str(), "Helvetica-Bold", 22.0f,
                                                           Point(444.0f, 116.0f), { 80, 0, 0 }, Point(0.0f, 0.0f));
    price->setName("price");
    cell->addChild(price, 2, 102);
    return cell;
}

void MallListLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    if (!cell)
        return;
    const int row = static_cast<int>(cell->getIdx());
    if (row == m_selected) {
        selectedCell();
        return;
    }
    // Clears the old row's highlight with m_selected, hence before the new row is stored.
    item_rows::moveHighlight(table, m_selected, cell, kBuy, kBuyHighlight);
    m_selected = row;
}

// Item kOneAtOnce is bought on the spot, one piece and no dialog. For other goods the id goes
// along as the dialog's last argument, and alertViewInputBack takes the item to buy from its tag,
// not from the current selection.
void MallListLayer::selectedCell()
{
    const int id = itemAt(m_selected);
    if (id == 0)
        return;
    if (id == kOneAtOnce) {
        LoadingService::RequestForBuyItem(kOneAtOnce, 1);
        return;
    }
    const std::string title = text(m_strings.get(), "Title_4");
    SceneMgr::shareSceneMgr()->showExchangeCode(title.c_str(), title.c_str(), this, id);
}

// Button 0 confirms; other buttons send nothing. A null, malformed or zero count ends in a notice
// and no request.
void MallListLayer::alertViewInputBack(const char* typed, int buttonTag, int tag)
{
    if (buttonTag != 0)
        return;
    const int count = countOf(typed);
    if (count < 1) {
        // Only a whole count of one or more is sent.
        screen_kit::showNotice(nullptr, text(m_strings.get(), "countError").c_str(), kNoButtonsTag);
        return;
    }
    LoadingService::RequestForBuyItem(tag, count);
}

// Shows the new soul balance before the notice. The goods rows stay as they are, since neither
// sortTable nor a reload is called.
void MallListLayer::updateUI2()
{
    const UserProductData* product = UserData::sharedUserData()->getProductData();
    if (m_soul)
        CCLabelHelper::UpdateLabelString(m_soul, std::to_string(product ? product->getSoul() : 0).c_str());
    screen_kit::showNotice(nullptr, text(m_strings.get(), "Title_5").c_str(), kNoButtonsTag);
}

void MallListLayer::buyFailure()
{
    screen_kit::showOkNotice(nullptr, text(m_strings.get(), "buyDesc").c_str(), kFailureTag);
}

// The goods list is the one tab here and is already showing, so a tap changes nothing.
void MallListLayer::onMallListClick(plat::Object*) { }

void MallListLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goBack();
}

void MallListLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &MallListLayer::onBackClick);
}

// Binds both screens to the registry, so that other code can open and refresh them without knowing
// these classes. The mall needs two steps, create and then initWithType, and yields null if the
// first one fails.
void registerItemListLayer(ScreenRegistry& registry)
{
    registry.itemList = []() -> plat::Layer* { return ItemListLayer::create(); };
    registry.itemListUpdateUI = ScreenRegistry::on<ItemListLayer>(&ItemListLayer::updateUI);
    registry.mall = [](int tab) -> plat::Layer* {
        MallListLayer* layer = MallListLayer::create();
        return layer ? layer->initWithType(tab) : nullptr;
    };
    registry.mallUpdateUI2 = ScreenRegistry::on<MallListLayer>(&MallListLayer::updateUI2);
    registry.mallBuyFailure = ScreenRegistry::on<MallListLayer>(&MallListLayer::buyFailure);
}
