/*
 * Runs the exploration screen of one stage as a cycle of steps. A tap on explore sends the
 * request, locks the controls through m_exploring and sets the ground running; the reply is kept
 * in m_result and stops the run. canShowOtherAni then turns the result into a reward pop-up, and
 * the afterReward callbacks lead on to a card, a fragment, a boss warning or straight to
 * canContinueExplore, which refreshes the labels and frees the controls unless an announcement is
 * still up. Chapter and stage records are looked up anew through the two ids, while
 * m_previousProgress remembers the progress shown before the step, so that a stage cleared just
 * now can be told from one cleared earlier.
 */
#include "screens/combat/SubBattleLayer2.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCTouchMenu.h"
#include "Classes/Common/DescribleDetailLayer.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/explore/ExploreRecords.h"
#include "data/player/BattleInfoData.h"
#include "data/player/BigBattleInfoData.h"
#include "data/player/CardData.h"
#include "data/player/CardFlagData.h"
#include "data/player/SubBattleInfoData.h"
#include "data/player/UserActivityData.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/actions/RemoveSelf.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/combat/BossWarnningLayer.h"
#include "screens/common/ScreenKit.h"

#include "game_block.pb.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
// As an anchor this makes the given position the top left corner of a picture, with y counted
// upwards.
const Point kTopLeft(0.0f, 1.0f);
const plat::Color3B kBlack(0, 0, 0);
const plat::Color3B kWhite(255, 255, 255);

// The ground lies at 0 and the reward pop-up at 1, so pop-ups cover the ground but stay under the
// frames, the menu and the labels.
constexpr int kMenuZ = 3;
constexpr int kFrameZ = 2;
constexpr int kLabelZ = 4;
// The overlays stack in the order they may follow one another: a level-up covers the finish
// announcement, and the boss warning covers both.
constexpr int kFinishZ = 102;
constexpr int kLevelUpZ = 103;
constexpr int kWarningZ = 104;
constexpr int kDetailZ = 104;
constexpr float kCollectionY = 328.0f;
// The third place of the collection row: ordinary icons start at 370 and step by 74, so 370 + 2 *
// 74 = 518.
constexpr float kRareX = 518.0f;

// Loaded on building; all but the first three go when the screen does.
constexpr const char* kSheets[] = { "fragment/suipian.plist",  "battle/comb.plist",          "battle/combgk.plist",
                                    "battle/explor2.plist",    "ani/huihong.plist",          "ani/huilv.plist",
                                    "ani/cashani.plist",       "battle/exploremenuani.plist", "battle/bossani.plist",
                                    "menu/xingguang.plist" };

// Null while the user has no battle data; chapter() and stage() pass that null on, so their
// callers have to check too.
BattleInfoData* campaign()
{
    UserBattleData* battles = UserData::sharedUserData()->getBattleData();
    return battles ? battles->getBattleInfo() : nullptr;
}

std::string textOf(const plat::String* text)
{
    return text ? text->getString() : std::string();
}

// The stage's name, its comma-separated parts joined.
std::string joinedName(const SubBattleInfoData* stage)
{
    std::string name = stage ? textOf(stage->get_name()) : std::string();
    // std::remove moves the kept characters forward and returns the new end; erase then cuts the
    // leftover tail, so "A,B" becomes "AB".
    name.erase(std::remove(name.begin(), name.end(), ','), name.end());
    return name;
}

std::string fraction(int value, int maximum)
{
    return std::to_string(value) + "/" + std::to_string(maximum);
}

// Reads the entry under key "5" of the activity's events and gives an empty string when any link
// of that chain is absent.
std::string eventPoints()
{
    const UserActivityData* activity = UserData::sharedUserData()->getActivityData();
    const plat::Dictionary* events = activity ? activity->getDtEvent() : nullptr;
    const auto* points = events ? events->objectForKeyAs<plat::String>("5") : nullptr;
    return points ? points->getString() : std::string();
}

// Tells a missing entry from an empty one, which eventPoints() can't do; it decides whether the
// button and label are built.
bool hasEventPoints()
{
    const UserActivityData* activity = UserData::sharedUserData()->getActivityData();
    const plat::Dictionary* events = activity ? activity->getDtEvent() : nullptr;
    return events && events->objectForKey("5");
}

int ownedCardCount()
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    return owned ? static_cast<int>(owned->count()) : 0;
}

int cardMax()
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    return cards ? cards->getCardMax() : 0;
}

plat::LabelTTF* addLabel(plat::Node* parent, const std::string& text, float size, const Point& at, const Point& anchor,
                         const plat::Color3B& fill, const plat::Color3B& outline, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, 1.0f, fill, outline, anchor);
    label->setName(name);
    parent->addChild(label, kLabelZ);
    return label;
}

// Skips a null label, because updateInfo refreshes m_eventLabel in chapters where initEventPoints
// has not created it.
void setLabel(plat::LabelTTF* label, const std::string& text)
{
    if (label)
        CCLabelHelper::UpdateLabelString(label, text.c_str());
}

// A bar may be null, since addBar hands back null when its picture can't be made into one.
void setPercent(plat::ProgressTimer* bar, int percent)
{
    if (bar)
        bar->setPercentage(static_cast<float>(percent));
}

// The bars double as a memory of what the player last saw: shownBarsFor and m_previousProgress
// read their old values back through here.
float percentOf(const plat::ProgressTimer* bar)
{
    return bar ? bar->getPercentage() : 0.0f;
}

}  // namespace

// Gives an empty layer. The menu, ground, bars and labels come with initWithBigBattleID, which has
// to run before the step methods, as those use m_menu and m_ground unchecked.
SubBattleLayer2* SubBattleLayer2::create()
{
    auto* layer = new SubBattleLayer2;
    return plat::finishCreate(layer, layer->init());
}

bool SubBattleLayer2::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

SubBattleLayer2::~SubBattleLayer2()
{
    // Gives back the touch input that the click handlers take away with canNotTouch before they
    // ask for another screen.
    SceneMgr::shareSceneMgr()->canTouch();
    // The sheets stay loaded when the screen now current is one of the two named here, as it needs
    // them itself. This list is kept apart from kSheets, so a sheet added there is not released
    // until it is named here too.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kSubBattle, ScreenId::kGuideSubBattle },
                                           { "battle/explor2.plist", "ani/huihong.plist", "ani/huilv.plist",
                                             "ani/cashani.plist", "battle/exploremenuani.plist",
                                             "battle/bossani.plist", "battle/explorfinish.plist" });
}

// Sets the ids before initUI, because chapter() and stage() search by them while the screen is
// built. Call it once for an instance: initUI adds its children without removing earlier ones. It
// returns this so that the registry can hand the result straight on.
SubBattleLayer2* SubBattleLayer2::initWithBigBattleID(int chapterId, int stageId)
{
    m_chapterId = chapterId;
    m_stageId = stageId;
    m_keys.clear();
    m_result = nullptr;
    m_exploring = false;
    m_pointDetail = nullptr;
    initUI();
    return this;
}

