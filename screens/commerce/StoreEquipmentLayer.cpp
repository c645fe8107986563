/*
 * Builds a store screen: a grid of goods, a detail panel, a refresh button, a clock, a money bar
 * and a bulletin that scrolls through its lines. The goods stay in the shared mall data and are
 * addressed by list index, which is both the tile's tag and m_selected. A tap on a tile fills the
 * panel; its buy button asks a question, popBoxCallBack sends the request and EquipBuySuccess
 * updates the screen. The shop picture has to exist before the refresh button, the panel and the
 * tiles, since they are its children.
 */
#include "screens/commerce/StoreEquipmentLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCRadioMenu.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/FragmentInfo.h"
#include "data/player/MallItemData.h"
#include "data/player/UserData.h"
#include "data/player/UserMallData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/Place.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/Sequence.h"
#include "platform/app/Director.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/DrawList.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"
#include "screens/equipment/EquipmentRows.h"

#include <cstdio>
#include <sstream>

namespace {

using plat::Point;

const Point kBottomLeft(0.0f, 0.0f);
const Point kTopLeft(0.0f, 1.0f);
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kRed(255, 0, 0);
const plat::Color3B kViolet(222, 84, 242);
constexpr int kCash = 5001;
constexpr int kSoul = 5003;
// Widest a goods name may be on its tile; CreateMenuItem scales longer ones down to it.
constexpr float kTileNameWidth = 134.0f;
// Lets CreateMenuItem find the name label again, whichever kind of goods made it.
constexpr int kNameTag = 5;

// Creates the label and adds it to the parent, which must not be null. The label is returned so
// that the caller can tag it or keep it for later updates.
plat::LabelTTF* addLabel(plat::Node* parent, const std::string& text, float size, const Point& at, const Point& anchor,
                         const plat::Color3B& colour, const char* name, int z = 2)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), "MINIZBHJ.ttf", size, at, 1.0f, colour,
                                                           { 0, 0, 0 }, anchor);
    label->setName(name);
    parent->addChild(label, z);
    return label;
}

UserMallData* mall()
{
    return UserData::sharedUserData()->getMallData();
}

// Gives null for a negative index, one past the end, a missing list or an entry of another class,
// so one test covers them all. The entry belongs to the list, so callers look it up anew for each
// action and do not store it.
const MallItemData* goodsAt(int index)
{
    const UserMallData* data = mall();
    const plat::Array* goods = data ? data->getArMallItemList() : nullptr;
    if (!goods || index < 0 || static_cast<unsigned int>(index) >= goods->count())
        return nullptr;
    return dynamic_cast<const MallItemData*>(goods->objectAtIndex(static_cast<unsigned int>(index)));
}

const plat::Dictionary* entryOf(plat::Dictionary* table, int id)
{
    return table ? table->objectForKeyAs<plat::Dictionary>(std::to_string(id)) : nullptr;
}

// Fragments are described in the player's mall data, unlike equipment and items, which come from
// the BaseData tables.
const FragmentInfo* fragmentOf(int id)
{
    const UserMallData* data = mall();
    const plat::Dictionary* fragments = data ? data->getDtFragment() : nullptr;
    return fragments ? fragments->objectForKeyAs<FragmentInfo>(std::to_string(id)) : nullptr;
}

// The sprite has no parent yet, so the caller must add it; null means that the frame could not be
// turned into a sprite.
plat::Sprite* picture(const std::string& frame, float scale, const Point& at)
{
    plat::Sprite* sprite = plat::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(kBottomLeft);
    sprite->setPosition(at);
    sprite->setScale(scale);
    return sprite;
}

plat::Sprite* itemPicture(int id, float scale, const Point& at)
{
    // The null parent leaves the sprite unattached, so that callers can add it to their own node,
    // as with picture().
    plat::Sprite* sprite = screen_kit::addItemPicture(nullptr, id, kBottomLeft, at, 0);
    if (sprite)
        sprite->setScale(scale);
    return sprite;
}

// Formats seconds as hours, minutes and seconds within one day: 3725 gives 01:02:05, and 90000
// wraps round to 01:00:00. Callers pass zero or more; a negative value would put minus signs in
// the fields.
std::string clock(long long seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (seconds % 86400) / 3600, ((seconds % 86400) % 3600) / 60,
                  seconds % 60);
    return text;
}

}  // namespace

// --- The bulletin bar -------------------------------------------------------------------

BulletinMallLayer* BulletinMallLayer::create()
{
    auto* layer = new BulletinMallLayer;
    return plat::finishCreate(layer, layer->init());
}

// Second stage after create. The size given here is also the window that visit clips to. A null
// text gives the bare bar, with no container and therefore no scrolling.
BulletinMallLayer* BulletinMallLayer::initWithBulletin(const char* text, float width, float height)
{
    m_clip = plat::Size(width, height);
    setContentSize(m_clip);
    screen_kit::addFrame(this, "st_bar.png", kBottomLeft, Point(0.0f, 0.0f), 0);
    if (text)
        parseString(text);
    return this;
}

