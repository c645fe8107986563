/*
 * Builds the screen where a player chooses a formula, fills its material slots with owned cards
 * and sends one compose request, together with the chooser that lies over it. The formula id, the
 * picked cards and the slot being filled live in UserPictureData, so the chooser, the card manager
 * and this screen exchange them there rather than through the layers. A tap on a formula row
 * stores the id, tells the compose layer to reread it and closes the chooser. initWithFormulaID
 * has to follow create, since it builds the slots and labels that updateUIForCurFormulaID fills.
 * Handlers that may leave the screen lock touches first, and the compose layer's destructor
 * unlocks them.
 */
#include "screens/cards/CardComposeLayer.h"

#include "Classes/Common/BattleScrollView.h"
#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/StarLevel.h"
#include "Classes/utility/CCMenuForScrollView.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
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
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardLists.h"
#include "screens/cards/CardRows.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kSheet = "card/cardcompose.plist";
constexpr const char* kCardStrings = "font/card_strings.xml";
constexpr const char* kComposeStrings = "font/cardcompse_strings.xml";
// Anchors as fractions of a node's size with y pointing up, so a position given with (0, 1) is
// where the upper left corner of the art goes.
const Point kTopLeft(0.0f, 1.0f);
const Point kBottomLeft(0.0f, 0.0f);
const Point kCentre(0.5f, 0.5f);
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kBlack(0, 0, 0);
const plat::Color3B kYellow(255, 255, 0);
constexpr int kNoButtonsTag = -5;
// Shared by the slot frame and the heads inside it, which keeps the two lined up: a head ends up
// 0.9 * 120 = 108 points wide.
constexpr float kSlotScale = 0.9f;
// The result's name starts at x = 172, so a limit of 150 ends it at 322, ahead of the star row
// placed at 362, whose first star reaches left from there.
constexpr float kNameWidth = 150.0f;

// Goes to z 3 of the parent, above the art that the callers place at 0 to 2.
plat::LabelTTF* addLabel(plat::Node* parent, const std::string& text, float size, const Point& at, const Point& anchor,
                         const plat::Color3B& colour, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, 1.0f, colour, kBlack, anchor);
    label->setName(name);
    parent->addChild(label, 3);
    return label;
}

// A head of "headicon.zip", null when it is missing.
plat::Sprite* headSprite(int picture, int status)
{
    // Made without a parent: the caller sets anchor, position and scale and adds it to a node
    // itself.
    return screen_kit::addHead(nullptr, picture, status, Point(0.5f, 0.5f), Point(0.0f, 0.0f), 0);
}

// Returns null when the button can't be made, and then nothing is added to the menu, so a caller
// that goes on to use the item has to check it.
plat::MenuItemSprite* addItem(plat::Menu* menu, const char* frame, const Point& anchor, const Point& at,
                              plat::Object* target, plat::SEL_MenuHandler handler, const char* name)
{
    plat::MenuItemSprite* item = ButtonItem::itemWithbgSpriteFrameName(frame, anchor, at, target, handler);
    if (!item)
        return nullptr;
    item->setName(name);
    menu->addChild(item);
    return item;
}

}  // namespace

// --- Stars ---------------------------------------------------------------------------------

StarLevelForCompose* StarLevelForCompose::starWithLevel(int level)
{
    auto* row = new StarLevelForCompose;
    if (!plat::finishCreate(row, row->init()))
        return nullptr;
    row->updateLevel(level);
    return row;
}

// Rebuilds the whole row from nothing for a new level. The early return on 0 comes before the
// removal, so the stars already shown stay.
void StarLevelForCompose::updateLevel(int level)
{
    if (level == 0)
        return;
    m_level = level;
    removeAllChildrenWithCleanup(true);
    float x = 0.0f;
    for (int i = 0; i < starsFor(level); ++i) {
        // The anchor is the star's lower right corner, so the first star lies to the left of the
        // row's origin and the others follow to the right.
        plat::Sprite* star = screen_kit::addFrame(this, "cc_gy.png", Point(1.0f, 0.0f), Point(x, 0.0f), 0);
        if (!star)
            return;
        star->setTag(i);
        // A gap of 2 is added after the second star. With stars 20 wide, the first four stand at x
        // = 0, 20, 42 and 62.
        x += star->getContentSize().width + (i == 1 ? 2.0f : 0.0f);
    }
}

