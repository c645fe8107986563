/*
 * Works out which effects a troop's cards earn and builds the panels that show them. Slot entries
 * are resolved to the player's card records, whose elements and type ids are counted in
 * troop_effects or matched against the combo table. A caller hands those results to the effect
 * bar, which turns them into tagged buttons, and the description factories turn an element, a size
 * or a combo id into text. The panels never change the troop: their button handlers pass the
 * sender to the owner, a plain pointer that has to stay valid as long as the buttons can fire.
 */
#include "screens/cards/CardTroopPanels.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCTouchMenu.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardLists.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <cstdlib>

namespace {

using plat::Point;

// The same path as CardTroopLayer::kStrings, kept separately because this source does not include
// that header; change both together.
constexpr const char* kStrings = "font/cardtroop_strings.xml";
// The pop-up's button strip.
constexpr float kPanelHeight = 180.0f;

// Gives null when the picture data, its dictionary or the uid is missing. Callers here test for
// that and use the record at once without storing it.
const CardData* cardOf(const std::string& uid)
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    return owned ? owned->objectForKeyAs<CardData>(uid) : nullptr;
}

bool emptySlot(const std::string& entry)
{
    return card_lists::isEmptySlot(entry);
}

// Accepts a value stored as an integer or as text, so 12 and "12" read the same. A missing entry
// or key gives 0, which callers cannot tell from a stored 0.
int numberIn(const plat::Dictionary* entry, const char* key)
{
    if (!entry)
        return 0;
    if (const auto* number = entry->objectForKeyAs<plat::Integer>(key))
        return number->intValue();
    const auto* text = entry->objectForKeyAs<plat::String>(key);
    return text ? text->intValue() : 0;
}

std::string textIn(const plat::Dictionary* entry, const char* key)
{
    const auto* text = entry ? entry->objectForKeyAs<plat::String>(key) : nullptr;
    return text ? text->getString() : std::string();
}

// The result may be null; numberIn() and textIn() accept that, so lookups can be chained without a
// test between them.
const plat::Dictionary* comboEntry(const std::string& id)
{
    const plat::Dictionary* combos = BaseData::shareBaseData()->getdtComboDatas();
    return combos ? combos->objectForKeyAs<plat::Dictionary>(id) : nullptr;
}

bool inCombo(const plat::Dictionary* combo, int type)
{
    return type == numberIn(combo, "mon1") || type == numberIn(combo, "mon2");
}

// Turns a null result into an empty string, because building a std::string from a null pointer is
// undefined.
std::string arrayText(const char* array, int index)
{
    const char* text = StringTable::textAt(StringTable::tableOf(kStrings), array, index);
    return text ? text : "";
}

}  // namespace

namespace troop_effects {

// Counts filled slots and cards per element in one pass, then picks the element. Elements 2, 2, 2,
// 2, 5 and one empty slot give filled 5, element 2 and count 4.
Formation formationOf(const std::vector<std::string>& slots)
{
    Formation formation;
    // Seven counters let elements 1 to 6 index directly; index 0 stays unused.
    int counters[7] = {};
    for (const std::string& uid : slots) {
        if (emptySlot(uid))
            continue;
        // Counted before the lookup, so a card without a record still adds to the troop size but
        // to no element.
        ++formation.filled;
        if (const CardData* card = cardOf(uid)) {
            const int element = card->getSpiritElement();
            // Keeps an element outside 1 to 6 from writing past the counters.
            if (element >= 1 && element <= 6)
                ++counters[element];
        }
    }
    for (int element = 1; element <= 6; ++element) {
        // With six slots only one element can reach four; in a longer list the lowest one would
        // win.
        if (counters[element] >= 4) {
            formation.element = element;
            formation.count = counters[element];
            break;
        }
    }
    return formation;
}

// Takes each slot in turn as the first card and looks for a partner in the slots after it. Results
// are therefore ordered by the first card's slot, then by the order of keys().
std::vector<std::string> combosOf(const std::vector<std::string>& slots)
{
    std::vector<std::string> listed;
    const plat::Dictionary* combos = BaseData::shareBaseData()->getdtComboDatas();
    if (!combos)
        return listed;
    const std::vector<std::string> ids = combos->keys();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const CardData* first = emptySlot(slots[i]) ? nullptr : cardOf(slots[i]);
        if (!first)
            continue;
        for (const std::string& id : ids) {
            // A combo found from an earlier slot is skipped, so it gets one button however many
            // pairs would match.
            if (std::find(listed.begin(), listed.end(), id) != listed.end())
                continue;
            const plat::Dictionary* combo = comboEntry(id);
            if (!inCombo(combo, first->getTypeID()))
                continue;
            // Starts after i because pairs with earlier slots were already tried when those slots
            // came first.
            for (std::size_t j = i + 1; j < slots.size(); ++j) {
                const CardData* second = emptySlot(slots[j]) ? nullptr : cardOf(slots[j]);
                if (second && inCombo(combo, second->getTypeID())) {
                    listed.push_back(id);
                    // One partner is enough; going on would list the same id again for a second
                    // one.
                    break;
                }
            }
        }
    }
    return listed;
}

