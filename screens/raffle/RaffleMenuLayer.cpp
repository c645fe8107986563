/*
 * Builds the raffle pot screen and its rows, and carries a draw from the tap to the result.
 * Opening the screen loads the sheets, lists the offered raffles as rows and adds the background.
 * A row's button and banner both carry the raffle id as tag; onItemSelected splits it, stores the
 * choice in the player's raffle record and either asks first or sends the draw request at once.
 * The two PlayGachaAni overloads then show drawn cards or an equipment result. Touch is switched
 * off through SceneMgr when a request is sent, so each way out has to consider who switches it on
 * again.
 */
#include "screens/raffle/RaffleMenuLayer.h"

#include "Classes/Common/BattleScrollView.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/utility/CCMenuForScrollView.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/RaffleInfo.h"
#include "data/player/UserData.h"
#include "data/player/UserProductData.h"
#include "data/player/UserRaffleData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"
#include "screens/home/CommonMenuLayer.h"
#include "screens/raffle/RaffleEquipResultLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using plat::Point;

constexpr const char* kGachaArchive = "gachabg.zip";
constexpr const char* kChestKey = "5999";
constexpr int kChestDraw = 7;
const Point kBottomCentre(0.5f, 0.0f);
// The list's window on the screen: rows outside it take no touch.
const plat::Rect kVisibleList(0.0f, 148.0f, 640.0f, 716.0f);
constexpr float kRowGap = 14.0f;
// Serves as the window height of a long list, as the limit below which addRaffleList fits the
// window to its rows, and as the base of the opening offset. The three uses depend on each other,
// so change them together.
constexpr float kScrollHeight = 718.0f;

UserRaffleData* raffles()
{
    return UserData::sharedUserData()->getRaffleData();
}

// Takes the full raffle id, kind index included, because the records are keyed by it. Gives null
// when the player has no raffle record, no raffle dictionary or no entry under that id.
const RaffleInfo* raffleOf(int key)
{
    const UserRaffleData* record = raffles();
    const plat::Dictionary* infos = record ? record->getDtRaffleInfo() : nullptr;
    return infos ? infos->objectForKeyAs<RaffleInfo>(std::to_string(key)) : nullptr;
}

// A missing record or missing words give an empty string, so callers can join the result to other
// text without a null check.
const char* wordsOf(const RaffleInfo* raffle)
{
    return raffle && raffle->getButtonWords() ? raffle->getButtonWords()->getCString() : "";
}

// Covers the ids whose division by 10000 truncates to 0, on both sides of zero. So 9999 counts as
// text, while 10000 has kind index 1 and is listed.
bool isText(int raffleId)
{
    return raffleId >= -9999 && raffleId <= 9999;
}

// A banner picture as a menu item: the pressed copy tinted grey.
plat::MenuItemSprite* bannerItem(const char* name, bool fromTable, plat::Object* target,
                                 plat::SEL_MenuHandler selector)
{
    // Normal, pressed and disabled each get a picture of their own, so the tint on the pressed one
    // leaves the other two unchanged. If one picture can't be made there is no item at all, and
    // the row is built without a banner.
    plat::Sprite* images[3] = {};
    for (plat::Sprite*& image : images) {
        image = fromTable ? screen_kit::addArchivePicture(nullptr, kGachaArchive, name, Point(0.0f, 0.0f),
                                                          Point(0.0f, 0.0f), 0)
                          : screen_kit::addArchivePictureNamed(nullptr, kGachaArchive, "", name, "", Point(0.0f, 0.0f),
                                                               Point(0.0f, 0.0f), 0);
        if (!image)
            return nullptr;
    }
    images[1]->setColor(plat::Color3B(166, 166, 166));
    return plat::MenuItemSprite::create(images[0], images[1], images[2], target, selector);
}

}  // namespace

std::string raffleQuestion(const plat::Dictionary* strings, int key)
{
    return std::string(StringTable::textIn(strings, "morvan2")) + wordsOf(raffleOf(key))
        + StringTable::textIn(strings, "morvan3");
}

// --- One raffle -------------------------------------------------------------------------

