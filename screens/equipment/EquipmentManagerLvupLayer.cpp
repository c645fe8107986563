/*
 * Runs the level-up dialog of one item, the animation played over it and the confirmation of a
 * sale. The dialog only sends the request. The reply reaches upgradeSuccess, which stores the next
 * price and starts the animation, and the animation calls back at its shine, where updateInfo
 * redraws everything. The dialog keeps the uid and not the record, so each redraw reads the
 * current level and stats from the user data. The sale confirmation draws its amounts once,
 * empties the dictionary they came from and holds the uids until OK sends them.
 */
#include "screens/equipment/EquipmentManagerLvupLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/SoundMgr.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserProductData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Show.h"
#include "platform/actions/Spawn.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/LayerColor.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"
#include "screens/equipment/EquipmentRows.h"

#include <cstdlib>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
const Point kBottomLeft(0.0f, 0.0f);
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kRed(245, 0, 0);
const plat::Color3B kGreen(0, 193, 0);
// The dialog's touch swallowing, its menu and the animation all register at this one value. Keep
// them on the shared constant, or their order among each other changes.
constexpr int kDialogPriority = -129;

// Labels go in at order 2, above the pictures, which the same parents hold at order 1.
plat::LabelTTF* addLabel(plat::Node* parent, const std::string& text, float size, const Point& at, const Point& anchor,
                         const plat::Color3B& colour, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, 1.0f, colour, { 0, 0, 0 }, anchor);
    label->setName(name);
    parent->addChild(label, 2);
    return label;
}

// Created without a parent, so the caller sets anchor, position and scale and then attaches it. It
// can be null, and both callers then go on with a picture width of 0.
plat::Sprite* itemPicture(const std::string& id)
{
    return screen_kit::addItemPicture(nullptr, std::atoi(id.c_str()), kBottomLeft, Point(0.0f, 0.0f), 0);
}

// No dictionary, or no text under the key, counts as 0.
int countOf(const plat::Dictionary* counts, const std::string& key)
{
    const auto* text = counts ? counts->objectForKeyAs<plat::String>(key) : nullptr;
    return text ? text->intValue() : 0;
}

// Plays the numbered frames at 0.1 s each, so { 2, 3, 4 } takes 0.3 s. A frame missing from the
// cache is skipped, which shortens the animation and brings the shine forward.
plat::Animate* frames(std::initializer_list<int> numbers)
{
    plat::Animation* animation = plat::Animation::create();
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (int number : numbers) {
        if (plat::SpriteFrame* frame = cache->spriteFrameByName("em_lvupani" + std::to_string(number) + ".png"))
            animation->addFrame(frame);
    }
    animation->setDelayPerUnit(0.1f);
    return plat::Animate::create(animation);
}

}  // namespace

// --- The animation -----------------------------------------------------------------------

AnimationLevelUpLayer* AnimationLevelUpLayer::create()
{
    auto* layer = new AnimationLevelUpLayer;
    if (!plat::finishCreate(layer, layer->init()))
        return nullptr;
    layer->build();
    return layer;
}

// Puts all pieces in place before anything moves: the lights start transparent and the flash
// hidden, and shine brings them out. Frames that cannot be loaded stay null, and the later steps
// test for that.
void AnimationLevelUpLayer::build()
{
    m_dark = plat::LayerColor::create(plat::Color4B(0, 0, 0, 120));
    addChild(m_dark, 0);
    m_sprite = screen_kit::addFrame(this, "em_lvupani1.png", Point(0.5f, 0.5f), Point(320.0f, 480.0f), 1);
    if (m_sprite) {
        m_sprite->setScale(2.0f);
        m_sprite->setName("hammer");
    }
    for (int i = 0; i < 2; ++i) {
        m_lights[i] = screen_kit::addFrame(this, "em_lvuplight.png", Point(0.5f, 0.5f), Point(320.0f, 360.0f), 2);
        if (!m_lights[i])
            continue;
        m_lights[i]->setOpacity(0);
        m_lights[i]->setScale(4.0f);
        m_lights[i]->setFlipX(i == 1);
        m_lights[i]->setName("light" + std::to_string(i + 1));
    }
    // The flash lies exactly over the dialog's panel: its left edge is 110 like the panel's, and
    // its top is 266 + 512 = 778, the height the panel hangs from.
    m_flash = plat::LayerColor::create(plat::Color4B(255, 255, 255, 255), 426.0f, 512.0f);
    m_flash->setPosition(Point(110.0f, 266.0f));
    m_flash->setVisible(false);
    m_flash->setName("flash");
    addChild(m_flash, 1);
    screen_kit::swallowAllTouches(this, kDialogPriority);
}

