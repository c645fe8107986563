/*
 * Shows the player's equipment as a list with one tab per kind, and lets items be sorted, levelled
 * up or sold. Each change of tab, order or mode rebuilds the sorted uid list first and then
 * reloads the table, whose cells look their records up by uid. Sell mode is a flag that decides
 * the filter, the order, the visible buttons and what a row touch does. Level-ups and sales go out
 * as requests, and their replies come back through hooks registered at the end, which refresh the
 * list and the open dialog.
 */
#include "screens/equipment/EquipmentManagerLayer.h"

#include "Classes/Common/CCButtonMenu.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCRadioMenu.h"
#include "Classes/Common/CustomSortPickerView.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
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
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"
#include "screens/equipment/EquipmentManagerLvupLayer.h"
#include "screens/equipment/EquipmentRows.h"

#include <algorithm>
#include <cstdlib>

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
const Point kBottomLeft(0.0f, 0.0f);
const plat::Size kRowSize(626.0f, 134.0f);
const plat::Rect kPickerFrame(0.0f, 480.0f, 640.0f, 242.0f);
constexpr int kNoButtonsTag = -5;

using equipment_rows::uidOf;

// A null table gives null, so lookups can be nested without a check at each step.
const plat::Dictionary* entryAt(const plat::Dictionary* table, int key)
{
    return table ? table->objectForKeyAs<plat::Dictionary>(std::to_string(key)) : nullptr;
}

// The sale table's entry by three keys (kind, then rarity or element, then level).
const plat::Dictionary* saleEntry(int kind, int middle, int level)
{
    // Kind 1, middle key 3 and level 5 read table["1"]["3"]["5"]; a key missing at any step makes
    // the whole result null.
    return entryAt(entryAt(entryAt(BaseData::shareBaseData()->getdtEquipmentSaleDatas(), kind), middle), level);
}

bool attached(const EquipmentInfoData& item)
{
    return equipment_rows::isAttached(item);
}

// The count and the stone label both come from here and share one position, so only one of them
// may be visible at a time. The text starts empty and is set by the caller's update method.
plat::LabelTTF* addCountLabel(plat::Node* parent, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString("", "MINIZBHJ.ttf", 24.0f, Point(60.0f, 54.0f), 1.0f,
                                                           { 255, 255, 255 }, { 0, 0, 0 }, kTopLeft);
    label->setName(name);
    parent->addChild(label, 3);
    return label;
}

}  // namespace

// --- The row --------------------------------------------------------------------------------

EquipmentItemCell* EquipmentItemCell::create()
{
    auto* cell = new EquipmentItemCell;
    return plat::finishCreate(cell, cell->init());
}

void EquipmentItemCell::updateItemInfo(const plat::Dictionary* strings, const EquipmentInfoData& item, unsigned uid,
                                       bool sellMode, bool isAttached)
{
    // A reused cell still has the last item's children, so it is emptied before anything is drawn.
    // This also drops the check and the level-up button, which is why callers set those two
    // afterwards.
    reset();
    m_uid = uid;
    screen_kit::addFrame(this, "em_listbg.png", kBottomLeft, Point(0.0f, 0.0f), 0);
    // The empty check frame, at the same position as the check from setSprsel() but one layer
    // lower, so the check covers it.
    if (sellMode)
        screen_kit::addFrame(this, "em_sel.png", kBottomLeft, Point(508.0f, 4.0f), 1);
    equipment_rows::drawItem(this, strings, equipment_rows::itemOf(item));
    if (isAttached) {
        plat::LabelTTF* mark = CCLabelHelper::labelWithString(StringTable::textIn(strings, "hasCard"), "MINIZBHJ.ttf",
                                                              22.0f, Point(58.0f, 30.0f), 1.0f, { 255, 255, 255 },
                                                              { 0, 0, 0 }, Point(0.5f, 0.0f));
        mark->setName("attached");
        addChild(mark, 3);
    }
}

// Replaces the check shown so far; null just removes it.
void EquipmentItemCell::setSprsel(plat::Sprite* sprite)
{
    if (m_check)
        m_check->removeFromParentAndCleanup(true);
    m_check = sprite;
    if (!sprite)
        return;
    sprite->setAnchorPoint(kBottomLeft);
    sprite->setPosition(Point(508.0f, 4.0f));
    sprite->setName("check");
    addChild(sprite, 2);
}

