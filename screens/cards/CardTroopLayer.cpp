/*
 * Shows the troop as a grid of slots and lets the player fill, swap and clear them and choose a
 * leader. The edits go to a working copy in UserPictureData (temp troop, temp icon and troop
 * index), not to the layer, so they outlive a trip to the card manager. A touch picks a slot, then
 * ends as a swap, a pop-up for a filled slot or a visit to the card manager for an empty one.
 * Changes to the cards are written to the working copy first, and the heads, totals and effects
 * are then redrawn from it. Only the OK button sends the troop off.
 */
#include "screens/cards/CardTroopLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/Common/StarLevel.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/input/Touch.h"
#include "platform/menu/Menu.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardLists.h"
#include "screens/cards/CardRows.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kSheets[] = { "card/cardtroop.plist", "battle/combgk.plist", "card/comboicon.plist" };
const Point kTopLeft(0.0f, 1.0f);
const Point kCentre(0.5f, 0.5f);
const Point kOffScreen(-2000.0f, -2000.0f);
const plat::Color3B kCostColour(0, 100, 170);
const plat::Color3B kOverColour(255, 0, 0);
const plat::Color3B kValueColour(130, 5, 5);
constexpr int kNoButtonsTag = -5;
// Heads fill their 120-point slots.
constexpr float kHeadSide = 120.0f;

using card_rows::arrayOf;

// Null stands for a placeholder or a uid with no owned card; the code below treats both as an
// empty slot.
const CardData* cardOf(const std::string& uid)
{
    return card_rows::ownedCard(uid);
}

plat::LabelTTF* addLabel(plat::Node* parent, const std::string& text, const Point& at, const Point& anchor,
                         const plat::Color3B& colour, const char* name)
{
    plat::LabelTTF* made = CCLabelHelper::labelWithString(text.c_str(), kFont, 28.0f, at, colour, anchor);
    made->setName(name);
    parent->addChild(made, 3);
    return made;
}

std::string text(const char* key)
{
    return StringTable::textForKey(CardTroopLayer::kStrings, key)->getString();
}

}  // namespace

// A failed init is passed on to finishCreate along with the new layer.
CardTroopLayer* CardTroopLayer::create()
{
    auto* layer = new CardTroopLayer;
    return plat::finishCreate(layer, layer->init());
}

CardTroopLayer::~CardTroopLayer()
{
    // Gives back the touches that onBackClick turned off before leaving.
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kCardTroop }, { "card/cardtroop.plist", "card/comboicon.plist" });
}

bool CardTroopLayer::init()
{
    if (!Layer::init())
        return false;
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    // The sheets must be loaded before initUI, which asks for their frames by name.
    for (const char* sheet : kSheets)
        frames->addSpriteFramesWithFile(sheet);
    // In one-by-one mode the result of onTouchBegan decides whether this layer gets the rest of a
    // touch, and swallowing keeps a claimed touch from the layers below.
    setTouchMode(plat::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards)
        return false;
    std::vector<std::string> troop = card_lists::troopEntries(cards->getArTempTroop());
    const int index = cards->getTroopIndex();
    // An index other than -1 was left by openCardManager, so the player is coming back and the
    // working copy holds edits to keep. A copy of the wrong length can't be indexed by slot and is
    // replaced as well.
    if (index == -1 || troop.size() != static_cast<std::size_t>(card_lists::kTroopSlots)) {
        // Entered afresh: the working copy is the stored troop.
        troop = card_lists::troopEntries(cards->getArTroop());
        // Pads a short troop with empty slots and cuts a long one, so each slot has exactly one
        // entry.
        troop.resize(static_cast<std::size_t>(card_lists::kTroopSlots), "-1");
        cards->setArTempTroop(arrayOf(troop));
        cards->setTempIcon(UserData::sharedUserData()->getIconID());
        cards->setTroopIndex(-1);
    } else {
        // A stored index outside the grid becomes -1, since m_touched is used later as an index
        // into the slots.
        m_touched = index >= 0 && index < card_lists::kTroopSlots ? index : -1;
        // The card manager may have filled the first slot of a troop that had no leader. The
        // leader mark is not made yet, so this only chooses the leader; initUI places the mark.
        firstCard();
    }
    initUI();
    screen_kit::addBorderArt(this);
    initForTutorials();
    return true;
}