RaffleItemLayer* RaffleItemLayer::create()
{
    // The row is still empty after this. One of the initWith methods must follow to give it a
    // button, a label and its height.
    auto* layer = new RaffleItemLayer;
    return plat::finishCreate(layer, layer->init());
}

const char* RaffleItemLayer::buttonFrame(int drawId)
{
    return drawId == 1 ? "ri_sbt.png" : "ri_gbt.png";
}

// The chest test comes first and looks at the draw id alone, so 20007 shows the key count and not
// the level stones. Level stones are shown for kind index 2 and only when the player has some;
// otherwise the plain button words are returned. A missing product record counts as 0 keys. A
// counted line is cut at 511 bytes by the buffer.
std::string RaffleItemLayer::labelText(int raffleId, const char* words, const plat::Dictionary* strings)
{
    const auto text = [strings](const char* key) { return std::string(StringTable::textIn(strings, key)); };
    const std::string base = words ? words : "";
    const UserProductData* product = UserData::sharedUserData()->getProductData();
    char line[512];
    if (raffleId % 10000 == kChestDraw) {
        const int keys = product ? product->getItemCount(std::atoi(kChestKey)) : 0;
        std::snprintf(line, sizeof line, "%s%s%d%s", base.c_str(), text("baoxiang2").c_str(), keys,
                      text("baoxiang3").c_str());
        return line;
    }
    if (raffleId / 10000 == 2 && product && product->getLevelStone() > 0) {
        std::snprintf(line, sizeof line, "%s%s%d%s", base.c_str(), text("raffleButton01").c_str(),
                      product->getLevelStone(), text("raffleButton02").c_str());
        return line;
    }
    return base;
}

RaffleItemLayer* RaffleItemLayer::initWithRaffleID(int raffleId, plat::Object* target, plat::SEL_MenuHandler selector,
                                                  const plat::Dictionary* strings)
{
    // Keeps a table read here alive until the method returns; strings is only a plain pointer into
    // it. The label is built as a string of its own before that.
    plat::RefPtr<plat::Dictionary> read;
    if (!strings) {
        read = StringTable::tableOf(RafflePot::kStrings);
        strings = read.get();
    }
    const RaffleInfo* raffle = raffleOf(raffleId);
    const UserProductData* product = UserData::sharedUserData()->getProductData();
    const bool stones = raffleId / 10000 == 2 && product && product->getLevelStone() > 0;
    const char* banner = raffle && raffle->getButtonIcon() ? raffle->getButtonIcon()->getCString() : "";
    // The whole id goes in as tag and the remainder as draw id: 20001 gives tag 20001, which
    // onItemSelected needs to find the kind, and draw id 1, which picks the ri_sbt.png button.
    build(raffleId, raffleId % 10000, banner, labelText(raffleId, wordsOf(raffle), strings), stones, target, selector);
    return this;
}

// Here the tag is the bare draw id, with no kind index in it. A missing table, entry or field
// leaves an empty banner name or label, and the row is still built. An icon that is not a plain
// name is treated as no banner.
RaffleItemLayer* RaffleItemLayer::initWithGuideRaffleID(int drawId, plat::Object* target,
                                                        plat::SEL_MenuHandler selector)
{
    plat::Dictionary* table = BaseData::shareBaseData()->getdtGachaData();
    const plat::Dictionary* entry = table ? table->objectForKeyAs<plat::Dictionary>(std::to_string(drawId)) : nullptr;
    const plat::String* icon = entry ? entry->objectForKeyAs<plat::String>("icon") : nullptr;
    const plat::String* description = entry ? entry->objectForKeyAs<plat::String>("description") : nullptr;
    // The table's banner name is the app's own: looked up as given, inside
    // the archive all the same.
    build(drawId, drawId, icon && screen_kit::isPlainName(icon->getCString()) ? icon->getCString() : "",
          description ? description->getString() : std::string(), false, target, selector);
    return this;
}