void EquipmentItemCell::setLvMenuItem(plat::MenuItem* button)
{
    // Null takes away the whole menu along with its button, and forgets both so that a later call
    // builds them anew.
    if (!button) {
        if (m_menu)
            m_menu->removeFromParentAndCleanup(true);
        m_menu = nullptr;
        m_button = nullptr;
        return;
    }
    // A button already in place stays and only takes over the new tag, since the tag is what tells
    // onLvupClick() which item is meant.
    if (m_button) {
        m_button->setTag(button->getTag());
        return;
    }
    m_button = button;
    plat::Menu* menu = screen_kit::addMenu(this, 3, "lvupMenu");
    menu->addChild(button);
    m_menu = menu;
}

void EquipmentItemCell::reset()
{
    TableViewCell::reset();
    // The pointers below refer to children removed here, so they are cleared in the same go;
    // otherwise the next setSprsel() or setLvMenuItem() would work on old nodes.
    removeAllChildrenWithCleanup(true);
    m_check = nullptr;
    m_button = nullptr;
    m_menu = nullptr;
    m_uid = 0;
}

// --- The bag ------------------------------------------------------------------------------

EquipmentManagerLayer* EquipmentManagerLayer::initWithType(int kind)
{
    auto* layer = new EquipmentManagerLayer;
    return plat::finishCreate(layer, layer->init(kind));
}

EquipmentManagerLayer::~EquipmentManagerLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    // Table and picker call back through plain pointers. Either can outlive this layer if
    // something else still holds it, so the way back is cut first.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
    if (m_picker)
        m_picker->setDelegate(nullptr);
}

bool EquipmentManagerLayer::init(int kind)
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    m_kind = kind;
    m_materials = plat::Dictionary::create();
    m_selection = plat::Dictionary::create();
    // Each opening starts with the worn-first order, whatever order was picked last.
    m_sort = kOpeningOrder;
    screen_kit::addBorderArt(this);
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "equip/equipmanager.plist", "equip/equipicon.plist" })
        frames->addSpriteFramesWithFile(sheet);
    // Has to come before initPicker() and sortTable(), which both read their texts from it.
    m_strings = StringTable::tableOf(equipment_rows::kStrings);
    initUI();
    initPicker();
    // Fills m_rows before the table exists, because the table asks this layer for its rows as soon
    // as it loads.
    sortTable();
    m_table = plat::TableView::create(this, plat::Size(634.0f, 676.0f));
    if (m_table) {
        m_table->setDelegate(this);
        m_table->setVerticalFillOrder(plat::TableViewVerticalFillOrder::TopDown);
        // The list stands on the bottom bar's top edge at y 96 and, being 676 high, reaches y 772:
        // room for five rows of 134 and a sliver of a sixth.
        m_table->setPosition(Point(8.0f, 96.0f));
        m_table->setName("equipmentList");
        addChild(m_table.get(), 1, kListTag);
        m_table->reloadData();
    }
    // Below the menus and the table: every touch's end still reaches the
    // tutorial's step.
    screen_kit::swallowAllTouches(this, plat::Layer::kDefaultTouchPriority + 1);
    return true;
}

