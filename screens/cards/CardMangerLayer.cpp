/*
 * Runs the card manager: a horizontal strip of card heads, the details and big picture of the
 * centred card, and a pick whose effect depends on the view type. A filtered and sorted list fills
 * m_list, and m_curIndex marks the centred card in it; scrolling moves that index and updateInfo
 * redraws the details. The big picture follows by its own path, from the updateImage timer through
 * an asynchronous load to fillImage. After create, initWithViewType has to be called, as it makes
 * the list and the carousel. Results go into the shared player data before SceneMgr changes the
 * screen.
 */
#include "screens/cards/CardMangerLayer.h"

#include "BuildConfig.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CustomSortPickerView.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/Common/SkillStarLevel.h"
#include "Classes/Common/StarLevel.h"
#include "Classes/utility/TextureCacheZip.h"
#include "Classes/utility/textureZipStruct.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/Texture2D.h"
#include "platform/graphics/TextureCache.h"
#include "platform/input/Touch.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/TableView.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardItemCell.h"
#include "screens/cards/CardLists.h"
#include "screens/cards/CardRows.h"
#include "screens/cards/CardSort.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kSheets[] = { "card/cardmanager.plist", "card/cardcommon.plist", "info/elm.plist",
                                    "ani/guangquanhuiguang.plist", "equip/equipview.plist", "equip/equipicon.plist" };
const Point kTopLeft(0.0f, 1.0f);
const Point kBottomLeft(0.0f, 0.0f);
const Point kBottomCentre(0.5f, 0.0f);
const Point kCentre(0.5f, 0.5f);
const Point kTopCentre(0.5f, 1.0f);
const Point kPictureAt(320.0f, 548.0f);
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kGrey(120, 120, 120);
const plat::Color3B kRed(255, 0, 0);
// The sort picker's frame (top-left corner, size).
const plat::Rect kPickerFrame(0.0f, 600.0f, 640.0f, 484.0f);
constexpr float kRefreshSeconds = 0.4f;
// An ATK bonus whose end is nearer than this shows its end date.
constexpr long long kBonusDateWindow = 31564799;
constexpr int kNoButtonsTag = -5;
constexpr int kOtherTutorialLevel = 9;
constexpr int kSlotImageTag = 7;
// Heads fill their cells.
constexpr float kHeadSide = 120.0f;

using card_rows::arrayOf;
using card_rows::ownedCard;

// The parent holds the label, so the returned pointer is good only while the label stays in the
// tree. Many labels are made empty and get their text in updateInfo.
plat::LabelTTF* addLabel(plat::Node* parent, const std::string& text, float size, const Point& at, const Point& anchor,
                         const plat::Color3B& colour, const char* name, int z = 3)
{
    plat::LabelTTF* made = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, 1.0f, colour, kGrey, anchor);
    made->setName(name);
    parent->addChild(made, z);
    return made;
}

// Picture 12 with status 1 gives "mon12_1.png". This text is both the file asked of the archive
// and the mark by which the shown picture is compared with the current card, so the two uses must
// keep the same form.
std::string pictureName(const CardData& card)
{
    return "mon" + std::to_string(card.getSpiritPic()) + "_" + std::to_string(card.getSpiritStatus()) + ".png";
}

// The rarity background of the detail panel.
const char* rareBackground(int rare)
{
    // Rarity 2 takes the first picture, 3 and 4 the second, and 5 upwards the third.
    if (rare < 3)
        return "card/cardmq_1.png";
    return rare < 5 ? "card/cardmq_1s.png" : "card/cardmq_1g.png";
}

}  // namespace

// Builds only what does not depend on the view type. The screen has no list and no carousel until
// initWithViewType has run.
CardMangerLayer* CardMangerLayer::create()
{
    auto* layer = new CardMangerLayer;
    return plat::finishCreate(layer, layer->init());
}

CardMangerLayer::CardMangerLayer(std::vector<const char*> releasedSheets) : m_releasedSheets(std::move(releasedSheets)) {}

CardMangerLayer::~CardMangerLayer()
{
    // The carousel and the picker hold pointers back to this screen for their callbacks. They are
    // cut here so that neither can call into a destroyed object if something else still holds it.
    if (m_carousel) {
        m_carousel->setDataSource(nullptr);
        m_carousel->setDelegate(nullptr);
    }
    if (m_picker)
        m_picker->setDelegate(nullptr);
    // The list given to the constructor decides which sheets are released here, not kSheets, which
    // only says what initTexture loads. Each sheet is handled by a call of its own.
    for (const char* sheet : m_releasedSheets)
        screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kCardManager, ScreenId::kGuideCardManage }, { sheet });
}

void CardMangerLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : kSheets)
        frames->addSpriteFramesWithFile(sheet);
}

plat::Rect CardMangerLayer::pickerFrame() const
{
    return kPickerFrame;
}

plat::Size CardMangerLayer::carouselSize() const
{
    return plat::Size(kStripWidth, kCellSize);
}

bool CardMangerLayer::init()
{
    if (!Layer::init())
        return false;
    // The sheets come first because initUI builds its sprites by frame name. The string table must
    // be set before the picker titles below are read.
    initTexture();
    m_strings = StringTable::tableOf(kStrings);
    initUI();
    // The stored value is checked before use, since it serves both as the sort order and as the
    // picker's row.
    m_sortType = card_sort::validSortType(UserData::sharedUserData()->getSortType());

    plat::Array* titles = plat::Array::create();
    for (int row = 0; row < card_sort::kOrders; ++row) {
        // The row number is the sort type, so a missing title becomes an empty row; skipping it
        // would shift the rows below onto the wrong order.
        const char* title = StringTable::textAt(strings(), "sortArray", row);
        titles->addObject(plat::String::create(title ? title : ""));
    }
    // The picker is made once but not added to the screen. onSortClick adds it, and closing it
    // takes it out of the tree again while m_picker keeps it for the next time.
    m_picker = CustomSortPickerView::create(titles, false, pickerFrame());
    if (m_picker) {
        m_picker->setVisible(false);
        m_picker->setDelegate(this);
    }
    screen_kit::addBorderArt(this);
    setKeypadEnabled(true);
    return true;
}

plat::Dictionary* CardMangerLayer::strings() const
{
    return m_strings.get();
}

