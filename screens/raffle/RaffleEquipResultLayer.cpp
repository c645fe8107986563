/*
 * Plays a chest opening and then shows the prize won, with buttons to draw again or go back. The
 * container holds the prize id and count and two child layers, the chest and the result panel.
 * create only stores the prize; startAni or updateUIForGacha hides the panel and runs the chest.
 * When the chest finishes, it calls afterEquipGachaAni on its delegate, the container, which fills
 * the panel and shows it. Drawing again goes from a question box to a network request, and
 * updateUIForGacha takes a new prize and restarts the cycle.
 */
#include "screens/raffle/RaffleEquipResultLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/player/UserRaffleData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/scene/LayerColor.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"
#include "screens/equipment/EquipmentRows.h"
#include "screens/raffle/RaffleMenuLayer.h"
#include "screens/raffle/RafflePot.h"

#include <cstdio>

namespace {

using plat::Point;

const Point kBottomLeft(0.0f, 0.0f);
const Point kCorner(22.0f, 112.0f);
constexpr const char* kChest = "rc_chestani01.png";
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kBlack(0, 0, 0);
const plat::Color3B kViolet(222, 84, 242);
// These two limits split the ids: 5001 to 20000 are items, 20001 and up are equipment, and
// updateInfo ignores anything lower.
constexpr int kFirstEquipment = 20001;
constexpr int kFirstItem = 5001;

// One twinkling star: its place, its size and its pause after each twinkle. As the pause ends the
// cycle, the stars start together and then drift apart: one with 0.35 falls 0.25 seconds further
// behind one with 0.1 on each round.
struct Star {
    Point at;
    float scale;
    float delay;
};
const Star kStars[] = {
    { Point(150.0f, 672.0f), 1.0f, 0.2f }, { Point(422.0f, 604.0f), 0.7f, 0.3f }, { Point(70.0f, 572.0f), 0.8f, 0.1f },
    { Point(522.0f, 692.0f), 0.8f, 0.15f }, { Point(220.0f, 560.0f), 0.6f, 0.2f }, { Point(582.0f, 520.0f), 0.7f, 0.35f },
    { Point(300.0f, 524.0f), 0.6f, 0.15f },
};

const plat::Dictionary* entryOf(plat::Dictionary* table, int id)
{
    // The tables are keyed by the id as decimal text, so 5001 is looked up as "5001". A null table
    // gives null.
    return table ? table->objectForKeyAs<plat::Dictionary>(std::to_string(id)) : nullptr;
}

}  // namespace

// --- The chest --------------------------------------------------------------------------

RaffleEquipAniLayer* RaffleEquipAniLayer::create()
{
    auto* layer = new RaffleEquipAniLayer;
    return plat::finishCreate(layer, layer->init());
}

bool RaffleEquipAniLayer::init()
{
    if (!Layer::init())
        return false;
    initUI();
    return true;
}

void RaffleEquipAniLayer::initUI()
{
    m_shade = plat::LayerColor::create(plat::Color4B(0, 0, 0, 120));
    m_shade->setName("shade");
    addChild(m_shade, 0);
    m_chest = screen_kit::addFrame(this, kChest, Point(0.5f, 0.5f), Point(320.0f, 480.0f), 1);
    if (m_chest) {
        m_chest->setScale(2.0f);
        m_chest->setName("chest");
    }
}

void RaffleEquipAniLayer::startAni()
{
    if (!m_chest)
        return;
    // Ends a run still in progress, so that its final callback cannot show the panel in the middle
    // of the new run.
    m_chest->stopAllActions();
    // Puts the first frame back, as an earlier run may have left another one showing during the
    // half-second wait.
    if (plat::SpriteFrame* first = plat::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kChest))
        m_chest->setDisplayFrame(first);
    plat::Animate* opening = screen_kit::frameAnimation("rc_chestani0", 8, 0.1f);
    // Without the animation frames the chest is skipped and the end is reported at once, so the
    // result still appears.
    if (!opening) {
        aniEnd();
        return;
    }
    // The actions run in order: wait, open, sound, end. aniEnd has to be last because it makes the
    // container hide this layer and bring up the panel.
    m_chest->runAction(plat::Sequence::create({ plat::DelayTime::create(0.5f), opening,
                                                plat::CallFunc::create([this] { playAniSound(); }),
                                                plat::CallFunc::create([this] { aniEnd(); }) }));
}

