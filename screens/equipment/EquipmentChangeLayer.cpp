/*
 * Lets the player choose the equipment for one card's three slots and sends the choice when the
 * screen is left. m_kind names the slot being edited; sortTable turns it, the card's element and
 * the sort type into m_rows, which the table callbacks draw and select from. Taps on rows change
 * only m_current, with 0 meaning an empty slot, while m_opening keeps what was worn at the start,
 * so onBackClick can tell whether a request is needed. m_rows and m_selected must be rebuilt
 * before the table reloads, since the cells read both.
 */
#include "screens/equipment/EquipmentChangeLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CustomSortPickerView.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/input/Touch.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/TableView.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardMangerLayer.h"
#include "screens/cards/CardRows.h"
#include "screens/common/ScreenKit.h"
#include "screens/equipment/EquipmentRows.h"

#include <cstdlib>

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
const Point kBottomLeft(0.0f, 0.0f);
const plat::Size kRowSize(622.0f, 134.0f);
// The frame's y is its top edge: 480 less the height of 242 gives the 238 at which kPickerArea
// starts.
const plat::Rect kPickerFrame(0.0f, 480.0f, 640.0f, 242.0f);
// The picker's wheel lies below its frame's top-left corner.
const plat::Rect kPickerArea(0.0f, 238.0f, 640.0f, 242.0f);
constexpr const char* kSortKey = "sortTypeForEquip";

using equipment_rows::uidOf;

// The item's icon and rarity frame on a slot, tagged for the kind.
void addSlotIcon(plat::Node* parent, const EquipmentInfoData& item, const Point& at, int tag)
{
    const equipment_rows::Item shown = equipment_rows::itemOf(item);
    plat::Sprite* icon = screen_kit::addFrame(parent, (shown.icon + ".png").c_str(), kBottomLeft, at, 4);
    if (!icon)
        return;
    // Same scale as the slot button beneath. The rarity frame is a child of the icon, so it
    // shrinks with it and goes when the icon is removed.
    icon->setScale(0.7f);
    icon->setTag(tag);
    icon->setName("slotIcon" + std::to_string(tag));
    // A rarity outside 1 to 6 gets no frame; rarity 3 uses "ei_0_3.png".
    if (shown.rare >= 1 && shown.rare <= 6)
        screen_kit::addFrame(icon, ("ei_0_" + std::to_string(shown.rare) + ".png").c_str(), kBottomLeft,
                             Point(0.0f, 0.0f), 1);
}

}  // namespace

// --- The row ------------------------------------------------------------------------------

EquipmentChangeCell* EquipmentChangeCell::create()
{
    auto* cell = new EquipmentChangeCell;
    return plat::finishCreate(cell, cell->init());
}

void EquipmentChangeCell::updateInfo(const plat::Dictionary* strings, unsigned uid)
{
    // A cell that already shows this item keeps its drawing. The child count matters because a
    // reset cell has uid 0 and no children, and must not pass for one already drawn.
    if (uid == m_uid && getChildrenCount() > 0)
        return;
    removeAllChildrenWithCleanup(true);
    // The check mark was among the children just removed, so the pointer has to be dropped before
    // setSprsel uses it.
    m_check = nullptr;
    m_uid = uid;
    const EquipmentInfoData* item = equipment_rows::itemByUid(std::to_string(uid));
    if (!item)
        return;
    screen_kit::addFrame(this, "eq_listbgs.png", kBottomLeft, Point(0.0f, 0.0f), 0);
    screen_kit::addFrame(this, "eq_sel.png", kBottomLeft, Point(522.0f, 4.0f), 1);
    equipment_rows::drawItem(this, strings, equipment_rows::itemOf(*item));
}

// Replaces the row's check mark, and null just clears it. The mark takes the same position as the
// empty box from updateInfo, one z step above it.
void EquipmentChangeCell::setSprsel(plat::Sprite* sprite)
{
    if (m_check)
        m_check->removeFromParentAndCleanup(true);
    m_check = sprite;
    if (!sprite)
        return;
    sprite->setAnchorPoint(kBottomLeft);
    sprite->setPosition(Point(522.0f, 4.0f));
    sprite->setName("check");
    addChild(sprite, 2);
}