BigBattleInfoData* SubBattleLayer2::chapter() const
{
    BattleInfoData* record = campaign();
    return record ? record->getBigBattle(m_chapterId) : nullptr;
}

// Looked up at each call instead of being kept, so the methods read the progress as it stands
// after a reply. Null when the campaign has no such record.
SubBattleInfoData* SubBattleLayer2::stage() const
{
    BattleInfoData* record = campaign();
    return record ? record->getSubBattle(m_chapterId, m_stageId) : nullptr;
}

// Reads from m_strings, which initUI fills first of all; the labels built later depend on that
// order.
std::string SubBattleLayer2::text(const char* key) const
{
    return StringTable::textIn(m_strings.get(), key);
}

// --- Building --------------------------------------------------------------------------

void SubBattleLayer2::initUI()
{
    m_strings = StringTable::tableOf(kStrings);
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : kSheets)
        frames->addSpriteFramesWithFile(sheet);
    UserData* user = UserData::sharedUserData();
    SubBattleInfoData* here = stage();

    // The menu is made before the rest because setMenuButtons needs it at once and getDescString
    // later asks it for its status.
    m_menu = ExplorMenuLayer2::initWithTarget(this, &SubBattleLayer2::onAnnexClick, &SubBattleLayer2::onCardClick,
                                              &SubBattleLayer2::onBackMainClick, &SubBattleLayer2::onExploreClick);
    m_menu->setPosition(Point(0.0f, 0.0f));
    m_menu->setName("exploreMenu");
    addChild(m_menu, kMenuZ);
    setMenuButtons();

    const std::pair<const char*, Point> backgrounds[] = {
        { "eb_levelupbg.png", { 0.0f, 960.0f } }, { "eb_infobg.png", { 0.0f, 260.0f } },
        { "eb_apbg.png", { 0.0f, 312.0f } },      { "eb_cost.png", { 386.0f, 958.0f } },
        { "eb_bcbg.png", { 368.0f, 312.0f } },    { "eb_expbg.png", { 0.0f, 884.0f } },
    };
    // Backgrounds come before the bars and share their z, so the order of adding is what puts the
    // bars in front.
    for (const auto& [frame, at] : backgrounds)
        screen_kit::addFrame(this, frame, kTopLeft, at, kFrameZ);

    const auto addBar = [this](const char* picture, const Point& at, const Point& midpoint, const char* name) {
        plat::ProgressTimer* bar = screen_kit::makeBar(picture, at);
        // Without a bar the member stays null and the screen goes on without it; setPercent,
        // percentOf and the entrance animation allow for that.
        if (!bar)
            return bar;
        bar->setMidpoint(midpoint);
        bar->setName(name);
        addChild(bar, kFrameZ);
        return bar;
    };
    m_apBar = addBar("battle/eb_apbar.png", Point(54.0f, 286.0f), Point(0.0f, 1.0f), "apBar");
    m_bcBar = addBar("battle/eb_bcbar.png", Point(374.0f, 286.0f), Point(1.0f, 0.0f), "bcBar");
    m_progressBar = addBar("battle/eb_expbar2.png", Point(96.0f, 872.0f), Point(0.0f, 1.0f), "progressBar");
    setBars(user->getStamina(), user->getMaxStamina(), user->getPower(), user->getMaxPower());
    setPercent(m_progressBar, here ? here->get_progress() : 0);

    initCollection();

    screen_kit::addFrame(this, "eb_stone.png", kTopLeft, Point(266.0f, 844.0f), kFrameZ);
    plat::Menu* menu = screen_kit::addMenu(this, kFrameZ, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &SubBattleLayer2::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "eb_card.png", kTopLeft, Point(464.0f, 850.0f), this, &SubBattleLayer2::onCardClick,
                          "cardButton");

    initLabels();

    initEventPoints();

    // Built after setMenuButtons, as the choice of line depends on the menu's status. The fixed
    // size of 380 by 180 gives the text a box to wrap in.
    m_descLabel = plat::LabelTTF::create(getDescString(), kFont, 26.0f, plat::Size(380.0f, 180.0f),
                                         plat::TextAlignment::Left);
    m_descLabel->setColor(kBlack);
    m_descLabel->setAnchorPoint(kTopLeft);
    m_descLabel->setPosition(Point(228.0f, 190.0f));
    m_descLabel->setName("descLabel");
    addChild(m_descLabel, kLabelZ);

    // Without a stage record the ground is given an empty scene name.
    const std::string scene = here ? textOf(here->get_scene()) : std::string();
    m_ground = ExplorGroundLayer2::initWithColor(plat::Color4B(0, 0, 0, 255), 640.0f, 960.0f, scene, this);
    m_ground->setPosition(Point(0.0f, 74.0f));
    m_ground->setDelegate(this);
    m_ground->setName("ground");
    addChild(m_ground, 0);
    // The dust is decoration and is left out when the effect can't be created. It shares z 0 with
    // the ground and is added after it, and with the free position type its particles don't follow
    // the emitter once they are out.
    if (plat::ParticleSystem* dust = plat::ParticleSystem::create("lz_boss.plist")) {
        dust->setPosition(Point(0.0f, 960.0f));
        dust->setPositionType(plat::ParticlePositionType::Free);
        dust->setAutoRemoveOnFinish(true);
        dust->setScale(2.0f);
        addChild(dust, 0);
    }

    screen_kit::addBorderArt(this);
}

// Both conditions must hold: the chapter belongs to an activity and the user has an entry for its
// points. Otherwise m_eventLabel stays null and later refreshes pass over it.
void SubBattleLayer2::initEventPoints()
{
    const BigBattleInfoData* big = chapter();
    if (big && big->getActivity() && hasEventPoints())
        addEventPoints();
}

void SubBattleLayer2::addEventPoints()
{
    // Two sprites of the same frame are needed, because the menu item takes one for each state and
    // a node can have just one parent.
    plat::Sprite* face = plat::Sprite::createWithSpriteFrameName("eb_point.png");
    plat::Sprite* pressed = plat::Sprite::createWithSpriteFrameName("eb_point.png");
    if (face && pressed) {
        auto* item = plat::MenuItemSprite::create(face, pressed, this,
                                                  plat::menu_selector(&SubBattleLayer2::onPointClick));
        item->setAnchorPoint(kTopLeft);
        item->setPosition(Point(4.0f, 390.0f));
        item->setName("pointButton");
        // The null ends the variable list of items and must stay last.
        CCTouchMenu* points = CCTouchMenu::create(item, nullptr);
        points->setPosition(Point(0.0f, 0.0f));
        addChild(points, kFrameZ);
    }
    // Stands outside the check above, so the points are shown even when the button's picture is
    // absent.
    m_eventLabel = addLabel(this, eventPoints(), 32.0f, Point(80.0f, 376.0f), kTopLeft, { 255, 255, 0 }, kBlack,
                            "eventLabel");
}