// Codes 2 to 6 have colours of their own; everything else is white, including the 0 that
// parseString passes for a missing code.
plat::Color3B BulletinMallLayer::labelFontColor(int code)
{
    switch (code) {
    case 2:
        return { 255, 255, 0 };
    case 3:
        return { 41, 254, 26 };
    case 4:
        return { 57, 149, 245 };
    case 5:
        return { 222, 84, 242 };
    case 6:
        return { 240, 128, 12 };
    default:
        return { 255, 255, 255 };
    }
}

// Splits the text three times: three spaces part the lines, "|" the segments of a line, and "#" a
// segment's colour code from its words. "2#Sale|0#today   3#New" makes two lines, the first with a
// yellow "Sale" followed by a white "today".
void BulletinMallLayer::parseString(const std::string& text)
{
    plat::Array* lines = plat::Array::create();
    SceneMgr::split(text.c_str(), "   ", lines);
    m_lines = static_cast<int>(lines->count());
    m_container = plat::Node::create();
    // The container starts one step up, so that the first line waits above the bar and slides in
    // with the first move.
    m_container->setPosition(Point(0.0f, kStep));
    m_container->setName("lines");
    for (int k = 0; k < m_lines; ++k) {
        const auto* line = dynamic_cast<const plat::String*>(lines->objectAtIndex(static_cast<unsigned int>(k)));
        plat::Array* segments = plat::Array::create();
        SceneMgr::split(line ? line->getCString() : "", "|", segments);
        float x = 20.0f;
        for (unsigned int s = 0; s < segments->count(); ++s) {
            const auto* segment = dynamic_cast<const plat::String*>(segments->objectAtIndex(s));
            plat::Array* parts = plat::Array::create();
            SceneMgr::split(segment ? segment->getCString() : "", "#", parts);
            // A segment that does not split into exactly a code and its words is left out and
            // takes up no width.
            if (parts->count() != 2)
                continue;
            const auto* code = dynamic_cast<const plat::String*>(parts->objectAtIndex(0));
            const auto* words = dynamic_cast<const plat::String*>(parts->objectAtIndex(1));
            // Line k sits k steps above the first one, so moving the container down by kStep
            // brings the next line into the bar.
            plat::LabelTTF* label = CCLabelHelper::labelWithString(
                words ? words->getCString() : "", "Helvetica-Bold", 24.0f, Point(x, 8.0f + kStep * static_cast<float>(k)),
                labelFontColor(code ? code->intValue() : 0), kBottomLeft);
            m_container->addChild(label, 0);
            // The next segment starts where this one ends, which needs the width of the finished
            // label.
            x += label->getContentSize().width;
        }
    }
    addChild(m_container, 1);
}

// Scrolling waits for the end of the scene transition, so that the first line does not slide by
// while the screen is still coming in.
void BulletinMallLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    if (m_container)
        playScrollAction(m_container);
}

void BulletinMallLayer::playScrollAction(plat::Node* container)
{
    if (!container)
        return;
    // Each step: the counter rises; past the last line the lines start again
    // from above, then one line slides in and stays 3 s.
    scrollStep();
}

// One step moves for 1 s, rests for 3 s and then calls itself again through the CallFunc, so the
// scrolling goes on until the container's actions stop. The lambda keeps a plain pointer to this
// layer, whose child the container is.
void BulletinMallLayer::scrollStep()
{
    ++m_counter;
    if (m_lines < m_counter + 1) {
        m_counter = -1;
        // MoveBy is relative, so the container must be put back before the move is started: from
        // kStep the same step ends at 0, with the first line in the bar.
        m_container->setPosition(Point(0.0f, kStep));
    }
    m_container->runAction(plat::Sequence::create({ plat::MoveBy::create(1.0f, Point(0.0f, -kStep)),
                                                    plat::DelayTime::create(3.0f),
                                                    plat::CallFunc::create([this] { scrollStep(); }) }));
}

// The lines waiting above and those already past lie outside the bar, and without the clip they
// would be drawn over the store. An invisible bar returns before beginClip, so that each beginClip
// is matched by the endClip below.
void BulletinMallLayer::visit(plat::DrawList& list) const
{
    if (!isVisible())
        return;
    // The corner alone is converted to world space; width and height are used as they are, so the
    // clip assumes a bar that is neither scaled nor rotated.
    const Point origin = convertToWorldSpace(Point(0.0f, 0.0f));
    list.beginClip(this, plat::Director::getInstance().convertToFramePixels(
                             plat::Rect(origin.x, origin.y, m_clip.width, m_clip.height)));
    Layer::visit(list);
    list.endClip(this);
}

// --- The store -----------------------------------------------------------------------------

StoreEquipmentLayer* StoreEquipmentLayer::initWithType(int storeType, bool expired)
{
    // A static factory in spite of its name: it makes the layer and runs the two-argument init
    // before finishCreate takes over.
    auto* layer = new StoreEquipmentLayer;
    return plat::finishCreate(layer, layer->init(storeType, expired));
}