void RaffleEquipAniLayer::playAniSound()
{
    SoundMgr::sharedSoundMgr()->getstoneSound();
}

void RaffleEquipAniLayer::aniEnd()
{
    if (m_delegate)
        m_delegate->afterEquipGachaAni();
}

// --- The result panel -------------------------------------------------------------------

RaffleEquipInfoLayer* RaffleEquipInfoLayer::create()
{
    auto* layer = new RaffleEquipInfoLayer;
    return plat::finishCreate(layer, layer->init());
}

bool RaffleEquipInfoLayer::init()
{
    if (!Layer::init())
        return false;
    initUI();
    starAni();
    return true;
}

void RaffleEquipInfoLayer::initUI()
{
    m_panel = screen_kit::addFrame(this, "rc_chestresult.png", kBottomLeft, Point(8.0f, 478.0f), 1);
    // Without the panel there are no buttons either; setLabel and setIcon test m_panel for the
    // same reason.
    if (!m_panel)
        return;
    m_panel->setName("resultPanel");
    plat::Menu* menu = screen_kit::addMenu(m_panel, 2, "resultMenu");
    screen_kit::addButton(menu, "rc_chestbt.png", kBottomLeft, Point(90.0f, 18.0f), this,
                          &RaffleEquipInfoLayer::onAgainClick, "chestAgainButton");
    screen_kit::addButton(menu, "rc_chestcancelbt.png", kBottomLeft, Point(396.0f, 18.0f), this,
                          &RaffleEquipInfoLayer::onBackClick, "chestBackButton");
}

void RaffleEquipInfoLayer::starAni()
{
    // The star frames come from this sheet, so it is loaded before the loop asks for them by name.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ani/starani.plist");
    int number = 0;
    for (const Star& star : kStars) {
        // Counted before the skip below, so a star's name follows its place in kStars even if an
        // earlier one could not be made.
        ++number;
        plat::Sprite* sprite = screen_kit::addFrame(this, "starani_1.png", Point(0.5f, 0.5f), star.at, 2);
        plat::Animate* twinkle = screen_kit::frameAnimation("starani_", 7, 0.1f);
        if (!sprite || !twinkle)
            continue;
        sprite->setName("star" + std::to_string(number));
        // Fully transparent at first, so the opening fade-in does not start with a flash.
        sprite->setOpacity(0);
        sprite->setScale(star.scale);
        sprite->runAction(plat::RepeatForever::create(plat::Sequence::create(
            { plat::FadeIn::create(0.1f), twinkle, plat::FadeOut::create(0.1f), plat::DelayTime::create(star.delay) })));
    }
}

plat::LabelTTF* RaffleEquipInfoLayer::setLabel(plat::LabelTTF*& label, const std::string& text, const Point& at,
                                              const Point& anchor, const plat::Color3B& colour, float outline,
                                              const plat::Color3B& outlineColour, const char* name, int z)
{
    // The label comes in as a reference to the caller's pointer: the first call creates it and
    // stores it there, later calls reuse it. Reuse changes only text, colour and visibility, so
    // position, anchor, outline and name stay as first given. Making it visible also undoes the
    // hiding done by showItem.
    if (label) {
        CCLabelHelper::UpdateLabelString(label, text.c_str());
        label->setColor(colour);
        CCLabelHelper::setLabelVisible(label, true);
        return label;
    }
    if (!m_panel)
        return nullptr;
    // An outline of 0 selects the overload without one, and outlineColour is then unused.
    label = outline > 0.0f ? CCLabelHelper::labelWithString(text.c_str(), "MINIZBHJ.ttf", 24.0f, at, outline, colour,
                                                            outlineColour, anchor)
                           : CCLabelHelper::labelWithString(text.c_str(), "MINIZBHJ.ttf", 24.0f, at, colour, anchor);
    label->setName(name);
    m_panel->addChild(label, z);
    return label;
}

const plat::Dictionary* RaffleEquipInfoLayer::equipmentStrings()
{
    // The table is fetched on first use and kept for later prizes.
    if (!m_equipmentStrings)
        m_equipmentStrings = StringTable::tableOf(equipment_rows::kStrings);
    return m_equipmentStrings.get();
}