std::vector<int> comboSlots(const std::vector<std::string>& slots, const std::string& comboId)
{
    std::vector<int> found;
    const plat::Dictionary* combo = comboEntry(comboId);
    // Stops at two hits and returns indices in ascending order. Card types 10, 30, 20, 10 with a
    // combo of 10 and 20 give slots 0 and 2. The result can hold fewer than two, so check its size
    // before indexing.
    for (std::size_t i = 0; i < slots.size() && found.size() < 2; ++i) {
        const CardData* card = emptySlot(slots[i]) ? nullptr : cardOf(slots[i]);
        if (card && inCombo(combo, card->getTypeID()))
            found.push_back(static_cast<int>(i));
    }
    return found;
}

}  // namespace troop_effects

// --- The slot pop-up ---------------------------------------------------------------------

CardTroopIconChangeLayer* CardTroopIconChangeLayer::createWithTarget(CardTroopPanelOwner* target)
{
    auto* layer = new CardTroopIconChangeLayer;
    return plat::finishCreate(layer, layer->initWithTarget(target));
}

bool CardTroopIconChangeLayer::initWithTarget(CardTroopPanelOwner* target)
{
    if (!Layer::init())
        return false;
    screen_kit::addFrame(this, "ct_infobg2.png", Point(0.5f, 0.0f), Point(320.0f, 142.0f), 0);
    // The labels read "0" until updateInfoWithCID() fills them. They are children of this layer,
    // which keeps the stored pointers valid.
    const auto value = [this](const Point& at, const plat::Color3B& colour, const char* name) {
        plat::LabelTTF* label = CCLabelHelper::labelWithString("0", "MINIZBHJ.ttf", 36.0f, at, colour, Point(0.0f, 0.0f));
        label->setName(name);
        addChild(label, 2);
        return label;
    };
    m_cost = value(Point(124.0f, 166.0f), { 0, 100, 170 }, "cost");
    m_hp = value(Point(304.0f, 166.0f), { 130, 5, 5 }, "hp");
    m_atk = value(Point(488.0f, 166.0f), { 130, 5, 5 }, "atk");
    // The shared tips picture, squashed to a strip under the slot; the
    // buttons sit on its middle.
    plat::Sprite* panel = screen_kit::addPicture(this, "tips/tv_bg.png", Point(0.0f, 0.0f), Point(0.0f, -32.0f), 1);
    m_owner = target;
    // Without the picture there is no height to scale by, so the strip and its buttons are left
    // out; init still succeeds and the labels remain.
    if (panel) {
        // Only the height is scaled: a picture 360 high gets a factor of 0.5 to end up 180 high.
        panel->setScaleY(kPanelHeight / panel->getContentSize().height);
        plat::Menu* menu = screen_kit::addMenu(this, 2, "slotButtons");
        // The strip is anchored at its bottom left, so its middle lies at -32 + 90 = 58.
        const float y = -32.0f + kPanelHeight / 2.0f;
        const Point left(0.0f, 0.5f);
        screen_kit::addButton(menu, "ct_putbt.png", left, Point(102.0f, y), this, &CardTroopIconChangeLayer::onPut,
                              "putButton");
        screen_kit::addButton(menu, "ct_headbt.png", left, Point(262.0f, y), this, &CardTroopIconChangeLayer::onHead,
                              "headButton");
        screen_kit::addButton(menu, "ct_changebt.png", left, Point(422.0f, y), this, &CardTroopIconChangeLayer::onChange,
                              "changeButton");
    }
    // Below the menus, so that the buttons take their own touches first.
    screen_kit::swallowAllTouches(this, plat::Menu::kDefaultHandlerPriority + 1);
    return true;
}

