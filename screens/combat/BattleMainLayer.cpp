/*
 * Builds the two campaign lists, chapters and the stages of one chapter, and handles the taps,
 * back key and action point bar that go with them. Both lists are the same layer class: a view
 * type picks which rows are built, and later what a tap or the back button does. Each row looks
 * its record up again by key in the shared player data and stores an id in its button's tag, which
 * the layer reads back when the row is tapped. The factories at the end call create() and then one
 * of the initWith methods; until that second call the layer has no list. The frame sheets are
 * loaded before the rows, which find their pictures by frame name.
 */
#include "screens/combat/BattleMainLayer.h"

#include "Classes/Common/BattleScrollView.h"
#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/utility/CCMenuForScrollView.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/BattleInfoData.h"
#include "data/player/BigBattleInfoData.h"
#include "data/player/CardFlagData.h"
#include "data/player/SubBattleInfoData.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
const Point kTopLeft(0.0f, 1.0f);
// Handed to the menu in both kinds of row as the area where touches count. It runs from y 148 to
// 864, and 864 is also the top of the long list's view (166 + 698), so a button scrolled up beyond
// the list should not take a tap.
const plat::Rect kVisibleList(0.0f, 148.0f, 640.0f, 716.0f);
constexpr const char* kChapterStrings = "font/BigBattle_strings.xml";
constexpr const char* kApStrings = "font/bcap_strings.xml";

// Null when the player has no battle data yet. Callers have to test for that before reading
// chapters, and the lists then come out with no rows.
BattleInfoData* campaign()
{
    UserBattleData* battles = UserData::sharedUserData()->getBattleData();
    return battles ? battles->getBattleInfo() : nullptr;
}

// A missing table and a missing key both give an empty string, so the caller can build its label
// or message without a check of its own.
std::string textOf(const plat::Dictionary* strings, const char* key)
{
    const plat::String* text = strings ? strings->objectForKeyAs<plat::String>(key) : nullptr;
    return text ? text->getString() : std::string();
}

void addOutlined(plat::Node* parent, const std::string& text, float size, const Point& at, float outline,
                 const plat::Color3B& colour, const plat::Color3B& outlineColour, const Point& anchor, int z)
{
    plat::LabelTTF* label
        = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, outline, colour, outlineColour, anchor);
    parent->addChild(label, z);
}

}  // namespace

// --- A chapter's row ---------------------------------------------------------------------------

BigBattleItemLayer::BigBattleItemLayer()
    : m_backgrounds { "bm_openbg.png", "bm_closebg.png", "bm_openbg.png", "bm_closebg.png", "bm_openbg.png" }
{
}

BigBattleItemLayer* BigBattleItemLayer::create()
{
    auto* layer = new BigBattleItemLayer;
    return plat::finishCreate(layer, layer->init());
}

bool BigBattleItemLayer::init()
{
    return Layer::init();
}

// Neighbouring ids share a picture, because the halving is done in whole numbers: 10001 gives 2 /
// 2 + 10000 = 10001, 10002 gives 3 / 2 + 10000 = 10001 as well, and 10003 gives 10002. Event
// chapters above 10012 skip the sum and share the tower picture; an event with id 10012 or lower
// still goes through it.
std::string BigBattleItemLayer::pictureFor(int chapterId, bool event)
{
    if (event && chapterId > 10012)
        return "stageshort-tower.png";
    // In 64 bits: an id from the server far below the chapters names a picture
    // the pack does not have, rather than overflowing.
    return "stageshort-" + std::to_string((static_cast<long long>(chapterId) - 9999) / 2 + 10000) + ".png";
}