// Lays out the parts that all view types share. The members filled here from frames and bars may
// be null, so they are tested before each later use. Later code fills these parts but does not
// build them again.
void CardMangerLayer::initUI()
{
    screen_kit::addPicture(this, "card/cardmbg.png", kBottomLeft, Point(0.0f, 0.0f), -2);
    m_rareBackground = screen_kit::addPicture(this, "card/cardmq_1.png", kTopLeft, Point(0.0f, 874.0f), 0);
    m_turning = screen_kit::addPicture(this, "card/cardmq2.png", kCentre, Point(320.0f, 564.0f), 0);
    if (m_turning)
        m_turning->setName("turning");
    screen_kit::addFrame(this, "c_downbg.png", kTopLeft, Point(0.0f, 224.0f), 1);
    screen_kit::addFrame(this, "c_iconbg.png", kBottomLeft, Point(0.0f, 98.0f), 0);
    screen_kit::addFrame(this, "c_blackbg.png", kCentre, Point(320.0f, 292.0f), 1);
    screen_kit::addFrame(this, "c_midbg.png", Point(0.0f, 0.5f), Point(60.0f, 292.0f), 1);

    // The name bar: element, rarity, name, level and experience.
    m_nameBar = screen_kit::addFrame(this, "c_name.png", kTopLeft, Point(0.0f, 960.0f), 2);
    m_element = screen_kit::addFrame(this, "elm_1.png", Point(0.0f, 0.5f), Point(12.0f, 930.0f), 3);
    if (m_element) {
        m_element->setName("element");
        // Hidden until updateInfo meets a card whose element has a frame.
        m_element->setVisible(false);
    }
    m_stars = StarLevel::starWithLevel(0);
    if (m_stars) {
        // 262 points left of the name bar's right edge, 54 below its top.
        const float barRight = m_nameBar ? m_nameBar->getContentSize().width : kStripWidth;
        m_stars->setPosition(Point(barRight - 262.0f, 960.0f - 54.0f));
        m_stars->setName("stars");
        addChild(m_stars, 3);
    }
    m_name = addLabel(this, "", 32.0f, Point(206.0f, 912.0f), kBottomCentre, kWhite, "nameLabel");
    screen_kit::addFrame(this, "c_djbg01.png", Point(0.0f, 0.5f), Point(40.0f, 880.0f), 2);
    screen_kit::addFrame(this, "c_lvcao01.png", Point(0.0f, 0.5f), Point(232.0f, 880.0f), 2);
    m_expBar = screen_kit::makeBar("card/c_lv01.png", Point(237.0f, 889.0f));
    if (m_expBar) {
        m_expBar->setName("expBar");
        addChild(m_expBar, 3);
    }
    m_level = addLabel(this, "", 26.0f, Point(150.0f, 906.0f), kTopCentre, kWhite, "levelLabel");

    m_cost = addLabel(this, "", 36.0f, Point(152.0f, 274.0f), kBottomCentre, kWhite, "costLabel");
    m_hp = addLabel(this, "", 36.0f, Point(356.0f, 274.0f), kBottomCentre, kWhite, "hpLabel");
    m_atk = addLabel(this, "", 36.0f, Point(540.0f, 274.0f), kBottomCentre, kWhite, "atkLabel");
    m_skillStars = SkillStarLevel::starWithLevel(0);
    if (m_skillStars) {
        m_skillStars->setPosition(Point(40.0f, 344.0f));
        m_skillStars->setName("skillStars");
        addChild(m_skillStars, 3);
    }
    initAtkMark();

    // The menu is kept because addViewTypeParts adds more buttons to it. Its z of 4 puts it over
    // the labels and marks at 3 and under the sort picker at 5.
    m_menu = screen_kit::addMenu(this, 4, "menu");
    screen_kit::addButton(m_menu, "c_backbt.png", kTopLeft, Point(560.0f, 956.0f), this, &CardMangerLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(m_menu, "c_skillbt.png", kTopLeft, Point(26.0f, 434.0f), this,
                          &CardMangerLayer::onSkillInfoClick, "skillButton");
    screen_kit::addButton(m_menu, "c_sortbt.png", kTopLeft, Point(490.0f, 90.0f), this, &CardMangerLayer::onSortClick,
                          "sortButton");
    screen_kit::addButton(m_menu, "c_selbt.png", kTopLeft, Point(376.0f, 414.0f), this,
                          &CardMangerLayer::onSpriteSelClick, "pickButton");

    initEquipmentPanel();
}

// Starts hidden; updateInfo shows the mark for a card with a positive Multi_Num, the same value
// that gives a cell its badge.
void CardMangerLayer::initAtkMark()
{
    m_atkUp = screen_kit::addFrame(this, "c_atkup.png", kCentre, Point(464.0f, 680.0f), 3);
    if (m_atkUp) {
        m_atkUp->setName("atkUp");
        m_atkUp->setVisible(false);
    }
}

void CardMangerLayer::initEquipmentPanel()
{
    // Weapon, armor and trinket slots.
    m_equipPanel = screen_kit::addFrame(this, "ev_bg.png", kBottomLeft, Point(2.0f, 554.0f), 3);
    if (m_equipPanel) {
        m_equipPanel->setName("equipPanel");
        plat::Menu* slots = screen_kit::addMenu(m_equipPanel, 1, "slots");
        const float ys[] = { 208.0f, 136.0f, 64.0f };
        // Types run from 1 to 3, while the arrays count from 0, hence the type - 1. With type 1
        // the slot sits at the top, y 208, and with type 3 at the bottom, y 64.
        for (int type = 1; type <= 3; ++type) {
            const std::string frame = "ev_" + std::to_string(type) + "_1.png";
            const std::string name = "slot" + std::to_string(type);
            plat::MenuItemSprite* slot = screen_kit::addButton(slots, frame.c_str(), kBottomLeft,
                                                               Point(10.0f, ys[type - 1]), this,
                                                               &CardMangerLayer::onEquipClick, name.c_str());
            if (!slot)
                continue;
            // Scaling the slot does not change its content size, so updateEquipment can place and
            // size images in the slot's unscaled measure and they shrink along with it.
            slot->setScale(0.575f);
            // The tag carries the type: onEquipClick reads it to tell the change panel which kind
            // of equipment was asked for.
            slot->setTag(type);
            m_slots[type - 1] = slot;
        }
        // The panel appears from level 10 on.
        m_equipPanel->setVisible(UserData::sharedUserData()->getLevel() > kOtherTutorialLevel);
    }
}

// Finishes the screen for one view type and returns it for chaining. The steps depend on each
// other: the earlier picks must be loaded before the labels that count them, and the list must be
// there before the carousel asks for its cells.
CardMangerLayer* CardMangerLayer::initWithViewType(int viewType)
{
    m_viewType = viewType;
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    // Picks confirmed on an earlier visit are taken up again, so the player goes on from them.
    // They are copied into m_selected, and the player data changes only when OK is pressed.
    if (cards && (viewType == card_lists::kMaterials || viewType == card_lists::kSale))
        m_selected = card_lists::troopEntries(viewType == card_lists::kMaterials ? cards->getArAnnexSub()
                                                                                 : cards->getArAnnexSale());
    addViewTypeParts();
    // There is no carousel yet, so this call only fills m_list and hides the ATK mark; the loading
    // and centring follow below.
    sortTable();

    m_carousel = plat::TableView::create(this, carouselSize());
    if (m_carousel) {
        m_carousel->setDirection(plat::ScrollViewDirection::Horizontal);
        m_carousel->setDelegate(this);
        m_carousel->setPosition(Point(0.0f, 98.0f));
        m_carousel->setName("carousel");
        addChild(m_carousel.get(), 1);
    }
    showCarousel(!m_list.empty());
    if (!m_list.empty()) {
        m_carousel->reloadData();
        centreCard(0, false);
        // scrollViewDidScroll refreshes only when the index changes, so it cannot be relied on to
        // fill in the details of the first card.
        updateInfo();
    }
    // Just after the carousel, so that it sees the touches first.
    screen_kit::swallowAllTouches(this, plat::Layer::kDefaultTouchPriority + 1);
    return this;
}

void CardMangerLayer::addViewTypeParts()
{
    switch (m_viewType) {
    case card_lists::kMainCard:
        // Both buttons of a pair lie on the same spot and call the same handler, so only one may
        // be visible. Button 0 shows while the switch is off and button 1 while it is on.
        m_switchButtons[0] = screen_kit::addButton(m_menu, "c_usebt.png", kTopLeft, Point(12.0f, 90.0f), this,
                                                   &CardMangerLayer::onRareClick, "switchOn");
        m_switchButtons[1] = screen_kit::addButton(m_menu, "c_allbt.png", kTopLeft, Point(12.0f, 90.0f), this,
                                                   &CardMangerLayer::onRareClick, "switchOff");
        addLevelMaxUpLabels();
        break;
    case card_lists::kMaterials:
    case card_lists::kSale:
        m_switchButtons[0] = screen_kit::addButton(m_menu, "c_rarebt.png", kTopLeft, Point(12.0f, 90.0f), this,
                                                   &CardMangerLayer::onRareClick, "switchOn");
        m_switchButtons[1] = screen_kit::addButton(m_menu, "c_rarebt2.png", kTopLeft, Point(12.0f, 90.0f), this,
                                                   &CardMangerLayer::onRareClick, "switchOff");
        screen_kit::addButton(m_menu, "c_okbt.png", kTopLeft, Point(516.0f, 414.0f), this, &CardMangerLayer::onOKClick,
                              "okButton");
        addSelectionLabels(m_viewType == card_lists::kMaterials ? "pay" : "sale");
        break;
    default:
        break;
    }
    if (m_switchButtons[1])
        m_switchButtons[1]->setVisible(false);
}

// The count starts from the picks taken over from the player data. The price starts at "0" and is
// then set by updateInfo to the value of the centred card, not to a sum over the picks.
void CardMangerLayer::addSelectionLabels(const char* priceWord)
{
    screen_kit::addFrame(this, "c_sell.png", kBottomLeft, Point(236.0f, 782.0f), 2);
    addLabel(this, StringTable::textIn(strings(), "hasSel"), 24.0f, Point(306.0f, 802.0f), kBottomLeft, kWhite,
             "hasSelLabel");
    m_selectedCount = addLabel(this, std::to_string(m_selected.size()), 24.0f, Point(410.0f, 802.0f), kBottomCentre,
                               kRed, "selectedCount");
    addLabel(this, StringTable::textIn(strings(), "zhi"), 24.0f, Point(444.0f, 802.0f), kBottomCentre, kWhite,
             "zhiLabel");
    addLabel(this, StringTable::textIn(strings(), priceWord), 24.0f, Point(470.0f, 802.0f), kBottomLeft, kWhite,
             "priceWord");
    m_price = addLabel(this, "0", 24.0f, Point(578.0f, 802.0f), kBottomCentre, kRed, "priceLabel");
}

// The parts are collected so that they can be shown or hidden together. The count is also kept by
// itself, because updateInfo changes its text for each card. Whether they show is decided once,
// here, from the player data.
void CardMangerLayer::addLevelMaxUpLabels()
{
    m_levelMaxUpParts.push_back(screen_kit::addFrame(this, "c_sell.png", kBottomLeft, Point(402.0f, 782.0f), 2));
    m_levelMaxUpParts.push_back(addLabel(this, StringTable::textIn(strings(), "tupo"), 24.0f, Point(472.0f, 802.0f),
                                         kBottomLeft, kWhite, "tupoLabel"));
    m_levelMaxUpCount = addLabel(this, "0", 24.0f, Point(576.0f, 802.0f), kBottomCentre, kRed, "levelMaxUpCount");
    m_levelMaxUpParts.push_back(m_levelMaxUpCount);
    m_levelMaxUpParts.push_back(addLabel(this, StringTable::textIn(strings(), "ci"), 24.0f, Point(610.0f, 802.0f),
                                         kBottomCentre, kWhite, "ciLabel"));
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const bool shown = cards && cards->getIsCanLevelMaxUp();
    // A frame that could not be made leaves a null in the list.
    for (plat::Node* part : m_levelMaxUpParts) {
        if (part)
            part->setVisible(shown);
    }
}

// --- Sorting --------------------------------------------------------------------------------

void CardMangerLayer::sortTable()
{
    const bool troopOnly = m_viewType == card_lists::kMainCard && m_switchOn;
    // The records come along with the uids so that the sort can read them without looking each
    // card up again.
    std::vector<card_lists::Listed> listed = card_lists::listedForViewType(m_viewType, m_switchOn);
    card_sort::sortListed(listed, m_sortType);
    m_list = screen_kit::uidsOf(listed);
    if (troopOnly) {
        if (m_carousel) {
            // Changing to the troop list keeps the position as far as it can: index 7 in a list of
            // 3 becomes 2, and an empty list gives 0. The index is corrected before the reload,
            // since the reload can lead to callbacks that use it.
            m_curIndex = std::min(m_curIndex, std::max(0, static_cast<int>(m_list.size()) - 1));
            m_carousel->reloadData();
            if (!m_list.empty()) {
                centreCard(m_curIndex, false);
                updateInfo();
            }
        }
        return;
    }
    if (m_viewType == card_lists::kTroopSlot) {
        const std::string own = card_lists::slotCard();
        // Inserted after the sort, so the slot's present card stands first whatever the order.
        // slotCard gives "" for an empty slot, and then nothing is added.
        if (!own.empty())
            m_list.insert(m_list.begin(), own);
    }
    // This is the case during initWithViewType, which loads the carousel itself once it is made.
    if (!m_carousel) {
        if (m_atkUp)
            m_atkUp->setVisible(false);
        return;
    }
    if (!m_list.empty()) {
        // In these lists a new order starts again from the first card. The index is reset before
        // the reload so that it never points past a list that has become shorter.
        m_curIndex = 0;
        m_carousel->reloadData();
        centreCard(0, false);
        updateInfo();
    } else {
        // The reload clears the old heads from the strip. There is no centred card, so the details
        // are left alone.
        m_carousel->reloadData();
    }
}

// Choosing the row already in use, or one out of range, only closes the picker. A new row goes to
// the player data for this session and to the settings store, then the list is rebuilt in the new
// order.
void CardMangerLayer::PickerSelectRow(int row)
{
    if (row != m_sortType && row >= 0 && row < card_sort::kOrders) {
        m_sortType = row;
        UserData::sharedUserData()->setSortType(row);
        plat::SettingsStore& settings = plat::SettingsStore::getInstance();
        settings.setText(card_sort::kSettingsKey, std::to_string(row));
        settings.flushInBackground();
        sortTable();
    }
    if (m_picker) {
        m_picker->setVisible(false);
        // Removed without cleanup because the same picker is added again at the next click on the
        // sort button.
        m_picker->removeFromParentAndCleanup(false);
    }
}

bool CardMangerLayer::isPickerShown() const
{
    // A closed picker still exists outside the tree, so having the object is not enough: it must
    // also have a parent and be visible. Button handlers use this test to ignore clicks while the
    // picker is open.
    return m_picker && m_picker->getParent() && m_picker->isVisible();
}

// --- Lookups ----------------------------------------------------------------------------------

const std::string* CardMangerLayer::getCurUID() const
{
    // The result points into m_list and goes stale as soon as sortTable replaces the list, so
    // callers use or copy it at once. Null means that there is no centred card.
    if (m_curIndex < 0 || m_curIndex >= static_cast<int>(m_list.size()))
        return nullptr;
    return &m_list[static_cast<std::size_t>(m_curIndex)];
}

CardData* CardMangerLayer::getCurCardData() const
{
    const std::string* uid = getCurUID();
    // The record is looked up at each call instead of being kept, so a card that has left the
    // player's collection gives null and no dangling pointer.
    return uid ? ownedCard(*uid) : nullptr;
}

std::string CardMangerLayer::getCurCardPicName() const
{
    const CardData* card = getCurCardData();
    return card ? pictureName(*card) : std::string();
}

std::string CardMangerLayer::getCardHeadNameByIndex(int index) const
{
    // Card positions are expected here, not table cells; the empty end cells must already be
    // subtracted. Picture 12 with status 1 gives "head12_1.png".
    if (index < 0 || index >= static_cast<int>(m_list.size()))
        return std::string();
    const CardData* card = ownedCard(m_list[static_cast<std::size_t>(index)]);
    return card ? "head" + std::to_string(card->getSpiritPic()) + "_" + std::to_string(card->getSpiritStatus()) + ".png"
                : std::string();
}

int CardMangerLayer::getCardMultiNumByIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_list.size()))
        return 0;
    const CardData* card = ownedCard(m_list[static_cast<std::size_t>(index)]);
    // A missing card gives 0, which makes the cell show no badge.
    return card ? card->getMulti_Num() : 0;
}