// --- A material slot -----------------------------------------------------------------------

IconMenuForCompose* IconMenuForCompose::initWithTarget(plat::Object* target, plat::SEL_MenuHandler selector, int index)
{
    // The frame and the pick button carry the same target, selector and tag, so the handler reads
    // the slot index from its sender whichever of the two was tapped. A slot whose frame is
    // missing is still returned, without buttons.
    auto* slot = new IconMenuForCompose;
    if (!plat::finishCreate(slot, slot->init()))
        return nullptr;
    plat::Menu* menu = screen_kit::addMenu(slot, 1, "slotMenu");
    plat::MenuItemSprite* frame = addItem(menu, "cc_k.png", kBottomLeft, Point(0.0f, 46.0f), target, selector, "slotFrame");
    if (frame) {
        frame->setScale(kSlotScale);
        frame->setTag(index);
        const float width = frame->getContentSize().width;
        // Placed from the frame's unscaled width, with 6 taken off the middle because the frame is
        // drawn at 0.9 of its size.
        if (plat::MenuItemSprite* pick = addItem(menu, "cc_selbt.png", Point(0.5f, 0.0f), Point(width / 2.0f - 6.0f, -4.0f),
                                                 target, selector, "slotPick"))
            pick->setTag(index);
    }
    return slot;
}

// Takes out the head and the level tip together, as the tip belongs to the card shown. The
// pointers are nulled because the nodes may be gone after the removal, and the next update tests
// them again.
void IconMenuForCompose::removeHead()
{
    if (m_head)
        m_head->removeFromParentAndCleanup(true);
    if (m_tip)
        m_tip->removeFromParentAndCleanup(true);
    m_head = nullptr;
    m_tip = nullptr;
}

// Switches the slot to the type the formula asks for, shown as a faded head. A recorded uid makes
// the call go through even for an unchanged type, because a picked card's head has to give way to
// the ghost.
void IconMenuForCompose::updateCardTypeID(int type)
{
    if (type == m_type && m_uid.empty()) {
        if (type == 0)
            removeHead();
        return;
    }
    m_type = type;
    m_uid.clear();
    removeHead();
    // Type 0 is what updateUIForCurFormulaID passes for a slot beyond the formula's materials, and
    // such a slot stays without a head.
    if (type < 1)
        return;
    m_head = headSprite(BaseData::shareBaseData()->getSpiritPicByID(type), 2);
    if (!m_head)
        return;
    m_head->setAnchorPoint(kBottomLeft);
    m_head->setPosition(Point(0.0f, 46.0f));
    // Fits the picture to 108 points whatever its own width: one 240 wide gets a scale of 0.45.
    m_head->setScale(kSlotScale * 120.0f / m_head->getContentSize().width);
    // 120 of 255 makes the head look like a placeholder, while updateCardUID leaves its head fully
    // opaque.
    m_head->setOpacity(120);
    m_head->setName("ghostHead");
    addChild(m_head, 2);
}

// Switches the slot to a picked card. The old uid and head go before the lookup, so a uid that is
// not among the owned cards leaves the slot empty rather than showing the previous card.
void IconMenuForCompose::updateCardUID(const std::string& uid)
{
    m_uid.clear();
    removeHead();
    const CardData* card = card_rows::ownedCard(uid);
    if (!card)
        return;
    // Recorded before the picture is loaded, so getShownUid names the card even when its head is
    // missing.
    m_uid = uid;
    m_head = headSprite(card->getSpiritPic(), card->getSpiritStatus());
    if (!m_head)
        return;
    m_head->setAnchorPoint(kBottomLeft);
    m_head->setPosition(Point(0.0f, 46.0f));
    m_head->setScale(kSlotScale * 120.0f / m_head->getContentSize().width);
    m_head->setName("cardHead");
    addChild(m_head, 2);
    if (card->getSpiritStatus() <= 1) {
        // Below its first level cap.
        const float width = 120.0f * kSlotScale;
        // Centred over the head at half of 108, x = 54, and at z 3 so that it stays in front of
        // the head at z 2.
        m_tip = CCLabelHelper::labelWithString(
            StringTable::textForKey(kCardStrings, "composeIconMenuTips")->getCString(), kFont, 24.0f,
            Point(width / 2.0f, 52.0f), 1.0f, { 255, 0, 0 }, kWhite, kCentre);
        m_tip->setName("levelTip");
        addChild(m_tip, 3);
    }
}