void EquipmentManagerLayer::initUI()
{
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", kBottomLeft, Point(0.0f, 0.0f), -1);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    screen_kit::addFrame(this, "em_title.png", kTopLeft, Point(226.0f, 946.0f), 1);
    plat::Menu* menu = screen_kit::addMenu(this, 3, "bagMenu");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &EquipmentManagerLayer::onBackClick,
                          "backButton");
    // Cancel and sell share one spot, and sell-OK and sort nearly so. All four are created here
    // and setIsSellInterface() shows one pair or the other.
    m_cancelButton = screen_kit::addButton(menu, "em_cancelbt.png", kTopLeft, Point(510.0f, 846.0f), this,
                                           &EquipmentManagerLayer::onCancelClick, "cancelButton");
    m_sellOkButton = screen_kit::addButton(menu, "em_sellbt.png", kTopLeft, Point(504.0f, 76.0f), this,
                                           &EquipmentManagerLayer::onSellOkClick, "sellOkButton");
    CCButtonMenu* buttons = CCButtonMenu::create();
    buttons->setPosition(Point(0.0f, 0.0f));
    buttons->setName("sortSellMenu");
    addChild(buttons, 3);
    m_sortButton = screen_kit::addButton(buttons, "em_sortbt.png", kTopLeft, Point(504.0f, 88.0f), this,
                                         &EquipmentManagerLayer::onSortClick, "sortButton");
    m_sellButton = screen_kit::addButton(buttons, "em_sellbt.png", kTopLeft, Point(510.0f, 846.0f), this,
                                         &EquipmentManagerLayer::onSellClick, "sellButton");

    CCRadioMenu* tabs = CCRadioMenu::create();
    tabs->setPosition(Point(0.0f, 0.0f));
    tabs->setName("tabs");
    addChild(tabs, 3);
    struct Tab {
        const char* normal;
        const char* selected;
        float x;
        void (EquipmentManagerLayer::*handler)(plat::Object*);
        const char* name;
        int kind;
    };
    const Tab all[] = {
        { "em_weapon.png", "em_weapon2.png", 6.0f, &EquipmentManagerLayer::onWeaponClick, "weaponTab", 1 },
        { "em_armor.png", "em_armor2.png", 162.0f, &EquipmentManagerLayer::onArmorClick, "armorTab", 2 },
        { "em_trinket.png", "em_trinket2.png", 316.0f, &EquipmentManagerLayer::onTrinketClick, "trinketTab", 3 },
    };
    // A kind other than 2 or 3 highlights the weapon tab.
    const int shownKind = m_kind == 3 || m_kind == 2 ? m_kind : 1;
    for (const Tab& tab : all) {
        plat::Sprite* normal = plat::Sprite::createWithSpriteFrameName(tab.normal);
        plat::Sprite* selected = plat::Sprite::createWithSpriteFrameName(tab.selected);
        // A tab with a missing picture is left out, and the others keep their fixed positions.
        if (!normal || !selected)
            continue;
        plat::MenuItemSprite* item = plat::MenuItemSprite::create(normal, selected, this, tab.handler);
        item->setAnchorPoint(kTopLeft);
        item->setPosition(Point(tab.x, 846.0f));
        item->setName(tab.name);
        tabs->addChild(item);
        if (tab.kind == shownKind) {
            tabs->setSelectedItem(item);
            item->selected();
        }
    }
    m_countLabel = addCountLabel(this, "countLabel");
    // Comes last because it shows and hides the buttons and the label created above.
    setIsSellInterface(false);
}

void EquipmentManagerLayer::initPicker()
{
    plat::Array* titles = plat::Array::create();
    // The row number is the sort order itself, 0 to 5. A missing text therefore becomes an empty
    // title instead of being skipped, which would shift the rows after it.
    for (int row = 0; row < 6; ++row) {
        const char* title = StringTable::textAt(m_strings.get(), "sortArray", row);
        titles->addObject(plat::String::create(title ? title : ""));
    }
    m_picker = CustomSortPickerView::create(titles, false, kPickerFrame);
    if (m_picker) {
        // Starts hidden and without a parent; m_picker alone keeps it until onSortClick() adds it
        // to the layer.
        m_picker->setVisible(false);
        m_picker->setDelegate(this);
    }
}

std::vector<equipment_rows::Listed> EquipmentManagerLayer::tableArrayForEquipType()
{
    std::vector<equipment_rows::Listed> rows;
    const UserEquipmentData* equipment = UserData::sharedUserData()->getEquipmentData();
    const plat::Dictionary* owned = equipment ? equipment->getDtEquipData() : nullptr;
    // Counted before the filter below, so the total covers all kinds and not just the open tab.
    m_total = owned ? static_cast<int>(owned->count()) : 0;
    if (!owned)
        return rows;
    rows.reserve(owned->count());
    for (const plat::Dictionary::Entry& entry : *owned) {
        auto* item = plat::objectAs<EquipmentInfoData>(entry.object.get());
        if (!item || item->getType() != m_kind)
            continue;
        // In sell mode items on an owned card are left out.
        if (equipment_rows::wornByOwnedCard(*item) && m_sell)
            continue;
        // Points at the key inside the owned dictionary, so the rows hold only as long as that
        // dictionary is unchanged. sortTable() uses them at once and keeps just the uid strings.
        rows.push_back({ &entry.key, item });
    }
    return rows;
}