// Writes the labels only; showing the pop-up is a separate setVisible() call.
void CardTroopIconChangeLayer::updateInfoWithCID(const std::string& uid)
{
    const CardData* card = cardOf(uid);
    if (!card)
        return;
    CCLabelHelper::UpdateLabelString(m_cost, std::to_string(card->getSpiritCost()).c_str());
    CCLabelHelper::UpdateLabelString(m_hp, std::to_string(card->getSpiritHP()).c_str());
    CCLabelHelper::UpdateLabelString(m_atk, std::to_string(card->getSpiritAtk()).c_str());
}

void CardTroopIconChangeLayer::setVisible(bool visible)
{
    Layer::setVisible(visible);
    // The labels are null until initWithTarget() has made them, hence the test.
    for (plat::LabelTTF* label : { m_cost, m_hp, m_atk }) {
        if (label)
            label->setVisible(visible);
    }
}

// Like the two handlers below, this only forwards the press. It does not hide the pop-up, so that
// is left to the owner.
void CardTroopIconChangeLayer::onPut(plat::Object* sender)
{
    if (m_owner)
        m_owner->onPutClick(sender);
}

void CardTroopIconChangeLayer::onHead(plat::Object* sender)
{
    if (m_owner)
        m_owner->onHeadClick(sender);
}

void CardTroopIconChangeLayer::onChange(plat::Object* sender)
{
    if (m_owner)
        m_owner->onChangeClick(sender);
}

bool CardTroopIconChangeLayer::onTouchBegan(plat::Touch*)
{
    // A hidden pop-up is still registered for touches, so it has to decline them here or the
    // editor under it would get none.
    return isVisible();
}

void CardTroopIconChangeLayer::onTouchEnded(plat::Touch*)
{
    setVisible(false);
}

// --- The effect bar ----------------------------------------------------------------------

CardTroopZhenAndComboLayer* CardTroopZhenAndComboLayer::createWithTarget(CardTroopPanelOwner* target)
{
    auto* layer = new CardTroopZhenAndComboLayer;
    // The target is set only once creation has succeeded. The bar starts without a menu and shows
    // nothing until updateWithZhenElm() is called.
    if (!plat::finishCreate(layer, layer->init()))
        return nullptr;
    layer->m_target = target;
    return layer;
}

// Rebuilds the whole bar from its arguments. Element 2 with count 4, five filled slots and one
// combo give the formation at x 50 with tag 24, the size at 124 with tag 5 and the combo at 198.
void CardTroopZhenAndComboLayer::updateWithZhenElm(int element, int count, int filled,
                                                   const std::vector<std::string>& combos)
{
    if (m_menu) {
        m_menu->removeFromParent();
        // Cleared because the early return below creates no new menu, and getMenu() would
        // otherwise hand out a removed one.
        m_menu = nullptr;
    }
    // The same threshold of four cards that formationOf() uses.
    const bool formation = element >= 1 && count > 3;
    if (!formation && filled < 1 && combos.empty())
        return;
    m_menu = CCTouchMenu::create();
    m_menu->setPosition(Point(0.0f, 0.0f));
    m_menu->setName("effects");
    addChild(m_menu, 1);
    // If a button cannot be made its tag is skipped, but the caller still advances x, which leaves
    // a gap in the bar.
    const auto add = [this](const std::string& frame, float x, int tag, plat::SEL_MenuHandler handler) {
        if (plat::MenuItemSprite* button = screen_kit::addButton(m_menu, frame.c_str(), Point(0.0f, 0.0f), Point(x, 0.0f),
                                                                 this, handler))
            button->setTag(tag);
    };
    const plat::SEL_MenuHandler zhen = plat::menu_selector(&CardTroopZhenAndComboLayer::onZhen);
    float x = kFirstX;
    if (formation) {
        // The smallest formation tag is 14, above the largest troop size of 6, so both kinds can
        // share one handler.
        add("base_" + std::to_string(element) + ".png", x, element * 10 + count, zhen);
        // Equals kFirstX + kStep, so it has to follow when either constant changes.
        x = 124.0f;
    }
    if (filled > 1) {
        add("base_3.png", x, filled, zhen);
        x += kStep;
    }
    // A troop of two gets both this button and the size button; the minus sign keeps their tags
    // apart, -2 against 2.
    if (filled == 1 || filled == 2) {
        add("base_7.png", x, -filled, zhen);
        x += kStep;
    }
    for (const std::string& id : combos) {
        // The tag carries the id as a number, so ids need to be plain decimal text; std::atoi
        // gives 0 for text that does not start with a number.
        add("combo_" + std::to_string(numberIn(comboEntry(id), "type")) + ".png", x, std::atoi(id.c_str()),
            plat::menu_selector(&CardTroopZhenAndComboLayer::onCombo));
        x += kStep;
    }
}

