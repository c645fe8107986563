/*
 * Builds the arena's main screen: a row of soul lamps, the power bar, the season's points, wins
 * and losses, the prize cards and the buttons that lead on. Creation does all the drawing in one
 * pass from the player's data, and missing data shows as zeros, dashes or empty text. After the
 * entry transition a one-second timer refreshes the power display and the two countdowns, whose
 * labels are kept in members for this. Button taps mostly send a request to the server, open a
 * text panel or ask about the power medicine.
 */
#include "screens/combat/PVPInfoLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/DescribleDetailLayer.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/PVPCardData.h"
#include "data/player/UserActivityData.h"
#include "data/player/UserData.h"
#include "data/player/UserFightData.h"
#include "data/player/UserProductData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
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

#include <cstdio>
#include <string>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
const Point kTopLeft(0.0f, 1.0f);
// Eight hours in seconds, taken off both countdowns below. The end times and the clock must
// therefore keep this same difference, or both texts would be wrong by it.
constexpr std::int64_t kServerOffset = 28800;

// A key missing from the table gives an empty string, so the callers can join texts without
// checking for null.
std::string text(const char* key)
{
    const plat::String* found = StringTable::textForKey(PVPInfoLayer::kStrings, key);
    return found ? found->getString() : std::string();
}

// Picks the labelWithString overload with a black outline or the one without, then names the label
// and adds it at depth 4. The returned pointer matters just for labels whose text changes later.
plat::LabelTTF* addLabel(plat::Node* parent, const std::string& value, float size, const Point& position,
                         const Point& anchor, bool outlined, const char* name)
{
    plat::LabelTTF* label = outlined
        ? CCLabelHelper::labelWithString(value.c_str(), kFont, size, position, 1.0f, { 255, 255, 255 }, { 0, 0, 0 }, anchor)
        : CCLabelHelper::labelWithString(value.c_str(), kFont, size, position, { 255, 255, 255 }, anchor);
    label->setName(name);
    parent->addChild(label, 4);
    return label;
}

}  // namespace

// --- The lamp row ------------------------------------------------------------------------------

SoullampLevel* SoullampLevel::soullampWithLevel(int level)
{
    auto* row = new SoullampLevel;
    return plat::finishCreate(row, row->initWithLevel(level));
}

// Lays the lamps side by side from the left, each starting where the last one ended. The first
// `level` lamps are lit and the rest up to kLamps are unlit: level 3 gives three lit lamps, then
// unlit ones. Level 0 or below gives a row of unlit lamps.
bool SoullampLevel::initWithLevel(int level)
{
    if (!Layer::init())
        return false;
    float x = 0.0f;
    const int lamps = level > kLamps ? level : kLamps;
    // Lamps beyond the screen's right edge are not drawn, so a level from the
    // server far above ten makes a full row and no more.
    for (int i = 0; i < lamps && x < kScreenWidth; ++i) {
        plat::Sprite* lamp = screen_kit::addFrame(this, i < level ? "pvp_ll.png" : "pvp_lg.png", Point(0.0f, 0.0f),
                                                  Point(x, 0.0f), 0);
        // A lamp without width would leave x where it is, so the screen-edge test would never stop
        // the loop and a huge level would add sprites without end.
        if (!lamp || lamp->getContentSize().width <= 0.0f)
            break;
        x += lamp->getContentSize().width;
    }
    return true;
}

// --- The hub -------------------------------------------------------------------------------------

PVPInfoLayer* PVPInfoLayer::create()
{
    auto* layer = new PVPInfoLayer;
    return plat::finishCreate(layer, layer->init());
}

PVPInfoLayer::~PVPInfoLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kPVPInfo }, { kSheet });
}

// Sets the string table and clears the bar before initForPVPInfo() builds the screen. A false from
// either step makes the whole creation fail.
bool PVPInfoLayer::init()
{
    if (!LayerColor::init())
        return false;
    setKeypadEnabled(true);
    m_strings = StringTable::tableOf(kStrings);
    m_bcBar = nullptr;
    return initForPVPInfo();
}

// The colour has alpha 0, so the layer itself paints nothing and the background picture shows. The
// tutorial window goes in after the controls.
bool PVPInfoLayer::initForPVPInfo()
{
    if (!initWithColor(plat::Color4B(0, 0, 0, 0), 640.0f, 960.0f))
        return false;
    m_detail = nullptr;
    initUI();
    initForGuide();
    return true;
}

// Adds the tutorial's touch window for a new user at step 29 only. Its rectangle spans x 232 to
// 408 and y 8 to 84, over the OK button, whose top edge is also at 84. The high depth puts it
// above the rest of the screen. Tapping OK moves the step on to 30.
void PVPInfoLayer::initForGuide()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsNewUser() || user->getNewStep() != 29)
        return;
    if (GuideCanTouchLayer* window = GuideCanTouchLayer::createWithRect(plat::Rect(232.0f, 8.0f, 176.0f, 76.0f)))
        addChild(window, 1000);
}

void PVPInfoLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { kSheet, "battle/combgk.plist", "info/bosscom.plist", "menu/xingguang.plist" })
        frames->addSpriteFramesWithFile(sheet);
}

// Both the product and the fight data can be null, so each value read from them has a fallback.
// The sheets are loaded first because nearly everything below is made from their frames.
void PVPInfoLayer::initUI()
{
    initTexture();
    UserData* user = UserData::sharedUserData();
    UserProductData* products = user->getProductData();
    UserFightData* fight = user->getFightData();

    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", Point(0.0f, 0.0f),
                                  Point(0.0f, 0.0f), -1);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    screen_kit::addFrame(this, "pvp_douxiantai.png", kTopLeft, Point(226.0f, 946.0f), 1);
    screen_kit::addFrame(this, "pvp_lbg01.png", kTopLeft, Point(0.0f, 852.0f), 0);

    if (SoullampLevel* lamps = SoullampLevel::soullampWithLevel(products ? products->getSoulLamp() : 0)) {
        lamps->setPosition(Point(18.0f, 790.0f));
        lamps->setName("lamps");
        addChild(lamps, 1);
    }

    screen_kit::addFrame(this, "pvp_cbg.png", kTopLeft, Point(14.0f, 720.0f), 0);
    screen_kit::addFrame(this, "pvp_icon.png", kTopLeft, Point(312.0f, 666.0f), 1);
    screen_kit::addFrame(this, "pvp_cinfobg.png", kTopLeft, Point(12.0f, 394.0f), 0);
    screen_kit::addFrame(this, "pvp_lbg.png", kTopLeft, Point(0.0f, 174.0f), 0);
    screen_kit::addFrame(this, "bi_bccbg.png", kTopLeft, Point(74.0f, 160.0f), 1);

    m_bcBar = screen_kit::makeBar("info/bi_bcbar.png", Point(80.0f, 156.0f));
    // makeBar can return null; the later refreshes are then handed a null bar.
    if (m_bcBar) {
        m_bcBar->setPercentage(static_cast<float>(screen_kit::powerPercent()));
        m_bcBar->setName("bcBar");
        addChild(m_bcBar.get(), 1);
    }
    screen_kit::addFrame(this, "bi_bc.png", kTopLeft, Point(2.0f, 192.0f), 2);

    plat::Menu* panels = screen_kit::addMenu(this, 5, "panels");
    screen_kit::addButton(panels, "pvp_soulclick.png", Point(0.0f, 0.0f), Point(18.0f, 802.0f), this,
                          &PVPInfoLayer::onSoulLampClick, "soulLampButton");
    screen_kit::addButton(panels, "pvp_soul.png", kTopLeft, Point(514.0f, 852.0f), this, &PVPInfoLayer::onSoulplusClick,
                          "soulPlusButton");

    screen_kit::addFrame(this, "pvp_text.png", kTopLeft, Point(418.0f, 182.0f), 1);

    addLabel(this, text("pvpinfoTips"), 24.0f, Point(38.0f, 696.0f), kTopLeft, true, "tips");
    // Anchored at its middle, so the text stays centred on x 194 as its number of digits changes.
    m_bcLabel = addLabel(this, screen_kit::powerText(), 32.0f, Point(194.0f, 164.0f), Point(0.5f, 1.0f), true, "bcLabel");
    addLabel(this, std::to_string(products ? products->getSoulLampPlus() : 0), 24.0f, Point(600.0f, 804.0f),
             Point(0.5f, 0.0f), false, "soulLampPlus");
    // The dashes stay unless the event data holds a string under key "3". The activity data, its
    // dictionary and the entry are each checked, as any of them can be absent.
    std::string points = "--";
    UserActivityData* activity = user->getActivityData();
    if (plat::Dictionary* events = activity ? activity->getDtEvent() : nullptr) {
        if (const auto* entry = events->objectForKeyAs<plat::String>("3"))
            points = entry->getString();
    }
    addLabel(this, points, 28.0f, Point(300.0f, 340.0f), Point(0.5f, 0.0f), false, "points");
    addLabel(this, std::to_string(fight ? fight->getVictoryNum() : 0), 32.0f, Point(232.0f, 254.0f), Point(0.5f, 0.0f),
             false, "wins");
    addLabel(this, std::to_string(fight ? fight->getLoseNum() : 0), 32.0f, Point(486.0f, 254.0f), Point(0.5f, 0.0f),
             false, "losses");
    // Both countdown labels are created even when their text is empty, since the timer later
    // writes into these same labels.
    m_seasonLabel = addLabel(this, stringForLeftTime(), 24.0f, Point(418.0f, 122.0f), Point(0.0f, 0.0f), false, "season");
    m_effectLabel = addLabel(this, stringForLeftTimeEffect(), 24.0f, Point(18.0f, 780.0f), kTopLeft, false, "effect");

    plat::Menu* menu = screen_kit::addMenu(this, 5, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &PVPInfoLayer::onBackClick,
                          "backButton");
    plat::MenuItemSprite* ok = screen_kit::addButton(menu, "pvp_selbt.png", kTopLeft, Point(216.0f, 84.0f), this,
                                                     &PVPInfoLayer::onOKClick, "okButton");
    screen_kit::addButton(menu, "bi_addbt.png", kTopLeft, Point(352.0f, 168.0f), this, &PVPInfoLayer::onAddBCClick,
                          "addBCButton");
    screen_kit::addRecoverButton(menu, Point(0.0f, 164.0f), this, &PVPInfoLayer::onAddBCClick);
    plat::MenuItemSprite* gacha = screen_kit::addButton(menu, "pvp_gacha.png", kTopLeft, Point(430.0f, 780.0f), this,
                                                        &PVPInfoLayer::onGachaClick, "gachaButton");
    // The button is made with the others and taken out again when the lamp bonus is below 1. A
    // bonus of 0 or missing product data removes it, and a bonus of 1 keeps it.
    if (gacha && (!products || products->getSoulLampPlus() < 1)) {
        gacha->removeFromParent();
    }

    if (ok) {
        const float height = ok->getContentSize().height;
        // The sparkle is a child of the button, so it moves with it and its position counts from
        // the button's bottom-left corner: 6 points in and 7 below the top.
        if (plat::Sprite* sparkle = screen_kit::addFrame(ok, "xingguang0001.png", Point(0.5f, 0.5f),
                                                         Point(6.0f, height - 7.0f), 1)) {
            // Starts invisible so that nothing shows before the first fade-in. The endless
            // sequence fades in, plays the frames, fades out and waits 1.5 seconds. Without the
            // animation the sparkle simply stays invisible.
            sparkle->setOpacity(0);
            sparkle->setName("sparkle");
            if (plat::Animate* glint = screen_kit::frameAnimation("xingguang000", 7, 0.1f))
                sparkle->runAction(plat::RepeatForever::create(plat::Sequence::create(
                    { plat::FadeIn::create(0.1f), glint, plat::FadeOut::create(0.1f), plat::DelayTime::create(1.5f) })));
        }
    }

    initCard();
    screen_kit::addBorderArt(this);
}