// The shared part of both initWith methods. The button stands on the row's bottom edge and the
// banner starts 64 above it; both get the same tag, target and selector, so a tap on either does
// the same. The banner name must not be null, since its first character is read; an empty name
// means no banner.
void RaffleItemLayer::build(int tag, int drawId, const char* banner, const std::string& label, bool stoneBadge,
                            plat::Object* target, plat::SEL_MenuHandler selector)
{
    CCMenuForScrollView* menu = CCMenuForScrollView::create();
    menu->setPosition(Point(0.0f, 0.0f));
    menu->setcanTouchRect(kVisibleList);
    menu->setName("rowMenu");
    addChild(menu, 0);

    plat::MenuItemSprite* button
        = screen_kit::addButton(menu, buttonFrame(drawId), kBottomCentre, Point(320.0f, 0.0f), target, selector,
                                ("raffleButton" + std::to_string(tag)).c_str());
    if (button) {
        button->setTag(tag);
        const plat::Size size = button->getContentSize();
        // The centre is cut to whole units, so a button 301 wide puts its words at 150 and not at
        // 150.5.
        plat::LabelTTF* words = CCLabelHelper::labelWithString(
            label.c_str(), "Helvetica-Bold", 28.0f,
            Point(static_cast<float>(static_cast<int>(size.width / 2.0f)),
                  static_cast<float>(static_cast<int>(size.height / 2.0f))),
            1.0f, plat::Color3B(0, 0, 0), plat::Color3B(255, 255, 255), Point(0.5f, 0.5f));
        words->setName("raffleWords");
        button->addChild(words, 1);
    }

    float bannerHeight = 0.0f;
    if (plat::MenuItemSprite* item = *banner ? bannerItem(banner, false, target, selector) : nullptr) {
        item->setTag(tag);
        item->setAnchorPoint(kBottomCentre);
        item->setPosition(Point(320.0f, 64.0f));
        item->setName("raffleBanner" + std::to_string(tag));
        menu->addChild(item);
        const plat::Size size = item->getContentSize();
        bannerHeight = size.height;
        if (stoneBadge) {
            if (plat::Sprite* badge = screen_kit::addPicture(item, "mainui/numbg.png", Point(0.5f, 0.5f),
                                                             Point(size.width, size.height - 10.0f), 1))
                badge->setName("stoneBadge");
        }
    }
    // addRaffleList stacks rows by this height, so it must be set even when there is no banner;
    // the row is then 64 high. A banner 130 high gives 194.
    m_itemHigth = bannerHeight + 64.0f;
    setContentSize(plat::Size(640.0f, m_itemHigth));
}

// --- The raffle pot ---------------------------------------------------------------------

RaffleMenuLayer* RaffleMenuLayer::create()
{
    auto* layer = new RaffleMenuLayer;
    return plat::finishCreate(layer, layer->init());
}

bool RaffleMenuLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    initUI();
    return true;
}

RaffleMenuLayer::~RaffleMenuLayer()
{
    // Leaving through onBackClick switches touch off and nothing in that method restores it, so
    // the next screen would get no touches without this call.
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kRaffleMenu },
                                           { "raffle/raffleui.plist", "raffle/rafflechest.plist" });
}

void RaffleMenuLayer::initUI()
{
    // The sheets come first so that their frames can be found by name while the menu and
    // background are built.
    initTexture();
    initMenu();
    initBG();
    screen_kit::addBorderArt(this);
}

void RaffleMenuLayer::initTexture()
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "raffle/raffleui.plist", "raffle/rafflechest.plist" })
        cache->addSpriteFramesWithFile(sheet);
}

void RaffleMenuLayer::initBG()
{
    m_pot.addScenery(this);
    m_pot.addNumberBar(this, &RaffleMenuLayer::onCoinClick, &RaffleMenuLayer::onSoulClick,
                       &RaffleMenuLayer::onSoulplusClick);
    m_pot.addCloudAndBack(this, &RaffleMenuLayer::onBackClick);
}

// A key counts only if it is a whole decimal number: an empty key, or one such as "12a", is
// skipped. Null gives an empty list. The descending sort matters because rows are stacked upwards,
// which puts the largest id at the bottom of the screen and the smallest at the top.
std::vector<int> RaffleMenuLayer::listedRaffles(const plat::Dictionary* raffles)
{
    std::vector<int> ids;
    if (!raffles)
        return ids;
    for (const std::string& key : raffles->keys()) {
        char* end = nullptr;
        const long value = std::strtol(key.c_str(), &end, 10);
        if (end == key.c_str() || *end || value < -2147483647L || value > 2147483647L)
            continue;
        if (!isText(static_cast<int>(value)))
            ids.push_back(static_cast<int>(value));
    }
    std::sort(ids.begin(), ids.end(), [](int a, int b) { return a > b; });
    return ids;
}