// --- The formula chooser -------------------------------------------------------------------

std::vector<int> CardComposeFormulaLayer::formulaIds()
{
    // The dictionary's keys are the ids as text. Without formula data the result is empty and the
    // chooser shows an empty list.
    std::vector<int> ids;
    const plat::Dictionary* formulas = UserData::sharedUserData()->getDtComposeData();
    if (formulas) {
        for (const std::string& key : formulas->keys())
            ids.push_back(std::atoi(key.c_str()));
    }
    // Sorted as numbers, since an order of the texts would put "10" before "9". The descending
    // order matters to initFormulaItem, which stacks the rows upward from the bottom.
    std::sort(ids.begin(), ids.end(), [](int a, int b) { return a > b; });
    return ids;
}

CardComposeFormulaLayer* CardComposeFormulaLayer::initWithTarget(CardComposeLayer* target)
{
    // The target is kept as a plain pointer. openChooser makes this layer a child of that same
    // target, which therefore outlives it in normal use.
    auto* layer = new CardComposeFormulaLayer;
    if (!plat::finishCreate(layer, layer->initWithColor(plat::Color4B(0, 0, 0, 120), 640.0f, 960.0f)))
        return nullptr;
    layer->m_target = target;
    layer->setKeypadEnabled(true);
    screen_kit::swallowAllTouches(layer);
    // The sheet has to be in the frame cache before the calls below, which look their art up by
    // frame name.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    screen_kit::addFrame(layer, "formulabg.png", kTopLeft, Point(2.0f, 906.0f), 0);
    plat::Menu* menu = screen_kit::addMenu(layer, 2, "chooserMenu");
    addItem(menu, "cc_backbt.png", kTopLeft, Point(514.0f, 910.0f), layer,
            plat::menu_selector(&CardComposeFormulaLayer::onBackClick), "closeButton");
    layer->initFormulaItem();
    return layer;
}

// Lays the rows out from y = 0 upward in the order of formulaIds, which puts the smallest id at
// the top. A row that can't be created is skipped but keeps its place, because the position comes
// from k.
void CardComposeFormulaLayer::initFormulaItem()
{
    constexpr float kRow = 122.0f;
    const plat::Size view(632.0f, 544.0f);
    m_list = BattleScrollView::create(view);
    m_list->setDirection(plat::ScrollViewDirection::Vertical);
    m_list->setPosition(Point(0.0f, 310.0f));
    m_list->setName("formulaList");
    addChild(m_list, 1);
    const std::vector<int> ids = formulaIds();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        CardComposeFormulaItemLayer* row = CardComposeFormulaItemLayer::initWithFormulaID(
            ids[k], this, plat::menu_selector(&CardComposeFormulaLayer::onItemSelected));
        if (!row)
            continue;
        row->setPosition(Point(12.0f, kRow * static_cast<float>(k)));
        row->setName("formula" + std::to_string(ids[k]));
        m_list->addChild(row);
    }
    // The rows are 122 apart, and 2 is taken off as the last one needs no gap above it: 10
    // formulas give 1218.
    const float height = ids.empty() ? 0.0f : kRow * static_cast<float>(ids.size()) - 2.0f;
    m_list->setContentSize(plat::Size(view.width, height));
    // Starts the list at its top. A height of 1218 in a view of 544 gives an offset of -674, and a
    // short list of 364 gives 180, so it hangs from the upper edge too.
    m_list->setContentOffset(Point(0.0f, view.height - height));
}

// The row button's tag is the formula id. It has to be stored before the target is called, because
// the target takes no argument and reads the id back from the user data.
void CardComposeFormulaLayer::onItemSelected(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    auto* item = dynamic_cast<plat::Node*>(sender);
    if (UserPictureData* cards = UserData::sharedUserData()->getPicData(); cards && item)
        cards->updateFormulaID(item->getTag());
    if (m_target)
        m_target->updateFormulaID();
    // Kept as the last step: the removal can free this layer, and m_target must not be read after
    // that.
    removeFromParentAndCleanup(true);
}

void CardComposeFormulaLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    removeFromParentAndCleanup(true);
}

void CardComposeFormulaLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &CardComposeFormulaLayer::onBackClick);
}