BigBattleItemLayer* BigBattleItemLayer::initWithBigBattleID(const std::string& chapterKey, plat::Object* target,
                                                            plat::SEL_MenuHandler selector, plat::Dictionary* strings)
{
    BattleInfoData* record = campaign();
    plat::Dictionary* chapters = record ? record->getDtBigBattle() : nullptr;
    BigBattleInfoData* chapter = chapters ? chapters->objectForKeyAs<BigBattleInfoData>(chapterKey) : nullptr;
    // The row is returned even when nothing could be built, here and at the later early exits, so
    // the result does not tell the caller whether the row has content.
    if (!chapter)
        return this;
    const int status = chapter->get_type();
    // The table has five backgrounds, for types 0 to 4. The type comes from the record, so the
    // range is tested first and anything outside it falls back to the first picture instead of
    // reading past the array.
    const char* background = status >= 0 && status <= 4 ? m_backgrounds[status] : m_backgrounds[0];
    plat::MenuItemSprite* button
        = ButtonItem::itemWithbgSpriteFrameName(background, Point(0.0f, 0.0f), Point(0.0f, 0.0f), target, selector);
    if (!button)
        return this;
    // The tag carries the plain chapter id, and onItemSelected looks the chapter up by it.
    // Changing what is stored here would break opening a chapter.
    button->setTag(chapter->get_BigBattleID());
    button->setName("chapter");
    CCMenuForScrollView* menu = CCMenuForScrollView::create(button, nullptr);
    menu->setPosition(Point(0.0f, 0.0f));
    menu->setcanTouchRect(kVisibleList);
    addChild(menu, 0);
    // The background's size becomes the row's size, and the flag, status text and name are placed
    // relative to it. The button therefore has to exist before any of those positions are worked
    // out.
    const plat::Size size = button->getContentSize();
    setContentSize(size);

    screen_kit::addFrame(button, pictureFor(chapter->get_BigBattleID(), chapter->getActivity()).c_str(),
                         Point(0.0f, 0.0f), Point(0.0f, 0.0f), 0);
    if (chapter->getActivity())
        screen_kit::addFrame(button, "bm_eventtip.png", Point(0.0f, 0.0f), Point(270.0f, 20.0f), 2);
    const Point labelAt(size.width / 2.0f - 80.0f, size.height / 2.0f - 28.0f);
    const Point flagAt(-26.0f, size.height + 10.0f);
    const plat::Color3B white(255, 255, 255), grey(100, 100, 100);
    // The type picks the flag and the caption together: 0 has a caption but no flag, 2 and 3 have
    // both, and 1 has the flag with a caption only under a further condition. Other values, 4
    // included, get neither.
    switch (status) {
    case 0:
        addOutlined(button, textOf(strings, "beingExplored"), 24.0f, labelAt, 2.0f, white, grey, Point(0.5f, 0.5f), 1);
        break;
    case 1: {
        screen_kit::addFrame(button, "bm_closeflag.png", kTopLeft, flagAt, 1);
        // The tower name only decides whether the caption appears; the caption's words come from
        // the string table. A null name counts as empty.
        const std::string tower = chapter->getTowerName() ? chapter->getTowerName()->getString() : std::string();
        if (!tower.empty())
            addOutlined(button, textOf(strings, "throughTheTower"), 24.0f, labelAt, 1.0f, white, grey, Point(0.5f, 0.5f), 1);
        break;
    }
    case 2:
        screen_kit::addFrame(button, "bm_passflag.png", kTopLeft, flagAt, 1);
        addOutlined(button, textOf(strings, "famPassed"), 24.0f, labelAt, 2.0f, { 102, 255, 0 }, grey, Point(0.5f, 0.5f), 1);
        break;
    case 3:
        screen_kit::addFrame(button, "bm_closeflag.png", kTopLeft, flagAt, 1);
        addOutlined(button, textOf(strings, "locking"), 24.0f, labelAt, 2.0f, white, grey, Point(0.5f, 0.5f), 1);
        break;
    default:
        break;
    }
    addOutlined(button, chapter->get_name() ? chapter->get_name()->getString() : std::string(), 40.0f,
                Point(size.width / 2.0f - 132.0f, size.height / 2.0f + 10.0f), 1.0f, { 0, 0, 0 }, { 255, 255, 255 },
                Point(0.5f, 0.5f), 1);

    // The chapter's reward: a card head, an item or an equipment icon.
    const int reward = chapter->getItemID();
    if (reward <= 0)
        return this;
    const Point rewardAt(404.0f, 14.0f);
    plat::Sprite* icon = nullptr;
    BaseData* tables = BaseData::shareBaseData();
    // The id range selects the source of the picture: 1 to 5000 is a spirit whose head is found
    // through its picture number, 5001 to 5999 is an item named directly by its id, and 20001 to
    // 29999 is equipment. An id in between, such as 6000, matches no branch, leaves the icon null
    // and ends the row without a reward.
    if (reward <= 5000) {
        const std::string head = "head" + std::to_string(tables->getSpiritPicByID(reward)) + "_1.png";
        icon = screen_kit::addArchivePicture(button, "headicon.zip", head.c_str(), Point(0.0f, 0.0f), rewardAt, 1);
    } else if (reward <= 5999) {
        icon = screen_kit::addArchivePicture(button, "itemicon.zip", (std::to_string(reward) + ".png").c_str(),
                                             Point(0.0f, 0.0f), rewardAt, 1);
    } else if (reward >= 20001 && reward <= 29999) {
        const char* frame = tables->getEquipmentIconByID(reward);
        icon = frame ? screen_kit::addFrame(button, frame, Point(0.0f, 0.0f), rewardAt, 1) : nullptr;
        const int rarity = tables->getEquipmentRareByID(reward);
        // The edge frame is drawn only for rarities 1 to 6, so rarity 3 asks for ei_0_3.png. It
        // gets the same position and 0.7 scale as the icon, which keeps the two lined up; change
        // one and the other must follow.
        if (icon && rarity >= 1 && rarity <= 6) {
            if (plat::Sprite* edge = screen_kit::addFrame(button, ("ei_0_" + std::to_string(rarity) + ".png").c_str(),
                                                          Point(0.0f, 0.0f), rewardAt, 1))
                edge->setScale(0.7f);
        }
    }
    if (!icon)
        return this;
    icon->setScale(0.7f);
    icon->setName("reward");
    // Type 2 is the passed state, so the extra mark goes over the reward only then. It comes after
    // the null test on the icon, so it never appears without a reward beneath it.
    if (status == 2)
        screen_kit::addArchivePicture(button, "itemicon.zip", "itemget.png", Point(0.0f, 0.0f), Point(406.0f, 14.0f), 1);
    return this;
}