void CardTroopLayer::initUI()
{
    screen_kit::addPicture(this, "card/ctbg.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f), -1);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    screen_kit::addFrame(this, "ct_infobg.png", kTopLeft, Point(32.0f, 456.0f), 1);
    for (int slot = 0; slot < card_lists::kTroopSlots; ++slot) {
        // Frames are numbered from 01 while slots count from 0: slot 4 uses ct_cardbg05.png, in
        // the second column of the second row.
        const std::string frame = "ct_cardbg0" + std::to_string(slot + 1) + ".png";
        screen_kit::addFrame(this, frame.c_str(), kTopLeft,
                             Point(90.0f + 160.0f * static_cast<float>(slot % 3), 796.0f - 160.0f * static_cast<float>(slot / 3)),
                             1);
    }
    screen_kit::addFrame(this, "bushu.png", kTopLeft, Point(206.0f, 946.0f), 2);
    m_level = StarLevel::starWithLevel(0);
    if (m_level) {
        m_level->setPosition(Point(414.0f, 284.0f));
        m_level->setName("troopLevel");
        addChild(m_level, 3);
    }
    // The cost is anchored at its right edge and the limit at its left, 2 points apart, so the two
    // read as one text such as 35/40 however many digits they have.
    m_cost = addLabel(this, "0", Point(136.0f, 370.0f), Point(1.0f, 0.5f), kCostColour, "costLabel");
    m_maxCost = addLabel(this, "/0", Point(138.0f, 370.0f), Point(0.0f, 0.5f), kCostColour, "maxCostLabel");
    m_hp = addLabel(this, "0", Point(250.0f, 370.0f), Point(0.0f, 0.5f), kValueColour, "hpLabel");
    m_atk = addLabel(this, "0", Point(376.0f, 370.0f), Point(0.0f, 0.5f), kValueColour, "atkLabel");
    m_def = addLabel(this, "0", Point(518.0f, 370.0f), Point(0.0f, 0.5f), kValueColour, "defLabel");
    addLabel(this, text("tuoye"), Point(320.0f, 480.0f), kCentre, { 255, 255, 255 }, "hintLabel");

    plat::Menu* menu = screen_kit::addMenu(this, 4, "menu");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &CardTroopLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "ct_okbt.png", kTopLeft, Point(518.0f, 86.0f), this, &CardTroopLayer::onOKClick,
                          "okButton");
    screen_kit::addButton(menu, "ct_autobt.png", kTopLeft, Point(378.0f, 86.0f), this, &CardTroopLayer::autoTroop,
                          "autoButton");
    screen_kit::addButton(menu, "ct_allputbt.png", kTopLeft, Point(236.0f, 86.0f), this,
                          &CardTroopLayer::onPutAllClick, "emptyAllButton");

    m_effects = CardTroopZhenAndComboLayer::createWithTarget(this);
    if (m_effects) {
        m_effects->setPosition(Point(22.0f, 200.0f));
        m_effects->setName("effectBar");
        addChild(m_effects, 3);
    }
    m_selection = screen_kit::addFrame(this, "ct_sel.png", kCentre, Point(0.0f, 0.0f), 4);
    if (m_selection) {
        m_selection->setName("selection");
        m_selection->setVisible(false);
    }
    // The pop-up is made once and then only shown, hidden and moved. At depth 6 it lies over the
    // heads, the buttons and the effect panel.
    m_popUp = CardTroopIconChangeLayer::createWithTarget(this);
    if (m_popUp) {
        m_popUp->setName("slotPopUp");
        m_popUp->setVisible(false);
        addChild(m_popUp, 6);
    }
    // These come last because they fill the labels, the level and the effect bar made above, and
    // skip whichever of them is null.
    updateIcon();
    updateInfo();
}