// Up to three raffles get a window sized to fit, at 208 a row, with its lower edge moving down
// from 884: two raffles give viewY 468 and height 386. With none, the height would be -30 and is
// held at 0. From four on, the window is fixed and the first row starts 416 up in the content.
RaffleMenuLayer::ListLayout RaffleMenuLayer::listLayout(int listed)
{
    ListLayout layout;
    if (listed > 3) {
        layout.viewY = 146.0f;
        layout.viewHeight = kScrollHeight;
        layout.firstRowY = 416.0f;
        layout.snaps = true;
    } else {
        layout.viewY = 884.0f - static_cast<float>(listed) * 208.0f;
        layout.viewHeight = std::max(0.0f, static_cast<float>(listed) * 208.0f - 30.0f);
        layout.firstRowY = 0.0f;
    }
    return layout;
}

void RaffleMenuLayer::initMenu()
{
    // Kept as a member because the card draw hands the bar to the pot's animation later.
    m_bottomBar = CommonMenuLayer::create();
    m_bottomBar->setPosition(Point(0.0f, 0.0f));
    m_bottomBar->setName("bottomBar");
    addChild(m_bottomBar, 7);

    const UserRaffleData* record = raffles();
    const std::vector<int> ids = listedRaffles(record ? record->getDtRaffleInfo() : nullptr);
    // The layout counts the listed raffles, not the keys less two: a reply
    // with other than two text records still gets a list of its own size.
    plat::Dictionary* texts = m_pot.strings();
    // The callback runs only while addRaffleList is building the rows, so holding this and the
    // bare texts pointer is enough.
    m_list = addRaffleList(this, ids, kRowGap, [this, texts](int id) {
        RaffleItemLayer* row = RaffleItemLayer::create();
        return row->initWithRaffleID(id, this, plat::menu_selector(&RaffleMenuLayer::onItemSelected), texts);
    });
}

// Uses no member of the screen, so the caller decides where the list goes and how rows are made.
// makeRow must return a finished row, since its height is read straight away and it is never
// checked for null.
BattleScrollView* RaffleMenuLayer::addRaffleList(plat::Node* screen, const std::vector<int>& ids, float gap,
                                                 const std::function<RaffleItemLayer*(int)>& makeRow)
{
    const ListLayout layout = listLayout(static_cast<int>(ids.size()));
    BattleScrollView* list = BattleScrollView::create(plat::Size(640.0f, layout.viewHeight));
    list->setDirection(plat::ScrollViewDirection::Vertical);
    list->setPosition(Point(0.0f, layout.viewY));
    list->setContentOffset(Point(0.0f, 0.0f));
    list->setName("list");
    screen->addChild(list, 6);
    float y = layout.firstRowY;
    for (int id : ids) {
        RaffleItemLayer* row = makeRow(id);
        row->setPosition(Point(0.0f, y));
        row->setName("raffle" + std::to_string(id));
        list->addChild(row);
        // With a row 194 high and a gap of 14, the next row starts 208 higher. The gap is added
        // after the last row too, so the final y is the content height with one gap on top.
        y += row->getItemHigth() + gap;
    }
    // Replaces the estimated window height with the real one. Three rows of 208 give 624, and from
    // viewY 260 the window then ends at 884.
    if (y < kScrollHeight)
        list->setViewSize(plat::Size(640.0f, y));
    list->setContentSize(plat::Size(640.0f, y));
    if (layout.snaps)
        list->setContentOffset(Point(0.0f, kScrollHeight - y));
    else
        list->canNotAdjustView();
    list->AdjustView();
    return list;
}