// --- A stage's row -----------------------------------------------------------------------------

SubBattleItemLayer* SubBattleItemLayer::create()
{
    auto* layer = new SubBattleItemLayer;
    return plat::finishCreate(layer, layer->init());
}

SubBattleItemLayer* SubBattleItemLayer::initWithBigBattleID(const std::string& chapterKey, const std::string& stageKey,
                                                            plat::Object* target, plat::SEL_MenuHandler selector)
{
    BattleInfoData* record = campaign();
    plat::Dictionary* chapters = record ? record->getDtBigBattle() : nullptr;
    BigBattleInfoData* chapter = chapters ? chapters->objectForKeyAs<BigBattleInfoData>(chapterKey) : nullptr;
    plat::Dictionary* stages = chapter ? chapter->getDtSubBattle() : nullptr;
    SubBattleInfoData* stage = stages ? stages->objectForKeyAs<SubBattleInfoData>(stageKey) : nullptr;
    // Any missing link in the chain from campaign to chapter to stage ends up here as a null
    // stage. The row stays empty, yet initBigBattle still counts it and leaves a gap of one row
    // step.
    if (!stage)
        return this;
    plat::Sprite* face = plat::Sprite::createWithSpriteFrameName("sb_openbg.png");
    plat::Sprite* pressed = plat::Sprite::createWithSpriteFrameName("sb_openbg.png");
    if (!face || !pressed)
        return this;
    auto* item = plat::MenuItemSprite::create(face, pressed, target, selector);
    item->setAnchorPoint(Point(0.0f, 0.0f));
    item->setPosition(Point(0.0f, 0.0f));
    // The stage id travels in the tag, and onItemSelected passes it on together with the current
    // chapter id.
    item->setTag(stage->getBattleID());
    item->setName("stage");
    CCMenuForScrollView* menu = CCMenuForScrollView::create(item, nullptr);
    menu->setPosition(Point(0.0f, 0.0f));
    menu->setcanTouchRect(kVisibleList);
    addChild(menu, 0);
    const plat::Size size = face->getContentSize();
    setContentSize(size);

    screen_kit::addFrame(this, "sb_cost.png", Point(0.0f, 0.5f), Point(140.0f, size.height - 80.0f), 1);
    if (stage->get_progress() > 99)
        screen_kit::addFrame(this, "bm_passflag.png", kTopLeft, Point(-26.0f, size.height + 10.0f), 1);

    // The collection: the non-rare entries in a row, the rare one at the end.
    if (plat::Dictionary* flags = stage->getDtCardFlag()) {
        // One copy of the keys serves both passes, the count and the placing, so they walk the
        // same entries in the same order.
        const std::vector<std::string> keys = flags->keys();
        int plain = 0;
        for (const std::string& key : keys) {
            const auto* flag = flags->objectForKeyAs<CardFlagData>(key);
            if (flag && !flag->getRarity())
                ++plain;
        }
        // Positions are right edges, since the icons are anchored at their lower right corner.
        // With two plain entries the first ends 198 short of the row's right edge and the second
        // 198 - 92 = 106 short; a single plain entry goes straight to 106. The rare one has its
        // own place at 14, so the row closes up towards it.
        float x = plain >= 2 ? size.width - 198.0f : size.width - 106.0f;
        const float step = plain >= 2 ? 92.0f : -92.0f;
        BaseData* tables = BaseData::shareBaseData();
        for (const std::string& key : keys) {
            const auto* flag = flags->objectForKeyAs<CardFlagData>(key);
            if (!flag)
                continue;
            const bool rare = flag->getRarity();
            const float at = rare ? size.width - 14.0f : x;
            plat::Sprite* icon = nullptr;
            if (flag->getVisit()) {
                const int id = std::atoi(key.c_str());
                // The dictionary key is the entry's id as text. Below 12000 it is a spirit and its
                // head comes from the archive; from 12000 on the remainder picks a sheet frame, so
                // 12003 becomes sp_kuang03.png.
                if (id < 12000) {
                    const std::string head = "head" + std::to_string(tables->getSpiritPicByID(id)) + "_1.png";
                    icon = screen_kit::addArchivePicture(this, "headicon.zip", head.c_str(), Point(1.0f, 0.0f),
                                                         Point(at, 18.0f), 1);
                    if (!icon)
                        break;
                } else {
                    icon = screen_kit::addFrame(this, ("sp_kuang0" + std::to_string(id % 12000) + ".png").c_str(),
                                                Point(1.0f, 0.0f), Point(at, 18.0f), 1);
                }
                if (icon)
                    icon->setScale(0.7f);
            } else {
                icon = screen_kit::addFrame(this, rare ? "sb_icons.png" : "sb_icon.png", Point(1.0f, 0.0f),
                                            Point(at, 16.0f), 1);
            }
            if (icon)
                icon->setName(rare ? "rareIcon" : "icon");
            // Only plain entries move the running position. The rare one may turn up anywhere in
            // the key order, and letting it advance x would open a hole in the plain row.
            if (!rare)
                x += step;
        }
    }

    // The name: "title,subtitle".
    const std::string name = stage->get_name() ? stage->get_name()->getString() : std::string();
    // Only the first comma splits the name: "A,B,C" becomes "A" and "B,C". With no comma, find
    // gives npos, substr then takes the whole name, and no subtitle is added.
    const std::size_t comma = name.find(',');
    plat::LabelTTF* first = CCLabelHelper::labelWithString(name.substr(0, comma).c_str(), kFont, 32.0f,
                                                           Point(30.0f, 68.0f), 1.0f, { 0, 0, 0 }, { 255, 255, 255 },
                                                           Point(0.0f, 0.0f));
    first->setName("stageName");
    addChild(first, 1);
    // The subtitle's place depends on the measured width of the title, so the title label must be
    // made first. A title 100 wide puts the subtitle at 30 + 100 + 6 = 136.
    if (comma != std::string::npos)
        addOutlined(this, name.substr(comma + 1), 22.0f, Point(30.0f + first->getContentSize().width + 6.0f, 68.0f), 2.0f,
                    { 0, 0, 0 }, { 255, 255, 255 }, Point(0.0f, 0.0f), 1);
    // The progress starts at x 30 (centred there it would leave the row); the
    // cost is centred under its icon.
    addOutlined(this, std::to_string(stage->get_progress()) + "%", 24.0f, Point(30.0f, 18.0f), 2.0f, { 130, 5, 5 },
                { 255, 255, 255 }, Point(0.0f, 0.0f), 1);
    addOutlined(this, "-" + std::to_string(stage->get_cost()), 24.0f, Point(198.0f, 18.0f), 2.0f, { 130, 5, 5 },
                { 255, 255, 255 }, Point(0.5f, 0.0f), 1);
    return this;
}