// Puts a guide with a touch window over the screen while a tutorial runs. For a new user, step 24
// has its window over slot 1, and opening the card manager from there moves on to step 25; step 26
// has it at the OK button, whose click moves on to 27. Other steps show no guide. The second
// tutorial starts at slot 0 and tags its guide so that it can be replaced later.
void CardTroopLayer::initForTutorials()
{
    UserData* user = UserData::sharedUserData();
    plat::Rect window;
    int tag = 0;
    if (user->getIsNewUser()) {
        if (user->getNewStep() == 24)
            window = plat::Rect(260.0f, 652.0f, 116.0f, 114.0f);
        else if (user->getNewStep() == 26)
            window = plat::Rect(532.0f, 2.0f, 100.0f, 100.0f);
        else
            return;
    } else if (user->getIsOtherTutorial()) {
        window = plat::Rect(96.0f, 652.0f, 116.0f, 114.0f);
        tag = kTutorialTag;
        user->setEquipTutorialStep(3);
    } else {
        return;
    }
    if (GuideCanTouchLayer* guide = GuideCanTouchLayer::createWithRect(window))
        addChild(guide, 1000, tag);
}

// Moves the second tutorial on once a filled slot has been tapped and its pop-up is open. The old
// guide is found by its tag and removed first, so a repeated tap replaces the guide and doesn't
// stack another on top.
void CardTroopLayer::updateForOtherTutorial()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsOtherTutorial() || user->getIsNewUser())
        return;
    if (plat::Node* old = getChildByTag(kTutorialTag))
        old->removeFromParentAndCleanup(true);
    if (GuideCanTouchLayer* guide = GuideCanTouchLayer::createWithRect(plat::Rect(422.0f, 422.0f, 116.0f, 82.0f)))
        addChild(guide, 1000, kTutorialTag);
    user->setEquipTutorialStep(4);
}

// --- Slots ----------------------------------------------------------------------------------

plat::Rect CardTroopLayer::slotRect(int slot)
{
    // The rectangle's origin is its lower left corner, and rows go down the screen. Slot 4 is
    // column 1, row 1: x = 98 + 160 = 258 and y = 668 - 160 = 508, so it spans 258 to 378 and 508
    // to 628. The three point helpers below use the same grid and must change with it.
    return plat::Rect(98.0f + 160.0f * static_cast<float>(slot % 3), 668.0f - 160.0f * static_cast<float>(slot / 3),
                      120.0f, 120.0f);
}

Point CardTroopLayer::slotCentre(int slot)
{
    return Point(158.0f + 160.0f * static_cast<float>(slot % 3), 728.0f - 160.0f * static_cast<float>(slot / 3));
}

Point CardTroopLayer::headCorner(int slot)
{
    // The upper left corner of slotRect: 668 + 120 = 788 in the first row.
    return Point(98.0f + 160.0f * static_cast<float>(slot % 3), 788.0f - 160.0f * static_cast<float>(slot / 3));
}

Point CardTroopLayer::leaderCorner(int slot)
{
    // The mark hangs from this point in the lower right of the head, 48 points in from the right
    // edge and 48 up from the bottom.
    return Point(170.0f + 160.0f * static_cast<float>(slot % 3), 716.0f - 160.0f * static_cast<float>(slot / 3));
}

int CardTroopLayer::slotAt(const Point& point)
{
    for (int slot = 0; slot < card_lists::kTroopSlots; ++slot) {
        if (slotRect(slot).containsPoint(point))
            return slot;
    }
    // Slots are 120 wide at steps of 160, so a point in the 40-point gap between two of them, such
    // as x = 230, belongs to neither.
    return -1;
}

// Returns a copy of the working troop that has kTroopSlots entries in every case, so callers may
// index it with any valid slot. Changes to the copy count only once they are written back.
std::vector<std::string> CardTroopLayer::slots() const
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    std::vector<std::string> troop = card_lists::troopEntries(cards ? cards->getArTempTroop() : nullptr);
    troop.resize(static_cast<std::size_t>(card_lists::kTroopSlots), "-1");
    return troop;
}

// Writes a whole new array with one entry changed. It redraws nothing, so the caller has to
// refresh the heads and totals.
void CardTroopLayer::setSlot(int slot, const std::string& entry)
{
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards || slot < 0 || slot >= card_lists::kTroopSlots)
        return;
    std::vector<std::string> troop = slots();
    troop[static_cast<std::size_t>(slot)] = entry;
    cards->setArTempTroop(arrayOf(troop));
}