// Needs exactly seven cards: the last one is drawn large on the left, and the first six are small
// heads in two rows of three. With any other count the card area is left empty.
void PVPInfoLayer::initCard()
{
    UserFightData* fight = UserData::sharedUserData()->getFightData();
    plat::Array* cards = fight ? fight->getArPic() : nullptr;
    if (!cards || cards->count() != 7)
        return;
    // A type of 0 or below means there is no card to draw. The type also forms the picture's name,
    // so type 12 loads "mon12_1.png".
    if (auto* big = dynamic_cast<PVPCardData*>(cards->objectAtIndex(6)); big && big->getType() > 0) {
        const std::string picture = "mon" + std::to_string(big->getType()) + "_1.png";
        if (plat::Sprite* card = screen_kit::addArchivePicture(this, "monpic.zip", picture.c_str(), Point(0.5f, 0.5f),
                                                               Point(160.0f, 560.0f), 2)) {
            card->setScale(0.5f);
            card->setName("bigCard");
            // Tinting with black leaves just the silhouette of a card the player does not have.
            if (!big->getIsHas())
                card->setColor(plat::Color3B(0, 0, 0));
        }
    }
    const float xs[] = { 324.0f, 420.0f, 516.0f };
    for (unsigned int i = 0; i < 6; ++i) {
        auto* small = dynamic_cast<PVPCardData*>(cards->objectAtIndex(i));
        // Skipping a card leaves its place empty; the others do not move up, because each position
        // comes from the index.
        if (!small || small->getType() <= 0)
            continue;
        const std::string head = "head" + std::to_string(small->getType()) + "_1.png";
        // The remainder picks the column and the first three go in the upper row. Index 4 gives
        // column 1 and the lower row, so x 420 and y 560.
        plat::Sprite* sprite = screen_kit::addArchivePicture(this, "headicon.zip", head.c_str(), kTopLeft,
                                                             Point(xs[i % 3], i < 3 ? 658.0f : 560.0f), 2);
        if (!sprite)
            continue;
        sprite->setScale(0.7f);
        sprite->setName("head" + std::to_string(i));
        if (!small->getIsHas()) {
            sprite->setColor(plat::Color3B(0, 0, 0));
            sprite->setOpacity(0);
        }
    }
}