StoreEquipmentLayer::~StoreEquipmentLayer()
{
    // Placed in the destructor so that it runs whichever way the screen is taken down.
    SceneMgr::shareSceneMgr()->canTouch();
}

std::string StoreEquipmentLayer::text(const char* key) const
{
    return StringTable::textIn(m_strings.get(), key);
}

// Cash and soul have fields of their own in the product data; other currencies, such as 5017, are
// counted as owned items. Without product data the amount is 0, so a goods price above 0 leaves
// the buy button disabled.
int StoreEquipmentLayer::getMoney(int itemId)
{
    const UserProductData* product = UserData::sharedUserData()->getProductData();
    if (!product)
        return 0;
    if (itemId == kCash)
        return product->getCash();
    if (itemId == kSoul)
        return product->getSoul();
    return product->getItemCount(itemId);
}

// Builds the screen from back to front. createRefreshBt has to come before updateStoreInterface,
// which recolours and disables what it made, and the clock must have been tried before the
// countdown is scheduled.
bool StoreEquipmentLayer::init(int storeType, bool expired)
{
    if (!initWithColor(plat::Color4B(50, 50, 50, 255)))
        return false;
    setKeypadEnabled(true);
    m_type = storeType;
    m_expired = expired;
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "mall/store.plist", "equip/equipicon.plist", "fragment/suipian.plist" })
        frames->addSpriteFramesWithFile(sheet);
    m_strings = StringTable::tableOf(equipment_rows::kStrings);
    screen_kit::addBorderArt(this);
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", kBottomLeft, Point(0.0f, 0.0f), 0);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    // Types 1 and 2 have their own titles; any other value takes the third.
    const char* title = storeType == 1 ? "st_title1.png" : storeType == 2 ? "st_title2.png" : "st_title3.png";
    screen_kit::addFrame(this, title, kTopLeft, Point(226.0f, 946.0f), 2);
    m_shop = screen_kit::addFrame(this, "st_bg.png", kTopLeft, Point(0.0f, 854.0f), 1);
    if (m_shop) {
        m_shop->setName("shop");
        // Lays out six empty tile backgrounds, at x 82, 252 and 422 in two rows. They stay visible
        // wherever the goods list has no entry to cover them.
        for (int i = 0; i < 6; ++i)
            screen_kit::addFrame(m_shop, "st_itembg1.png", kBottomLeft,
                                 Point(82.0f + 170.0f * static_cast<float>(i % 3), i < 3 ? 344.0f : 546.0f), 1);
    }
    plat::Menu* back = screen_kit::addMenu(this, 9, "backMenu");
    screen_kit::addButton(back, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &StoreEquipmentLayer::onBackClick,
                          "backButton");
    createRefreshBt();
    updateStoreInterface();
    // The notice comes half a second later instead of from within init, when the layer is not on
    // the screen yet.
    if (m_expired)
        scheduleOnce(&StoreEquipmentLayer::expiredTips, 0.5f);
    const UserMallData* data = mall();
    if (BulletinMallLayer* bar = BulletinMallLayer::create()) {
        bar->initWithBulletin(data && data->getBulletin() ? data->getBulletin()->getCString() : nullptr, 640.0f, 40.0f);
        bar->setPosition(Point(0.0f, 2.0f));
        bar->setName("bulletin");
        addChild(bar, 3);
    }
    showBottomCash();
    // Just type 3 shows a countdown and needs a tick each second; the other types show a fixed
    // time of day.
    if (m_type == 3 && m_shop) {
        screen_kit::addFrame(m_shop, "st_timebar.png", kBottomLeft, Point(86.0f, 54.0f), 1);
        schedule(&StoreEquipmentLayer::updateRestore, 1.0f);
    }
    return true;
}

// When no refresh is offered the button is still made, but disabled and without its two labels.
// m_refreshCost and m_refreshCount then stay unset, which is why later code tests them before use.
void StoreEquipmentLayer::createRefreshBt()
{
    if (!m_shop)
        return;
    const UserMallData* data = mall();
    const bool offered = data && data->getRefreshFlag();
    plat::Menu* menu = screen_kit::addMenu(m_shop, 4, "refreshMenu");
    menu->setEnabled(offered);
    plat::Sprite* normal = plat::Sprite::createWithSpriteFrameName("st_refreshbt.png");
    plat::Sprite* pressed = plat::Sprite::createWithSpriteFrameName("st_refreshbt.png");
    // The disabled picture tells two cases apart: a refresh that is offered but cannot be used
    // now, and one that is not offered at all.
    plat::Sprite* disabled = plat::Sprite::createWithSpriteFrameName(offered ? "st_refreshbt2.png" : "st_refreshbt3.png");
    if (!normal || !pressed)
        return;
    // Normal and pressed use the same frame, so the grey tint is what shows the press.
    pressed->setColor({ 166, 166, 166 });
    plat::MenuItemSprite* button = plat::MenuItemSprite::create(normal, pressed, disabled, this,
                                                                &StoreEquipmentLayer::onRefreshBtClick);
    button->setAnchorPoint(kBottomLeft);
    button->setPosition(Point(164.0f, -14.0f));
    button->setName("refreshButton");
    menu->addChild(button);
    m_refresh = button;
    if (!offered) {
        button->setEnabled(false);
        return;
    }
    // The mall data can be used without a test here, because offered is true just when it exists.
    m_refreshCost = addLabel(button, std::to_string(data->getConsumeSoul()), 26.0f, Point(60.0f, 16.0f), kBottomLeft,
                             kWhite, "refreshCost");
    m_refreshCount = addLabel(button, std::to_string(data->getRefreshNum()), 22.0f, Point(238.0f, 18.0f),
                              Point(0.5f, 0.0f), kWhite, "refreshCount");
}