bool CardMangerLayer::SetContainCard(const std::string& uid) const
{
    // Only asks whether the uid is among the picks; nothing is changed, whatever the name
    // suggests.
    return std::find(m_selected.begin(), m_selected.end(), uid) != m_selected.end();
}

bool CardMangerLayer::isSameToMainCard(const std::string& uid) const
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    // The mark needs both a main card and the player data's flag for it. Without either, no
    // material is marked, even one of the main card's type.
    if (!cards || !cards->getMainUID() || !cards->getIsCanLevelMaxUp())
        return false;
    const CardData* main = ownedCard(cards->getMainUID()->getString());
    const CardData* card = ownedCard(uid);
    // The type is compared, not the uid: the mark is for another copy of the same card.
    return main && card && main->getTypeID() == card->getTypeID();
}

// --- Picks ------------------------------------------------------------------------------------

void CardMangerLayer::endForAnnexMain()
{
    const std::string* uid = getCurUID();
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!uid || !cards)
        return;
    // A new string is made from the uid because the uid lives in this screen's list, which going
    // back may destroy.
    cards->setMainUID(plat::String::create(*uid));
    SceneMgr::goBack();
}

void CardMangerLayer::addSel()
{
    const std::string* uid = getCurUID();
    if (!uid)
        return;
    // Must be asked before the toggle, which reverses the answer.
    const bool adding = !SetContainCard(*uid);
    // A refused pick changes nothing, so the cell, the count and the position stay as they are.
    if (!card_lists::togglePick(m_selected, *uid))
        return;
    // The table counts the empty cells at the front, so card 0 is cell kEndCells. Only this one
    // cell is rebuilt to show or drop its selection mark.
    if (m_carousel)
        m_carousel->updateCellAtIndex(static_cast<unsigned int>(m_curIndex + kEndCells));
    if (m_selectedCount)
        m_selectedCount->setString(std::to_string(m_selected.size()));
    // Adding moves on to the next card so that several can be picked in a row; taking a pick back
    // stays where it is.
    if (adding)
        goToNextSpr();
}