void RaffleEquipInfoLayer::setIcon(plat::Sprite* picture)
{
    if (!picture || !m_panel)
        return;
    // The previous prize's picture leaves the panel before the new one goes in, so the two never
    // overlap.
    if (m_icon) {
        m_icon->removeFromParentAndCleanup(true);
        m_icon = nullptr;
    }
    picture->setAnchorPoint(kBottomLeft);
    picture->setPosition(kCorner);
    picture->setScale(0.9f);
    picture->setName("icon");
    m_panel->addChild(picture, 1);
    m_icon = picture;
}

bool RaffleEquipInfoLayer::showEquipment(int id)
{
    // The icon below is created by frame name, so its sheet has to be loaded first.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("equip/equipicon.plist");
    const plat::Dictionary* entry = entryOf(BaseData::shareBaseData()->getdtEquipmentDatas(), id);
    if (!entry)
        return false;
    const plat::Dictionary* strings = equipmentStrings();
    setIcon(plat::Sprite::createWithSpriteFrameName(entry->valueForKey("icon")->getString() + ".png"));

    const int rare = entry->valueForKey("rare")->intValue();
    // Only values 1 to 6 have a ring: 3 gives "ei_0_3.png", while 0 or 7 gives none.
    plat::Sprite* ring = rare >= 1 && rare <= 6
        ? plat::Sprite::createWithSpriteFrameName("ei_0_" + std::to_string(rare) + ".png")
        : nullptr;
    // The old ring goes even when no new one follows; otherwise the last prize's ring would stay
    // around this icon.
    if (m_rareFrame) {
        m_rareFrame->removeFromParentAndCleanup(true);
        m_rareFrame = nullptr;
    }
    if (ring && m_panel) {
        ring->setAnchorPoint(kBottomLeft);
        ring->setPosition(kCorner);
        ring->setScale(0.9f);
        ring->setName("rareFrame");
        m_panel->addChild(ring, 1);
        m_rareFrame = ring;
    }

    setLabel(m_name, entry->valueForKey("name")->getString() + equipment_rows::rareWord(strings, rare),
             Point(172.0f, 192.0f), kBottomLeft, equipment_rows::rareColour(rare), 1.0f, plat::Color3B(45, 45, 45),
             "name", 1);
    // The level is a fixed 1, not read from the entry, followed by the table's word for "ji".
    setLabel(m_level, std::string("1") + StringTable::textIn(strings, "ji"), Point(586.0f, 192.0f), Point(1.0f, 0.0f),
             plat::Color3B(255, 0, 0), 0.0f, kBlack, "level", 1);
    const std::string stats = equipment_rows::statsLine(strings, entry->valueForKey("atk")->intValue(),
                                                        entry->valueForKey("def")->intValue(),
                                                        entry->valueForKey("hp")->intValue());
    setLabel(m_stats, stats, Point(172.0f, 152.0f), kBottomLeft, kBlack, 0.0f, kBlack, "stats", 1);
    setLabel(m_desc, entry->valueForKey("desc")->getString(), Point(172.0f, 116.0f), kBottomLeft, kBlack, 0.0f,
             kBlack, "desc", 1);
    return true;
}

bool RaffleEquipInfoLayer::showItem(int id)
{
    const plat::Dictionary* entry = entryOf(BaseData::shareBaseData()->getdtItemDatas(), id);
    if (!entry)
        return false;
    setIcon(screen_kit::addItemPicture(nullptr, id, kBottomLeft, kCorner, 0));
    // An item has no ring, level or stats line. These are hidden, not destroyed: setLabel shows
    // the two labels again for the next equipment, and showEquipment replaces the ring.
    if (m_rareFrame)
        m_rareFrame->setVisible(false);
    CCLabelHelper::setLabelVisible(m_level, false);
    CCLabelHelper::setLabelVisible(m_stats, false);
    setLabel(m_name, entry->valueForKey("name")->getString(), Point(172.0f, 192.0f), kBottomLeft,
             id == kFirstItem ? kViolet : kWhite, 1.0f, plat::Color3B(45, 45, 45), "name", 1);
    setLabel(m_desc, entry->valueForKey("description")->getString(), Point(172.0f, 116.0f), kBottomLeft, kBlack, 0.0f,
             kBlack, "desc", 1);
    return true;
}