// The leader is kept as a card's uid, not as a slot number, so it stays with its card when slots
// are swapped. An empty result means that none is set.
std::string CardTroopLayer::leader() const
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    return cards && cards->getTempIcon() ? cards->getTempIcon()->getString() : std::string();
}

// --- Leader and heads -------------------------------------------------------------------------

void CardTroopLayer::firstCard()
{
    // Keeps a leader that is already set, even if its card has left the troop; onOKClick checks
    // for that.
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards || (cards->getTempIcon() && !card_lists::isEmptySlot(cards->getTempIcon()->getString())))
        return;
    // Takes the first slot with an owned card: for "-1", "17", "22" the leader becomes "17". If no
    // slot has one, the leader stays unset.
    for (const std::string& entry : slots()) {
        if (cardOf(entry)) {
            cards->setTempIcon(plat::String::create(entry));
            break;
        }
    }
    placeLeaderMark();
}

void CardTroopLayer::placeLeaderMark()
{
    if (!m_leaderMark)
        return;
    const std::string icon = leader();
    const std::vector<std::string> troop = slots();
    // A placeholder leader must not be searched for, since "-1" would match the first empty slot
    // and put the mark there.
    auto found = icon.empty() || card_lists::isEmptySlot(icon) ? troop.end() : std::find(troop.begin(), troop.end(), icon);
    if (found == troop.end()) {
        m_leaderMark->setPosition(kOffScreen);
        return;
    }
    m_leaderMark->setPosition(leaderCorner(static_cast<int>(found - troop.begin())));
}

void CardTroopLayer::updateIcon()
{
    // Old heads are found by tag and removed first; otherwise a second set would be added on top
    // and lookups by tag could return an outdated head.
    for (int slot = 0; slot < card_lists::kTroopSlots; ++slot) {
        if (plat::Node* head = getChildByTag(kHeadTag + slot))
            head->removeFromParentAndCleanup(true);
    }
    const std::vector<std::string> troop = slots();
    for (int slot = 0; slot < card_lists::kTroopSlots; ++slot) {
        const CardData* card = cardOf(troop[static_cast<std::size_t>(slot)]);
        if (!card)
            continue;
        plat::Sprite* head = screen_kit::addHead(this, card->getSpiritPic(), card->getSpiritStatus(), kTopLeft,
                                                 headCorner(slot), 3);
        if (!head)
            continue;
        // Scales by the width alone, so a head 96 points wide is drawn at 1.25 to fill its
        // 120-point slot.
        head->setScale(kHeadSide / head->getContentSize().width);
        head->setName("head" + std::to_string(slot));
        head->setTag(kHeadTag + slot);
        const plat::Size size = head->getContentSize();
        // The glow is a child of the head, so it is scaled and removed with it. It starts fully
        // transparent and is made visible only by iconLightWithCombID.
        if (plat::Sprite* glow = screen_kit::addFrame(head, "combo_head.png", kCentre,
                                                      Point(size.width / 2.0f, size.height / 2.0f), 1)) {
            glow->setTag(kComboHeadTag);
            glow->setOpacity(0);
        }
    }
    // The mark is made on the first call and reused afterwards. It belongs to the layer and not to
    // a head, so removing the heads leaves it alone.
    if (!m_leaderMark) {
        m_leaderMark = screen_kit::addFrame(this, "ct_icon.png", kTopLeft, kOffScreen, 4);
        if (m_leaderMark)
            m_leaderMark->setName("leaderMark");
    }
    placeLeaderMark();
}

void CardTroopLayer::updateInfo()
{
    const std::vector<std::string> troop = slots();
    const card_lists::TroopTotals totals = card_lists::totalsOf(troop);
    const int limit = UserData::sharedUserData()->getMaxCost();
    if (m_cost) {
        m_cost->setString(std::to_string(totals.cost));
        // Only a cost above the limit turns red: with a limit of 40, 40 keeps the normal colour
        // and 41 does not. Nothing is blocked here.
        m_cost->setColor(totals.cost > limit ? kOverColour : kCostColour);
    }
    if (m_maxCost)
        m_maxCost->setString("/" + std::to_string(limit));
    if (m_hp)
        m_hp->setString(std::to_string(totals.hp));
    if (m_atk)
        m_atk->setString(std::to_string(totals.atk));
    if (m_def)
        m_def->setString(std::to_string(totals.def));
    if (m_level)
        m_level->updateLevel(card_lists::troopLevel(screen_kit::clampToInt(static_cast<long long>(totals.hp) + totals.atk)));
    // The effects the troop earns.
    const troop_effects::Formation formation = troop_effects::formationOf(troop);
    m_combos = troop_effects::combosOf(troop);
    if (m_effects)
        m_effects->updateWithZhenElm(formation.element, formation.count, formation.filled, m_combos);
}