// Lays out the row of things to be found in this stage and records the dictionary's keys in
// m_keys. slotOfKey later works out places from that same order, so the two have to be changed
// together.
void SubBattleLayer2::initCollection()
{
    SubBattleInfoData* here = stage();
    plat::Dictionary* flags = here ? here->getDtCardFlag() : nullptr;
    if (!flags)
        return;
    m_keys = flags->keys();
    BaseData* tables = BaseData::shareBaseData();
    float x = 370.0f;
    for (const std::string& key : m_keys) {
        const auto* flag = flags->objectForKeyAs<CardFlagData>(key);
        if (!flag)
            continue;
        const bool rare = flag->getRarity();
        // A rare entry takes the fixed last place and doesn't move x on. With the keys ordinary,
        // rare, ordinary the icons stand at 370, 518 and 444.
        const Point at(rare ? kRareX : x, kCollectionY);
        if (!rare)
            x += 74.0f;
        plat::Sprite* icon = nullptr;
        // A visited entry shows its real picture, one not yet found an empty frame, with a frame
        // of its own for the rare place.
        if (flag->getVisit()) {
            const int id = std::atoi(key.c_str());
            // Keys from 12000 up stand for fragments and carry their picture number on top of
            // 12000: 12003 gives 3 and so "sp_kuang03.png". Smaller keys are card ids, whose head
            // picture is looked up in the tables. canShowOtherAni builds fragment keys by the same
            // offset.
            if (id < 12000) {
                const std::string head = "head" + std::to_string(tables->getSpiritPicByID(id)) + "_1.png";
                icon = screen_kit::addArchivePicture(this, "headicon.zip", head.c_str(), Point(0.0f, 0.5f), at, kFrameZ);
            } else {
                icon = screen_kit::addFrame(this, ("sp_kuang0" + std::to_string(id % 12000) + ".png").c_str(),
                                            Point(0.0f, 0.5f), at, kFrameZ);
            }
            // Just the real pictures are scaled to fit the row; the empty frames keep their own
            // size.
            if (icon)
                icon->setScale(0.58f);
        } else {
            icon = screen_kit::addFrame(this, rare ? "eb_rarek.png" : "eb_k.png", Point(0.0f, 0.5f), at, kFrameZ);
        }
        if (icon)
            icon->setName("collection" + key);
    }
}

// Without a stage record the labels are still created, with an empty name and zeros, so that a
// later updateInfo has something to write to.
void SubBattleLayer2::initLabels()
{
    UserData* user = UserData::sharedUserData();
    SubBattleInfoData* here = stage();
    m_nameLabel = addLabel(this, joinedName(here), 32.0f, Point(14.0f, 918.0f), Point(0.0f, 0.0f), kBlack, kWhite,
                           "nameLabel");
    m_costLabel = addLabel(this, "-" + std::to_string(here ? here->get_cost() : 0), 28.0f, Point(460.0f, 902.0f),
                           Point(0.0f, 0.0f), { 255, 0, 0 }, kWhite, "costLabel");
    m_progressLabel = addLabel(this, std::to_string(here ? here->get_progress() : 0) + "%", 28.0f,
                               Point(328.0f, 840.0f), Point(0.5f, 0.0f), kBlack, kWhite, "progressLabel");
    m_expLabel = addLabel(this, std::to_string(user->getExp()) + " " + text("lbExp_jingyan"), 26.0f,
                          Point(120.0f, 794.0f), Point(0.0f, 0.0f), kWhite, kBlack, "expLabel");
    m_cashLabel = addLabel(this, cashText(), 26.0f, Point(338.0f, 794.0f), Point(0.0f, 0.0f), kWhite, kBlack,
                           "cashLabel");
    m_cardLabel = addLabel(this, fraction(ownedCardCount(), cardMax()), 24.0f, Point(538.0f, 794.0f),
                           Point(0.0f, 0.0f), kWhite, kBlack, "cardCountLabel");
    m_apLabel = addLabel(this, fraction(user->getStamina(), user->getMaxStamina()), 28.0f, Point(164.0f, 260.0f),
                         Point(0.5f, 0.0f), kBlack, kWhite, "apLabel");
    m_bcLabel = addLabel(this, fraction(user->getPower(), user->getMaxPower()), 28.0f, Point(474.0f, 260.0f),
                         Point(0.5f, 0.0f), kBlack, kWhite, "bcLabel");
}

// --- Refresh ---------------------------------------------------------------------------

void SubBattleLayer2::setBars(int ap, int apMax, int bc, int bcMax)
{
    // Takes stamina first and power second, while updateDescBCAP takes them the other way round.
    // All are plain ints, so the compiler won't notice a swap.
    setPercent(m_apBar, screen_kit::fillPercent(ap, apMax));
    setPercent(m_bcBar, screen_kit::fillPercent(bc, bcMax));
}

// The label is created late in initUI; a line set before that is dropped.
void SubBattleLayer2::setDescription(const std::string& line)
{
    if (m_descLabel)
        m_descLabel->setString(line);
}

// Scheduled once a second while no step runs. The user data is brought up to date before it is
// read, stamina and power in turn. onExploreClick stops it, so the bars keep their values from
// before the step, which shownBarsFor needs on a level-up.
void SubBattleLayer2::updateRestore(float)
{
    UserData* user = UserData::sharedUserData();
    user->updateAP();
    setLabel(m_apLabel, fraction(user->getStamina(), user->getMaxStamina()));
    setPercent(m_apBar, screen_kit::fillPercent(user->getStamina(), user->getMaxStamina()));
    user->updateBC();
    setLabel(m_bcLabel, fraction(user->getPower(), user->getMaxPower()));
    setPercent(m_bcBar, screen_kit::fillPercent(user->getPower(), user->getMaxPower()));
}

// Shows given values instead of the user's current ones, so that a reward can be held back until
// its pop-up appears. Note the order: power before stamina, both for the values and for the
// maxima.
void SubBattleLayer2::updateDescBCAP(int bc, int ap, int bcMax, int apMax)
{
    setLabel(m_apLabel, fraction(ap, apMax));
    setLabel(m_bcLabel, fraction(bc, bcMax));
    setBars(ap, apMax, bc, bcMax);
}