// --- The lists --------------------------------------------------------------------------------

BattleMainLayer::ListGeometry BattleMainLayer::geometryFor(int rows)
{
    // Up to five rows the view is as tall as its content and its top stays at y 904, whatever the
    // count: two rows give height 330 at y 574, five give 708 at 196. From six rows the view is
    // fixed at 698 and the content outgrows it: six rows make it 136 x 6 - 10 = 806 high, with a
    // starting offset of 654 - 756 = -102. Rows are stacked upwards from y 0, so the negative
    // offset brings the last ones into view first.
    ListGeometry geometry;
    const float n = static_cast<float>(rows);
    if (rows > 5) {
        geometry.bounces = true;
        geometry.view = plat::Size(640.0f, 698.0f);
        geometry.content = plat::Size(640.0f, 136.0f * n - 10.0f);
        geometry.position = Point(0.0f, 166.0f);
        geometry.offset = Point(0.0f, 654.0f - 126.0f * n);
    } else {
        geometry.view = plat::Size(640.0f, 126.0f * n + 78.0f);
        geometry.content = geometry.view;
        geometry.position = Point(0.0f, 826.0f - 126.0f * n);
        geometry.offset = Point(0.0f, 0.0f);
    }
    return geometry;
}

BattleMainLayer* BattleMainLayer::create()
{
    auto* layer = new BattleMainLayer;
    return plat::finishCreate(layer, layer->init());
}