CardComposeFormulaItemLayer* CardComposeFormulaItemLayer::initWithFormulaID(int id, plat::Object* target,
                                                                           plat::SEL_MenuHandler selector)
{
    // A row is one large button that carries the heads as its children, so a tap anywhere on it
    // chooses the formula. If the button or the formula's data is missing, the row is returned
    // with whatever has been built so far.
    auto* row = new CardComposeFormulaItemLayer;
    if (!plat::finishCreate(row, row->init()))
        return nullptr;
    plat::MenuItemSprite* button = ButtonItem::itemWithbgSpriteFrameName("cc_formulaitembg.png", kBottomLeft,
                                                                          Point(0.0f, 0.0f), target, selector);
    if (!button)
        return row;
    // onItemSelected reads this tag back as the formula id.
    button->setTag(id);
    button->setName("formulaButton");
    CCMenuForScrollView* menu = CCMenuForScrollView::create(button, nullptr);
    menu->setcanTouchRect(plat::Rect(0.0f, 260.0f, 640.0f, 544.0f));
    menu->setPosition(Point(0.0f, 0.0f));
    row->addChild(menu, 1);
    const plat::Dictionary* formulas = UserData::sharedUserData()->getDtComposeData();
    const auto* formula = formulas ? formulas->objectForKeyAs<CardComposeData>(std::to_string(id)) : nullptr;
    if (!formula)
        return row;
    BaseData* tables = BaseData::shareBaseData();
    const std::vector<int> types = card_lists::composeTypesOf(formula);
    // The materials stand side by side, 0.7 * 120 = 84 wide at a step of 86, so the third begins
    // at x = 176. The first missing picture ends the row of heads, but the result below is still
    // added.
    for (std::size_t i = 0; i < types.size(); ++i) {
        plat::Sprite* head = headSprite(tables->getSpiritPicByID(types[i]), 2);
        if (!head)
            break;
        head->setAnchorPoint(kBottomLeft);
        head->setScale(0.7f * 120.0f / head->getContentSize().width);
        head->setPosition(Point(4.0f + 86.0f * static_cast<float>(i), 14.0f));
        button->addChild(head, 1);
    }
    // The result is drawn with its status 1 picture and at 108 wide, larger than the materials,
    // which use status 2.
    if (plat::Sprite* result = headSprite(tables->getSpiritPicByID(formula->getmix_des()), 1)) {
        result->setAnchorPoint(kBottomLeft);
        result->setScale(0.9f * 120.0f / result->getContentSize().width);
        result->setPosition(Point(498.0f, 4.0f));
        button->addChild(result, 1);
    }
    return row;
}

// --- The compose screen --------------------------------------------------------------------

CardComposeLayer* CardComposeLayer::create()
{
    auto* layer = new CardComposeLayer;
    return plat::finishCreate(layer, layer->init());
}

// Gives touches back after the handlers that lock them and then leave the screen, or send the
// request, without unlocking.
CardComposeLayer::~CardComposeLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
}

bool CardComposeLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

// The order matters: initUI looks at m_formula to decide whether to open the chooser, and
// updateUIForCurFormulaID walks the slots that initUI made. With an id of 0 the update returns at
// once and the empty labels remain behind the chooser.
CardComposeLayer* CardComposeLayer::initWithFormulaID(int id)
{
    m_formula = id;
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile("battle/combgk.plist");
    initBG();
    initUI();
    updateUIForCurFormulaID();
    screen_kit::addBorderArt(this);
    return this;
}

// Looks the formula up by its id written as text, so id 12 is found under "12". Null means that
// nothing is chosen yet or that the id is unknown, and the callers treat both alike.
CardComposeData* CardComposeLayer::formula() const
{
    if (m_formula <= 0)
        return nullptr;
    const plat::Dictionary* formulas = UserData::sharedUserData()->getDtComposeData();
    return formulas ? formulas->objectForKeyAs<CardComposeData>(std::to_string(m_formula)) : nullptr;
}

IconMenuForCompose* CardComposeLayer::getSlot(int index) const
{
    return index >= 0 && index < static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(index)] : nullptr;
}

void CardComposeLayer::initBG()
{
    screen_kit::addFrame(this, "cc_mid2.png", kCentre, Point(320.0f, 480.0f), 0);
    screen_kit::addFrame(this, "cc_mid1.png", kCentre, Point(320.0f, 480.0f), 0);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    screen_kit::addFrame(this, "cc_yaoguaironghe.png", kTopLeft, Point(202.0f, 946.0f), 2);
    plat::Menu* menu = screen_kit::addMenu(this, 2, "backMenu");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &CardComposeLayer::onBackClick,
                          "backButton");
}