void CardTroopZhenAndComboLayer::onZhen(plat::Object* sender)
{
    if (m_target)
        m_target->onZhenClick(sender);
}

void CardTroopZhenAndComboLayer::onCombo(plat::Object* sender)
{
    if (m_target)
        m_target->onComboClick(sender);
}

// --- The description ---------------------------------------------------------------------

CardTroopZhenComboDescLayer* CardTroopZhenComboDescLayer::createWith(const std::string& title, const std::string& text,
                                                                     float titleSize, float textSize)
{
    auto* layer = new CardTroopZhenComboDescLayer;
    if (!plat::finishCreate(layer, layer->init()))
        return nullptr;
    // Title and text are kept beside the labels so that the getters can return them.
    layer->m_title = title;
    layer->m_text = text;
    screen_kit::addPicture(layer, "tips/tv_bg.png", Point(0.5f, 0.5f), Point(320.0f, 480.0f), 0);
    const auto add = [layer](const std::string& value, float size, float y, const char* name) {
        plat::LabelTTF* label = plat::LabelTTF::create(value, "Helvetica-Bold", size);
        // Anchored at the top centre, so text grows downwards from y. The title has the 60 units
        // between 540 and 480 before it reaches the description.
        label->setAnchorPoint(Point(0.5f, 1.0f));
        label->setPosition(Point(320.0f, y));
        label->setName(name);
        layer->addChild(label, 1);
    };
    add(title, titleSize, 540.0f, "descTitle");
    add(text, textSize, 480.0f, "descText");
    // It lets every touch through to the editor under it.
    screen_kit::swallowAllTouches(layer);
    return layer;
}

// The card count is ignored: the text depends on the element alone.
CardTroopZhenComboDescLayer* CardTroopZhenComboDescLayer::createWithZhenElm(int element, int)
{
    return createWith(arrayText("zhenName", element), arrayText("zhenDesc", element), 36.0f, 32.0f);
}

// Takes the tags of the bar's size buttons. A positive size has to be at least 2, which holds for
// the bar because it adds that button only when more than one slot is filled.
CardTroopZhenComboDescLayer* CardTroopZhenComboDescLayer::createWithZhenMaxnum(int size)
{
    const plat::Dictionary* strings = StringTable::tableOf(kStrings);
    if (size == -1)
        return createWith(StringTable::textIn(strings, "shidan"), StringTable::textIn(strings, "shidan2"), 32.0f, 28.0f);
    if (size == -2)
        return createWith(StringTable::textIn(strings, "shiruo"), StringTable::textIn(strings, "shiruo2"), 32.0f, 28.0f);
    // Size 2 reads level text 0 and size 6 reads text 4. Index 0 of zhenName is the title for
    // troop size, which is why elements use the indices from 1.
    return createWith(arrayText("zhenName", 0), StringTable::textIn(strings, "xueliang") + arrayText("zhenLevel", size - 2),
                      32.0f, 28.0f);
}

CardTroopZhenComboDescLayer* CardTroopZhenComboDescLayer::createWithComboID(const std::string& comboId)
{
    // An unknown id still produces a panel, with an empty title and text.
    const plat::Dictionary* combo = comboEntry(comboId);
    return createWith(textIn(combo, "name"), textIn(combo, "desc"), 32.0f, 28.0f);
}
