/*
 * Builds the rows for lists of picked cards, works out what a card costs to feed or pays when
 * sold, and does the page arithmetic, arrow states and hit test of paged grids. A pick is a uid
 * text; ownedCard looks it up in the player's owned-card dictionary, and both the row builder and
 * the rarity check go through that lookup, so a uid that is not owned drops out of them. Costs and
 * prices come from the level and type rows of the base tables. Nothing is remembered between
 * calls.
 */
#include "screens/cards/CardRows.h"

#include "Classes/Common/CCLabelHelper.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardLists.h"
#include "screens/common/ScreenKit.h"

namespace card_rows {

namespace {

using plat::Point;

constexpr const char* kFont = "Helvetica-Bold";
// Heads fill the row but for its margins.
constexpr float kHeadSide = 110.0f;
constexpr float kNameWidth = 220.0f;

plat::LabelTTF* addLabel(plat::Node* cell, const std::string& text, float size, const Point& at, int tag)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, { 255, 255, 255 },
                                                           Point(0.0f, 0.0f));
    cell->addChild(label, 2, tag);
    return label;
}

}  // namespace

// Missing picture data, a missing dictionary and an empty-slot uid all give null before the lookup
// is tried, so callers need just one null check.
CardData* ownedCard(const std::string& uid)
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    return owned && !card_lists::isEmptySlot(uid) ? owned->objectForKeyAs<CardData>(uid) : nullptr;
}

std::vector<std::string> uidsOf(const plat::Array* uids)
{
    return card_lists::troopEntries(uids);
}

plat::Array* arrayOf(const std::vector<std::string>& texts)
{
    plat::Array* array = plat::Array::createWithCapacity(texts.size());
    for (const std::string& text : texts)
        array->addObject(plat::String::create(text));
    return array;
}

int feedCost(const CardData& card)
{
    const table_rows::CardExp* level = BaseData::shareBaseData()->getCardExpRow(card.getLevel());
    return level ? level->cost : 0;
}

int saleValue(const CardData& card)
{
    const BaseData* tables = BaseData::shareBaseData();
    const table_rows::CardExp* level = tables->getCardExpRow(card.getLevel());
    const table_rows::Spirit* spirit = tables->getSpiritRow(card.getTypeID());
    // Both terms are widened first, so the addition itself is done in 64 bits. A level row of 300
    // and a type row of 200 give 500; without the type row the result is 300.
    return static_cast<int>((level ? static_cast<long long>(level->sold) : 0)
                            + (spirit ? static_cast<long long>(spirit->salePrice) : 0));
}

bool hasRareCard(const plat::Array* uids)
{
    for (const std::string& uid : uidsOf(uids)) {
        const CardData* card = ownedCard(uid);
        if (card && card->getSpiritRare() > 2)
            return true;
    }
    return false;
}

void fillCardRow(plat::TableViewCell* cell, const std::string& uid, int row, plat::Object* target,
                 plat::SEL_MenuHandler onDelete)
{
    const CardData* card = ownedCard(uid);
    if (!card)
        return;
    if (plat::Sprite* background = screen_kit::addFrame(cell, "listsubbg_2.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f), 0))
        background->setTag(5001);
    if (plat::Sprite* picture = screen_kit::addHead(cell, card->getSpiritPic(), card->getSpiritStatus(), Point(0.0f, 0.0f),
                                                    Point(4.0f, 14.0f), 1)) {
        // Scales by width alone: a picture 220 wide gets 110 / 220 = 0.5.
        picture->setScale(kHeadSide / picture->getContentSize().width);
        picture->setTag(100);
    }
    const char* name = card->getSpiritName();
    const char* level = StringTable::textForKey("font/card_strings.xml", "cardAnnexMainLv")->getCString();
    // A long name shrinks to end before the level.
    plat::LabelTTF* title = addLabel(cell, name ? name : "", 36.0f, Point(178.0f, 86.0f), 101);
    // The label is anchored at its left edge, so scaling keeps its start at x 178. A name 275 wide
    // gets 220 / 275 = 0.8 and ends at 398, short of the level at 410; narrower names keep their
    // size.
    const float width = title->getContentSize().width;
    if (width > kNameWidth)
        title->setScale(kNameWidth / width);
    addLabel(cell, std::to_string(card->getLevel()) + level, 28.0f, Point(410.0f, 92.0f), 102);
    addLabel(cell, std::to_string(card->getSpiritHP()), 28.0f, Point(224.0f, 38.0f), 104);
    addLabel(cell, std::to_string(card->getSpiritAtk()), 28.0f, Point(378.0f, 38.0f), 105);
    plat::Menu* menu = screen_kit::addMenu(cell, 3, "rowMenu");
    // The tag is how the panel's delete handler learns which row was pressed, so it has to match
    // the pick's index in the panel's array.
    if (plat::MenuItemSprite* remove = screen_kit::addButton(menu, "listdelbt.png", Point(0.0f, 0.0f),
                                                             Point(526.0f, 64.0f), target, onDelete, "deleteButton"))
        remove->setTag(row);
}

}  // namespace card_rows

namespace card_pages {

int pageCount(int items, int perPage)
{
    // Adding perPage - 1 rounds the division up: 21 items at 10 a page give 30 / 10 = 3, and 20
    // give 29 / 10 = 2. The guard also keeps a perPage of 0 from dividing.
    return items > 0 && perPage > 0 ? (items + perPage - 1) / perPage : 0;
}

// The tests run in order, so at most one arrow goes off. A page below 1 counts as the first and a
// page past the last counts as the last.
void setPageArrows(plat::MenuItem* left, plat::MenuItem* right, int page, int pages)
{
    bool leftOn = true;
    bool rightOn = true;
    if (page <= 1)
        leftOn = false;
    else if (page >= pages)
        rightOn = false;
    if (left)
        left->setEnabled(leftOn);
    if (right)
        right->setEnabled(rightOn);
}

int frameWithHeadAt(plat::Node* screen, int firstTag, int frames, const plat::Point& point)
{
    for (int i = 0; screen && i < frames; ++i) {
        plat::Node* frame = screen->getChildByTag(firstTag + i);
        // The bounding box is in the coordinates of the frame's parent, so the point must be given
        // in the space of `screen`. Hidden frames are passed over, and the lowest index wins where
        // boxes overlap.
        if (frame && frame->isVisible() && frame->getChildByTag(1) && frame->getBoundingBox().containsPoint(point))
            return i;
    }
    return -1;
}

}  // namespace card_pages