void CardMangerLayer::endForTroop()
{
    const std::string* uid = getCurUID();
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    plat::Array* troop = cards ? cards->getArTempTroop() : nullptr;
    if (!uid || !troop)
        return;
    const int index = cards->getTroopIndex();
    // Checked before any change, so a slot index outside the troop leaves both the icon and the
    // troop alone and the screen open.
    if (index < 0 || index >= static_cast<int>(troop->count()))
        return;
    const auto* entry = dynamic_cast<const plat::String*>(troop->objectAtIndex(static_cast<unsigned int>(index)));
    // If the card being replaced was also the chosen icon, the new card takes over that role. This
    // has to come before the replacement, because entry points at the string that the array is
    // about to let go.
    if (entry && cards->getTempIcon() && entry->getString() == cards->getTempIcon()->getString())
        cards->setTempIcon(plat::String::create(*uid));
    troop->replaceObjectAtIndex(static_cast<unsigned int>(index), plat::String::create(*uid));
    SceneMgr::goBack();
    SceneMgr::goCardTroopUI();
}

void CardMangerLayer::endForCompose()
{
    const std::string* uid = getCurUID();
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!uid || !cards)
        return;
    // The first pick for a formula starts the slot array from the texts in the string table, read
    // until textAt gives null. Later picks find the array and keep what the other slots hold.
    if (!cards->getArCompose()) {
        std::vector<std::string> start;
        for (int i = 0; const char* text = StringTable::textAt(strings(), "composeArray", i); ++i)
            start.emplace_back(text);
        cards->setArCompose(arrayOf(start));
    }
    plat::Array* slots = cards->getArCompose();
    const int index = cards->getTempComposeIndex();
    if (index < 0 || index >= static_cast<int>(slots->count()))
        return;
    slots->replaceObjectAtIndex(static_cast<unsigned int>(index), plat::String::create(*uid));
    // The index is cleared after the card is stored. At -1 no slot is being filled, and the
    // compose list would come out empty.
    cards->setTempComposeIndex(-1);
    SceneMgr::goBack();
}