void AnimationLevelUpLayer::startAni(bool full)
{
    // Without the hammer sprite there is no node to run the long sequence on, so the shine comes
    // at once.
    if (!full || !m_sprite) {
        shine();
        return;
    }
    SoundMgr* sounds = SoundMgr::sharedSoundMgr();
    // The steps add up to kFullToShine: 0.5 + 0.3 + 0.1 + 0.2 + 0.5 + 0.5 + 0.3 = 2.4 s. Change
    // the constant along with them. The shine has to stay last, because it removes the very sprite
    // this sequence runs on.
    m_sprite->runAction(plat::Sequence::create({
        plat::DelayTime::create(0.5f),
        plat::CallFunc::create([sounds] { sounds->equipUpgradeSound(); }),
        frames({ 2, 3, 4 }),
        plat::DelayTime::create(0.1f),
        frames({ 5, 1 }),
        plat::DelayTime::create(0.5f),
        plat::CallFunc::create([sounds] { sounds->equipUpgradeSound(); }),
        frames({ 2, 3, 4, 5, 1 }),
        plat::DelayTime::create(0.3f),
        plat::CallFunc::create([this] { shine(); }),
    }));
}

// Clears the hammer and the dark layer, starts the first light and the flash, and tells the
// delegate, all in one call. The second light starts when the first has risen for 0.4 s and runs
// 0.8 s, which makes 1.2 s to the end. Without the first light the second starts immediately.
void AnimationLevelUpLayer::shine()
{
    if (m_sprite) {
        m_sprite->removeFromParentAndCleanup(true);
        m_sprite = nullptr;
    }
    if (m_dark) {
        m_dark->removeFromParentAndCleanup(true);
        m_dark = nullptr;
    }
    if (m_lights[0])
        m_lights[0]->runAction(plat::Sequence::create({
            plat::Spawn::create({ plat::MoveBy::create(0.4f, Point(0.0f, 160.0f)), plat::FadeIn::create(0.4f) }),
            plat::CallFunc::create([this] { secondLight(); }),
            plat::Spawn::create({ plat::MoveBy::create(0.4f, Point(0.0f, 160.0f)), plat::FadeOut::create(0.4f) }),
        }));
    else
        secondLight();
    // Full white for 0.3 s, then a fade of 0.7 s. The delegate is called in the same step, so the
    // dialog's numbers change underneath the white.
    if (m_flash)
        m_flash->runAction(plat::Sequence::create(
            { plat::Show::create(), plat::DelayTime::create(0.3f), plat::FadeOut::create(0.7f) }));
    // The delegate is a plain pointer. Here it is the dialog, which is also the parent of this
    // layer and so outlives it.
    if (delegate)
        delegate->afterLevelUpAniPlay();
}

// Also ends the animation: its last step removes the whole layer, and with it the hold on touches.
void AnimationLevelUpLayer::secondLight()
{
    const auto finish = plat::CallFunc::create([this] { removeFromParentAndCleanup(true); });
    // The wait stands in for the missing light (0.4 s up and in, 0.4 s up and out), so the layer
    // stays as long as it would with it.
    if (!m_lights[1]) {
        runAction(plat::Sequence::create({ plat::DelayTime::create(0.8f), finish }));
        return;
    }
    m_lights[1]->runAction(plat::Sequence::create({
        plat::Spawn::create({ plat::MoveBy::create(0.4f, Point(0.0f, 160.0f)), plat::FadeIn::create(0.4f) }),
        plat::Spawn::create({ plat::MoveBy::create(0.4f, Point(0.0f, 160.0f)), plat::FadeOut::create(0.4f) }),
        finish,
    }));
}