// Type 3 gets the time left, the other types a time of day with its morning or afternoon word. Now
// is passed in, so the result depends on the arguments alone, and updateRestore can use one
// reading for its test and its text.
std::string StoreEquipmentLayer::NextRefreshTime(int storeType, int nextTime, long long now, const plat::Dictionary* strings)
{
    if (storeType == 3) {
        // Adds eight hours to now and keeps the second of the day, then subtracts that from
        // nextTime, itself a second of the day. With now at 0 and nextTime at 43200, 43200 - 28800
        // leaves 14400, shown as 04:00:00. A time already past shows as zero.
        const long long left = static_cast<long long>(nextTime) - ((now + 28800) % 86400);
        return clock(left > 0 ? left : 0);
    }
    const int hours = nextTime / 3600;
    const int minutes = (nextTime % 3600) / 60;
    char text[64];
    const bool morning = hours <= 12;
    // 34200 s is hour 9 and minute 30, shown as 09:30 after the morning word; 50400 s is hour 14,
    // shown as 02:00 after the afternoon word.
    std::snprintf(text, sizeof text, "%s %02d:%02d", StringTable::textIn(strings, morning ? "mallAM" : "mallPM"),
                  morning ? hours : hours - 12, minutes);
    return text;
}

// Adds the clock, the panel and the tiles, so it is run once, from init; a second call would add
// them again on top.
void StoreEquipmentLayer::updateStoreInterface()
{
    const UserMallData* data = mall();
    // Two separate tests: no refreshes left turns the count red, too little soul turns the cost
    // red. Either disables the button, and both can apply at once.
    if (m_refresh && data && data->getRefreshFlag()) {
        if (data->getRefreshNum() < 1) {
            if (m_refreshCount)
                m_refreshCount->setColor(kRed);
            m_refresh->setEnabled(false);
        }
        if (getMoney(kSoul) < data->getConsumeSoul()) {
            if (m_refreshCost)
                m_refreshCost->setColor(kRed);
            m_refresh->setEnabled(false);
        }
    }
    if (!m_shop)
        return;
    m_clock = addLabel(m_shop, NextRefreshTime(m_type, data ? data->getNextTime() : 0, plat::Clock::now(), m_strings.get()),
                       24.0f, Point(220.0f, 50.0f), kBottomLeft, kWhite, "clock");
    const plat::Array* goods = data ? data->getArMallItemList() : nullptr;
    const bool none = !goods || goods->count() == 0;
    // The panel starts with a placeholder picture, one for an empty store and another for a store
    // in which nothing has been picked yet.
    m_detail = screen_kit::addFrame(m_shop, none ? "st_iteminfobg2.png" : "st_iteminfobg3.png", kBottomLeft,
                                    Point(86.0f, 82.0f), 2);
    if (m_detail) {
        // The tag records which background the panel has: 0 for a placeholder, 1 once
        // showItemDetailed has put in the real one.
        m_detail->setTag(0);
        m_detail->setName("detail");
        // The texts and pictures get a node of their own, so that they can be cleared for each
        // item without removing the buy button's menu, which hangs on the panel itself.
        m_detailParts = plat::Node::create();
        m_detailParts->setName("detailParts");
        m_detail->addChild(m_detailParts, 1);
    }
    if (none)
        return;
    CCRadioMenu* menu = CCRadioMenu::create();
    // With the menu at the shop's origin a tile's position is also valid in the shop, where its
    // content and the sold-out cover are placed by the same numbers.
    menu->setPosition(Point(0.0f, 0.0f));
    menu->setName("goods");
    m_shop->addChild(menu, 3, kGoodsMenuTag);
    for (int i = 0; i < static_cast<int>(goods->count()); ++i)
        CreateMenuItem(menu, i);
}