// Creates the parts that don't change with the formula and keeps pointers to those that do. The
// player's cash, coins and card count are read once here and no pointer to their labels is kept,
// so they don't change while the screen is open.
void CardComposeLayer::initUI()
{
    const auto text = [](const char* key) { return StringTable::textForKey(kCardStrings, key)->getString(); };
    if (plat::Sprite* tips = screen_kit::addFrame(this, "cc_tipsbg.png", kTopLeft, Point(0.0f, 840.0f), 1))
        addLabel(tips, text("composeTips1"), 24.0f, Point(20.0f, tips->getContentSize().height / 2.0f), Point(0.0f, 0.5f),
                 kWhite, "tipsLabel");
    screen_kit::addFrame(this, "cc_selbg.png", kTopLeft, Point(8.0f, 776.0f), 1);
    screen_kit::addFrame(this, "cc_cbg.png", kTopLeft, Point(154.0f, 490.0f), 1);
    screen_kit::addFrame(this, "cc_bottominfo.png", kTopLeft, Point(0.0f, 158.0f), 1);
    screen_kit::addFrame(this, "cc_cash.png", kTopLeft, Point(240.0f, 576.0f), 2);
    screen_kit::addFrame(this, "cc_cash.png", kTopLeft, Point(32.0f, 160.0f), 2);
    if (plat::Sprite* coin = screen_kit::addFrame(this, "cc_coin.png", kTopLeft, Point(394.0f, 544.0f), 2))
        coin->setScale(0.6f);
    screen_kit::addFrame(this, "cc_coin.png", kTopLeft, Point(228.0f, 130.0f), 2);
    screen_kit::addFrame(this, "cc_card.png", kTopLeft, Point(412.0f, 170.0f), 2);
    m_cash = addLabel(this, "0", 24.0f, Point(344.0f, 528.0f), kBottomLeft, kYellow, "cashCost");
    m_coin = addLabel(this, "0", 24.0f, Point(474.0f, 528.0f), kBottomLeft, kYellow, "coinCost");

    UserData* user = UserData::sharedUserData();
    const UserProductData* product = user->getProductData();
    const UserPictureData* cards = user->getPicData();
    // Anchored at the right edge, so longer amounts grow to the left and keep clear of what
    // follows.
    const Point right(1.0f, 0.0f);
    addLabel(this, screen_kit::playerCashText(), 24.0f, Point(174.0f, 114.0f), right, kYellow, "playerCash");
    addLabel(this, std::to_string(product ? product->getCoin() : 0), 24.0f, Point(362.0f, 114.0f), right, kYellow,
             "playerCoin");
    // Missing card data is shown as "0/0".
    const int owned = cards && cards->getDtCards() ? static_cast<int>(cards->getDtCards()->count()) : 0;
    addLabel(this, std::to_string(owned) + "/" + std::to_string(cards ? cards->getCardMax() : 0), 24.0f,
             Point(586.0f, 114.0f), right, kWhite, "cardCount");

    m_name = addLabel(this, "", 28.0f, Point(172.0f, 452.0f), kBottomLeft, kWhite, "resultName");
    m_cost = addLabel(this, "", 24.0f, Point(348.0f, 408.0f), kBottomLeft, kWhite, "resultCost");
    m_hp = addLabel(this, "", 24.0f, Point(348.0f, 370.0f), kBottomLeft, kWhite, "resultHP");
    m_atk = addLabel(this, "", 24.0f, Point(348.0f, 332.0f), kBottomLeft, kWhite, "resultATK");
    screen_kit::addFrame(this, "cc_k.png", kTopLeft, Point(172.0f, 446.0f), 2);
    // The level 6 is a starting value, replaced once a formula with a rarity other than 0 is
    // shown.
    m_stars = StarLevelForCompose::starWithLevel(6);
    if (m_stars) {
        m_stars->setPosition(Point(362.0f, 454.0f));
        m_stars->setName("resultStars");
        addChild(m_stars, 3);
    }
    m_highRare = screen_kit::addFrame(this, "cc_text.png", kTopLeft, Point(52.0f, 214.0f), 3);
    if (m_highRare) {
        m_highRare->setName("highRareWarning");
        // Hidden until updateUIForCurFormulaID finds a rare card among the picks.
        m_highRare->setVisible(false);
    }
    plat::Menu* menu = screen_kit::addMenu(this, 3, "composeMenu");
    addItem(menu, "cc_composeid.png", kTopLeft, Point(420.0f, 852.0f), this,
            plat::menu_selector(&CardComposeLayer::onFormulaClick), "formulaButton");
    addItem(menu, "cc_composebt.png", kTopLeft, Point(242.0f, 304.0f), this,
            plat::menu_selector(&CardComposeLayer::onComposeClick), "composeButton");
    // All the slots are made whatever the formula needs, at x = 30, 146, 262, 378 and 494. Their
    // index i is also the position of the matching entry in the formula's types and in the picked
    // cards.
    for (int i = 0; i < kSlots; ++i) {
        IconMenuForCompose* slot = IconMenuForCompose::initWithTarget(
            this, plat::menu_selector(&CardComposeLayer::onItemSelClick), i);
        if (!slot)
            continue;
        slot->setPosition(Point(30.0f + 116.0f * static_cast<float>(i), 570.0f));
        slot->setName("slot" + std::to_string(i));
        addChild(slot, 3);
        m_slots.push_back(slot);
    }
    if (m_formula <= 0)
        openChooser();
}