void SubBattleLayer2::setMenuButtons()
{
    const BigBattleInfoData* big = chapter();
    const SubBattleInfoData* here = stage();
    // Each button's argument is true in the case where the button applies. At progress 100 a stage
    // that isn't the last gets next, and the last one gets the tower, unless the chapter is an
    // activity, which gets neither. Below 100 both are false.
    const bool cleared = here && here->get_progress() >= 100;
    const bool last = here && here->get_isEnd();
    m_menu->NextHidden(cleared && !last);
    m_menu->TowerHidden(cleared && last && !(big && big->getActivity()));
    m_menu->BossHidden(UserData::sharedUserData()->getIsHasBehemoth());
}

// Refreshes the name, costs, counts and bars at the end of a step and raises the finish
// announcement. Experience, cash and progress are left to updateExpAndCashInfo.
void SubBattleLayer2::updateInfo()
{
    UserData* user = UserData::sharedUserData();
    SubBattleInfoData* here = stage();
    const int progress = here ? here->get_progress() : 0;
    setMenuButtons();

    setLabel(m_nameLabel, joinedName(here));
    setLabel(m_costLabel, "-" + std::to_string(here ? here->get_cost() : 0));
    setLabel(m_cardLabel, fraction(ownedCardCount(), cardMax()));
    setLabel(m_apLabel, fraction(user->getStamina(), user->getMaxStamina()));
    setLabel(m_bcLabel, fraction(user->getPower(), user->getMaxPower()));
    setLabel(m_eventLabel, eventPoints());

    // True once per clearing: going from 92 to 100 announces it, while a further step in a cleared
    // stage compares 100 with 100 and does not. The tag check stops a second layer when this runs
    // again with the first still up.
    if (m_previousProgress < progress && progress == 100 && !getChildByTag(kFinishTag)) {
        ExploreFinishLayer* finish = ExploreFinishLayer::initWithTarget(this);
        finish->setPosition(Point(0.0f, 0.0f));
        finish->setDelegate(this);
        finish->setName("exploreFinish");
        addChild(finish, kFinishZ, kFinishTag);
        // setMenuButtons has run by now, so the line is chosen by the menu's new status.
        setDescription(getDescString());
    }
    setBars(user->getStamina(), user->getMaxStamina(), user->getPower(), user->getMaxPower());
}

void SubBattleLayer2::updateExpAndCashInfo()
{
    SubBattleInfoData* here = stage();
    const int progress = here ? here->get_progress() : 0;
    setLabel(m_progressLabel, std::to_string(progress) + "%");
    setLabel(m_expLabel, std::to_string(UserData::sharedUserData()->getExp()) + " " + text("lbExp_jingyan"));
    setLabel(m_cashLabel, cashText());
    // The old value must be read from the bar before the next line overwrites it. A second call
    // within the same step would read the new value, and updateInfo and justCleared would then
    // miss the clearing.
    m_previousProgress = static_cast<int>(percentOf(m_progressBar));
    setPercent(m_progressBar, progress);
}

// Picks the line by the kind of bonus in the current result. Without a result or a bonus the old
// line stays.
void SubBattleLayer2::updateDescText()
{
    SubBattleRewardPlusData* bonus
        = m_result && m_result->getHasRewardPlus() ? m_result->getSubBattleRewardPlus() : nullptr;
    if (!bonus)
        return;
    switch (bonus->getTypePlus()) {
    case SubBattleRewardPlusData::kCard:
        setDescription(text("updateDesc01"));
        break;
    case SubBattleRewardPlusData::kActivity:
        setDescription(text("updateDesc05"));
        break;
    case SubBattleRewardPlusData::kBodyAdd:
        setDescription(text("updateDesc03"));
        break;
    case SubBattleRewardPlusData::kFightAdd:
        setDescription(text("updateDesc04"));
        break;
    case SubBattleRewardPlusData::kBehemoth:
        setDescription(text("updateDesc02"));
        break;
    case SubBattleRewardPlusData::kFragment: {
        const FragmentInfoData* fragment = bonus->getFragmentInfo();
        setDescription(text("ResFragment") + (fragment ? textOf(fragment->getFragmentName()) : std::string()));
        break;
    }
    default:  // strangers and tips leave the line as it is
        break;
    }
}

// With menu status 1 or 2 the line is the entry of that number in the first list; otherwise it is
// drawn at random from the second.
std::string SubBattleLayer2::getDescString() const
{
    const int status = m_menu ? m_menu->getMenuStatus() : 0;
    // Adding the previous generator's output lets two calls at the same clock reading start from
    // different seeds.
    std::srand(static_cast<unsigned>(plat::Clock::now()) + static_cast<unsigned>(std::rand()));
    if (status == 1 || status == 2) {
        const char* line = StringTable::textAt(m_strings.get(), "normalTalkStringA", status);
        // A std::string must not be made from a null pointer, so a missing entry becomes an empty
        // line.
        return line ? line : "";
    }
    int count = 0;
    // Counts up to the first missing index, so the entries must be numbered from 0 without gaps;
    // those behind a gap would not be drawn.
    while (StringTable::textAt(m_strings.get(), "normalTalkStringB", count))
        ++count;
    // Also keeps the remainder below from dividing by zero.
    if (count == 0)
        return "";
    // The remainder lies between 0 and count - 1, and the loop has found a text at each of these
    // indexes, so the result is not null.
    return StringTable::textAt(m_strings.get(), "normalTalkStringB", std::rand() % count);
}

std::string SubBattleLayer2::getCurCashString()
{
    return screen_kit::playerCashText();
}

std::string SubBattleLayer2::cashText() const
{
    return getCurCashString();
}

std::string SubBattleLayer2::stringFromRestoreTime(int seconds)
{
    if (seconds <= 0)
        return "00:00:00";
    char text[40];
    // For 3725 seconds the hours are 3725 / 3600 = 1, the minutes 125 / 60 = 2 and the seconds 5,
    // written "1:2:5". Even the highest int gives 596523 hours, so 40 characters are ample.
    std::snprintf(text, sizeof text, "%d:%d:%d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

// Offers a stamina potion: the title carries the number owned, the message the time until stamina
// is restored. The answer comes back to popBoxCallBack under the box's tag, which sends the
// request.
void SubBattleLayer2::showUseAPView()
{
    UserData* user = UserData::sharedUserData();
    const UserProductData* products = user->getProductData();
    const std::string title
        = text("strTitleA01") + std::to_string(products ? products->getStaminaMedicament() : 0) + text("strTitleA02");
    const std::string message
        = text("strDescA01") + stringFromRestoreTime(user->restoreTimeForAP()) + text("strDescA02");
    SceneMgr::shareSceneMgr()->showPopBox(title.c_str(), message.c_str(), true, true, this, kApMedicineTag);
    SoundMgr::sharedSoundMgr()->potionSound();
}

void SubBattleLayer2::showUseBCView()
{
    UserData* user = UserData::sharedUserData();
    const UserProductData* products = user->getProductData();
    // The closing part of the title, and of the message below, is shared with the stamina box, so
    // a change to those texts shows in both.
    const std::string title
        = text("strTitleB01") + std::to_string(products ? products->getPowerMedicament() : 0) + text("strTitleA02");
    const std::string message
        = text("strDescB01") + stringFromRestoreTime(user->restoreTimeForBC()) + text("strDescA02");
    SceneMgr::shareSceneMgr()->showPopBox(title.c_str(), message.c_str(), true, true, this, kBcMedicineTag);
    SoundMgr::sharedSoundMgr()->potionSound();
}

// Answers true at most once, as asking uses it up: the first call stores the mark, the next finds
// it and clears the user's flag as well. A caller that gets true must therefore show the hint at
// once.
bool SubBattleLayer2::isNeedGotoFragmentTutorial()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsNeedFragmentTutorial())
        return false;
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    if (settings.getBool(kFragmentKey, false)) {
        user->setIsNeedFragmentTutorial(false);
        return false;
    }
    settings.setBool(kFragmentKey, true);
    // Writes the mark out straight away, so the hint doesn't return if the game ends before the
    // settings are next saved.
    settings.flush();
    return true;
}