// Makes two nodes for one entry: the tile in the menu, which takes the tap, and a content node on
// the shop, which at z 7 is drawn above the menu at 3. An entry that cannot be shown is skipped
// without moving the others, because place and tag come from the index.
void StoreEquipmentLayer::CreateMenuItem(plat::Node* menu, int index)
{
    const MallItemData* goods = goodsAt(index);
    plat::Sprite* normal = plat::Sprite::createWithSpriteFrameName("st_itembg1.png");
    plat::Sprite* selected = plat::Sprite::createWithSpriteFrameName("st_itembg2.png");
    plat::Sprite* disabled = plat::Sprite::createWithSpriteFrameName("st_itembg1.png");
    if (!goods || !normal || !selected)
        return;
    const int group = index / 3;
    // Index 0 to 2 give y 546. For 3 to 5, 546 - 201 is 345, and halving and doubling in whole
    // numbers makes it 344, the height of the lower row of backgrounds laid out in init.
    const float y = static_cast<float>((546 - 201 * group) / 2 * 2);
    const Point at(82.0f + 170.0f * static_cast<float>(index % 3), y);
    plat::MenuItemSprite* tile = plat::MenuItemSprite::create(normal, selected, disabled, this,
                                                              &StoreEquipmentLayer::onItemBgClick);
    tile->setAnchorPoint(kBottomLeft);
    tile->setPosition(at);
    // The tag is the index in the goods list: onItemBgClick reads it back, and EquipBuySuccess
    // finds the tile by it.
    tile->setTag(index);
    tile->setName("goods" + std::to_string(index));
    menu->addChild(tile);

    plat::Node* content = plat::Node::create();
    content->setContentSize(plat::Size(138.0f, 200.0f));
    content->setAnchorPoint(kBottomLeft);
    content->setPosition(at);
    content->setName("goodsContent" + std::to_string(index));
    m_shop->addChild(content, 7, 100 + index);
    const int id = goods->itemID;
    BaseData* tables = BaseData::shareBaseData();
    const Point corner(20.0f, 52.0f);
    const Point nameAt(68.0f, 190.0f);
    // The id's range decides where the entry is found: above 20000 equipment, 6001 to 20000
    // fragments, 5001 to 6000 items. A lower id, or one without an entry, shows just its count,
    // currency and price. showItemDetailed must keep the same bounds.
    if (id > 20000) {
        if (const plat::Dictionary* entry = entryOf(tables->getdtEquipmentDatas(), id)) {
            const int rare = entry->valueForKey("rare")->intValue();
            if (plat::Sprite* icon = picture(entry->valueForKey("icon")->getString() + ".png", 0.8f, corner))
                content->addChild(icon, 1);
            // Ring frames are asked for with rarities 1 to 6; outside that range the icon stands
            // alone.
            if (rare >= 1 && rare <= 6)
                if (plat::Sprite* ring = picture("ei_0_" + std::to_string(rare) + ".png", 0.8f, corner))
                    content->addChild(ring, 2);
            addLabel(content, entry->valueForKey("name")->getString(), 22.0f, nameAt, Point(0.5f, 1.0f),
                     equipment_rows::rareColour(rare), "name")->setTag(kNameTag);
        }
    } else if (id > 6000) {
        if (const FragmentInfo* fragment = fragmentOf(id)) {
            if (plat::Sprite* frame = picture("sp_kuang0" + std::to_string(fragment->fragmentIcon) + ".png", 0.8f, corner))
                content->addChild(frame, 1);
            addLabel(content, fragment->getFragmentName() ? fragment->getFragmentName()->getString() : "", 22.0f, nameAt,
                     Point(0.5f, 1.0f), kWhite, "name")->setTag(kNameTag);
        }
    } else if (id > 5000) {
        if (const plat::Dictionary* entry = entryOf(tables->getdtItemDatas(), id)) {
            if (plat::Sprite* icon = itemPicture(id, 0.8f, corner))
                content->addChild(icon, 1);
            addLabel(content, entry->valueForKey("name")->getString(), 22.0f, nameAt, Point(0.5f, 1.0f),
                     id == kCash ? kViolet : kWhite, "name")->setTag(kNameTag);
        }
    }
    // A long name shrinks to the tile's width.
    if (auto* name = dynamic_cast<plat::LabelTTF*>(content->getChildByTag(kNameTag))) {
        const float width = name->getContentSize().width;
        if (width > kTileNameWidth)
            name->setScale(kTileNameWidth / width);
    }
    // A single piece carries no number; the panel follows the same rule.
    if (goods->getItemNum() > 1)
        addLabel(content, std::to_string(goods->getItemNum()), 22.0f, Point(114.0f, 54.0f), Point(1.0f, 0.0f), kWhite,
                 "count");
    if (plat::Sprite* currency = picture("st_" + std::to_string(goods->getPriceType()) + ".png", 0.8f, Point(14.0f, 2.0f)))
        content->addChild(currency, 1);
    addLabel(content, std::to_string(goods->itemPrice), 22.0f, Point(90.0f, 14.0f), Point(0.5f, 0.0f), kWhite, "price");
}