// --- The level-up dialog -------------------------------------------------------------------

EquipmentManagerLvupLayer* EquipmentManagerLvupLayer::initWithTarget(plat::Dictionary* materials, int cashCost,
                                                                     EquipmentInfoData* item, unsigned uid)
{
    auto* layer = new EquipmentManagerLvupLayer;
    if (!plat::finishCreate(layer, layer->initWithColor(plat::Color4B(0, 0, 0, 80))))
        return nullptr;
    layer->initUI(materials, cashCost, item, uid);
    return layer;
}

// Builds the fixed parts once and leaves all that changes with a level to updateInfo. The record
// passed in serves only for the icon and the name and is not kept; when it is null, both are left
// out.
void EquipmentManagerLvupLayer::initUI(plat::Dictionary* materials, int cashCost, EquipmentInfoData* item, unsigned uid)
{
    setKeypadEnabled(true);
    screen_kit::swallowAllTouches(this, kDialogPriority);
    m_uid = uid;
    m_materials = materials;
    m_cash = cashCost;
    m_strings = StringTable::tableOf(equipment_rows::kStrings);
    m_panel = screen_kit::addFrame(this, "em_lvupbg.png", Point(0.0f, 1.0f), Point(110.0f, 778.0f), 1);
    if (!m_panel)
        return;
    m_panel->setName("panel");
    // Materials and stats get a layer each, so updateInfo can clear them completely without
    // touching the icon, the name or the buttons on the panel.
    m_info = plat::Layer::create();
    m_info->setName("materials");
    m_panel->addChild(m_info, 1);
    m_stats = plat::Layer::create();
    m_stats->setName("statsPreview");
    m_panel->addChild(m_stats, 1);
    if (item) {
        const equipment_rows::Item shown = equipment_rows::itemOf(*item);
        if (plat::Sprite* icon = screen_kit::addFrame(m_panel, (shown.icon + ".png").c_str(), kBottomLeft,
                                                      Point(28.0f, 398.0f), 1)) {
            // The rarity frame is a child of the icon and shrinks along with it. drawItem hangs
            // its frame on the row instead and therefore scales it separately.
            icon->setScale(0.7f);
            if (shown.rare >= 1 && shown.rare <= 6)
                screen_kit::addFrame(icon, ("ei_0_" + std::to_string(shown.rare) + ".png").c_str(), kBottomLeft,
                                     Point(0.0f, 0.0f), 1);
        }
        addLabel(m_panel, shown.name + equipment_rows::rareWord(m_strings.get(), shown.rare), 24.0f,
                 Point(152.0f, 454.0f), kBottomLeft, equipment_rows::rareColour(shown.rare), "name");
    }
    m_cost = addLabel(m_panel, std::to_string(cashCost), 22.0f, Point(174.0f, 170.0f), Point(0.0f, 0.5f), kWhite,
                      "costLabel");
    m_level = addLabel(m_panel, "", 24.0f, Point(220.0f, 398.0f), kBottomLeft, kWhite, "levelLabel");
    plat::Menu* menu = screen_kit::addMenu(m_panel, 3, "lvupMenu");
    menu->setTouchPriority(kDialogPriority);
    screen_kit::addButton(menu, "em_cancelbt.png", kBottomLeft, Point(42.0f, 18.0f), this,
                          &EquipmentManagerLvupLayer::onCancelClick, "cancelButton");
    plat::Sprite* normal = plat::Sprite::createWithSpriteFrameName("em_lvupbt.png");
    plat::Sprite* pressed = plat::Sprite::createWithSpriteFrameName("em_lvupbt.png");
    plat::Sprite* disabled = plat::Sprite::createWithSpriteFrameName("em_lvupbt2.png");
    // The pressed look is the normal frame tinted grey. If either sprite is missing there is no
    // button and m_lvup stays null, which refuse allows for.
    if (normal && pressed) {
        pressed->setColor({ 166, 166, 166 });
        m_lvup = plat::MenuItemSprite::create(normal, pressed, disabled, this, &EquipmentManagerLvupLayer::onLvupClick);
        m_lvup->setAnchorPoint(kBottomLeft);
        m_lvup->setPosition(Point(256.0f, 18.0f));
        m_lvup->setName("lvupButton");
        menu->addChild(m_lvup);
    }
    // Has to come last: it fills the labels and layers made above, and a refusal must find the
    // button already there to disable it.
    updateInfo();
}