void SubBattleLayer2::showFragmentHint()
{
    // Has no title. Its confirmation reaches popBoxCallBack, which asks for the fragment screen.
    SceneMgr::shareSceneMgr()->showPopBox(nullptr, text("fragmentTutorial").c_str(), false, true, this,
                                          kFragmentHintTag);
}

// --- Controls --------------------------------------------------------------------------

bool SubBattleLayer2::blocked() const
{
    // Closes the side buttons during a step and for a new user. onExploreClick checks m_exploring
    // alone, so a new user can still explore.
    return m_exploring || UserData::sharedUserData()->getIsNewUser();
}

void SubBattleLayer2::onBackClick(plat::Object*)
{
    if (blocked())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    // Input is shut before the request so that no second tap sends another one while the answer is
    // awaited; the destructor opens it again.
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForEnterBattleMainUI();
}

void SubBattleLayer2::onKeyBack()
{
    // Goes through the same handler as the button, so the back key is refused in the same cases.
    screen_kit::onBackKey(this, &SubBattleLayer2::onBackClick);
}

void SubBattleLayer2::onCardClick(plat::Object*)
{
    if (blocked())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForEnterTroopCard();
}

void SubBattleLayer2::onAnnexClick(plat::Object*)
{
    if (blocked())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    // Until the annex screen is there, the screen stays usable.
    if (ScreenRegistry::shared().cardAnnex)
        SceneMgr::shareSceneMgr()->canNotTouch();
    SceneMgr::goCardAnnexUI();
}

void SubBattleLayer2::onBackMainClick(plat::Object*)
{
    if (blocked())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForBacktoMainUI();
}

void SubBattleLayer2::onNextClick(plat::Object*)
{
    if (blocked())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::shareSceneMgr()->canNotTouch();
    // Sends the id of the current stage, not that of the one to come.
    LoadingService::RequestForEnterNextSUbBattleUIWithSubBattleID(m_stageId);
}

void SubBattleLayer2::onTowerClick(plat::Object*)
{
    if (blocked())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForEnterTowerMainUI();
}

void SubBattleLayer2::onBossClick(plat::Object*)
{
    if (blocked())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForBossList();
}

void SubBattleLayer2::onStaAddClick(plat::Object*)
{
    if (blocked())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    showUseAPView();
}

void SubBattleLayer2::onBCAddClick(plat::Object*)
{
    if (blocked())
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    showUseBCView();
}

void SubBattleLayer2::onPointClick(plat::Object*)
{
    if (blocked())
        return;
    screen_kit::toggleDetail(this, m_pointDetail, text("PointClick01").c_str(), text("PointClick02").c_str(),
                             kDetailZ);
}

// Button 0 is the one that acts; the others just close the box. The cases that lead to another
// screen shut the input first, while the potion cases leave it open.
void SubBattleLayer2::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag != 0)
        return;
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    switch (boxTag) {
    case kTowerBoxTag:
        scenes->canNotTouch();
        LoadingService::RequestForEnterTowerMainUI();
        break;
    case kApMedicineTag:
        LoadingService::RequestForUseStaminaMedic();
        break;
    case kBcMedicineTag:
        LoadingService::RequestForUsePowerMedic();
        break;
    case kEventClearedTag:
        scenes->canNotTouch();
        LoadingService::RequestForEnterBattleMainUI();
        break;
    case kFragmentHintTag:
        scenes->canNotTouch();
        LoadingService::RequestForFragmentInfo();
        break;
    default:
        break;
    }
}

// --- The step cycle --------------------------------------------------------------------

void SubBattleLayer2::releaseResult()
{
    // Drops this screen's hold on the result, so bonus or behemoth pointers taken from it must not
    // be used afterwards.
    m_result = nullptr;
}

// The pop-up of a step stays a child of the screen until the next step begins and is found again
// by its tag.
void SubBattleLayer2::removeRewardPopUp()
{
    if (plat::Node* previous = getChildByTag(kRewardTag))
        previous->removeFromParent();
}

// Resets what the previous step left behind and starts the run. canContinueExplore is the
// counterpart that brings the explore button back and normally clears m_exploring.
void SubBattleLayer2::beginExploreStep()
{
    m_exploring = true;
    // Needed here as well as in afterReward, because the stranger and boss paths end without
    // passing through that method.
    m_ground->groundNormal();
    // Taken before the reply can change the stage record; this is the value the new progress is
    // compared with.
    m_previousProgress = static_cast<int>(percentOf(m_progressBar));
    releaseResult();
    SoundMgr::sharedSoundMgr()->btnClick();
    SoundMgr::sharedSoundMgr()->playRunSound();
    m_menu->ExploreHidden(false);
    m_ground->runForExplore();
}

void SubBattleLayer2::onExploreClick(plat::Object*)
{
    // Checked first, since a second tap would send another request and drop the result of the
    // running step.
    if (m_exploring)
        return;
    removeRewardPopUp();
    // The reply has to arrive after this handler has returned: beginExploreStep clears m_result,
    // and a result stored during the call would be lost.
    LoadingService::RequestForEnterSubBattleUIWithBigBattleID(m_chapterId, m_stageId);
    beginExploreStep();
    unschedule(&SubBattleLayer2::updateRestore);
}

bool SubBattleLayer2::setEnterSuccessData(const google::protobuf::subbattle_info_block_subbattle_enter_success& success)
{
    // With adopt the pointer takes over the reference that createWithSuccess hands out instead of
    // adding its own, so the data goes when m_result lets go.
    m_result = plat::RefPtr<SubBattleEnterData>(plat::adopt, SubBattleEnterData::createWithSuccess(success));
    return true;
}