void StoreEquipmentLayer::onItemBgClick(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    auto* tile = dynamic_cast<plat::Node*>(sender);
    const MallItemData* goods = tile ? goodsAt(tile->getTag()) : nullptr;
    if (!goods)
        return;
    // Stored before the panel is filled, as the buy question, the request and the sold-out cover
    // all go by m_selected.
    m_selected = tile->getTag();
    showItemDetailed(goods->itemID, goods->getItemNum(), goods->getPriceType(), goods->itemPrice);
}

// Gives an empty text when no name is found, so that the buy question can be put together in any
// case.
std::string StoreEquipmentLayer::goodsName(int id) const
{
    BaseData* tables = BaseData::shareBaseData();
    if (id >= 20001) {
        const char* name = tables->getEquipmentNameByID(id);
        return name ? name : "";
    }
    if (id <= 6000) {
        const char* name = tables->getItemNameByID(id);
        return name ? name : "";
    }
    const FragmentInfo* fragment = fragmentOf(id);
    return fragment && fragment->getFragmentName() ? fragment->getFragmentName()->getString() : "";
}

void StoreEquipmentLayer::showItemDetailed(int id, int num, int priceType, int price)
{
    // The item already in the panel is not built again. hideItemDetailed resets m_shownId, so the
    // same item can be shown anew after that.
    if (id == m_shownId || !m_detail || !m_detailParts)
        return;
    m_shownId = id;
    // The background changes with the first item after a placeholder; from then on just the parts
    // change.
    if (m_detail->getTag() == 0) {
        if (plat::SpriteFrame* frame = plat::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("st_iteminfobg.png"))
            m_detail->setDisplayFrame(frame);
        m_detail->setTag(1);
    }
    m_detailParts->removeAllChildrenWithCleanup(true);
    m_detailParts->setVisible(true);
    BaseData* tables = BaseData::shareBaseData();
    const Point corner(16.0f, 122.0f);
    if (id > 20000) {
        if (const plat::Dictionary* entry = entryOf(tables->getdtEquipmentDatas(), id)) {
            const int rare = entry->valueForKey("rare")->intValue();
            if (plat::Sprite* icon = picture(entry->valueForKey("icon")->getString() + ".png", 0.8f, corner))
                m_detailParts->addChild(icon, 1);
            if (rare >= 1 && rare <= 6)
                if (plat::Sprite* ring = picture("ei_0_" + std::to_string(rare) + ".png", 0.8f, corner))
                    m_detailParts->addChild(ring, 2);
            addLabel(m_detailParts, entry->valueForKey("name")->getString() + equipment_rows::rareWord(m_strings.get(), rare),
                     24.0f, Point(300.0f, 188.0f), Point(0.5f, 0.0f), equipment_rows::rareColour(rare), "detailName");
            std::string stats;
            // Lists just the values above zero: atk 12, def 0 and hp 30 give two entries, each the
            // word from the string table with "+12" or "+30", followed by three spaces.
            for (const char* key : { "atk", "def", "hp" }) {
                const int value = entry->valueForKey(key)->intValue();
                if (value > 0)
                    stats += text(key) + "+" + std::to_string(value) + "   ";
            }
            addLabel(m_detailParts, stats, 22.0f, Point(12.0f, 72.0f), kBottomLeft, kWhite, "detailStats");
            // Elements count from 1 and the words from 0, so element 1 takes word 0 and element 6
            // word 5. Any other element leaves the word empty.
            const int element = entry->valueForKey("element")->intValue();
            const char* word = element >= 1 && element <= 6 ? StringTable::textAt(m_strings.get(), "elemArray", element - 1)
                                                           : nullptr;
            addLabel(m_detailParts, "(" + std::string(word ? word : "") + text("elementUse") + ")", 22.0f,
                     Point(360.0f, 72.0f), kBottomLeft, kWhite, "detailElement");
            addLabel(m_detailParts, entry->valueForKey("desc")->getString(), 22.0f, Point(12.0f, 32.0f), kBottomLeft, kWhite,
                     "detailDesc");
        }
    } else if (id > 6000) {
        if (const FragmentInfo* fragment = fragmentOf(id)) {
            if (plat::Sprite* frame = picture("sp_kuang0" + std::to_string(fragment->fragmentIcon) + ".png", 0.8f, corner))
                m_detailParts->addChild(frame, 1);
            addLabel(m_detailParts, fragment->getFragmentName() ? fragment->getFragmentName()->getString() : "", 24.0f,
                     Point(300.0f, 188.0f), Point(0.5f, 0.0f), kWhite, "detailName");
            addLabel(m_detailParts, text("fragmentDec01"), 22.0f, Point(12.0f, 72.0f), kBottomLeft, kWhite, "detailStats");
            addLabel(m_detailParts,
                     text("fragmentDec02") + std::to_string(fragment->fragmentIcon) + text("fragmentDec03"), 22.0f,
                     Point(12.0f, 32.0f), kBottomLeft, kWhite, "detailDesc");
        }
    } else if (id > 5000) {
        if (const plat::Dictionary* entry = entryOf(tables->getdtItemDatas(), id)) {
            if (plat::Sprite* icon = itemPicture(id, 0.8f, corner))
                m_detailParts->addChild(icon, 1);
            addLabel(m_detailParts, entry->valueForKey("name")->getString(), 24.0f, Point(300.0f, 188.0f),
                     Point(0.5f, 0.0f), id == kCash ? kViolet : kWhite, "detailName");
            addLabel(m_detailParts, entry->valueForKey("description")->getString(), 22.0f, Point(12.0f, 72.0f),
                     kBottomLeft, kWhite, "detailStats");
        }
    }
    if (plat::Sprite* currency = picture("st_" + std::to_string(priceType) + ".png", 1.0f, Point(152.0f, 112.0f)))
        m_detailParts->addChild(currency, 1);
    if (num >= 2)
        addLabel(m_detailParts, std::to_string(num), 22.0f, Point(110.0f, 124.0f), Point(1.0f, 0.0f), kWhite,
                 "detailCount");
    addLabel(m_detailParts, std::to_string(price), 24.0f, Point(300.0f, 132.0f), Point(0.5f, 0.0f), kWhite,
             "detailPrice");
    // The buy button is made with the first item shown and kept from then on; later items just
    // change its state below.
    if (!m_buy) {
        plat::Sprite* normal = plat::Sprite::createWithSpriteFrameName("st_buybt.png");
        plat::Sprite* pressed = plat::Sprite::createWithSpriteFrameName("st_buybt.png");
        plat::Sprite* disabled = plat::Sprite::createWithSpriteFrameName("st_buybt2.png");
        if (!normal || !pressed)
            return;
        pressed->setColor({ 166, 166, 166 });
        m_buy = plat::MenuItemSprite::create(normal, pressed, disabled, this, &StoreEquipmentLayer::onButtonBuyClick);
        m_buy->setAnchorPoint(kBottomLeft);
        m_buy->setPosition(Point(342.0f, 0.0f));
        m_buy->setName("buyButton");
        plat::Menu* menu = screen_kit::addMenu(m_detail, 3, "buyMenu");
        menu->addChild(m_buy);
    }
    // Compared with the player's money each time an item is shown, in the currency of that item's
    // price.
    m_buy->setEnabled(getMoney(priceType) >= price);
    m_buy->setVisible(true);
}