// Clears uid and children together, so the next updateInfo on this reused cell draws from scratch.
void EquipmentChangeCell::reset()
{
    TableViewCell::reset();
    removeAllChildrenWithCleanup(true);
    m_check = nullptr;
    m_uid = 0;
}

// --- The screen ---------------------------------------------------------------------------

EquipmentChangeLayer* EquipmentChangeLayer::create(int kind, const char* cardUid)
{
    auto* layer = new EquipmentChangeLayer;
    return plat::finishCreate(layer, layer->init(kind, cardUid));
}

EquipmentChangeLayer::~EquipmentChangeLayer()
{
    // Table and picker hold plain pointers back to this layer, and either may outlive it if
    // something else still retains it, so the links are cut here.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
    if (m_picker)
        m_picker->setDelegate(nullptr);
}

bool EquipmentChangeLayer::init(int kind, const char* cardUid)
{
    if (!Layer::init())
        return false;
    // m_kind indexes m_current, so a kind outside 1 to 3 falls back to 1 before anything uses it.
    m_kind = kind >= 1 && kind <= 3 ? kind : 1;
    m_card = cardUid ? cardUid : "";
    // The worn items, the sort type, the sprite sheets and the strings must all be in place before
    // initUI, which draws the slot icons and fills the first list from them.
    initCurEquipUID();
    m_sort = UserData::sharedUserData()->getSortTypeEquip();
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "equip/equipment.plist", "battle/combgk.plist", "equip/equipview.plist",
                               "equip/equipicon.plist" })
        frames->addSpriteFramesWithFile(sheet);
    m_strings = StringTable::tableOf(equipment_rows::kStrings);
    initUI();
    screen_kit::addBorderArt(this);
    screen_kit::swallowAllTouches(this);
    return true;
}

void EquipmentChangeLayer::initCurEquipUID()
{
    const CardData* card = card_rows::ownedCard(m_card);
    const plat::Array* worn = card ? card->getArEquipments() : nullptr;
    // The slot comes from each item's own type, not from its place in the list. An item that is
    // not found counts as type 0 and is skipped; of two with the same type the later one stays.
    for (const std::string& uid : card_rows::uidsOf(worn)) {
        const EquipmentInfoData* item = equipment_rows::itemByUid(uid);
        const int kind = item ? item->getType() : 0;
        if (kind < 1 || kind > 3)
            continue;
        m_current[kind] = m_opening[kind] = uidOf(uid);
    }
}

unsigned EquipmentChangeLayer::getCurrentUid(int kind) const
{
    return kind >= 1 && kind <= 3 ? m_current[kind] : 0;
}

Point EquipmentChangeLayer::postionOfAr(int kind)
{
    // Gives x 236, 366 and 496 for kinds 1 to 3, which is 16 to the right of each slot's left
    // edge.
    return Point(106.0f + 130.0f * static_cast<float>(kind), 680.0f);
}