// Takes the reply to a step, with null for a failure. The run stops in both cases; with no result
// kept, canShowOtherAni skips the pop-up and goes straight to canContinueExplore.
void SubBattleLayer2::exploreResultWithSuccess(
    const google::protobuf::subbattle_info_block_subbattle_enter_success* success)
{
    releaseResult();
    if (success) {
        setEnterSuccessData(*success);
    } else {
        // A failed step must not show a level-up, so a flag still set is cleared.
        UserData::sharedUserData()->setIsLevelUp(false);
    }
    m_ground->stopRun();
}

// Ends the run without storing anything. beginExploreStep has emptied m_result, so the step closes
// like a failed one.
void SubBattleLayer2::stopExploreRunAction()
{
    m_ground->stopRun();
}

// Works out what the bars should show while the reward is still being presented: the current
// values less the bonus of this step. With 45 stamina and a bonus of 10 they show 35 until the
// reward has been played.
SubBattleLayer2::ShownBars SubBattleLayer2::shownBarsFor(const SubBattleRewardPlusData* bonus) const
{
    const UserData* user = UserData::sharedUserData();
    ShownBars shown { user->getPower(), user->getStamina(), user->getMaxPower(), user->getMaxStamina() };
    if (user->getIsLevelUp()) {
        // The bars still show the state before the step, against the old maxima.
        shown.bcMax = user->getBeforeMaxPower();
        shown.apMax = user->getBeforeMaxStamina();
        // In double: a float of the highest int is beyond it.
        shown.bc = static_cast<int>(static_cast<double>(shown.bcMax) * percentOf(m_bcBar) / 100.0);
        shown.ap = static_cast<int>(static_cast<double>(shown.apMax) * percentOf(m_apBar) / 100.0);
    }
    const auto less = [](int value, int bonusAdd) {
        // Subtracts in long long so that extreme values can't overflow, then clamps to int and to
        // zero: 5 less 8 shows 0, not -3.
        return std::max(0, screen_kit::clampToInt(static_cast<long long>(value) - bonusAdd));
    };
    if (bonus && bonus->getTypePlus() == SubBattleRewardPlusData::kBodyAdd)
        shown.ap = less(shown.ap, bonus->getBodyAdd());
    if (bonus && bonus->getTypePlus() == SubBattleRewardPlusData::kFightAdd)
        shown.bc = less(shown.bc, bonus->getFightAdd());
    return shown;
}

// Follows the run: turns the stored result into a pop-up, or ends the step when there is none. The
// pop-up gets this screen as its delegate, and its callbacks carry the step on.
void SubBattleLayer2::canShowOtherAni()
{
    SoundMgr::sharedSoundMgr()->stopRunSound();
    if (!m_result) {
        canContinueExplore();
        return;
    }
    SubBattleRewardPlusData* bonus = m_result->getHasRewardPlus() ? m_result->getSubBattleRewardPlus() : nullptr;
    // Slot 0 means no place in the collection row; afterRewardCard then goes on to the card
    // without the glint.
    int slot = 0;
    if (bonus && bonus->getTypePlus() == SubBattleRewardPlusData::kCard) {
        const CardResultData* card = bonus->getCardResult();
        const UserPictureData* cards = UserData::sharedUserData()->getPicData();
        const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
        // The reply names the card by its unique id, while the row is keyed by card type, so the
        // owned card's record is needed to get from one to the other.
        const auto* record = owned && card && card->getCardUid()
            ? owned->objectForKeyAs<CardData>(card->getCardUid()->getString())
            : nullptr;
        slot = record ? getCardPosOfCardID(record->getTypeID()) : 0;
    } else if (bonus && bonus->getTypePlus() == SubBattleRewardPlusData::kFragment && bonus->getFragmentInfo()) {
        // A picture number whose key (+ 12000) is beyond int names no slot.
        const unsigned int icon = bonus->getFragmentInfo()->getFragmentIcon();
        // The limit is tested before the cast and the addition, so neither can overflow. Icon 3
        // becomes key 12003, the form initCollection found in the dictionary.
        slot = icon <= static_cast<unsigned int>(std::numeric_limits<int>::max() - 12000)
            ? getFragmentPosOfFragmentID(static_cast<int>(icon) + 12000)
            : 0;
    }
    // Done before the pop-up appears, so the bars don't give the bonus away early.
    showBarsForReward(bonus);

    ExploreRewardLayer2* popUp = ExploreRewardLayer2::initWithReward(m_result->getSubBattleReward(), bonus, slot, this);
    popUp->setPosition(Point(0.0f, 0.0f));
    popUp->setDelegate(this);
    addChild(popUp, 1, kRewardTag);
    // Darkens the ground behind a bonus; afterReward or the next step turns it back.
    if (bonus)
        m_ground->groundGary();
    popUp->showAni();
}

void SubBattleLayer2::showBarsForReward(const SubBattleRewardPlusData* bonus)
{
    const ShownBars shown = shownBarsFor(bonus);
    updateDescBCAP(shown.bc, shown.ap, shown.bcMax, shown.apMax);
}

// The same comparison updateInfo makes before it adds the announcement, so both agree on whether
// one will follow.
bool SubBattleLayer2::justCleared() const
{
    const SubBattleInfoData* here = stage();
    const int progress = here ? here->get_progress() : 0;
    return progress > m_previousProgress && progress == 100;
}

void SubBattleLayer2::afterReward(plat::Node*)
{
    m_ground->groundNormal();
    // A stage just cleared shows its level-up after the announcement.
    if (!justCleared())
        playerLevelUp(false);
    // Comes after the level-up check: updateInfo inside it may add the finish layer, and then
    // afterFinish shows the level-up that was put off here.
    canContinueExplore();
}

// With a place in the row the glint plays there first and goForCard follows from it; without one
// goForCard runs at once.
void SubBattleLayer2::afterRewardCard(plat::Node*, int slot)
{
    setDescription(text("RewardCard"));
    if (slot < 1)
        goForCard();
    else
        shiningOfCardIndex(slot);
}

// The line names the stranger's level and nickname; without a stranger it stays as it is, and the
// step ends all the same.
void SubBattleLayer2::afterRewardStrange(plat::Node*, StrangerInfoData* stranger)
{
    if (stranger) {
        setDescription(text("RewardStrange01") + std::to_string(stranger->get_level()) + text("RewardStrange02")
                       + textOf(stranger->getNickname()) + text("RewardStrange03"));
    }
    playerLevelUp(false);
    canContinueExplore();
}

void SubBattleLayer2::afterRewardBoss(plat::Node*, SubBattleBehemothData* behemoth)
{
    UserData* user = UserData::sharedUserData();
    // Records which beast is to be fought before the warning starts, so the choice is in place for
    // whatever follows it.
    if (UserBehemothData* bosses = user->getBehemothData(); bosses && behemoth)
        bosses->setCurFightUID(behemoth->getBehemothId());
    // A level-up comes before the warning. With the continuation on, this screen is the level-up's
    // delegate and afterLevelUp shows the warning afterwards; without a level-up it is called
    // directly.
    if (user->getIsLevelUp())
        playerLevelUp(true);
    else
        afterLevelUp();
}