// Only rebuilds m_rows; the table goes on showing its old cells until it is reloaded, so callers
// do that next.
void EquipmentManagerLayer::sortTable()
{
    std::vector<equipment_rows::Listed> rows = tableArrayForEquipType();
    // Must follow the call above, which sets the m_total that the label shows.
    updateEquipmentCount();
    // Sell mode has a fixed order, 1, and leaves m_sort alone, so cancelling brings the player's
    // own order back.
    if (m_sell)
        equipment_rows::sortListed(rows, 1, m_kind);
    else if (m_sort != kOpeningOrder)
        equipment_rows::sortListed(rows, m_sort, m_kind);
    else
        equipment_rows::sortListedWornFirst(rows);
    m_rows = screen_kit::uidsOf(rows);
}

void EquipmentManagerLayer::reload()
{
    if (!m_table)
        return;
    m_table->reloadData();
    // With the top-down fill the first row is at the container's minimum vertical offset, so this
    // scrolls back to the top. A position kept from the old list could point past the end of a
    // shorter one.
    m_table->setContentOffset(Point(0.0f, m_table->minContainerOffset().y));
}

void EquipmentManagerLayer::SelectedElementUpdate(int kind)
{
    m_kind = kind;
    sortTable();
    reload();
}

// With 37 items owned and a limit of 100, the text ends in "37/100". Without equipment data the
// limit reads 0.
void EquipmentManagerLayer::updateEquipmentCount()
{
    const UserEquipmentData* equipment = UserData::sharedUserData()->getEquipmentData();
    if (!m_countLabel)
        return;
    CCLabelHelper::UpdateLabelString(m_countLabel,
                                     (std::string(StringTable::textIn(m_strings.get(), "equipmentNum"))
                                      + std::to_string(m_total) + "/" + std::to_string(equipment ? equipment->getMaxCount() : 0))
                                         .c_str());
    m_countLabel->setVisible(!m_sell);
}

void EquipmentManagerLayer::setIsSellInterface(bool on)
{
    // Just sets the flag and the visibility. The rows still follow the old mode until sortTable()
    // and reload() have run.
    m_sell = on;
    if (m_sortButton)
        m_sortButton->setVisible(!on);
    if (m_sellButton)
        m_sellButton->setVisible(!on);
    if (m_cancelButton)
        m_cancelButton->setVisible(on);
    if (m_sellOkButton)
        m_sellOkButton->setVisible(on);
    // Null until sell mode is first entered, as updateSellStone() creates this label on first use.
    if (m_stoneLabel)
        m_stoneLabel->setVisible(on);
    if (m_countLabel)
        m_countLabel->setVisible(!on);
}

int EquipmentManagerLayer::getStone(const EquipmentInfoData& item)
{
    // Looked up by rarity as the middle key, while setSellIconDt() uses the element. An item
    // without an entry is worth 0.
    const plat::Dictionary* entry = saleEntry(item.getType(), item.getRare(), item.getLevel());
    return entry ? entry->valueForKey("stone")->intValue() : 0;
}

void EquipmentManagerLayer::updateSellStone()
{
    // Created on first use and then kept; later calls only change the text.
    if (!m_stoneLabel)
        m_stoneLabel = addCountLabel(this, "stoneLabel");
    const auto text = [this](const char* key) { return std::string(StringTable::textIn(m_strings.get(), key)); };
    CCLabelHelper::UpdateLabelString(m_stoneLabel, (text("sellStoneNum01") + std::to_string(m_picked) + text("sellStoneNum02")
                                                    + std::to_string(m_stones) + text("sellStoneNum03"))
                                                       .c_str());
    m_stoneLabel->setVisible(true);
}

// Adds the materials that the item's sale entry names to m_materials, which maps a material id to
// its count as text. Counts are added to whatever is there for that id: "2" held and 3 more give
// "5".
void EquipmentManagerLayer::setSellIconDt(const EquipmentInfoData& item)
{
    const plat::Dictionary* entry = saleEntry(item.getType(), item.getElement(), item.getLevel());
    if (!entry)
        return;
    // An entry has up to three materials, in fields item_1 to item_3 with their counts in
    // item_1_num to item_3_num. One without an id or with a count of 0 is skipped.
    for (int k = 1; k <= 3; ++k) {
        const std::string field = "item_" + std::to_string(k);
        const int count = entry->valueForKey(field + "_num")->intValue();
        const std::string id = entry->valueForKey(field)->getString();
        if (count <= 0 || id.empty())
            continue;
        const auto* held = m_materials->objectForKeyAs<plat::String>(id);
        m_materials->setObject(plat::String::create(std::to_string((held ? held->intValue() : 0) + count)), id);
    }
}