// --- Touches ----------------------------------------------------------------------------------

void CardTroopLayer::removeDrag()
{
    // m_drag also serves as the sign that a drag is under way, so it must go back to null whenever
    // the sprite is removed.
    if (!m_drag)
        return;
    m_drag->removeFromParentAndCleanup(true);
    m_drag = nullptr;
}

// Claims only touches that start on a slot, and remembers that slot for the move, the end and the
// pop-up's actions. A false result means that no move or end follows for this touch.
bool CardTroopLayer::onTouchBegan(plat::Touch* touch)
{
    const int slot = slotAt(touch->getLocation());
    // Clears a sprite left over from an earlier touch before a new one begins.
    removeDrag();
    if (slot < 0) {
        m_touched = -1;
        return false;
    }
    m_touched = slot;
    if (m_selection)
        m_selection->setVisible(false);
    if (m_popUp)
        m_popUp->setVisible(false);
    return true;
}

void CardTroopLayer::onTouchMoved(plat::Touch* touch)
{
    // New users can't drag, so the tutorial's touch on a slot always ends as a tap or as nothing.
    if (UserData::sharedUserData()->getIsNewUser() || m_touched < 0)
        return;
    const Point at = touch->getLocation();
    if (m_drag) {
        m_drag->setPosition(at);
        return;
    }
    // A drag begins only once the finger leaves its slot, so small movements within it still count
    // as a tap.
    if (slotRect(m_touched).containsPoint(at))
        return;
    auto* head = dynamic_cast<plat::Sprite*>(getChildByTag(kHeadTag + m_touched));
    // An empty slot has nothing to drag; the touch goes on without a sprite.
    if (!head || !cardOf(slots()[static_cast<std::size_t>(m_touched)]))
        return;
    // The finger carries a half-transparent copy while the real head stays in its slot, so a
    // cancelled drag has nothing to restore.
    m_drag = plat::Sprite::createWithTexture(head->getTexture());
    if (!m_drag)
        return;
    m_drag->setOpacity(120);
    m_drag->setScale(head->getScale());
    m_drag->setPosition(at);
    m_drag->setName("dragSprite");
    addChild(m_drag, 4);
}

// Sorts out how a touch ends: off the grid it is dropped, with a drag sprite it becomes a swap,
// and on another slot without a sprite it does nothing. What remains is a tap on the slot where
// the touch began.
void CardTroopLayer::onTouchEnded(plat::Touch* touch)
{
    const int slot = slotAt(touch->getLocation());
    if (slot < 0) {
        removeDrag();
        return;
    }
    if (m_drag) {
        endForMoved(slot);
        return;
    }
    if (slot != m_touched)
        return;
    if (m_selection) {
        m_selection->setPosition(slotCentre(slot));
        m_selection->setVisible(true);
    }
    const std::string entry = slots()[static_cast<std::size_t>(slot)];
    if (cardOf(entry)) {
        if (m_popUp) {
            m_popUp->updateInfoWithCID(entry);
            // The pop-up follows the row and not the column: y is 728 - 320 = 408 for the first
            // row and 248 for the second.
            m_popUp->setPosition(Point(0.0f, slotCentre(slot).y - 320.0f));
            m_popUp->setVisible(true);
        }
        updateForOtherTutorial();
        return;
    }
    openCardManager();
}

void CardTroopLayer::onTouchCancelled(plat::Touch*)
{
    removeDrag();
}

void CardTroopLayer::openCardManager()
{
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards || m_touched < 0)
        return;
    // The stored index tells init on the way back to keep the working copy; without it the edits
    // so far would be replaced by the stored troop.
    cards->setTroopIndex(m_touched);
    UserData* user = UserData::sharedUserData();
    if (user->getIsNewUser()) {
        user->updateStepForNewUser(25);
        SceneMgr::goGuideCardMangerUIWithType(5);
        return;
    }
    SceneMgr::goCardMangerUIWithType(5);
}