void EquipmentChangeLayer::initUI()
{
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    screen_kit::addFrame(this, "eq_title.png", Point(0.5f, 1.0f), Point(320.0f, 946.0f), 1);
    plat::Menu* menu = screen_kit::addMenu(this, 3, "changeMenu");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &EquipmentChangeLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "eq_sortbt.png", kTopLeft, Point(490.0f, 90.0f), this, &EquipmentChangeLayer::onSortClick,
                          "sortButton");

    plat::Sprite* panel = screen_kit::addFrame(this, "eq_normalbg.png", kBottomLeft, Point(8.0f, 700.0f), 1);
    const CardData* card = card_rows::ownedCard(m_card);
    if (panel && card) {
        if (plat::Sprite* picture = screen_kit::addHead(panel, card->getSpiritPic(), card->getSpiritStatus(), kBottomLeft,
                                                        Point(8.0f, 10.0f), 1))
            picture->setName("cardHead");
        const char* name = card->getSpiritName();
        for (const auto& [text, x, label] :
             { std::tuple<std::string, float, const char*>(name ? name : "", 204.0f, "cardName"),
               std::tuple<std::string, float, const char*>(
                   std::to_string(card->getLevel()) + StringTable::textIn(m_strings.get(), "ji"), 400.0f, "cardLevel") }) {
            plat::LabelTTF* made = CCLabelHelper::labelWithString(text.c_str(), "MINIZBHJ.ttf", 28.0f,
                                                                  Point(x, 112.0f), 1.0f, { 255, 255, 255 }, { 0, 0, 0 },
                                                                  kBottomLeft);
            made->setName(label);
            panel->addChild(made, 2);
        }
    }
    // tableArrayForEquipType offers items of this element only, so it must be set before sortTable
    // runs below.
    m_element = card ? card->getSpiritElement() : 0;
    if (card) {
        for (int kind = 1; kind <= 3; ++kind) {
            const Point at(220.0f + 130.0f * static_cast<float>(kind - 1), 718.0f);
            // Kind 2 for a card of element 3 gives "ev_2_3.png".
            const std::string frame = "ev_" + std::to_string(kind) + "_" + std::to_string(m_element) + ".png";
            if (plat::MenuItemSprite* slot = screen_kit::addButton(menu, frame.c_str(), kBottomLeft, at, this,
                                                                   &EquipmentChangeLayer::onChangeClick,
                                                                   ("slot" + std::to_string(kind)).c_str())) {
                slot->setScale(0.7f);
                // onChangeClick reads the kind back from this tag.
                slot->setTag(kind);
            }
            // The icon is added to the layer at z 4, above the menu's 3, and not to the button, so
            // updateCardEquipIcon can find it by tag and replace it alone.
            if (const EquipmentInfoData* item = m_current[kind] ? equipment_rows::itemByUid(std::to_string(m_current[kind]))
                                                                : nullptr)
                addSlotIcon(this, *item, at, kIconTag + kind);
        }
    }
    if (plat::Sprite* list = screen_kit::addFrame(this, "eq_listbg.png", kBottomLeft, Point(4.0f, 90.0f), 0))
        screen_kit::addFrame(list, "eq_listtitle.png", kBottomLeft, Point(4.0f, 552.0f), 1);
    m_arrow = screen_kit::addFrame(this, "eq_ar.png", kBottomLeft, postionOfAr(m_kind), 1);
    if (m_arrow)
        m_arrow->setName("arrow");

    // The rows must exist before reloadData asks for their number and contents.
    sortTable();
    // Four rows of 134 make 536, so this height of 542 shows four whole rows.
    m_table = plat::TableView::create(this, plat::Size(622.0f, 542.0f));
    if (m_table) {
        m_table->setDelegate(this);
        m_table->setVerticalFillOrder(plat::TableViewVerticalFillOrder::TopDown);
        m_table->setPosition(Point(8.0f, 98.0f));
        m_table->setName("candidates");
        addChild(m_table.get(), 1);
        m_table->reloadData();
    }

    plat::Array* titles = plat::Array::create();
    // A title's place in this list is the sort type itself: PickerSelectRow stores the row number
    // in m_sort, and onSortClick passes it back to preselect the row.
    for (int row = 0; row < 6; ++row) {
        const char* title = StringTable::textAt(m_strings.get(), "sortArray", row);
        titles->addObject(plat::String::create(title ? title : ""));
    }
    // Created hidden and without a parent; onSortClick attaches it when it is first opened.
    m_picker = CustomSortPickerView::create(titles, false, kPickerFrame);
    if (m_picker) {
        m_picker->setVisible(false);
        m_picker->setDelegate(this);
    }
}

// Collects owned items of the current kind and the card's element that no owned card wears. The
// slot's current item is left out because sortTable puts it in front itself. The rows point at
// keys inside the player's dictionary, so they are for immediate use; sortTable turns them into
// uid strings straight away.
std::vector<equipment_rows::Listed> EquipmentChangeLayer::tableArrayForEquipType() const
{
    std::vector<equipment_rows::Listed> rows;
    if (!card_rows::ownedCard(m_card))
        return rows;
    const UserEquipmentData* equipment = UserData::sharedUserData()->getEquipmentData();
    const plat::Dictionary* owned = equipment ? equipment->getDtEquipData() : nullptr;
    if (!owned)
        return rows;
    for (const plat::Dictionary::Entry& entry : *owned) {
        auto* item = plat::objectAs<EquipmentInfoData>(entry.object.get());
        if (!item || uidOf(entry.key) == m_current[m_kind] || item->getType() != m_kind
            || item->getElement() != m_element)
            continue;
        if (!equipment_rows::wornByOwnedCard(*item))
            rows.push_back({ &entry.key, item });
    }
    return rows;
}