// --- Buttons ----------------------------------------------------------------------------------

void CardMangerLayer::onSpriteSelClick(plat::Object*)
{
    if (isPickerShown())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    pickCurrent();
}

// Shared by the pick button and by a tap on the big picture. Only the button plays the click
// sound, so the sound belongs in the handler and not here.
void CardMangerLayer::pickCurrent()
{
    switch (m_viewType) {
    case card_lists::kMainCard:
        endForAnnexMain();
        break;
    case card_lists::kMaterials:
    case card_lists::kSale:
        addSel();
        break;
    case card_lists::kTroopSlot:
        endForTroop();
        break;
    case card_lists::kComposeSlot:
        endForCompose();
        break;
    default:
        break;
    }
}

void CardMangerLayer::onOKClick(plat::Object*)
{
    if (isPickerShown())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards)
        return;
    // An empty selection is stored as null; troopEntries reads that as an empty list on the next
    // visit, so clearing the picks works.
    plat::Array* picked = m_selected.empty() ? nullptr : arrayOf(m_selected);
    if (m_viewType == card_lists::kMaterials) {
        cards->setArAnnexSub(picked);
        SceneMgr::goBack();
    } else if (m_viewType == card_lists::kSale) {
        cards->setArAnnexSale(picked);
        // The sale screen is opened after going back, in the same order as onBackClick, so
        // confirming and leaving end in the same place.
        SceneMgr::goBack();
        SceneMgr::goCardSaleUI();
    }
}

// Leaves without writing m_selected, so material and sale picks made since the screen opened are
// lost. The sale and troop views also reopen the screen they serve.
void CardMangerLayer::onBackClick(plat::Object*)
{
    if (isPickerShown())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goBack();
    if (m_viewType == card_lists::kSale)
        SceneMgr::goCardSaleUI();
    else if (m_viewType == card_lists::kTroopSlot)
        SceneMgr::goCardTroopUI();
}

void CardMangerLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &CardMangerLayer::onBackClick);
}

void CardMangerLayer::onRareClick(plat::Object*)
{
    if (isPickerShown())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    // Noted before sortTable replaces the list, as it is compared with the new state below.
    const bool wasEmpty = m_list.empty();
    m_switchOn = !m_switchOn;
    if (m_switchButtons[0])
        m_switchButtons[0]->setVisible(!m_switchOn);
    if (m_switchButtons[1])
        m_switchButtons[1]->setVisible(m_switchOn);
    sortTable();
    // Showing or hiding matters only when the list turns from empty to filled or back. It also
    // starts or stops the picture timer.
    if (wasEmpty != m_list.empty())
        showCarousel(!m_list.empty());
}

void CardMangerLayer::onSortClick(plat::Object*)
{
    if (isPickerShown() || !m_picker)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    // The picker opens at the order in use, so closing it on that row changes nothing.
    m_picker->setPIckerSelectRow(m_sortType);
    // The parent test keeps the picker from being added a second time while it is in the tree.
    if (!m_picker->getParent()) {
        addChild(m_picker.get(), 5);
        m_picker->setVisible(true);
    }
}

void CardMangerLayer::onSkillInfoClick(plat::Object*)
{
    const CardData* card = beginSkillInfo();
    if (!card)
        return;
    const std::string title = skillInfoTitle(*card);
    const char* desc = card->getSpiritSkillDesc();
    std::string text = desc ? desc : "";
    // Both times are widened to 64 bits before the subtraction.
    const long long left = static_cast<long long>(card->getEndTime()) - static_cast<long long>(plat::Clock::now());
    if (card->getMulti_Num() > 0 && left <= kBonusDateWindow) {
        const std::time_t end = card->getEndTime();
        std::tm at {};
        // The date is worked out in UTC, not in the device's time zone. tm_year counts from 1900
        // and tm_mon from 0, so 124 and 0 read as year 2024, month 1.
        gmtime_r(&end, &at);
        // The words between the numbers come from the string table, so the date reads as year,
        // month, day and hour in the game's language.
        const auto word = [this](const char* key) { return std::string(StringTable::textIn(strings(), key)); };
        text += "\n" + word("multi1") + std::to_string(at.tm_year + 1900) + word("nian") + std::to_string(at.tm_mon + 1)
            + word("yue") + std::to_string(at.tm_mday) + word("ri") + std::to_string(at.tm_hour) + word("shi");
    }
    screen_kit::showNotice(title.c_str(), text.c_str(), kNoButtonsTag);
}

// Gives the card to describe, or null when the picker is open or no card is centred. The click
// sounds only when a notice can follow.
const CardData* CardMangerLayer::beginSkillInfo()
{
    if (isPickerShown())
        return nullptr;
    const CardData* card = getCurCardData();
    if (card)
        SoundMgr::sharedSoundMgr()->btnClick();
    return card;
}

std::string CardMangerLayer::skillInfoTitle(const CardData& card) const
{
    const char* skill = card.getSpiritSkillName();
    // A skill at level 3 reads as its name, then "(3/5", the "ji" text and ")". A card without a
    // skill name still gets the level part.
    return std::string(skill ? skill : "") + "(" + std::to_string(card.getSkillLevel()) + "/5"
        + StringTable::textIn(strings(), "ji") + ")";
}

// --- The detail panel ------------------------------------------------------------------------

int CardMangerLayer::priceOf(const CardData& card) const
{
    // The same label serves both views, showing the cost of feeding the card in one and what it
    // sells for in the other. Other views get 0.
    if (m_viewType == card_lists::kMaterials)
        return card_rows::feedCost(card);
    if (m_viewType == card_lists::kSale)
        return card_rows::saleValue(card);
    return 0;
}