void RaffleEquipInfoLayer::updateInfo(int id, int count)
{
    // The same prize twice in a row needs only a new count; the icon and texts are already right.
    if (id == m_shownId) {
        updateNum(count);
        return;
    }
    // This return comes before m_shownId is set, so an ignored id leaves both the panel and the
    // remembered prize as they were.
    if (id < kFirstItem)
        return;
    m_shownId = id;
    // The ranges meet without a gap: 20000 is shown as an item, 20001 as equipment.
    if (id >= kFirstEquipment)
        showEquipment(id);
    else if (id <= 20000)
        showItem(id);
    updateNum(count);
}

void RaffleEquipInfoLayer::updateNum(int count)
{
    // A count of 0 or less leaves the text empty, which blanks the label. The longest result,
    // "x2147483647", is 11 characters and fits easily.
    char text[24] = "";
    if (count > 0)
        std::snprintf(text, sizeof text, "x%d", count);
    setLabel(m_count, text, Point(128.0f, 112.0f), Point(1.0f, 0.0f), kWhite, 1.0f, kBlack, "count", 2);
}

void RaffleEquipInfoLayer::onAgainClick(plat::Object*)
{
    const UserRaffleData* record = UserData::sharedUserData()->getRaffleData();
    if (!record || !record->getDtRaffleInfo())
        return;
    // Packs the raffle index and raffle id into one number for raffleQuestion: index 2 with id 7
    // gives 20007.
    const int key = record->getCurRaffleIndex() * 10000 + record->getCurRaffleId();
    if (!m_raffleStrings)
        m_raffleStrings = StringTable::tableOf(RafflePot::kStrings);
    // The raffle id travels as the box tag and returns as boxTag in popBoxCallBack, so the request
    // is for the raffle the player was asked about, even if the record changes meanwhile.
    screen_kit::askOkCancel(StringTable::textIn(m_raffleStrings.get(), "baoxiang1"),
                            raffleQuestion(m_raffleStrings.get(), key).c_str(), this, record->getCurRaffleId());
}

void RaffleEquipInfoLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Only the button with tag 0 goes on to a new draw; any other answer ends here and the result
    // stays on screen.
    if (buttonTag != 0)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForRaffleGacha(boxTag);
}

void RaffleEquipInfoLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goRaffleMenuUI();
}

// --- The container ----------------------------------------------------------------------

RaffleEquipResultLayer* RaffleEquipResultLayer::create(int id, int count)
{
    auto* layer = new RaffleEquipResultLayer;
    layer = plat::finishCreate(layer, layer->init());
    // The prize is handed over in a second step, after init has succeeded; a failed init gives
    // null.
    return layer ? layer->initWithEquipID(id, count) : nullptr;
}

RaffleEquipResultLayer* RaffleEquipResultLayer::initWithEquipID(int id, int count)
{
    m_id = id;
    m_count = count;
    initUI();
    screen_kit::swallowAllTouches(this);
    return this;
}

void RaffleEquipResultLayer::initUI()
{
    m_ani = RaffleEquipAniLayer::create();
    // Set before any animation can run, because aniEnd does nothing without a delegate and the
    // panel would stay hidden.
    m_ani->setDelegate(this);
    m_ani->setPosition(Point(0.0f, 0.0f));
    m_ani->setName("chestAni");
    addChild(m_ani);
    m_info = RaffleEquipInfoLayer::create();
    m_info->setPosition(Point(0.0f, 0.0f));
    m_info->setName("resultInfo");
    addChild(m_info);
}

void RaffleEquipResultLayer::updateUIForGacha(int id, int count)
{
    // The new prize is only stored here; the panel takes it up when the chest has finished.
    m_id = id;
    m_count = count;
    startAni();
}

void RaffleEquipResultLayer::startAni()
{
    m_info->setVisible(false);
    m_ani->setVisible(true);
    m_ani->startAni();
}

void RaffleEquipResultLayer::afterEquipGachaAni()
{
    m_ani->setVisible(false);
    // The panel is filled while still hidden, so the previous prize does not show for a moment.
    m_info->updateInfo(m_id, m_count);
    m_info->setVisible(true);
}

bool RaffleEquipResultLayer::onTouchBegan(plat::Touch*)
{
    // Claiming each touch, together with the swallowing set in initWithEquipID, keeps it from the
    // screens underneath.
    return true;
}