// The tag tells whether a chooser is already open, so repeated taps on the formula button don't
// stack several of them.
void CardComposeLayer::openChooser()
{
    if (getChildByTag(kChooserTag))
        return;
    if (CardComposeFormulaLayer* chooser = CardComposeFormulaLayer::initWithTarget(this)) {
        chooser->setPosition(Point(0.0f, 0.0f));
        chooser->setName("formulaChooser");
        addChild(chooser, 5, kChooserTag);
    }
}

// Refreshes everything that depends on the formula and may be called repeatedly. Without a valid
// formula it returns before touching the screen.
void CardComposeLayer::updateUIForCurFormulaID()
{
    const CardComposeData* shown = formula();
    if (!shown)
        return;
    const std::vector<int> types = card_lists::composeTypesOf(shown);
    // Yields 0 past the end of the list. With a formula of three materials, slots 3 and 4 get type
    // 0 and are cleared.
    const auto typeAt = [&types](std::size_t j) { return j < types.size() ? types[j] : 0; };
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Array* picks = cards ? cards->getArCompose() : nullptr;
    for (std::size_t j = 0; j < m_slots.size(); ++j) {
        const std::vector<std::string> entries = card_lists::troopEntries(picks);
        // "-1" stands for a slot without a pick. Such a slot, like one that the list doesn't
        // reach, shows the ghost of its type instead of a card.
        if (picks && j < entries.size() && entries[j] != "-1")
            m_slots[j]->updateCardUID(entries[j]);
        else
            m_slots[j]->updateCardTypeID(typeAt(j));
    }
    BaseData* tables = BaseData::shareBaseData();
    const int result = shown->getmix_des();
    const char* name = tables->getSpiritNameByID(result);
    if (m_name) {
        // A long name shrinks to end before the stars.
        m_name->setString(name ? name : "");
        const float width = m_name->getContentSize().width;
        // The content size does not include the scale, so an earlier name has no influence here. A
        // name 200 wide is scaled to 0.75, and one of 150 or less goes back to 1.
        m_name->setScale(width > kNameWidth ? kNameWidth / width : 1.0f);
    }
    if (m_cost)
        m_cost->setString(std::to_string(tables->getSpiritCostByID(result)));
    if (m_hp)
        m_hp->setString(std::to_string(tables->getSpiritHPByID(result)));
    if (m_atk)
        m_atk->setString(std::to_string(tables->getSpiritAtkByID(result)));
    if (m_stars)
        m_stars->updateLevel(tables->getSpiritRareByID(result));
    if (m_cash)
        m_cash->setString(std::to_string(shown->getcash_cost()));
    if (m_coin)
        m_coin->setString(std::to_string(shown->getcoin_cost()));
    // The previous head is taken out before the pointer is overwritten, otherwise it would stay on
    // the screen under the new one.
    if (m_resultHead)
        m_resultHead->removeFromParentAndCleanup(true);
    m_resultHead = headSprite(tables->getSpiritPicByID(result), 1);
    if (m_resultHead) {
        m_resultHead->setAnchorPoint(kTopLeft);
        m_resultHead->setPosition(Point(172.0f, 446.0f));
        m_resultHead->setScale(120.0f / m_resultHead->getContentSize().width);
        m_resultHead->setName("resultHead");
        addChild(m_resultHead, 2);
    }
    if (m_highRare)
        m_highRare->setVisible(checkForHighRare());
}