// Returns the panel to its placeholder. The parts and the button are hidden, not removed; the next
// item clears the parts and shows both again. Setting m_shownId to -1 lets the same id pass the
// test in showItemDetailed.
void StoreEquipmentLayer::hideItemDetailed()
{
    if (m_detailParts)
        m_detailParts->setVisible(false);
    if (m_buy)
        m_buy->setVisible(false);
    if (!m_detail)
        return;
    if (plat::SpriteFrame* frame = plat::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("st_iteminfobg3.png"))
        m_detail->setDisplayFrame(frame);
    m_detail->setTag(0);
    m_shownId = -1;
}

// Only asks; the purchase is sent by popBoxCallBack when the question comes back under kBuyTag.
void StoreEquipmentLayer::onButtonBuyClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->potionSound();
    const MallItemData* goods = goodsAt(m_selected);
    if (!goods)
        return;
    const int type = goods->getPriceType();
    // Cash and soul have their own words; any other price type is named with the third.
    const char* currency = type == kCash ? "mallLingshi" : type == kSoul ? "mallYuanhun" : "mallTianming";
    const std::string question = text("mallBuyTip01") + std::to_string(goods->itemPrice) + text(currency)
        + goodsName(goods->itemID) + "?";
    screen_kit::askOkCancel(text("mallTipTitle").c_str(), question.c_str(), this, kBuyTag);
}

// Names the cost in soul and asks first; popBoxCallBack sends the refresh under kRefreshTag.
void StoreEquipmentLayer::onRefreshBtClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->potionSound();
    const UserMallData* data = mall();
    const std::string question = text("refreshMall01") + std::to_string(data ? data->getConsumeSoul() : 0)
        + text("refreshMall02") + "?";
    screen_kit::askOkCancel(text("mallTipTitle").c_str(), question.c_str(), this, kRefreshTag);
}

// Button 0 confirms, and the box tag tells a purchase from a refresh. The goods are looked up
// again here, and nothing is sent if they or the mall data are gone. A purchase is identified by
// mall type and shop index, not by item id.
void StoreEquipmentLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag != 0)
        return;
    if (boxTag == kBuyTag) {
        const MallItemData* goods = goodsAt(m_selected);
        const UserMallData* data = mall();
        if (goods && data)
            LoadingService::RequestForEquipmentBuy(data->getMallType(), goods->getShopIdx());
    } else if (boxTag == kRefreshTag) {
        LoadingService::RequestForEnterMall(m_type, 1);
    }
}