void SubBattleLayer2::afterRewardFrag(plat::Node*, int slot)
{
    if (slot > 0)
        shiningOfCardIndexForFrag(slot);
}

void SubBattleLayer2::resumeRestore()
{
    // Undoes the unschedule in onExploreClick; without it stamina and power would stand still on
    // the screen after a step.
    schedule(&SubBattleLayer2::updateRestore, 1.0f);
}

// The common end of a step. It may leave the screen locked: under a boss warning
// removeBossWarnning calls it again, and under the finish announcement afterFinish does the
// unlocking.
void SubBattleLayer2::canContinueExplore()
{
    resumeRestore();
    m_menu->ExploreHidden(true);
    updateInfo();
    if (getChildByTag(kWarningTag))
        return;
    // Must come after updateInfo, which may just have added the finish layer looked for here.
    if (!getChildByTag(kFinishTag))
        m_exploring = false;
}

// The id's range picks the table: 5000 is still looked up as a spirit, 5001 as an item, 20001 as
// equipment. Ids between the ranges, such as 6000, give an empty name.
std::string SubBattleLayer2::finishRewardName(int itemId)
{
    BaseData* tables = BaseData::shareBaseData();
    const char* name = nullptr;
    if (itemId >= 1 && itemId <= 5000)
        name = tables->getSpiritNameByID(itemId);
    else if (itemId >= 5001 && itemId <= 5999)
        name = tables->getItemNameByID(itemId);
    else if (itemId >= 20001 && itemId <= 29999)
        name = tables->getEquipmentNameByID(itemId);
    return name ? name : "";
}

// Closes the finish announcement with a box on the stage's reward. It still reads m_result, which
// holds because m_exploring has kept a new step from starting until the last line.
void SubBattleLayer2::afterFinish()
{
    const FinishSubBattleData* finish = m_result && m_result->getHasFinish() ? m_result->getFinishSubBattle() : nullptr;
    if (finish) {
        const std::string name = finishRewardName(finish->getItemId());
        // A reward without a known name leaves the title empty, and the box is then given null for
        // it.
        const std::string title = name.empty() ? std::string()
                                               : text("afterFinish01") + name + text("afterFinish02")
                + std::to_string(finish->getItemNum()) + text("afterFinish03");
        const BigBattleInfoData* big = chapter();
        const bool event = big && big->getActivity();
        // The tag settles where a confirmation leads: for an activity chapter back to the battle
        // overview, otherwise to the tower.
        SceneMgr::shareSceneMgr()->showPopBox(title.empty() ? nullptr : title.c_str(),
                                              text(event ? "activityFinish01" : "activityFinish02").c_str(), false,
                                              true, this, event ? kEventClearedTag : kTowerBoxTag);
    }
    // Shows the level-up that afterReward held back for a stage just cleared.
    playerLevelUp(false);
    m_exploring = false;
}

// Shows a pending level-up or, if there is none, the fragment hint when it is due. The two don't
// come together. With continuation this screen becomes the layer's delegate, so that afterLevelUp
// can take over.
void SubBattleLayer2::playerLevelUp(bool withContinuation)
{
    UserData* user = UserData::sharedUserData();
    if (user->getIsLevelUp()) {
        PlayerLevelUpLayer* levelUp = PlayerLevelUpLayer::create();
        if (levelUp) {
            levelUp->setPosition(Point(0.0f, 0.0f));
            if (withContinuation)
                levelUp->setDelegate(this);
            levelUp->setName("levelUp");
            addChild(levelUp, kLevelUpZ);
        }
        // Cleared even when the layer could not be created, so the same level-up isn't tried again
        // at the next call.
        user->setIsLevelUp(false);
        return;
    }
    if (isNeedGotoFragmentTutorial())
        showFragmentHint();
}

// Continues after a level-up in two situations, told apart by m_result. Without a result the
// level-up came on entering the screen, and just the fragment hint may follow; with one it belongs
// to a boss step, and the warning is shown.
void SubBattleLayer2::afterLevelUp()
{
    SubBattleRewardPlusData* bonus
        = m_result && m_result->getHasRewardPlus() ? m_result->getSubBattleRewardPlus() : nullptr;
    const SubBattleBehemothData* behemoth = bonus ? bonus->getSubBattleBehemoth() : nullptr;
    if (!m_result) {
        if (isNeedGotoFragmentTutorial())
            showFragmentHint();
        return;
    }
    const int picture = BaseData::shareBaseData()->getSpiritPicByID(behemoth ? behemoth->getBehemothType() : 0);
    BossWarnningLayer* warning = BossWarnningLayer::initWithPicID(picture, 2);
    warning->setPosition(Point(0.0f, 0.0f));
    warning->setName("bossWarning");
    // The tag matters beyond finding the layer: while it is there, canContinueExplore keeps the
    // screen locked.
    addChild(warning, kWarningZ, kWarningTag);
    warning->showAni();
    // Until the boss info screen is there, the warning leaves the player here.
    if (!ScreenRegistry::shared().bossInfo)
        scheduleOnce(&SubBattleLayer2::bossScreenMissing, BossWarnningLayer::kEndsAt + 0.1f);
}

void SubBattleLayer2::bossScreenMissing(float)
{
    removeBossWarnning();
}

// Reached through the registry as well as from bossScreenMissing. Whichever comes second finds no
// warning and does nothing, so the step is ended once.
void SubBattleLayer2::removeBossWarnning()
{
    plat::Node* warning = getChildByTag(kWarningTag);
    if (!warning)
        return;
    // Must come before the next call, which stops early as long as it finds the warning by its
    // tag.
    warning->removeFromParent();
    canContinueExplore();
}

int SubBattleLayer2::indexOfStringInArray(const std::vector<std::string>& array, const std::string& text)
{
    auto found = std::find(array.begin(), array.end(), text);
    return found == array.end() ? -1 : static_cast<int>(found - array.begin());
}

// Gives the place, 1 to 3, at which initCollection drew a key. Rare keys are in place 3; the
// others count from the left without the rare one. With the keys rare, B, C this gives B place 1
// and C place 2; with A, B, rare it gives A place 1 and B place 2.
int SubBattleLayer2::slotOfKey(const std::vector<std::string>& keys, const plat::Dictionary* flags,
                               const std::string& key)
{
    const auto rareAt = [&](const std::string& name) {
        const auto* flag = flags ? flags->objectForKeyAs<CardFlagData>(name) : nullptr;
        return flag && flag->getRarity();
    };
    if (rareAt(key))
        return 3;
    switch (indexOfStringInArray(keys, key)) {
    case 1:
        // Index 1 means there are at least two keys, so keys[0] exists. If that one is rare it
        // takes no ordinary place, and this key moves up to the first.
        return rareAt(keys[0]) ? 1 : 2;
    case 2:
        return 2;
    default:
        // Index 0 lands here, and so does a key that isn't in the list, whose index is -1.
        return 1;
    }
}