// Redraws the details for the centred card. Values that belong to the picture are skipped while
// that picture is still up; values that differ between two copies of a card are written at each
// call.
void CardMangerLayer::updateInfo()
{
    const CardData* card = getCurCardData();
    if (!card)
        return;
    const std::string picture = pictureName(*card);
    auto* shown = dynamic_cast<SpriteForCard*>(getChildByTag(kPictureTag));
    // Two cards with one picture name are taken to share cost, rarity and element, so those parts
    // can stay. With no picture up yet, the test fails and everything is filled in.
    const bool samePicture = shown && shown->getSprName() && shown->getSprName()->getString() == picture;
    if (!samePicture) {
        // The old picture goes at once, so it is not seen beside the new card's details. The new
        // one comes later, through the updateImage timer.
        if (shown)
            shown->removeFromParentAndCleanup(true);
        if (m_cost)
            m_cost->setString(std::to_string(card->getSpiritCost()));
        const int rare = card->getSpiritRare();
        if (m_stars)
            m_stars->updateLevel(rare);
        const int element = card->getSpiritElement();
        if (m_element) {
            // An element outside 1 to 6, or a frame that is not loaded, hides the icon, so the
            // last card's element does not stay on the screen.
            plat::SpriteFrame* frame = element >= 1 && element <= 6
                ? plat::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("elm_" + std::to_string(element)
                                                                                      + ".png")
                : nullptr;
            if (frame)
                m_element->setDisplayFrame(frame);
            m_element->setVisible(frame != nullptr);
        }
        if (m_rareBackground) {
            if (plat::Texture2D* texture = plat::TextureCache::sharedTextureCache()->addImage(rareBackground(rare))) {
                m_rareBackground->setTexture(texture);
                // The rectangle is set again to the new texture's full size, as the three
                // backgrounds need not be equally large.
                m_rareBackground->setTextureRect(plat::Rect(plat::Point(0.0f, 0.0f), texture->getContentSize()));
            }
        }
    }
    if (m_name) {
        const char* name = card->getSpiritName();
        m_name->setString(name ? name : "");
    }
    if (m_level)
        m_level->setString(std::to_string(card->getLevel()) + "/" + std::to_string(card->getMaxLevel()));
    if (m_hp)
        m_hp->setString(std::to_string(card->getSpiritHP()));
    if (m_atk)
        m_atk->setString(std::to_string(card->getSpiritAtk()));
    if (m_expBar)
        screen_kit::setBarPercent(m_expBar, static_cast<float>(card->getSpiritExpRate()));
    // The label exists only in the materials and sale views, the two for which priceOf gives a
    // value.
    if (m_price)
        m_price->setString(std::to_string(priceOf(*card)));
    if (m_levelMaxUpCount)
        m_levelMaxUpCount->setString(std::to_string(card->getSpiritLevelUp()));
    if (m_skillStars)
        m_skillStars->updateLevel(card->getSkillLevel());
    if (m_atkUp)
        m_atkUp->setVisible(card->getMulti_Num() > 0);
    updateEquipment();
}

void CardMangerLayer::updateImage(float)
{
    // Runs every kRefreshSeconds while the strip is shown. Checking by timer means that cards
    // passed between two ticks in a quick scroll are not loaded; only the one centred at a tick
    // is.
    const std::string current = getCurCardPicName();
    if (current.empty())
        return;
    auto* shown = dynamic_cast<SpriteForCard*>(getChildByTag(kPictureTag));
    if (shown && shown->getSprName() && shown->getSprName()->getString() == current)
        return;
    if (shown)
        shown->removeFromParentAndCleanup(true);
    loadCurImage();
}

void CardMangerLayer::loadCurImage()
{
    const std::string current = getCurCardPicName();
    // m_loading names the latest request. While it is under way, further ticks for the same card
    // do not ask again, but moving to another card starts a new request and takes over the name.
    if (current.empty() || current == m_loading)
        return;
    m_loading = current;
    // The loader keeps this screen alive until it calls back.
    TextureCacheZip::addImageAsyncInZipFile(current.c_str(), this, &CardMangerLayer::fillImage, "monpic.zip",
                                            BuildConfig::kArchivePassword);
}

void CardMangerLayer::fillImage(textureZipStruct* loaded)
{
    plat::Texture2D* texture = loaded ? loaded->get_Texture() : nullptr;
    const std::string name = loaded && loaded->get_Filename() ? loaded->get_Filename()->getString() : std::string();
    // An older request that finishes late has another name and must not clear the mark of the
    // newer one. When the latest load ends without a texture, the mark is cleared too, so the next
    // tick tries again.
    if (name == m_loading)
        m_loading.clear();
    if (!texture)
        return;
    // A picture for a screen already left is dropped.
    if (isRunning()) {
        // A picture that arrives late is put up even if its card is no longer centred. The next
        // updateImage sees that the name differs, removes it and asks for the current one.
        if (plat::Node* shown = getChildByTag(kPictureTag))
            shown->removeFromParentAndCleanup(true);
        if (SpriteForCard* picture = SpriteForCard::spriteWithTextureAndName(texture, name)) {
            picture->setPosition(kPictureAt);
            picture->setOpacity(120);
            picture->setName("picture");
            addChild(picture, -1, kPictureTag);
            picture->runAction(plat::FadeIn::create(0.5f));
        }
    }
    // Done whether the picture was shown or dropped; otherwise each card looked at would leave its
    // large texture in the cache.
    releasePictureTexture(texture);
}

void CardMangerLayer::releasePictureTexture(plat::Texture2D* texture)
{
    plat::TextureCache::sharedTextureCache()->removeTexture(texture);
}

// Works in two passes: the first puts an empty-slot image into each slot, the second turns the
// images of worn pieces into their icons. A piece that cannot be shown leaves the empty image in
// place.
void CardMangerLayer::updateEquipment()
{
    const CardData* card = getCurCardData();
    if (!card)
        return;
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    // An element outside 1-6 has no empty-slot frame: the button's own shows.
    const int element = card->getSpiritElement();
    for (int type = 1; type <= 3; ++type) {
        plat::MenuItem* slot = m_slots[type - 1];
        if (!slot)
            continue;
        // The old image goes before the element is checked, so the previous card's icon cannot
        // stay behind when the new card has no empty-slot frame.
        if (plat::Node* old = slot->getChildByTag(kSlotImageTag))
            old->removeFromParentAndCleanup(true);
        if (element < 1 || element > 6)
            continue;
        // Type 2 on a card of element 5 gives "ev_2_5.png".
        const std::string empty = "ev_" + std::to_string(type) + "_" + std::to_string(element) + ".png";
        const plat::Size size = slot->getContentSize();
        if (plat::Sprite* image = screen_kit::addFrame(slot, empty.c_str(), kCentre,
                                                       Point(size.width / 2.0f, size.height / 2.0f), 1)) {
            image->setName("slotImage");
            image->setTag(kSlotImageTag);
        }
    }
    const UserEquipmentData* equipment = UserData::sharedUserData()->getEquipmentData();
    const plat::Dictionary* pieces = equipment ? equipment->getDtEquipData() : nullptr;
    const plat::Array* worn = card->getArEquipments();
    for (unsigned int i = 0; pieces && worn && i < worn->count(); ++i) {
        const auto* uid = dynamic_cast<const plat::String*>(worn->objectAtIndex(i));
        const auto* item = uid ? pieces->objectForKeyAs<EquipmentInfoData>(uid->getString()) : nullptr;
        const int type = item ? item->getType() : 0;
        // 0 stands for a piece that is not in the player's equipment, so it falls out together
        // with types that have no slot.
        if (type < 1 || type > 3 || !m_slots[type - 1])
            continue;
        const char* icon = item->getIcon();
        plat::SpriteFrame* frame = icon ? frames->spriteFrameByName(std::string(icon) + ".png") : nullptr;
        if (!frame)
            continue;
        plat::MenuItem* slot = m_slots[type - 1];
        auto* image = dynamic_cast<plat::Sprite*>(slot->getChildByTag(kSlotImageTag));
        // Happens when the first pass made no image, for instance with an element outside 1 to 6.
        // The new image gets the same tag, so the next update finds and removes it.
        if (!image) {
            const plat::Size size = slot->getContentSize();
            image = plat::Sprite::createWithSpriteFrame(frame);
            if (!image)
                continue;
            image->setPosition(Point(size.width / 2.0f, size.height / 2.0f));
            image->setName("slotImage");
            slot->addChild(image, 1, kSlotImageTag);
        }
        image->setDisplayFrame(frame);
        // If two worn pieces share a type, the later one takes the slot, and the rarity border of
        // the earlier one must go first.
        image->removeAllChildrenWithCleanup(true);
        // The icon fills the slot.
        const float side = image->getContentSize().width;
        // Measured after the frame was changed, since the icon's size differs from the empty
        // image's. An icon 100 wide in a slot 120 wide is scaled by 1.2; a width of 0 is left
        // alone to avoid dividing by it.
        if (side > 0.0f)
            image->setScale(slot->getContentSize().width / side);
        const int rare = item->getRare();
        if (rare >= 1 && rare <= 6) {
            const std::string border = "ei_0_" + std::to_string(rare) + ".png";
            // The border is a child of the icon and so takes on its scale.
            if (plat::Sprite* ring = screen_kit::addFrame(image, border.c_str(), kBottomLeft, Point(0.0f, 0.0f), 1))
                ring->setName("rareFrame");
        }
    }
}