// Clock, refresh numbers and money are brought up to date whether or not something was bought.
// With `bought` true the selected tile is closed as well and the panel cleared, so m_selected must
// still point at the goods that were asked for.
void StoreEquipmentLayer::EquipBuySuccess(bool bought)
{
    const UserMallData* data = mall();
    if (m_clock)
        CCLabelHelper::UpdateLabelString(
            m_clock, NextRefreshTime(m_type, data ? data->getNextTime() : 0, plat::Clock::now(), m_strings.get()).c_str());
    if (data && data->getRefreshFlag()) {
        if (m_refreshCost)
            CCLabelHelper::UpdateLabelString(m_refreshCost, std::to_string(data->getConsumeSoul()).c_str());
        if (m_refreshCount)
            CCLabelHelper::UpdateLabelString(m_refreshCount, std::to_string(data->getRefreshNum()).c_str());
    }
    BottomCashUpdate();
    if (!bought || !m_shop)
        return;
    plat::Node* menu = m_shop->getChildByTag(kGoodsMenuTag);
    auto* tile = menu ? dynamic_cast<plat::MenuItem*>(menu->getChildByTag(m_selected)) : nullptr;
    if (tile) {
        // The disabled tile takes no more taps, and the cover is laid over it at the same place,
        // which works because the menu sits at the shop's origin.
        tile->setEnabled(false);
        if (plat::Sprite* cover = screen_kit::addFrame(m_shop, "st_itembg3.png", kBottomLeft, tile->getPosition(), 7))
            cover->setName("soldOut" + std::to_string(m_selected));
    }
    hideItemDetailed();
}

void StoreEquipmentLayer::showBottomCash()
{
    const struct {
        int id;
        float x;
    } money[] = { { kCash, 12.0f }, { kSoul, 226.0f }, { 5017, 448.0f } };
    // Puts three currency icons with their amounts along the bottom and keeps the labels in
    // m_money by position, so BottomCashUpdate must list the same ids in the same order.
    for (int i = 0; i < 3; ++i) {
        if (plat::Sprite* icon = picture("st_" + std::to_string(money[i].id) + ".png", 0.7f, Point(money[i].x, 44.0f)))
            addChild(icon, 4);
        m_money[i] = addLabel(this, std::to_string(getMoney(money[i].id)), 24.0f, Point(money[i].x + 46.0f, 44.0f),
                              kBottomLeft, kWhite, ("money" + std::to_string(money[i].id)).c_str(), 4);
    }
}

// Rewrites the three amounts in place; the icons and label positions stay as showBottomCash set
// them.
void StoreEquipmentLayer::BottomCashUpdate()
{
    const int ids[] = { kCash, kSoul, 5017 };
    for (int i = 0; i < 3; ++i) {
        if (m_money[i])
            CCLabelHelper::UpdateLabelString(m_money[i], std::to_string(getMoney(ids[i])).c_str());
    }
}

// Runs once a second for type 3. When the time is reached it unschedules itself but still writes
// the label, so the clock stops at 00:00:00. Without mall data the next time is 0 and the first
// tick is also the last.
void StoreEquipmentLayer::updateRestore(float)
{
    const UserMallData* data = mall();
    const int next = data ? data->getNextTime() : 0;
    const long long now = plat::Clock::now();
    if (next - ((now + 28800) % 86400) <= 0)
        unschedule(&StoreEquipmentLayer::updateRestore);
    if (m_clock)
        CCLabelHelper::UpdateLabelString(m_clock, NextRefreshTime(m_type, next, now, m_strings.get()).c_str());
}

void StoreEquipmentLayer::expiredTips(float)
{
    screen_kit::showOkNotice(text("mallTipTitle").c_str(), text("ShopExpired").c_str(), -100);
}

void StoreEquipmentLayer::onEnterTransitionDidFinish()
{
    LayerColor::onEnterTransitionDidFinish();
    UserData* user = UserData::sharedUserData();
    if (!user->getIsOtherTutorial())
        return;
    // Cleared before the notice is shown, so that coming back to the screen does not show it
    // again.
    user->setIsOtherTutorial(false);
    const char* table = "font/tutorial_strings.xml";
    screen_kit::showOkNotice(StringTable::textForKey(table, "tipError")->getCString(),
                             StringTable::textForKey(table, "storeDesc2")->getCString(), -5);
}

void StoreEquipmentLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

void StoreEquipmentLayer::onKeyBack()
{
    // The back key goes through the same handler as the button, and so through goBackBlocked.
    screen_kit::onBackKey(this, &StoreEquipmentLayer::onBackClick);
}

// Lets the registry open the store by type and pass purchase results to it, so that other code
// does not need this class.
void registerStoreEquipmentLayer(ScreenRegistry& registry)
{
    registry.storeEquipment = [](int type, bool expired) -> plat::Layer* {
        return StoreEquipmentLayer::initWithType(type, expired);
    };
    registry.storeEquipBuySuccess = ScreenRegistry::on<StoreEquipmentLayer>(&StoreEquipmentLayer::EquipBuySuccess);
}