// Marks the reason in red and disables the button. Nothing in this file enables it again, so one
// refusal holds until the dialog is closed, even if a later redraw turns the label white.
void EquipmentManagerLvupLayer::refuse(plat::LabelTTF* label)
{
    if (label)
        label->setColor(kRed);
    if (m_lvup)
        m_lvup->setEnabled(false);
}

// Redraws cost, level, stats and materials from the current record and the stored price, refusing
// wherever a limit is met. If the uid has no record any more, the dialog stays as it was.
void EquipmentManagerLvupLayer::updateInfo()
{
    const EquipmentInfoData* item = equipment_rows::itemByUid(std::to_string(m_uid));
    if (!item || !m_panel)
        return;
    UserData* user = UserData::sharedUserData();
    const UserProductData* product = user->getProductData();
    const int cash = product ? product->getCash() : 0;
    if (m_cost) {
        CCLabelHelper::UpdateLabelString(m_cost, (std::to_string(m_cash) + "/" + std::to_string(cash)).c_str());
        // The label reads cost/owned, and having exactly the cost is enough: a cost of 500 with
        // 500 in cash stays white, with 499 it turns red and the button goes off.
        if (cash < m_cash)
            refuse(m_cost);
        else
            m_cost->setColor(kWhite);
    }
    const std::string ji = StringTable::textIn(m_strings.get(), "ji");
    const UserEquipmentData* equipment = user->getEquipmentData();
    const int level = item->getLevel();
    // Twice the player's level in 64 bits: a level from the server above half
    // the highest int would overflow it.
    const bool playerTooLow = level >= 2LL * user->getLevel();
    // With the player at level 30 the bound is 60: an item at 59 may still rise, one at 60 may
    // not. The item's own maximum works the same way and is skipped without equipment data. When
    // both limits are met, the player's level is the reason shown.
    if (m_level) {
        if (playerTooLow || (equipment && level >= equipment->getMaxLevel())) {
            const char* why = playerTooLow ? "cardLevelLow" : "equipLevelFull";
            CCLabelHelper::UpdateLabelString(
                m_level, (std::to_string(level) + ji + "(" + StringTable::textIn(m_strings.get(), why) + ")").c_str());
            // The text with the reason is longer, so it starts at 164 instead of 220.
            m_level->setPosition(Point(164.0f, 398.0f));
            refuse(m_level);
        } else {
            CCLabelHelper::UpdateLabelString(m_level, (std::to_string(level) + ji).c_str());
            m_level->setColor(kWhite);
        }
    }

    // The stats now and at the next level.
    m_stats->removeAllChildrenWithCleanup(true);
    // y is the baseline of a row with numbers and of its arrow; emptyY is that of the dashes shown
    // when there is nothing to compare.
    struct Row {
        const char* key;
        int now;
        int next;
        float y;
        float emptyY;
    };
    // The next level of an item at the highest int is that level again.
    const int next = screen_kit::clampToInt(level + 1LL);
    const Row rows[] = {
        { "atk", item->getAtk(), item->getLevelUpAtk(next), 302.0f, 302.0f },
        { "hp", item->getHP(), item->getLevelUpHP(next), 258.0f, 260.0f },
        { "def", item->getDef(), item->getLevelUpDef(next), 214.0f, 222.0f },
    };
    for (const Row& row : rows) {
        const std::string name = std::string("stat_") + row.key;
        // One positive value is enough for numbers: a stat of 0 that becomes 5 shows +0 and +5.
        // Dashes appear only when neither is above 0.
        if (row.now > 0 || row.next > 0) {
            addLabel(m_stats, std::string(StringTable::textIn(m_strings.get(), row.key)) + "+" + std::to_string(row.now) + "  ",
                     24.0f, Point(88.0f, row.y), kBottomLeft, kWhite, (name + "Now").c_str());
            addLabel(m_stats, "+" + std::to_string(row.next), 24.0f, Point(268.0f, row.y), kBottomLeft, kGreen,
                     (name + "Next").c_str());
        } else {
            addLabel(m_stats, "--", 24.0f, Point(138.0f, row.emptyY), kBottomLeft, kWhite, (name + "Now").c_str());
            addLabel(m_stats, "--", 24.0f, Point(298.0f, row.emptyY), kBottomLeft, kGreen, (name + "Next").c_str());
        }
        screen_kit::addFrame(m_stats, "em_ar.png", kBottomLeft, Point(218.0f, row.y), 1);
    }

    // The materials the next level takes.
    m_info->removeAllChildrenWithCleanup(true);
    // A missing dictionary and an empty one both mean that cash alone is needed, and a line of
    // text says so.
    const std::vector<std::string> keys = m_materials ? m_materials->keys() : std::vector<std::string>();
    if (keys.empty()) {
        addLabel(m_info, StringTable::textIn(m_strings.get(), "noNeedOther"), 22.0f, Point(90.0f, 100.0f), kBottomLeft,
                 kWhite, "noMaterials");
        return;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int needed = countOf(m_materials.get(), keys[i]);
        const int owned = product ? product->getItemCount(std::atoi(keys[i].c_str())) : 0;
        // Slots are 120 apart: the third material starts at 30 + 240 = 270. With a picture 100
        // wide, scaled to 40, its count begins at 314.
        const float x = 30.0f + 120.0f * static_cast<float>(i);
        float width = 0.0f;
        if (plat::Sprite* picture = itemPicture(keys[i])) {
            picture->setAnchorPoint(kBottomLeft);
            picture->setPosition(Point(x, 100.0f));
            picture->setScale(0.4f);
            m_info->addChild(picture, 1);
            width = picture->getContentSize().width * 0.4f;
        }
        const std::string text = std::to_string(needed) + "/" + (owned > 99 ? std::string("**") : std::to_string(owned));
        plat::LabelTTF* label = addLabel(m_info, text, 22.0f, Point(x + width + 4.0f, 100.0f), kBottomLeft, kWhite,
                                         ("material" + std::to_string(i)).c_str());
        if (owned < needed)
            refuse(label);
    }
}