BattleMainLayer::~BattleMainLayer()
{
    // The choice rests on the screen that is current at the moment of destruction, not on which of
    // the two lists this layer was showing.
    const int current = SceneMgr::shareSceneMgr()->getCurUIIndex();
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    // The tutorial's copies of the lists share the sheets.
    const bool chapters = current == ScreenId::kBattleMain || current == ScreenId::kGuideBattleMain;
    const bool stages = current == ScreenId::kBigBattle || current == ScreenId::kGuideBigBattle;
    if (!chapters)
        frames->removeSpriteFramesFromFile("battle/subbattle.plist");
    // initTexture loads this sheet for both views, so it stays while either list is current.
    // Removing it then could take the frames from a list that has already been built to replace
    // this one.
    if (!chapters && !stages)
        frames->removeSpriteFramesFromFile("battle/battlemain.plist");
}

bool BattleMainLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

BattleMainLayer* BattleMainLayer::initWithViewType(int viewType)
{
    // The value is kept for the tap and back handlers; it does not choose the list here, as this
    // path builds the chapter list for any number. initUI must come first because it loads the
    // sheets that the rows draw from.
    m_viewType = viewType;
    initUI();
    initBattle();
    return this;
}

BattleMainLayer* BattleMainLayer::initWithBigBattleID(int chapterId)
{
    // Fixed at 2, or anything other than 1, so that taps are read as stage ids and back leads to
    // the chapter list.
    m_viewType = 2;
    initUI();
    initBigBattle(chapterId);
    return this;
}

void BattleMainLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "fragment/suipian.plist", "battle/comb.plist", "battle/combgk.plist",
                               "battle/battlemain.plist", "equip/equipicon.plist" })
        frames->addSpriteFramesWithFile(sheet);
}

void BattleMainLayer::initUI()
{
    initTexture();
    if (plat::Sprite* background = screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "mainbg2.png",
                                                                 kTopLeft, Point(0.0f, 868.0f), -1))
        background->setOpacity(190);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    screen_kit::addFrame(this, "bm_title.png", kTopLeft, Point(206.0f, 946.0f), 1);
    screen_kit::addFrame(this, "eb_stacbg.png", kTopLeft, Point(94.0f, 66.0f), 1);
    UserData* user = UserData::sharedUserData();
    m_apBar = screen_kit::makeBar("battle/eb_stac.png", Point(100.0f, 62.0f));
    // The bar may be missing, and the later users of it test for that too. The label below is made
    // regardless, so the points can still be read as numbers.
    if (m_apBar) {
        m_apBar->setMidpoint(Point(0.0f, 1.0f));
        m_apBar->setPercentage(static_cast<float>(screen_kit::fillPercent(user->getStamina(), user->getMaxStamina())));
        m_apBar->setName("apBar");
        addChild(m_apBar.get(), 1);
    }
    screen_kit::addFrame(this, "eb_sta.png", kTopLeft, Point(22.0f, 98.0f), 3);
    plat::Menu* menu = screen_kit::addMenu(this, 1, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &BattleMainLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "eb_addsta.png", kTopLeft, Point(374.0f, 74.0f), this, &BattleMainLayer::onStaAddClick,
                          "addAPButton");
    // This button and the add button share one handler, so both open the same question about using
    // a medicine.
    screen_kit::addRecoverButton(menu, Point(22.0f, 74.0f), this, &BattleMainLayer::onStaAddClick);
    m_apLabel = CCLabelHelper::labelWithString(
        (std::to_string(user->getStamina()) + "/" + std::to_string(user->getMaxStamina())).c_str(), kFont, 32.0f,
        Point(214.0f, 70.0f), 1.0f, { 255, 255, 255 }, { 120, 5, 5 }, Point(0.5f, 1.0f));
    m_apLabel->setName("apLabel");
    addChild(m_apLabel.get(), 4);
    initLayerButton();
}

void BattleMainLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

void BattleMainLayer::layOutList(int rows)
{
    // Runs once the rows are in and counted, and replaces the provisional size, position and
    // offset the list was created with. Zero rows are allowed and give a view 78 high at y 826.
    const ListGeometry geometry = geometryFor(rows);
    m_list->setViewSize(geometry.view);
    m_list->setContentSize(geometry.content);
    m_list->setPosition(geometry.position);
    m_list->setBounceable(geometry.bounces);
    m_list->setContentOffset(geometry.offset);
    m_list->AdjustView();
}

