/*
 * Builds a popup layer that draws a single equipment item on a panel and removes itself when a
 * touch ends. The creation step first initialises the layer, then hands the item's values to the
 * drawing step, and last makes the layer swallow touches. The values are packed into the same item
 * record that the shared row drawing takes, so the popup looks like a list row.
 */
#include "screens/equipment/EquipmentDetailInfoLayer.h"

#include "data/tables/StringTable.h"
#include "platform/base/Dictionary.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"
#include "screens/equipment/EquipmentRows.h"

EquipmentDetailInfoLayer* EquipmentDetailInfoLayer::create(const char* icon, const char* name, int rare, int level,
                                                           int atk, int def, int hp, const char* desc)
{
    auto* layer = new EquipmentDetailInfoLayer;
    if (!plat::finishCreate(layer, layer->init()))
        return nullptr;
    layer->initInfo(icon, name, rare, level, atk, def, hp, desc);
    screen_kit::swallowAllTouches(layer);
    return layer;
}

void EquipmentDetailInfoLayer::initInfo(const char* icon, const char* name, int rare, int level, int atk, int def,
                                        int hp, const char* desc)
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("equip/equipview.plist");
    frames->addSpriteFramesWithFile("equip/equipicon.plist");
    plat::Sprite* panel = screen_kit::addFrame(this, "ev_listbg.png", plat::Point(0.0f, 0.0f), plat::Point(8.0f, 478.0f), 0);
    // Without the panel there is nothing to draw on; the layer stays empty but still closes on a
    // touch.
    if (!panel)
        return;
    panel->setName("panel");
    equipment_rows::Item item;
    // Null texts become empty ones here, so the row drawing gets a real string for each.
    item.icon = icon ? icon : "";
    item.name = name ? name : "";
    item.rare = rare;
    item.level = level;
    item.atk = atk;
    item.def = def;
    item.hp = hp;
    item.desc = desc ? desc : "";
    equipment_rows::drawItem(panel, StringTable::tableOf(equipment_rows::kStrings), item);
}

void EquipmentDetailInfoLayer::onTouchEnded(plat::Touch*)
{
    removeFromParentAndCleanup(true);
}