// Stores the price of the following level and starts the animation, but does not redraw. The old
// numbers stay up during the hammer blows and change in afterLevelUpAniPlay.
void EquipmentManagerLvupLayer::upgradeSuccess(plat::Dictionary* nextMaterials, int nextCashCost)
{
    // The new price must be stored before the animation starts: the short version calls the
    // delegate from inside startAni, and updateInfo then already reads these two fields.
    m_materials = nextMaterials;
    m_cash = nextCashCost;
    if (AnimationLevelUpLayer* animation = AnimationLevelUpLayer::create()) {
        // Set before startAni for the same reason, otherwise the short version would find no one
        // to tell.
        animation->delegate = this;
        animation->setName("levelUpAnimation");
        addChild(animation, 2);
        animation->startAni(m_first);
    }
    // Cleared only after startAni has read it: the first success in a dialog plays the full
    // animation, later ones just the shine.
    m_first = false;
}

void EquipmentManagerLvupLayer::afterLevelUpAniPlay()
{
    updateInfo();
}

// Only sends the uid. The limits were judged in updateInfo and show in whether the button is
// enabled, and nothing on the dialog changes until the reply.
void EquipmentManagerLvupLayer::onLvupClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEquipmentUpgard(m_uid);
}

void EquipmentManagerLvupLayer::onCancelClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Nothing may follow this line, since leaving the parent can release the last reference to the
    // dialog.
    removeFromParentAndCleanup(true);
}

void EquipmentManagerLvupLayer::onKeyBack()
{
    screen_kit::onBackKey([this] { removeFromParentAndCleanup(true); });
}