// Swaps the dragged card with whatever the target slot holds, so a drop on an empty slot simply
// moves it. A drop on its own slot changes nothing.
void CardTroopLayer::endForMoved(int slot)
{
    removeDrag();
    if (slot == m_touched || m_touched < 0 || slot < 0 || slot >= card_lists::kTroopSlots)
        return;
    std::vector<std::string> troop = slots();
    std::swap(troop[static_cast<std::size_t>(slot)], troop[static_cast<std::size_t>(m_touched)]);
    if (UserPictureData* cards = UserData::sharedUserData()->getPicData())
        cards->setArTempTroop(arrayOf(troop));
    updateIcon();
    updateInfo();
}

// --- Pop-up actions ---------------------------------------------------------------------------

void CardTroopLayer::onPutClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards || m_touched < 0)
        return;
    // This test has to come before the slot is cleared, while the slot still holds the uid to
    // compare.
    if (slots()[static_cast<std::size_t>(m_touched)] == leader())
        cards->setTempIcon(nullptr);
    setSlot(m_touched, "-1");
    if (plat::Node* head = getChildByTag(kHeadTag + m_touched))
        head->removeFromParentAndCleanup(true);
    // Picks a new leader only if the removed card was the leader: with cards A and B led by A,
    // removing A makes B the leader.
    firstCard();
    placeLeaderMark();
    updateInfo();
    if (m_popUp)
        m_popUp->setVisible(false);
    if (m_selection)
        m_selection->setVisible(false);
}

void CardTroopLayer::onHeadClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards || m_touched < 0)
        return;
    // Changes the working leader only; it is sent together with the troop by onOKClick.
    cards->setTempIcon(plat::String::create(slots()[static_cast<std::size_t>(m_touched)]));
    if (m_popUp)
        m_popUp->setVisible(false);
    placeLeaderMark();
}

void CardTroopLayer::onChangeClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_popUp)
        m_popUp->setVisible(false);
    // The slot keeps its present card here; only its index is handed on.
    openCardManager();
}

// --- Buttons ------------------------------------------------------------------------------------

void CardTroopLayer::onPutAllClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards)
        return;
    cards->setArTempTroop(arrayOf(std::vector<std::string>(static_cast<std::size_t>(card_lists::kTroopSlots), "-1")));
    // With no leader left, updateIcon moves the mark off the screen.
    cards->setTempIcon(nullptr);
    updateIcon();
    updateInfo();
}

void CardTroopLayer::autoTroop(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (!cards)
        return;
    const std::vector<std::string> troop = card_lists::autoTroop(UserData::sharedUserData()->getMaxCost());
    cards->setArTempTroop(arrayOf(troop));
    // The first slot's entry becomes the leader, whatever the leader was before. front() needs a
    // troop with at least one entry.
    cards->setTempIcon(plat::String::create(troop.front()));
    updateIcon();
    updateInfo();
}

void CardTroopLayer::onOKClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    UserData* user = UserData::sharedUserData();
    UserPictureData* cards = user->getPicData();
    if (!cards)
        return;
    const std::vector<std::string> troop = slots();
    const std::string joined = card_lists::troopText(troop);
    // An empty text means there is no card to send, so the player gets a notice and stays on the
    // screen.
    if (joined.empty()) {
        screen_kit::showNotice(nullptr, text("xiedai").c_str(), kNoButtonsTag);
        return;
    }
    // A new user leaves before the leader check and sends no request from here. Clearing the index
    // and the leader makes the next visit start from the stored troop.
    if (user->getIsNewUser()) {
        cards->setTroopIndex(-1);
        cards->setTempIcon(nullptr);
        user->updateStepForNewUser(27);
        SceneMgr::goSceneForGuide();
        return;
    }
    const std::string icon = leader();
    // The leader must be one of the troop's own cards. It can fall out of step when its slot is
    // given another card, since the leader is stored apart from the slots.
    const bool leaderIn = !card_lists::isEmptySlot(icon) && std::find(troop.begin(), troop.end(), icon) != troop.end();
    if (!leaderIn) {
        screen_kit::showNotice(nullptr, text("touxiang").c_str(), kNoButtonsTag);
        return;
    }
    LoadingService::RequestForTroopCard(joined.c_str(), icon.c_str());
}