// Called by the chooser after it has stored the id. Choosing the formula already shown changes
// nothing.
void CardComposeLayer::updateFormulaID()
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const int id = cards ? cards->getTempFormulaID() : 0;
    if (id == m_formula)
        return;
    m_formula = id;
    updateUIForCurFormulaID();
}

// True as soon as one picked card has a rarity of 3 or more. Entries without an owned card behind
// them are passed over.
bool CardComposeLayer::checkForHighRare() const
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards || !cards->getArCompose())
        return false;
    for (const std::string& uid : card_lists::troopEntries(cards->getArCompose())) {
        const CardData* card = card_rows::ownedCard(uid);
        if (card && card->getSpiritRare() > 2)
            return true;
    }
    return false;
}

void CardComposeLayer::onFormulaClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    openChooser();
}

// Touches are locked before anything is checked, so the path that stays on the screen has to
// unlock them again. A tap on a slot beyond the formula's materials ends there, such as slot 3 of
// a formula with three.
void CardComposeLayer::onItemSelClick(plat::Object* sender)
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->canNotTouch();
    auto* item = dynamic_cast<plat::Node*>(sender);
    const int index = item ? item->getTag() : -1;
    const CardComposeData* shown = formula();
    if (!shown || index < 0 || index >= static_cast<int>(card_lists::composeTypesOf(shown).size())) {
        scenes->canTouch();
        return;
    }
    SoundMgr::sharedSoundMgr()->btnClick();
    // The index must be stored before the switch, as it is not handed to the card manager in the
    // call.
    if (UserPictureData* cards = UserData::sharedUserData()->getPicData())
        cards->setTempComposeIndex(index);
    SceneMgr::goCardMangerUIWithType(6);
}

// Works from the stored formula and picks, not from what the slots display. Both refusals show a
// notice and unlock touches; the path that sends the request leaves them locked.
void CardComposeLayer::onComposeClick(plat::Object*)
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    plat::Dictionary* strings = StringTable::tableOf(kComposeStrings);
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const int id = cards ? cards->getTempFormulaID() : 0;
    const plat::Dictionary* formulas = UserData::sharedUserData()->getDtComposeData();
    const auto* chosenFormula = id > 0 && formulas ? formulas->objectForKeyAs<CardComposeData>(std::to_string(id)) : nullptr;
    // Past this check cards can't be null: without it the id is 0 and no formula is looked up.
    if (!chosenFormula) {
        screen_kit::showNotice(nullptr, StringTable::textIn(strings, "composeErr02"), kNoButtonsTag);
        scenes->canTouch();
        return;
    }
    const std::size_t required = card_lists::composeTypesOf(chosenFormula).size();
    plat::Array* chosen = plat::Array::create();
    // Empty slots are dropped, so the request carries plain uids without their positions.
    for (const std::string& uid : card_lists::troopEntries(cards->getArCompose())) {
        if (!card_lists::isEmptySlot(uid))
            chosen->addObject(plat::String::create(uid));
    }
    // Compares numbers only: a formula with three materials and two picks is refused, while the
    // types of the picks are not looked at here.
    if (chosen->count() >= required) {
        LoadingService::RequestForComposeCardWithFormulaID(id, chosen);
        return;
    }
    screen_kit::showNotice(nullptr, StringTable::textIn(strings, "composeErr01"), kNoButtonsTag);
    scenes->canTouch();
}

// Resets the stored formula id to 0 before going back, so the choice made here is not carried on.
// Touches stay locked until the destructor runs.
void CardComposeLayer::onBackClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    if (UserPictureData* cards = UserData::sharedUserData()->getPicData())
        cards->updateFormulaID(0);
    SceneMgr::goBack();
}

void CardComposeLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &CardComposeLayer::onBackClick);
}

void registerCardComposeLayer(ScreenRegistry& registry)
{
    // Creation and setup are two steps, because create takes no formula id. A failed create gives
    // null to the registry's caller.
    registry.cardCompose = [](int id) -> plat::Layer* {
        CardComposeLayer* layer = CardComposeLayer::create();
        return layer ? layer->initWithFormulaID(id) : nullptr;
    };
}