// Kind indexes 2 and 3 and the chest draw are confirmed first, with the draw id as the box tag so
// that popBoxCallBack knows what to request. Other raffles are requested at once, and that path
// returns early to leave touch off while the request runs.
void RaffleMenuLayer::onItemSelected(plat::Object* sender)
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->canNotTouch();
    const auto* node = dynamic_cast<plat::Node*>(sender);
    UserRaffleData* record = raffles();
    if (!node || !record) {
        scenes->canTouch();
        return;
    }
    const int raffleId = node->getTag();
    const int index = raffleId / 10000;
    const int drawId = raffleId % 10000;
    // Stored before the question is asked, so the record holds the last raffle tapped even if the
    // player declines. For 30002 this is index 3 and draw id 2.
    record->setCurRaffleIndex(index);
    record->setCurRaffleId(drawId);
    if (index == 2 || index == 3) {
        screen_kit::askOkCancel(m_pot.text("morvan1").c_str(), raffleQuestion(m_pot.strings(), raffleId).c_str(), this,
                                drawId);
    } else if (drawId == kChestDraw) {
        screen_kit::askOkCancel(m_pot.text("baoxiang1").c_str(), raffleQuestion(m_pot.strings(), raffleId).c_str(), this,
                                kChestDraw);
    } else {
        LoadingService::RequestForRaffleGacha(drawId);
        return;
    }
    // Touch was switched off on entry and must come back here, or the player could not answer the
    // box.
    scenes->canTouch();
}

void RaffleMenuLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Only button 0 confirms. The box tag is the draw id given to askOkCancel, so no other state
    // is needed to send the request.
    if (buttonTag != 0)
        return;
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForRaffleGacha(boxTag);
}

void RaffleMenuLayer::onBackClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForBacktoMainUI();
}

void RaffleMenuLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &RaffleMenuLayer::onBackClick);
}

void RaffleMenuLayer::onCoinClick(plat::Object*)
{
    m_pot.toggleInfo(RafflePot::Info::Coin);
}

void RaffleMenuLayer::onSoulClick(plat::Object*)
{
    m_pot.toggleInfo(RafflePot::Info::Soul);
}

void RaffleMenuLayer::onSoulplusClick(plat::Object*)
{
    m_pot.toggleInfo(RafflePot::Info::SoulPlus);
}

void RaffleMenuLayer::PlayGachaAni(int drawId)
{
    // Relies on the drawn cards already being in the player's picture data. With none there, the
    // screen is left as it was, list included.
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Array* drawn = cards ? cards->getArCardGacha() : nullptr;
    if (!drawn || drawn->count() == 0)
        return;
    if (m_list)
        m_list->removeFromParentAndCleanup(true);
    // The removed list must not be reached again: a second card draw finds null here and skips the
    // removal, and getList returns null from now on.
    m_list = nullptr;
    m_pot.removeCloudAndBack();
    m_pot.playCardDraw(drawId, m_bottomBar);
}

void RaffleMenuLayer::PlayGachaAni(int id, int count)
{
    // The first equipment draw creates the result layer and later draws find it by tag, so the
    // layers don't pile up. Order 8 puts it above the list at 6 and the bottom bar at 7.
    auto* result = dynamic_cast<RaffleEquipResultLayer*>(getChildByTag(kEquipResultTag));
    if (!result) {
        result = RaffleEquipResultLayer::create(id, count);
        result->setPosition(Point(0.0f, 0.0f));
        result->setName("equipResult");
        addChild(result, 8, kEquipResultTag);
    }
    // Runs for a new layer as well as a kept one, so both take the same path to show this draw's
    // id and count.
    result->updateUIForGacha(id, count);
    updateInfo();
    SceneMgr::shareSceneMgr()->canTouch();
}

void RaffleMenuLayer::updateInfo()
{
    m_pot.updateInfo();
}

void registerRaffleMenuLayer(ScreenRegistry& registry)
{
    registry.raffleMenu = []() -> plat::Layer* { return RaffleMenuLayer::create(); };
    // PlayGachaAni is overloaded, so its address alone is ambiguous; each cast picks the version
    // with the matching parameters.
    registry.raffleMenuPlayGachaAni = ScreenRegistry::on<RaffleMenuLayer>(
        static_cast<void (RaffleMenuLayer::*)(int)>(&RaffleMenuLayer::PlayGachaAni));
    registry.raffleMenuPlayGachaAniWithResult = ScreenRegistry::on<RaffleMenuLayer>(
        static_cast<void (RaffleMenuLayer::*)(int, int)>(&RaffleMenuLayer::PlayGachaAni));
}