void CardMangerLayer::onEquipClick(plat::Object* sender)
{
    if (isPickerShown())
        return;
    if (UserData::sharedUserData()->getLevel() <= kOtherTutorialLevel) {
        screen_kit::showNotice(StringTable::textForKey("font/main_strings.xml", "mainExitTitle")->getCString(),
                               StringTable::textForKey("font/main_strings.xml", "EquipmentClickDesc")->getCString(),
                               kNoButtonsTag);
        return;
    }
    const std::string* uid = getCurUID();
    auto* slot = dynamic_cast<plat::Node*>(sender);
    // One change panel at a time: a panel already open is found by its tag, and further clicks do
    // nothing until it is gone.
    if (!uid || !slot || getChildByTag(kEquipPanelTag))
        return;
    if (plat::Layer* panel = SceneMgr::createEquipmentChangePanel(slot->getTag(), uid->c_str())) {
        panel->setPosition(Point(0.0f, 0.0f));
        addChild(panel, kEquipPanelTag, kEquipPanelTag);
    }
    updateForOtherTutorial();
}

// The panel is removed first, which lets slots be clicked again and taps on the picture count as
// picks. Then the slots are redrawn and the tutorial moves one step on.
void CardMangerLayer::updateUIForEquipAttach()
{
    if (plat::Node* panel = getChildByTag(kEquipPanelTag))
        panel->removeFromParentAndCleanup(true);
    updateEquipment();
    updateForOtherTutorial();
}

void CardMangerLayer::setTutorialWindow(float x, float y, float width, float height)
{
    // The old window is removed first, so that only one opening exists at a time. The z of 1000
    // keeps it above the rest of the screen, the change panel included.
    if (plat::Node* old = getChildByTag(kTutorialTag))
        old->removeFromParentAndCleanup(true);
    if (GuideCanTouchLayer* window = GuideCanTouchLayer::createWithRect(plat::Rect(x, y, width, height)))
        addChild(window, 1000, kTutorialTag);
}

// Each call moves the equipment tutorial on by one. Entering the screen sets step 5, opening the
// change panel then leads to 6 and attaching a piece to 7. A further call takes the default
// branch, which closes the window, shows the last notice and sets 8. Outside the tutorial nothing
// happens.
void CardMangerLayer::updateForOtherTutorial()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsOtherTutorial())
        return;
    switch (user->getEquipTutorialStep()) {
    case 5:
        setTutorialWindow(530.0f, 512.0f, 68.0f, 68.0f);
        user->setEquipTutorialStep(6);
        break;
    case 6:
        setTutorialWindow(546.0f, 866.0f, 90.0f, 90.0f);
        user->setEquipTutorialStep(7);
        break;
    default: {
        if (plat::Node* old = getChildByTag(kTutorialTag))
            old->removeFromParentAndCleanup(true);
        const char* table = "font/tutorial_strings.xml";
        // This screen is passed along with kHomeBoxTag so that popBoxCallBack can tell this box
        // apart from others and go to the main menu.
        screen_kit::showOkNotice(StringTable::textForKey(table, "tipError")->getCString(),
                                 StringTable::textForKey(table, "equipDesc2")->getCString(), kHomeBoxTag, this);
        user->setEquipTutorialStep(8);
        break;
    }
    }
}

void CardMangerLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag == 0 && boxTag == kHomeBoxTag)
        SceneMgr::goMainMenuUI();
}

void CardMangerLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // The turn starts only when the transition has ended. 359.88 degrees in 50 seconds is about
    // 7.2 degrees a second, repeated without end.
    if (m_turning)
        m_turning->runAction(plat::RepeatForever::create(plat::RotateBy::create(50.0f, 359.88f)));
    beginEquipmentTutorial();
}

void CardMangerLayer::beginEquipmentTutorial()
{
    UserData* user = UserData::sharedUserData();
    // Runs each time the screen has been entered, so the tutorial's steps on this screen start
    // again from 5.
    if (user->getIsOtherTutorial()) {
        setTutorialWindow(12.0f, 762.0f, 68.0f, 68.0f);
        user->setEquipTutorialStep(5);
    }
}

// --- Carousel ---------------------------------------------------------------------------------

float CardMangerLayer::offsetForCell(int cell)
{
    // Gives the offset that puts a cell's middle at the middle of the strip. With a strip 640 wide
    // and cells 120 wide, cell 3 gives -(360 - 320 + 60) = -100, so it spans 260 to 380 around
    // 320. The cell number includes the empty cells at the front.
    return -(kCellSize * static_cast<float>(cell) - kStripWidth / 2.0f + kCellSize / 2.0f);
}

int CardMangerLayer::cardIndexAtOffset(float offsetX, int cards)
{
    // Besides giving -1 for an empty list, this keeps the upper bound of the clamp from falling
    // below the lower one, which std::clamp does not allow.
    if (cards <= 0)
        return -1;
    // The reverse of offsetForCell: with the same sizes, offset -100 gives (320 + 100) / 120 =
    // 3.5, so cell 3. Rounding down, not towards zero, keeps cells left of the start negative, and
    // the clamp then holds an overpulled strip at the first or last card.
    const int cell = static_cast<int>(std::floor((kStripWidth / 2.0f - offsetX) / kCellSize));
    return std::clamp(cell - kEndCells, 0, cards - 1);
}