// Gives the time to the end of the season in days, hours and minutes, dropping the seconds. With
// 93784 seconds left, the division gives 1 day, 2 hours and 3 minutes. Under a day the day part is
// left out, and under a minute the text is empty. Without fight data the end counts as 0, which
// also gives empty text.
std::string PVPInfoLayer::stringForLeftTime()
{
    UserFightData* fight = UserData::sharedUserData()->getFightData();
    const std::int64_t left = (fight ? fight->getEndTime() : 0) - plat::Clock::now() - kServerOffset;
    if (left < 60)
        return std::string();
    const std::int64_t days = left / 86400;
    const std::int64_t hours = left % 86400 / 3600;
    const std::int64_t minutes = left % 86400 % 3600 / 60;
    if (days < 1)
        return std::to_string(hours) + text("pvpHour") + std::to_string(minutes) + text("pvpMin");
    return std::to_string(days) + text("pvpDay") + std::to_string(hours) + text("pvpHour") + std::to_string(minutes)
        + text("pvpMin");
}

// Gives the time left of the lamp effect as a clock with a caption before it. Hours are not split
// into days, so 90061 seconds shows as 25:01:01. The text is empty, caption included, once the
// time has run out or when there is no product data.
std::string PVPInfoLayer::stringForLeftTimeEffect()
{
    UserProductData* products = UserData::sharedUserData()->getProductData();
    const std::int64_t left = (products ? products->getSoulLampEffect() : 0) - plat::Clock::now() - kServerOffset;
    if (left <= 0)
        return std::string();
    char time[64];
    std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left % 3600 / 60), static_cast<long long>(left % 60));
    return text("timeEffectSoul") + time;
}

std::string PVPInfoLayer::stringFromRestoreTime(int seconds)
{
    return screen_kit::restoreTimeText(seconds);
}

// The timer starts here, after the base class has handled the event, so the countdowns do not tick
// during the transition.
void PVPInfoLayer::onEnterTransitionDidFinish()
{
    LayerColor::onEnterTransitionDidFinish();
    screen_kit::fillPowerBar(m_bcBar.get());
    schedule(&PVPInfoLayer::updateRestore, 1.0f);
}

// Writes the texts anew from the player's data instead of counting down a stored number, so a
// changed end time shows at the next tick. A countdown that has run out empties its label.
void PVPInfoLayer::refresh()
{
    screen_kit::refreshPower(m_bcBar.get(), m_bcLabel.get());
    CCLabelHelper::UpdateLabelString(m_effectLabel.get(), stringForLeftTimeEffect().c_str());
    CCLabelHelper::UpdateLabelString(m_seasonLabel.get(), stringForLeftTime().c_str());
}

void PVPInfoLayer::updateRestore(float)
{
    refresh();
}

void PVPInfoLayer::showUseBCView()
{
    screen_kit::PowerMedicineTexts texts;
    texts.table = kStrings;
    screen_kit::askPowerMedicine(texts, this, kPowerMedicineTag);
    SoundMgr::sharedSoundMgr()->potionSound();
}

// Acts only on button 0 of the box that showUseBCView() opened with this tag; any other answer
// does nothing.
void PVPInfoLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag == 0 && boxTag == kPowerMedicineTag)
        LoadingService::RequestForUsePowerMedic();
}

// A new user is moved to step 30 and on through the tutorial's own scene change, without asking
// the server for opponents. Everyone else gets the request for the opponent list.
void PVPInfoLayer::onOKClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    UserData* user = UserData::sharedUserData();
    if (user->getIsNewUser()) {
        user->updateStepForNewUser(30);
        SceneMgr::goSceneForGuide();
        return;
    }
    LoadingService::RequestForPVPList();
}

void PVPInfoLayer::onGachaClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEnterRaffle();
}

// Both lamp buttons go through here with their own pair of text keys and share m_detail, so at
// most one panel is open.
void PVPInfoLayer::toggleDetail(const char* titleKey, const char* textKey)
{
    // An open panel is closed by either button; the other opens on the next tap.
    screen_kit::toggleDetail(this, m_detail, text(titleKey).c_str(), text(textKey).c_str(), 7);
}

void PVPInfoLayer::onSoulLampClick(plat::Object*)
{
    toggleDetail("pvpTitle01", "pvpDesc01");
}

void PVPInfoLayer::onSoulplusClick(plat::Object*)
{
    toggleDetail("pvpTitle02", "pvpDesc02");
}

void PVPInfoLayer::onAddBCClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showUseBCView();
}

void PVPInfoLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

void PVPInfoLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &PVPInfoLayer::onBackClick);
}

void registerPVPInfoLayer(ScreenRegistry& registry)
{
    // One create() call is enough for this screen, as init() already builds all of it; a failed
    // creation passes null to the caller.
    registry.pvpInfo = []() -> plat::Layer* { return PVPInfoLayer::create(); };
}