// --- Buttons ------------------------------------------------------------------------------

void EquipmentManagerLayer::onWeaponClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // A touch on the open tab only makes the sound, so the list keeps its scroll position.
    if (m_kind != 1)
        SelectedElementUpdate(1);
}

void EquipmentManagerLayer::onArmorClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_kind != 2)
        SelectedElementUpdate(2);
}

void EquipmentManagerLayer::onTrinketClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_kind != 3)
        SelectedElementUpdate(3);
}

void EquipmentManagerLayer::onSortClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The opening order has no row in the picker, so row 0 is marked instead. The list itself
    // isn't sorted again yet; PickerSelectRow() allows for that.
    if (m_sort == kOpeningOrder)
        m_sort = 0;
    if (!m_picker)
        return;
    m_picker->setPIckerSelectRow(m_sort);
    if (m_picker->isVisible() && m_picker->getParent()) {
        // Taken off without cleanup, since the same picker is added again on the next click;
        // m_picker holds it meanwhile.
        m_picker->removeFromParentAndCleanup(false);
        m_picker->setVisible(false);
    } else {
        if (!m_picker->getParent())
            addChild(m_picker.get(), 6);
        m_picker->setVisible(true);
    }
}

void EquipmentManagerLayer::PickerSelectRow(int row)
{
    // Row 0 counts as a change even when m_sort is already 0. After the opening, onSortClick() has
    // set 0 while the list is still worn first, so a plain comparison would ignore the player's
    // choice of row 0. Picking row 3 when the order is 3 changes nothing and only closes the
    // picker.
    if (row != m_sort || row == 0) {
        m_sort = row;
        // Kept in the user data for this session and in the settings store beyond it.
        UserData::sharedUserData()->setSortTypeEquip(row);
        plat::SettingsStore& settings = plat::SettingsStore::getInstance();
        settings.setText("sortTypeForEquip", std::to_string(row));
        settings.flushInBackground();
        sortTable();
        reload();
    }
    if (m_picker) {
        m_picker->setVisible(false);
        m_picker->removeFromParentAndCleanup(false);
    }
}

void EquipmentManagerLayer::onSellClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The flag has to be set first, because sortTable() reads it to leave out worn items and to
    // choose the order.
    setIsSellInterface(true);
    updateSellStone();
    sortTable();
    reload();
}

void EquipmentManagerLayer::onCancelClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    setIsSellInterface(false);
    // Selection, count and stone sum belong together and are emptied together; otherwise the next
    // sell mode would start with a sum for items no longer marked.
    m_selection->removeAllObjects();
    m_picked = 0;
    m_stones = 0;
    sortTable();
    reload();
}

// Takes one of four ways: a notice when nothing is selected, the request at once when no item is
// above rarity 2, the sell dialog when there are materials to show, or else a plain question that
// popBoxCallBack() answers.
void EquipmentManagerLayer::onSellOkClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // A copy of the selected uids, used both for the rarity check and for the request.
    const std::vector<std::string> keys = m_selection->keys();
    bool rare = false;
    for (const std::string& key : keys) {
        const auto* item = m_selection->objectForKeyAs<EquipmentInfoData>(key);
        // Rarity 3 and up needs a confirmation, and a single such item is enough for the whole
        // sale to need it.
        if (item && item->getRare() > 2) {
            setSellIconDt(*item);
            rare = true;
        }
    }
    const auto text = [this](const char* key) { return std::string(StringTable::textIn(m_strings.get(), key)); };
    if (keys.empty()) {
        screen_kit::showNotice(nullptr, text("noSelTips").c_str(), kNoButtonsTag);
        return;
    }
    plat::Array* uids = plat::Array::create();
    // The uids travel as strings, exactly as they key the selection.
    for (const std::string& key : keys)
        uids->addObject(plat::String::create(key));
    if (!rare) {
        LoadingService::RequestForEquipmentSale(uids);
        return;
    }
    if (m_materials->count() > 0) {
        if (EquipmentManagerSellLayer* dialog = EquipmentManagerSellLayer::initWithTarget(m_materials.get(), uids)) {
            dialog->setName("sellDialog");
            addChild(dialog, 7, kSellTag);
        }
        return;
    }
    // The tag lets popBoxCallBack() tell this question from other boxes.
    screen_kit::askOkCancel(text("mallTipTitle").c_str(), text("SellHasRare").c_str(), this, kRarePopTag);
}

void EquipmentManagerLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Only button 0 of the rare-item question goes on; any other button leaves the selection as it
    // was.
    if (buttonTag != 0 || boxTag != kRarePopTag)
        return;
    plat::Array* uids = plat::Array::create();
    // The list from onSellOkClick() is gone by now, so it is built again from the selection, which
    // still holds the same kind of keys.
    for (const std::string& key : m_selection->keys())
        uids->addObject(plat::String::create(key));
    LoadingService::RequestForEquipmentSale(uids);
}

void EquipmentManagerLayer::onLvupClick(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    auto* button = dynamic_cast<plat::Node*>(sender);
    if (!button)
        return;
    // tableCellAtIndex() stored the uid in the button's tag. It is kept in m_lvupUid because
    // EquipmentUpgradeData() needs it again once the reply arrives.
    m_lvupUid = static_cast<unsigned>(button->getTag());
    // Using a level-up button also ends the tutorial step, so its window isn't left over the
    // dialog.
    updateForOtherTutorial();
    LoadingService::RequestForEquipmentUpgradeData(m_lvupUid);
}

void EquipmentManagerLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

void EquipmentManagerLayer::onKeyBack()
{
    // Like every other screen's, the key waits for an outstanding request.
    screen_kit::onBackKey(this, &EquipmentManagerLayer::onBackClick);
}

// --- Hooks --------------------------------------------------------------------------------

void EquipmentManagerLayer::EquipmentUpgradeData(plat::Dictionary* materials, int cashCost, int)
{
    EquipmentInfoData* item = equipment_rows::itemByUid(std::to_string(m_lvupUid));
    // Keeps a dialog that is already open, so a second reply doesn't stack another one on top.
    if (getChildByTag(kLvupTag))
        return;
    if (EquipmentManagerLvupLayer* dialog = EquipmentManagerLvupLayer::initWithTarget(materials, cashCost, item, m_lvupUid)) {
        dialog->setName("lvupDialog");
        addChild(dialog, 7, kLvupTag);
    }
}

void EquipmentManagerLayer::EquipmentUpgradeSuccess(plat::Dictionary* nextMaterials, int nextCashCost)
{
    // The dialog may have been closed before the reply came; the list is refreshed either way.
    if (auto* dialog = dynamic_cast<EquipmentManagerLvupLayer*>(getChildByTag(kLvupTag)))
        dialog->upgradeSuccess(nextMaterials, nextCashCost);
    sortTable();
    // Reloads without reload()'s jump to the top, as the player is still busy with a row somewhere
    // in the list.
    if (m_table)
        m_table->reloadData();
}

void EquipmentManagerLayer::EquipmentSellSuccess()
{
    // The dialog exists only for sales that had materials to show; the other ways get here without
    // one.
    if (plat::Node* dialog = getChildByTag(kSellTag))
        dialog->removeFromParentAndCleanup(true);
    sortTable();
    reload();
    m_picked = 0;
    m_stones = 0;
    m_selection->removeAllObjects();
    // Follows the resets above so that the label shows zeros. Sell mode itself stays on, ready for
    // another sale.
    updateSellStone();
}

// --- Table and touches ------------------------------------------------------------------

plat::Size EquipmentManagerLayer::cellSizeForTable(plat::TableView*)
{
    return kRowSize;
}

unsigned int EquipmentManagerLayer::numberOfCellsInTableView(plat::TableView*)
{
    // Counts the uids from the last sortTable(), so the table must be reloaded whenever m_rows
    // changes.
    return static_cast<unsigned int>(m_rows.size());
}