void CardMangerLayer::showCarousel(bool shown)
{
    if (m_carousel)
        m_carousel->setVisible(shown);
    // m_imageScheduled keeps the timer from being started twice or stopped when it is not running.
    // Hiding the strip also removes the big picture, as no centred card is left for it to show.
    if (shown && !m_imageScheduled) {
        schedule(&CardMangerLayer::updateImage, kRefreshSeconds);
        m_imageScheduled = true;
    } else if (!shown && m_imageScheduled) {
        unschedule(&CardMangerLayer::updateImage);
        m_imageScheduled = false;
        if (plat::Node* picture = getChildByTag(kPictureTag))
            picture->removeFromParentAndCleanup(true);
    }
}

void CardMangerLayer::centreCard(int index, bool animated)
{
    // Takes a card index and adds the front cells itself. It does not set m_curIndex; during a
    // scroll, scrollViewDidScroll does that.
    if (m_carousel)
        m_carousel->setContentOffset(Point(offsetForCell(index + kEndCells), 0.0f), animated);
}

void CardMangerLayer::goToNextSpr()
{
    // On the last card nothing moves; the strip does not wrap round to the first.
    if (m_curIndex + 1 < static_cast<int>(m_list.size()))
        centreCard(m_curIndex + 1, true);
}

plat::Size CardMangerLayer::cellSizeForTable(plat::TableView*)
{
    return plat::Size(kCellSize, kCellSize);
}

unsigned int CardMangerLayer::numberOfCellsInTableView(plat::TableView*)
{
    // The empty cells at both ends give the first and last cards room to reach the middle. An
    // empty list has no end cells either, so 10 cards make 10 + 2 * kEndCells cells and 0 cards
    // make 0.
    return m_list.empty() ? 0u : static_cast<unsigned int>(m_list.size()) + 2u * kEndCells;
}

plat::TableViewCell* CardMangerLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    // A cell that scrolled out is used again when there is one. It must be reset, or the marks and
    // badge of its former card would show on the new one.
    auto* cell = dynamic_cast<CardItemCell*>(table->dequeueCell());
    if (!cell)
        cell = CardItemCell::create();
    else
        cell->reset();
    const int index = static_cast<int>(idx) - kEndCells;
    // End cells stay blank, but the table still needs a cell object for them.
    if (index < 0 || index >= static_cast<int>(m_list.size()))
        return cell;
    const std::string& uid = m_list[static_cast<std::size_t>(index)];
    const std::string head = getCardHeadNameByIndex(index);
    if (!head.empty()) {
        // No parent is given, so the picture is only made here; setSprite adds it to the cell.
        if (plat::Sprite* sprite = screen_kit::addArchivePicture(nullptr, "headicon.zip", head.c_str(), kBottomLeft,
                                                                Point(0.0f, 0.0f), 0)) {
            cell->setSprite(sprite);
            sprite->setScale(kHeadSide / sprite->getContentSize().width);
        }
    }
    // The materials view leaves out the ATK badge, which would share the layer of the level mark
    // set below.
    if (m_viewType != card_lists::kMaterials)
        cell->setMultiNumValue(getCardMultiNumByIndex(index));
    if ((m_viewType == card_lists::kMaterials || m_viewType == card_lists::kSale) && SetContainCard(uid))
        cell->setSprsel(plat::Sprite::createWithSpriteFrameName("c_seled.png"));
    if (m_viewType == card_lists::kMaterials && isSameToMainCard(uid))
        cell->setSprLevelMaxUp(plat::Sprite::createWithSpriteFrameName("c_levelup.png"));
    return cell;
}

void CardMangerLayer::tableCellTouched(plat::TableView*, plat::TableViewCell* cell)
{
    if (isPickerShown() || !cell)
        return;
    const int index = static_cast<int>(cell->getIdx()) - kEndCells;
    if (index < 0 || index >= static_cast<int>(m_list.size()))
        return;
    // A touched card is only scrolled to the middle; picking it takes the button or a tap on the
    // big picture. The details change on the way, as the scroll passes each card.
    centreCard(index, true);
}

void CardMangerLayer::scrollViewDidScroll(plat::ScrollView* view)
{
    if (!view || m_list.empty())
        return;
    const int index = cardIndexAtOffset(view->getContentOffset().x, static_cast<int>(m_list.size()));
    // Scrolling reports far more often than the centred card changes, so this test spares
    // updateInfo most of the calls.
    if (index == m_curIndex)
        return;
    plat::log("curSel_ %d  temp %d", index, m_curIndex);
    m_curIndex = index;
    updateInfo();
}

void CardMangerLayer::scrollViewDidAdjustScroll(plat::ScrollView*)
{
    // Once the strip comes to rest between two cards, it is pulled on until the current one stands
    // exactly in the middle.
    if (!m_list.empty())
        centreCard(m_curIndex, true);
}

// --- Touches ------------------------------------------------------------------------------------

bool CardMangerLayer::onTouchBegan(plat::Touch* touch)
{
    m_touchInPicker = false;
    const plat::Rect frame = pickerFrame();
    // The picker's frame is given by its top-left corner, while containsPoint needs the
    // bottom-left one. With the frame at y 600 and a height of 484, the area runs from y 116 to
    // 600.
    const plat::Rect area(frame.origin.x, frame.origin.y - frame.size.height, frame.size.width, frame.size.height);
    // Declining the touch leaves it to the picker; this screen then gets no onTouchEnded for it
    // and does not close the picker.
    if (isPickerShown() && area.containsPoint(touch->getLocation()))
        return false;
    return true;
}

void CardMangerLayer::onTouchEnded(plat::Touch* touch)
{
    if (isPickerShown()) {
        m_picker->setVisible(false);
        m_picker->removeFromParentAndCleanup(false);
        // A touch outside the open picker only closes it; without this return the same touch could
        // also pick the card.
        return;
    }
    const plat::Rect pickArea(kPickArea[0], kPickArea[1], kPickArea[2], kPickArea[3]);
    // The picture must be loaded, so a tap on the empty area picks nothing, and the change panel
    // must be closed, since it lies over the same place.
    if (getChildByTag(kPictureTag) && pickArea.containsPoint(touch->getLocation()) && !getChildByTag(kEquipPanelTag))
        pickCurrent();
}

void registerCardMangerLayer(ScreenRegistry& registry)
{
    // The registry makes the screen in both steps, create and then initWithViewType, so those who
    // open it cannot get a half-built one. A failed create is passed on as null.
    registry.cardManager = [](int viewType) -> plat::Layer* {
        CardMangerLayer* layer = CardMangerLayer::create();
        return layer ? layer->initWithViewType(viewType) : nullptr;
    };
    registry.cardManagerUpdateUIForEquipAttach = ScreenRegistry::on<CardMangerLayer>(
        &CardMangerLayer::updateUIForEquipAttach);
}