void BattleMainLayer::initBattle()
{
    m_list = BattleScrollView::create(plat::Size(640.0f, 698.0f));
    m_list->setPosition(Point(0.0f, 166.0f));
    m_list->setContentOffset(Point(0.0f, 0.0f));
    m_list->setDirection(plat::ScrollViewDirection::Vertical);
    m_list->setName("list");
    addChild(m_list, 2);
    BattleInfoData* record = campaign();
    plat::Dictionary* chapters = record ? record->getDtBigBattle() : nullptr;
    plat::Dictionary* strings = StringTable::tableOf(kChapterStrings);
    int rows = 0;
    if (chapters) {
        // Hidden chapters leave the record: collected first, removed after the walk.
        std::vector<std::string> hidden;
        // The keys are a separate vector, sorted before the walk, because their order decides
        // which row lies lowest: the first one is placed at y 0 and the later ones above it.
        std::vector<std::string> keys = chapters->keys();
        orderRows(keys);
        for (const std::string& key : keys) {
            BigBattleInfoData* chapter = chapters->objectForKeyAs<BigBattleInfoData>(key);
            if (!chapter)
                continue;
            // Skipping before the row count goes up keeps the list free of gaps. The chapter is
            // taken out of the shared record itself, so later lookups there no longer find it
            // either.
            if (chapter->get_type() == 3) {
                hidden.push_back(key);
                continue;
            }
            BigBattleItemLayer* row = BigBattleItemLayer::create();
            row->initWithBigBattleID(key, this, plat::menu_selector(&BattleMainLayer::onItemSelected), strings);
            row->setPosition(Point(64.0f, static_cast<float>(kRowStep * rows)));
            // The row's own tag is the chapter id plus 100, for example 10101 for chapter 10001,
            // while the button inside carries the bare id. The sum is done in 64 bits, so an id
            // near the top of int cannot overflow before it is clamped.
            row->setTag(screen_kit::clampToInt(static_cast<long long>(chapter->get_BigBattleID()) + 100));
            m_list->addChild(row);
            ++rows;
        }
        for (const std::string& key : hidden)
            chapters->removeObjectForKey(key);
    }
    layOutList(rows);
}

void BattleMainLayer::initBigBattle(int chapterId)
{
    // This sheet is not among those initTexture loads, so it is added here, ahead of the rows that
    // look up their frames by name.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("battle/subbattle.plist");
    m_list = BattleScrollView::create(plat::Size(640.0f, 698.0f));
    m_list->setPosition(Point(0.0f, 166.0f));
    m_list->setContentOffset(Point(0.0f, 0.0f));
    m_list->setDirection(plat::ScrollViewDirection::Vertical);
    m_list->setName("list");
    addChild(m_list, 2);
    BattleInfoData* record = campaign();
    BigBattleInfoData* chapter = record ? record->getBigBattle(chapterId) : nullptr;
    plat::Dictionary* stages = chapter ? chapter->getDtSubBattle() : nullptr;
    int rows = 0;
    if (stages) {
        // The stage rows find their chapter through a text key, so the number is turned into its
        // decimal form once and passed to each of them. An unknown chapter leaves stages null, and
        // the list is laid out with zero rows.
        const std::string chapterKey = std::to_string(chapterId);
        std::vector<std::string> keys = stages->keys();
        orderRows(keys);
        for (const std::string& key : keys) {
            SubBattleItemLayer* row = SubBattleItemLayer::create();
            row->initWithBigBattleID(chapterKey, key, this, plat::menu_selector(&BattleMainLayer::onItemSelected));
            row->setPosition(Point(66.0f, static_cast<float>(kRowStep * rows)));
            m_list->addChild(row);
            ++rows;
        }
    }
    layOutList(rows);
}

void BattleMainLayer::onItemSelected(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    auto* item = dynamic_cast<plat::Node*>(sender);
    BattleInfoData* record = campaign();
    if (!item || !record)
        return;
    // The same handler serves both lists, and the view type says whether the tag is a chapter id
    // or a stage id.
    if (m_viewType == 1) {
        BigBattleInfoData* chapter = record->getBigBattle(item->getTag());
        // Only chapters being explored (0) or passed (2) can be entered. A tap on another type
        // plays the click and does nothing more.
        if (chapter && (chapter->get_type() == 0 || chapter->get_type() == 2))
            LoadingService::RequestForEnterBigBattleUIWithBigBattleID(chapter->get_BigBattleID());
        return;
    }
    // The chapter comes from the shared record, not from the id this layer was built with, so the
    // record's current chapter must already be set when a stage is tapped.
    SceneMgr::goSubBattleUIWithBigID(record->getCurBigID(), item->getTag());
}

void BattleMainLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The current chapter and stage are cleared before the screen changes, from either list. From
    // the chapter list the way out is a loading request; from the stage list it is a direct switch
    // back to the chapters.
    if (BattleInfoData* record = campaign()) {
        record->setCurBigID(0);
        record->setCurSubID(0);
    }
    if (m_viewType == 1)
        LoadingService::RequestForBacktoMainUI();
    else
        SceneMgr::goBattleMainUI();
}

void BattleMainLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &BattleMainLayer::onBackClick);
}

void BattleMainLayer::onStaAddClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showUseAPView();
}

std::string BattleMainLayer::stringFromRestoreTime(int seconds)
{
    return screen_kit::restoreTimeText(seconds);
}

void BattleMainLayer::showUseAPView()
{
    SoundMgr::sharedSoundMgr()->potionSound();
    UserData* user = UserData::sharedUserData();
    const UserProductData* products = user->getProductData();
    const plat::Dictionary* strings = StringTable::tableOf(kApStrings);
    // The number of medicines is set into the title between two strings from the table. Missing
    // product data is shown as 0.
    const std::string title = textOf(strings, "ap1") + std::to_string(products ? products->getStaminaMedicament() : 0)
        + textOf(strings, "title");
    const std::string text = textOf(strings, "ap2") + stringFromRestoreTime(user->restoreTimeForAP()) + textOf(strings, "end");
    // The tag given to the box is what popBoxCallBack later compares, so the two must stay the
    // same constant.
    screen_kit::askOkCancel(title.c_str(), text.c_str(), this, kPowerMedicineTag);
}

void BattleMainLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Both numbers have to match: button 0, and the box opened by showUseAPView. Any other answer
    // leaves the points alone and sends no request.
    if (buttonTag == 0 && boxTag == kPowerMedicineTag)
        LoadingService::RequestForUseStaminaMedic();
}

void BattleMainLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    if (m_apBar) {
        UserData* user = UserData::sharedUserData();
        // The bar fills from 0 to the present value in half a second. The timer below has an
        // interval of a full second, which leaves the fill time to finish before updateRestore
        // sets the percentage outright.
        m_apBar->runAction(plat::ProgressFromTo::create(
            0.5f, 0.0f, static_cast<float>(screen_kit::fillPercent(user->getStamina(), user->getMaxStamina()))));
    }
    schedule(&BattleMainLayer::updateRestore, 1.0f);
}

void BattleMainLayer::updateRestore(float)
{
    UserData* user = UserData::sharedUserData();
    // Refreshing the points comes before reading them, so the label and the bar show the same,
    // up-to-date value on each tick. As an example, 30 of 120 points give 30 x 100 / 120 = 25
    // percent.
    user->updateAP();
    CCLabelHelper::UpdateLabelString(
        m_apLabel.get(), (std::to_string(user->getStamina()) + "/" + std::to_string(user->getMaxStamina())).c_str());
    // The AP bar in floating point; a maximum of 0 shows it empty.
    if (m_apBar)
        m_apBar->setPercentage(user->getMaxStamina() > 0
                                   ? static_cast<float>(user->getStamina()) * 100.0f / static_cast<float>(user->getMaxStamina())
                                   : 0.0f);
}

void registerBattleMainLayer(ScreenRegistry& registry)
{
    // Both entries only store a function; a layer is built each time one is called. A failed
    // create() is passed on as null, and otherwise the initWith call hands back the same layer,
    // now filled.
    registry.battleMain = []() -> plat::Layer* {
        BattleMainLayer* layer = BattleMainLayer::create();
        return layer ? layer->initWithViewType(1) : nullptr;
    };
    registry.bigBattle = [](int chapterId) -> plat::Layer* {
        BattleMainLayer* layer = BattleMainLayer::create();
        return layer ? layer->initWithBigBattleID(chapterId) : nullptr;
    };
}