void EquipmentChangeLayer::sortTable()
{
    std::vector<equipment_rows::Listed> rows = tableArrayForEquipType();
    equipment_rows::sortListed(rows, m_sort, m_kind);
    m_rows = screen_kit::uidsOf(rows);
    // The chosen item leads the list whatever the sort order: sorted rows 12 and 7 with 30 chosen
    // become 30, 12, 7 with row 0 selected. With an empty slot nothing is selected, marked by -1.
    if (m_current[m_kind] != 0) {
        m_rows.insert(m_rows.begin(), std::to_string(m_current[m_kind]));
        m_selected = 0;
    } else {
        m_selected = -1;
    }
}

bool EquipmentChangeLayer::isSameWithPre() const
{
    // Compares end states, not taps, so choosing another item and then going back to the first
    // counts as unchanged.
    for (int kind = 1; kind <= 3; ++kind) {
        if (m_current[kind] != m_opening[kind])
            return false;
    }
    return true;
}

void EquipmentChangeLayer::updateCardEquipIcon()
{
    // The old icon goes first, and when the slot is now empty nothing takes its place.
    if (plat::Node* old = getChildByTag(kIconTag + m_kind))
        old->removeFromParentAndCleanup(true);
    const EquipmentInfoData* item = m_current[m_kind] ? equipment_rows::itemByUid(std::to_string(m_current[m_kind]))
                                                      : nullptr;
    // The same spot as in initUI, counted from kind 0: kind 2 gives 90 + 260 = 350, just as 220 +
    // 130 does there.
    if (item)
        addSlotIcon(this, *item, Point(90.0f + 130.0f * static_cast<float>(m_kind), 718.0f), kIconTag + m_kind);
}

void EquipmentChangeLayer::tellParent()
{
    // Under any other parent, or none, the cast gives null and nobody is told.
    if (auto* manager = dynamic_cast<CardMangerLayer*>(getParent()))
        manager->updateForOtherTutorial();
}

void EquipmentChangeLayer::onChangeClick(plat::Object* sender)
{
    auto* slot = dynamic_cast<plat::Node*>(sender);
    const int kind = slot ? slot->getTag() : 0;
    // A tap on the slot already open is ignored, which keeps the list's scroll position and order
    // as they are.
    if (kind < 1 || kind > 3 || kind == m_kind)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    // Must change before sortTable, which filters by m_kind and reads that slot's current item.
    m_kind = kind;
    if (m_arrow)
        m_arrow->setPosition(postionOfAr(kind));
    sortTable();
    reloadFromTop();
}

void EquipmentChangeLayer::reloadFromTop()
{
    if (!m_table)
        return;
    m_table->reloadData();
    // A list of another length opens at its top row again.
    m_table->setContentOffset(Point(0.0f, m_table->minContainerOffset().y));
}

void EquipmentChangeLayer::onSortClick(plat::Object*)
{
    if (!m_picker)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    m_picker->setPIckerSelectRow(m_sort);
    // Open means both visible and attached, the same test onTouchBegan uses. The button closes an
    // open picker and otherwise attaches and shows it.
    if (m_picker->isVisible() && m_picker->getParent()) {
        // m_picker keeps its own reference, so the picker survives removal and can be attached
        // again; passing false leaves its actions and timers uncleaned for that reuse.
        m_picker->removeFromParentAndCleanup(false);
        m_picker->setVisible(false);
    } else {
        if (!m_picker->getParent())
            addChild(m_picker.get(), 5);
        m_picker->setVisible(true);
    }
}

void EquipmentChangeLayer::PickerSelectRow(int row)
{
    // Picking the row already in force just closes the picker. A new one goes to the player data,
    // which init reads, and to the settings store, and then the list is rebuilt.
    if (row != m_sort) {
        m_sort = row;
        UserData::sharedUserData()->setSortTypeEquip(row);
        plat::SettingsStore& settings = plat::SettingsStore::getInstance();
        settings.setText(kSortKey, std::to_string(row));
        settings.flushInBackground();
        sortTable();
        reloadFromTop();
    }
    if (m_picker) {
        m_picker->setVisible(false);
        m_picker->removeFromParentAndCleanup(false);
    }
}

void EquipmentChangeLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Changed slots are sent together, with 0 for an empty one, and the layer stays open on this
    // path; it removes itself only when there is nothing to send.
    if (!isSameWithPre()) {
        const unsigned slots[] = { m_current[1], m_current[2], m_current[3] };
        LoadingService::RequestForEquipmentAttach(m_card.c_str(), slots);
        return;
    }
    // The parent must be told first, because after the removal getParent() no longer leads to it.
    // The removal may also destroy this layer, so nothing may follow it.
    tellParent();
    removeFromParentAndCleanup(true);
}

// --- The table ---------------------------------------------------------------------------

plat::Size EquipmentChangeLayer::cellSizeForTable(plat::TableView*)
{
    return kRowSize;
}

unsigned int EquipmentChangeLayer::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned int>(m_rows.size());
}

plat::TableViewCell* EquipmentChangeLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    auto* cell = dynamic_cast<EquipmentChangeCell*>(table->dequeueCell());
    if (!cell)
        cell = EquipmentChangeCell::create();
    // An index past the rows gets a blank cell, which clears whatever a reused cell showed before.
    if (idx >= m_rows.size()) {
        cell->reset();
        return cell;
    }
    cell->updateInfo(m_strings.get(), uidOf(m_rows[idx]));
    // Has to follow updateInfo, which may remove every child, the check mark included. It also
    // runs for unselected rows, where null takes the mark off a reused cell.
    cell->setSprsel(static_cast<int>(idx) == m_selected ? plat::Sprite::createWithSpriteFrameName("eq_selicon.png")
                                                         : nullptr);
    return cell;
}

// Selects a row, or empties the slot when the selected row is tapped again. The list is not
// re-sorted, so rows keep their places under the finger until the slot or sort type changes.
void EquipmentChangeLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    if (!cell)
        return;
    const int row = static_cast<int>(cell->getIdx());
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    if (row == m_selected) {
        m_selected = -1;
        table->updateCellAtIndex(static_cast<unsigned int>(row));
        m_current[m_kind] = 0;
    } else {
        const int old = m_selected;
        // Set before the redraws, since tableCellAtIndex compares against it. Going from row 0 to
        // row 3 redraws row 0 without the mark and then row 3 with it.
        m_selected = row;
        if (old >= 0)
            table->updateCellAtIndex(static_cast<unsigned int>(old));
        table->updateCellAtIndex(static_cast<unsigned int>(row));
        m_current[m_kind] = uidOf(m_rows[static_cast<std::size_t>(row)]);
    }
    // Reads m_current, so it comes after both branches have updated it.
    updateCardEquipIcon();
}

// --- Touches ------------------------------------------------------------------------------

bool EquipmentChangeLayer::onTouchBegan(plat::Touch* touch)
{
    const Point at = touch->getLocation();
    // Declines touches on the open picker's wheel, so they do not reach the table through this
    // layer.
    if (m_picker && m_picker->isVisible() && m_picker->getParent() && kPickerArea.containsPoint(at))
        return false;
    m_tableTouch = false;
    if (m_table && m_table->getViewRect().containsPoint(at)) {
        // Remembers where the touch began: one that starts on the table keeps going to it even
        // when the finger leaves its area, and one that starts elsewhere never does.
        m_tableTouch = true;
        m_table->onTouchBegan(touch);
    }
    return true;
}

void EquipmentChangeLayer::onTouchMoved(plat::Touch* touch)
{
    if (m_tableTouch && m_table)
        m_table->onTouchMoved(touch);
}

void EquipmentChangeLayer::onTouchEnded(plat::Touch* touch)
{
    if (!m_tableTouch || !m_table)
        return;
    m_tableTouch = false;
    m_table->onTouchEnded(touch);
    // Comes after the table has handled the release, so the parent is told once any resulting
    // change is made.
    tellParent();
}

void EquipmentChangeLayer::onTouchCancelled(plat::Touch* touch)
{
    if (m_tableTouch && m_table)
        m_table->onTouchCancelled(touch);
    m_tableTouch = false;
}

void registerEquipmentChangeLayer(ScreenRegistry& registry)
{
    // Lets other screens open this one through the registry, without depending on the class
    // itself.
    registry.equipmentChange = [](int kind, const char* cardUid) -> plat::Layer* {
        return EquipmentChangeLayer::create(kind, cardUid);
    };
}