plat::TableViewCell* EquipmentManagerLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    auto* cell = dynamic_cast<EquipmentItemCell*>(table->dequeueCell());
    if (!cell)
        cell = EquipmentItemCell::create();
    // The record is looked up by uid for each cell, so a level-up shows at the next reload. A uid
    // whose item is gone gives an empty row.
    const EquipmentInfoData* item = idx < m_rows.size() ? equipment_rows::itemByUid(m_rows[idx]) : nullptr;
    if (!item) {
        cell->reset();
        return cell;
    }
    const unsigned uid = uidOf(m_rows[idx]);
    // Goes before the check and the button below, because it empties the cell.
    cell->updateItemInfo(m_strings.get(), *item, uid, m_sell, attached(*item));
    if (m_sell) {
        // The check comes from m_selection and not from the cell, so marks survive when rows
        // scroll out of view and their cells are reused.
        cell->setSprsel(m_selection->objectForKey(m_rows[idx]) ? plat::Sprite::createWithSpriteFrameName("em_selicon.png")
                                                                : nullptr);
        cell->setLvMenuItem(nullptr);
        return cell;
    }
    cell->setSprsel(nullptr);
    plat::Sprite* normal = plat::Sprite::createWithSpriteFrameName("em_lvupbt.png");
    plat::Sprite* pressed = plat::Sprite::createWithSpriteFrameName("em_lvupbt.png");
    if (normal && pressed) {
        // Both states use the same picture; the grey tint alone makes the pressed one look darker.
        pressed->setColor({ 166, 166, 166 });
        plat::MenuItemSprite* button = plat::MenuItemSprite::create(normal, pressed, this, &EquipmentManagerLayer::onLvupClick);
        button->setAnchorPoint(kTopLeft);
        button->setPosition(Point(496.0f, 70.0f));
        // Goes through int because tags are ints; onLvupClick() casts it back to the unsigned uid.
        button->setTag(static_cast<int>(uid));
        button->setName("lvupButton");
        cell->setLvMenuItem(button);
    }
    return cell;
}

void EquipmentManagerLayer::tableCellTouched(plat::TableView*, plat::TableViewCell* cell)
{
    auto* row = dynamic_cast<EquipmentItemCell*>(cell);
    // Outside sell mode a row touch does nothing; levelling up has its own button.
    if (!m_sell || !row)
        return;
    const std::string key = std::to_string(row->getEquipmentUid());
    EquipmentInfoData* item = equipment_rows::itemByUid(key);
    if (!item)
        return;
    // The touch toggles the row, and selection, count and sum move together. Marking items worth
    // 10 and 25 gives 2 and 35; touching the first again leaves 1 and 25.
    if (m_selection->objectForKey(key)) {
        m_selection->removeObjectForKey(key);
        row->setSprsel(nullptr);
        --m_picked;
        m_stones -= getStone(*item);
    } else {
        m_selection->setObject(item, key);
        row->setSprsel(plat::Sprite::createWithSpriteFrameName("em_selicon.png"));
        ++m_picked;
        m_stones += getStone(*item);
    }
    updateSellStone();
}

void EquipmentManagerLayer::onTouchEnded(plat::Touch*)
{
    updateForOtherTutorial();
}

void EquipmentManagerLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    UserData* user = UserData::sharedUserData();
    // Only step 9 of the equipment tutorial opens the window; any other entry just shows the list.
    if (!user->getIsOtherTutorial() || user->getEquipTutorialStep() != 9)
        return;
    // The area falls on the first row's level-up button: that row spans y 638 to 772, and the
    // button's top left corner at (496, 70) within it lands at (504, 708) on the layer.
    if (GuideCanTouchLayer* window = GuideCanTouchLayer::createWithRect(plat::Rect(506.0f, 652.0f, 120.0f, 54.0f)))
        addChild(window, 1000, kTutorialTag);
    // Moves on to step 10 even if no window could be made, so an entry at that step skips all
    // this.
    user->setEquipTutorialStep(10);
}

void EquipmentManagerLayer::updateForOtherTutorial()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsOtherTutorial())
        return;
    if (plat::Node* window = getChildByTag(kTutorialTag))
        window->removeFromParentAndCleanup(true);
    // Clearing the flag turns later calls into no-ops, which matters because each touch end that
    // reaches the layer calls this.
    user->setIsOtherTutorial(false);
}

void registerEquipmentManagerLayer(ScreenRegistry& registry)
{
    // Other screens open the bag through this entry with just a kind, without needing this class.
    registry.equipmentManager = [](int kind) -> plat::Layer* { return EquipmentManagerLayer::initWithType(kind); };
    // The three hooks below lead to the members that handle an upgrade's data, its success and a
    // finished sale.
    registry.equipmentUpgradeData = ScreenRegistry::on<EquipmentManagerLayer>(&EquipmentManagerLayer::EquipmentUpgradeData);
    registry.equipmentUpgradeSuccess =
        ScreenRegistry::on<EquipmentManagerLayer>(&EquipmentManagerLayer::EquipmentUpgradeSuccess);
    registry.equipmentSellSuccess = ScreenRegistry::on<EquipmentManagerLayer>(&EquipmentManagerLayer::EquipmentSellSuccess);
}