void CardTroopLayer::onBackClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    if (UserPictureData* cards = UserData::sharedUserData()->getPicData())
        cards->setTroopIndex(-1);
    SceneMgr::goBack();
}

void CardTroopLayer::onKeyBack()
{
    // Runs the back key through the button's handler, so both ways out reset the index.
    screen_kit::onBackKey(this, &CardTroopLayer::onBackClick);
}

// --- Effects ----------------------------------------------------------------------------------

void CardTroopLayer::showDesc(CardTroopZhenComboDescLayer* panel)
{
    // A panel that could not be made leaves m_desc as it was. A set m_desc means that a panel is
    // open, which the two click handlers test.
    if (!panel)
        return;
    panel->setPosition(Point(0.0f, 0.0f));
    panel->setName("effectDesc");
    addChild(panel, 5);
    m_desc = panel;
}

// Works as a toggle: while a panel is open, a click closes it, whichever effect it describes, and
// opens no other. The heads are dimmed as well, since the open panel may be a combo's.
void CardTroopLayer::onZhenClick(plat::Object* sender)
{
    if (m_desc) {
        m_desc->removeFromParentAndCleanup(true);
        m_desc = nullptr;
        iconUnLight();
        return;
    }
    auto* button = dynamic_cast<plat::Node*>(sender);
    if (!button)
        return;
    const int tag = button->getTag();
    // Tags of two digits carry two values: 32 is split into 3 and 2. Tags up to 9 are passed on
    // whole to the other kind of panel.
    if (tag > 9)
        showDesc(CardTroopZhenComboDescLayer::createWithZhenElm(tag / 10, tag % 10));
    else
        showDesc(CardTroopZhenComboDescLayer::createWithZhenMaxnum(tag));
}

void CardTroopLayer::onComboClick(plat::Object* sender)
{
    if (m_desc) {
        m_desc->removeFromParentAndCleanup(true);
        m_desc = nullptr;
        iconUnLight();
        return;
    }
    auto* button = dynamic_cast<plat::Node*>(sender);
    if (!button)
        return;
    // The button's tag is the combo's id, used both for the panel and to find the heads to light.
    const std::string id = std::to_string(button->getTag());
    showDesc(CardTroopZhenComboDescLayer::createWithComboID(id));
    iconLightWithCombID(id);
}

void CardTroopLayer::iconLightWithCombID(const std::string& comboId)
{
    // Lights the heads in the slots that make up the combo. A slot with no head on screen is
    // skipped.
    for (int slot : troop_effects::comboSlots(slots(), comboId)) {
        plat::Node* head = getChildByTag(kHeadTag + slot);
        plat::Node* glow = head ? head->getChildByTag(kComboHeadTag) : nullptr;
        if (!glow)
            continue;
        // Fades up to 180 and back to 0 once a second, and goes on until iconUnLight stops it.
        glow->runAction(plat::RepeatForever::create(
            plat::Sequence::create({ plat::FadeTo::create(0.5f, 180), plat::FadeTo::create(0.5f, 0) })));
    }
}

void CardTroopLayer::iconUnLight()
{
    // Goes over all slots because the lit combo is not remembered; on a glow that was never lit
    // this has no effect.
    for (int slot = 0; slot < card_lists::kTroopSlots; ++slot) {
        plat::Node* head = getChildByTag(kHeadTag + slot);
        plat::Node* glow = head ? head->getChildByTag(kComboHeadTag) : nullptr;
        if (!glow)
            continue;
        glow->stopAllActions();
        // Stopping the action leaves the glow at whatever strength the fade had reached, so it
        // must be set back to 0.
        glow->setOpacity(0);
    }
}

void registerCardTroopLayer(ScreenRegistry& registry)
{
    // Stores a function and not a layer, so each call builds a new screen that reads the working
    // copy as it is then.
    registry.cardTroop = []() -> plat::Layer* { return CardTroopLayer::create(); };
}
