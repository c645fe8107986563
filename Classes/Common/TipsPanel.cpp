/*
 * Puts a dialog's background, title and message on a layer and its buttons in a menu. addTo places
 * the fixed parts and moves the message up when there is no title. addButton makes an item from a
 * picture and hands it to addItem, which replaces a null item and does the placing. No state is
 * kept, so a second addTo on the same layer adds a second set of nodes.
 */
#include "Classes/Common/TipsPanel.h"

#include "Classes/Common/ButtonItem.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"

namespace {

constexpr const char* kFont = "MINIZBHJ.ttf";
// The size a button keeps when its picture is missing.
const plat::Size kMissingButtonSize(160.0f, 64.0f);

}  // namespace

void TipsPanel::addTo(plat::Node* layer, const char* title, const char* message)
{
    if (plat::Sprite* background = plat::Sprite::create("tips/tv_bg.png")) {
        background->setAnchorPoint({ 0.0f, 1.0f });
        background->setPosition(0.0f, 580.0f);
        background->setName("background");
        layer->addChild(background, 0);
    }

    // Top edge of the message box, which is 60 points high: it spans 560 to 500 without a title
    // and 520 to 460 below one.
    float messageTop = 560.0f;
    if (title) {
        plat::LabelTTF* label = plat::LabelTTF::create(title, kFont, 28.0f);
        label->setAnchorPoint({ 0.5f, 1.0f });
        label->setPosition(320.0f, 560.0f);
        label->setName("title");
        layer->addChild(label, 1);
        messageTop = 520.0f;
    }
    if (message) {
        plat::LabelTTF* label =
            plat::LabelTTF::create(message, kFont, 24.0f, plat::Size(620.0f, 60.0f), plat::TextAlignment::Center);
        label->setAnchorPoint({ 0.0f, 1.0f });
        label->setPosition(0.0f, messageTop);
        label->setName("message");
        layer->addChild(label, 1);
    }
}

plat::MenuItem* TipsPanel::addButton(plat::Menu* menu, const char* picture, const char* name, int tag,
                                     const plat::Point& anchor, const plat::Point& position, plat::Object* target,
                                     plat::SEL_MenuHandler handler)
{
    plat::MenuItem* item = ButtonItem::itemWithbgSpriteName(picture, anchor, position, target, handler);
    // The target and handler are passed along again because addItem needs them when the item is
    // null.
    return addItem(menu, item, name, tag, anchor, position, target, handler);
}

plat::MenuItem* TipsPanel::addItem(plat::Menu* menu, plat::MenuItem* item, const char* name, int tag,
                                   const plat::Point& anchor, const plat::Point& position, plat::Object* target,
                                   plat::SEL_MenuHandler handler)
{
    if (!item) {
        // The substitute gets the caller's handler, so a tap still reaches it. An item that was
        // passed in keeps the handler it was made with.
        item = plat::MenuItem::create(target, handler);
        item->setContentSize(kMissingButtonSize);
    }
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    item->setName(name);
    menu->addChild(item, 0, tag);
    return item;
}
