/*
 * Draws the part of a list row that the item list and the mall have in common, and later changes a
 * drawn row's highlight without building it again. fillRow tags the children it adds, and
 * moveHighlight depends on kButtonTag to find the button whose picture it swaps. Item data comes
 * from the shared item table, looked up by id.
 */
#include "screens/commerce/ItemRows.h"

#include "Classes/Common/CCLabelHelper.h"
#include "data/tables/BaseData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/Texture2D.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scroll/TableView.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

namespace item_rows {

namespace {

using plat::Point;

// Does nothing if the cell has no tagged button, as with rows filled without one, or if the
// picture cannot be loaded; the old picture then stays.
void setButtonPicture(plat::Node* cell, const char* file)
{
    auto* button = cell ? dynamic_cast<plat::Sprite*>(cell->getChildByTag(kButtonTag)) : nullptr;
    plat::Texture2D* texture = button && file ? plat::TextureCache::sharedTextureCache()->addImage(file) : nullptr;
    if (!texture)
        return;
    button->setTexture(texture);
    // The rectangle has to follow the texture, or a new picture of another size would be cut or
    // drawn with the old measures.
    button->setTextureRect(plat::Rect(Point(0.0f, 0.0f), texture->getContentSize()));
}

}  // namespace

// The table is keyed by the id in decimal text, so 5009 is looked up as "5009".
const plat::Dictionary* itemEntry(int itemId)
{
    const plat::Dictionary* items = BaseData::shareBaseData()->getdtItemDatas();
    return items ? items->objectForKeyAs<plat::Dictionary>(std::to_string(itemId)) : nullptr;
}

bool fillRow(plat::TableViewCell* cell, int itemId, bool selected, const char* button, const char* highlight,
             float nameWidth, int descriptionTag)
{
    const plat::Dictionary* entry = itemEntry(itemId);
    // Leaves before anything is added, so that a failed call leaves the cell as it was.
    if (!entry)
        return false;
    screen_kit::addRowBackground(cell, selected);
    if (button) {
        if (plat::Sprite* picture = screen_kit::addPicture(cell, selected ? highlight : button, Point(0.0f, 0.0f),
                                                           Point(526.0f, 32.0f), 1)) {
            // The tag lets moveHighlight find the button again; without it the button would keep
            // its first picture.
            picture->setTag(kButtonTag);
            picture->setName("rowButton");
        }
    }
    if (plat::Sprite* picture = screen_kit::addItemPicture(cell, itemId, Point(0.0f, 0.0f), Point(18.0f, 18.0f), 1)) {
        picture->setName("itemPicture");
        picture->setTag(100);
    }
    plat::LabelTTF* name = CCLabelHelper::labelWithString(entry->valueForKey("name")->getCString(), "Helvetica-Bold",
                                                          22.0f, Point(222.0f, 116.0f), { 0, 0, 0 }, Point(0.0f, 0.0f));
    name->setName("itemName");
    // Scaling happens once the real width is known: a name 580 wide with a limit of 290 is drawn
    // at half size, while a shorter one keeps its size.
    const float width = name->getContentSize().width;
    if (width > nameWidth)
        name->setScale(nameWidth / width);
    cell->addChild(name, 2, 104);
    plat::LabelTTF* desc = plat::LabelTTF::create(entry->valueForKey("description")->getString(), "Helvetica-Bold", 24.0f,
                                                  plat::Size(330.0f, 84.0f), plat::TextAlignment::Left);
    desc->setAnchorPoint(Point(0.0f, 0.0f));
    desc->setPosition(Point(172.0f, 24.0f));
    desc->setColor({ 0, 0, 0 });
    desc->setName("itemDesc");
    cell->addChild(desc, 2, descriptionTag);
    return true;
}

// Changes rows in place and stores no selection; the caller updates its own index afterwards. A
// null `to` just clears the old row.
void moveHighlight(plat::TableView* table, int from, plat::TableViewCell* to, const char* button, const char* highlight)
{
    // A negative `from` means that no row was selected. A row for which the table has no cell is
    // skipped; when it is filled again, fillRow draws it by the caller's current selection.
    plat::TableViewCell* old = table && from >= 0 ? table->cellAtIndex(static_cast<unsigned int>(from)) : nullptr;
    if (old) {
        screen_kit::setRowHighlight(old, false);
        setButtonPicture(old, button);
    }
    if (to) {
        screen_kit::setRowHighlight(to, true);
        setButtonPicture(to, highlight);
    }
}

}  // namespace item_rows