// --- The sale confirmation ----------------------------------------------------------------

EquipmentManagerSellLayer* EquipmentManagerSellLayer::initWithTarget(plat::Dictionary* materials, plat::Array* uids)
{
    // The caller's dictionary is emptied while the layer is being built, so the caller must not
    // need the sums afterwards. The uids are kept as given.
    auto* layer = new EquipmentManagerSellLayer;
    if (!plat::finishCreate(layer, layer->initWithColor(plat::Color4B(0, 0, 0, 80), 640.0f, 960.0f)))
        return nullptr;
    layer->initUI(materials, uids);
    return layer;
}

void EquipmentManagerSellLayer::initUI(plat::Dictionary* materials, plat::Array* uids)
{
    setKeypadEnabled(true);
    // The swallowing and the menu below both stay at their default priority here, while the
    // level-up dialog moves both to kDialogPriority.
    screen_kit::swallowAllTouches(this);
    m_materials = materials;
    m_uids = uids;
    const std::vector<std::string> keys = materials ? materials->keys() : std::vector<std::string>();
    // Up to three materials fit on one row with larger pictures. From four on, the other
    // background, the 0.4 scale and two rows are used.
    const bool two = keys.size() > 3;
    plat::Sprite* panel = screen_kit::addFrame(this, two ? "em_sellinfobg02.png" : "em_sellinfobg.png", Point(0.0f, 1.0f),
                                               Point(78.0f, two ? 470.0f : 560.0f), 1);
    if (!panel)
        return;
    panel->setName("panel");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        plat::Sprite* picture = itemPicture(keys[i]);
        const float scale = two ? 0.4f : 0.573f;
        // Two rows: the first three on the lower row, the rest along the upper one.
        const float column = static_cast<float>(i < 3 ? i : i - 3);
        // With five materials, the last (i = 4) has column 1 and lands at 62 + 120 = 182 on the
        // upper row, at 206.
        const Point at = two ? Point(62.0f + 120.0f * column, i < 3 ? 144.0f : 206.0f)
                             : Point(62.0f + 120.0f * static_cast<float>(i), 44.0f);
        float width = 0.0f;
        if (picture) {
            picture->setAnchorPoint(kBottomLeft);
            picture->setPosition(at);
            picture->setScale(scale);
            picture->setName("material" + std::to_string(i));
            panel->addChild(picture, 1);
            width = picture->getContentSize().width * scale;
        }
        // The dictionary cannot be null here, because without one there are no keys and the loop
        // does not run. The amount is shown as the text it is stored as.
        const auto* count = materials->objectForKeyAs<plat::String>(keys[i]);
        const std::string number = count ? count->getString() : "0";
        addLabel(panel, two ? "X" + number : number, 24.0f, Point(at.x + width + (two ? 4.0f : 0.0f), at.y), kBottomLeft,
                 kWhite, ("count" + std::to_string(i)).c_str());
    }
    // The bag's own dictionary: the next confirmation sums from nothing.
    if (materials)
        materials->removeAllObjects();
    plat::Menu* menu = screen_kit::addMenu(panel, 2, "sellMenu");
    screen_kit::addButton(menu, "em_sellnobt.png", kBottomLeft, Point(48.0f, -30.0f), this,
                          &EquipmentManagerSellLayer::onCancelClick, "sellNoButton");
    screen_kit::addButton(menu, "em_sellyesbt.png", kBottomLeft, Point(304.0f, -30.0f), this,
                          &EquipmentManagerSellLayer::onOkClick, "sellYesButton");
}

// Sends the sale but leaves the layer open; it does not close itself on OK.
void EquipmentManagerSellLayer::onOkClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEquipmentSale(m_uids.get());
}

// Closes without sending anything, so the equipment stays as it was.
void EquipmentManagerSellLayer::onCancelClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    removeFromParentAndCleanup(true);
}

void EquipmentManagerSellLayer::onKeyBack()
{
    screen_kit::onBackKey([this] { removeFromParentAndCleanup(true); });
}