int SubBattleLayer2::getCardPosOfCardID(int key) const
{
    const SubBattleInfoData* here = stage();
    return slotOfKey(m_keys, here ? here->getDtCardFlag() : nullptr, std::to_string(key));
}

// Fragments share the row and its keys with the cards; the caller has already added the 12000 to
// the picture number.
int SubBattleLayer2::getFragmentPosOfFragmentID(int key) const
{
    return getCardPosOfCardID(key);
}

// Plays a glint over a place of the row and then goes on to the card or the fragment.
void SubBattleLayer2::shine(int slot, bool forFragment)
{
    // The action holds this reference through the captured function, so the screen still exists
    // when the glint ends and next is called.
    plat::RefPtr<SubBattleLayer2> self(this);
    const auto next = [self, forFragment] {
        if (forFragment)
            self->goToUpdateMainUI();
        else
            self->goForCard();
    };
    plat::Sprite* glint = screen_kit::addFrame(this, "xingguang0001.png", Point(0.5f, 0.5f), Point(slotX(slot), 342.0f),
                                               kFrameZ);
    plat::Animate* frames = screen_kit::frameAnimation("xingguang000", 7, 0.1f);
    // If the picture or the animation can't be had, the step goes on at once; otherwise next would
    // not be called and the controls would stay locked.
    if (!glint || !frames) {
        next();
        return;
    }
    glint->setName("shine");
    if (forFragment)
        m_fragmentGlint = glint;
    // The glint goes once it has played (the step may come back here).
    glint->runAction(plat::Sequence::create({ frames, plat::CallFunc::create(next), plat::RemoveSelf::create() }));
}

void SubBattleLayer2::shiningOfCardIndex(int slot)
{
    shine(slot, false);
}

void SubBattleLayer2::shiningOfCardIndexForFrag(int slot)
{
    shine(slot, true);
}

// Opens the card won in this step. If there is no card or no such screen, afterReward ends the
// step here; otherwise m_exploring stays set while the other screen takes over.
void SubBattleLayer2::goForCard()
{
    SubBattleRewardPlusData* bonus
        = m_result && m_result->getHasRewardPlus() ? m_result->getSubBattleRewardPlus() : nullptr;
    const CardResultData* card = bonus ? bonus->getCardResult() : nullptr;
    const bool built = static_cast<bool>(ScreenRegistry::shared().cardInfo);
    if (card && card->getCardUid())
        SceneMgr::goCardInfoUIWhiteScene(card->getCardUid()->getCString(), card->get_type(), 1);
    // Without the card info screen the step ends here, as on the plain path.
    if (!built || !card || !card->getCardUid())
        afterReward(nullptr);
}

// The same pattern as goForCard, for a fragment.
void SubBattleLayer2::goToUpdateMainUI()
{
    SubBattleRewardPlusData* bonus
        = m_result && m_result->getHasRewardPlus() ? m_result->getSubBattleRewardPlus() : nullptr;
    FragmentInfoData* fragment = bonus ? bonus->getFragmentInfo() : nullptr;
    const bool built = static_cast<bool>(ScreenRegistry::shared().fragmentInfo);
    if (fragment)
        SceneMgr::goGetFragmentInfoUI(fragment);
    if (!built || !fragment)
        afterReward(nullptr);
}

// --- Entering and leaving --------------------------------------------------------------

void SubBattleLayer2::onEnter()
{
    Layer::onEnter();
    SoundMgr::sharedSoundMgr()->playSearchBGM();
}

void SubBattleLayer2::onExit()
{
    // By now the current index names the screen being opened, so the beast music starts just when
    // the beast's info screen is next.
    if (SceneMgr::shareSceneMgr()->getCurUIIndex() == ScreenId::kBehemothInfo)
        SoundMgr::sharedSoundMgr()->playBeastBGM();
    Layer::onExit();
}

// Waits for the transition to end before the bars fill, the menu moves in and a level-up shows, so
// the player sees them happen.
void SubBattleLayer2::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    UserData* user = UserData::sharedUserData();
    const SubBattleInfoData* here = stage();
    const auto fill = [](plat::ProgressTimer* bar, int percent) {
        if (bar)
            bar->runAction(plat::ProgressFromTo::create(0.3f, 0.0f, static_cast<float>(percent)));
    };
    // The stage's progress is clamped to 0 to 100 here, as the raw number goes straight to the
    // bar; the other two values have come through fillPercent.
    fill(m_progressBar, here ? std::clamp(here->get_progress(), 0, 100) : 0);
    fill(m_apBar, screen_kit::fillPercent(user->getStamina(), user->getMaxStamina()));
    fill(m_bcBar, screen_kit::fillPercent(user->getPower(), user->getMaxPower()));
    m_menu->onEnterAni();
    levelUpOnEntrance();
    // The once-a-second refresh starts here, not while the screen is being built.
    schedule(&SubBattleLayer2::updateRestore, 1.0f);
}

void SubBattleLayer2::levelUpOnEntrance()
{
    // Passes true so that the fragment hint can still follow when the level-up closes.
    playerLevelUp(true);
}

// Puts this screen's entry points into the registry as functions, so other code can open it or
// pass it replies without knowing the class. Those wrapped in on<SubBattleLayer2> are typed for
// this screen.
void registerSubBattleLayer2(ScreenRegistry& registry)
{
    registry.subBattle = [](int chapterId, int stageId) -> plat::Layer* {
        SubBattleLayer2* layer = SubBattleLayer2::create();
        // A failed creation is passed on as null; otherwise the layer is built in full before it
        // is handed out.
        return layer ? layer->initWithBigBattleID(chapterId, stageId) : nullptr;
    };
    registry.subBattleExploreResultWithSuccess = ScreenRegistry::on<SubBattleLayer2>(
        [](SubBattleLayer2* screen, const ScreenRegistry::ExploreReply* reply) {
            screen->exploreResultWithSuccess(reply);
        });
    registry.subBattleShowUseAPView = ScreenRegistry::on<SubBattleLayer2>(&SubBattleLayer2::showUseAPView);
    registry.subBattleStopExploreRunAction
        = ScreenRegistry::on<SubBattleLayer2>(&SubBattleLayer2::stopExploreRunAction);
    registry.subBattleRemoveBossWarnning = ScreenRegistry::on<SubBattleLayer2>(&SubBattleLayer2::removeBossWarnning);
}
