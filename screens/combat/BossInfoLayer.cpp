/*
 * Builds the screen shown before a boss fight and sends the fight request. shownOf turns either
 * kind of boss record into one Shown; initUI draws it once and keeps the cost, times and HP
 * percent in members. From then on a one-second tick refreshes the BC bar and the time left, while
 * the buttons work from those members and the boss id. initWithBossID has to follow create, which
 * by itself leaves the screen empty. Several handlers block touches before a request or a change
 * of screen, and the destructor frees them again.
 */
#include "screens/combat/BossInfoLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/StarLevel.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/BattleInfoData.h"
#include "data/player/BehemothDetailData.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/BossTowerData.h"
#include "data/player/TowerBossInfo.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <cstdio>
#include <cstdlib>

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
constexpr const char* kFont = "MINIZBHJ.ttf";
// Seconds shared by the filling of both bars and the slide of the bottom bar, so the three end
// together.
constexpr float kEntrance = 0.5f;

std::string textOf(const plat::String* text)
{
    return text ? text->getString() : std::string();
}

// Finds one behemoth by its id. It returns null alike for missing behemoth data, a missing list
// and an unknown id, so the caller has a single test to make.
const BehemothInfoData* behemoth(const std::string& uid)
{
    const UserBehemothData* bosses = UserData::sharedUserData()->getBehemothData();
    const plat::Dictionary* list = bosses ? bosses->getDtBehemothList() : nullptr;
    return list ? list->objectForKeyAs<BehemothInfoData>(uid) : nullptr;
}

// The battle data holds a single tower boss, so no id is needed to find it; null when any step on
// the way is missing.
const TowerBossInfo* towerBoss()
{
    UserBattleData* battles = UserData::sharedUserData()->getBattleData();
    const BossTowerData* tower = battles ? battles->getBossTowerInfo() : nullptr;
    return tower ? tower->getTowerBosinfo() : nullptr;
}

// What the screen shows of its boss.
struct Shown {
    std::string name;
    int level = 0;
    int hp = 0;
    int hpMax = 0;
    int cost = 0;
    int rare = 0;
    int element = 0;
    std::string pictureName;  // a server text: "mon" + name + ".png" of the card archive
    int pictureId = -1;        // the spirit picture when the name finds nothing
    // In seconds, while restTime is in minutes; stringFromLeftTime adds the two to get the moment
    // the time runs out.
    int findTime = 0;
    int restTime = 0;
    // Stays false when there is no record. The other fields then keep their defaults, and initUI
    // sets the HP bar to 100 percent and shows no time left.
    bool found = false;
};

// Copies one boss into a Shown, so that initUI need not know which record it came from. The uid is
// used for a behemoth alone. A kind other than kTowerBoss is looked up as a behemoth.
Shown shownOf(const std::string& uid, int kind)
{
    Shown shown;
    BaseData* tables = BaseData::shareBaseData();
    if (kind == BossInfoLayer::kTowerBoss) {
        const TowerBossInfo* boss = towerBoss();
        if (!boss)
            return shown;
        const int type = boss->getBossCardType();
        shown.found = true;
        shown.name = textOf(boss->getBossName());
        shown.level = boss->getBoss_lv();
        // The tower record gives one HP value, which serves as both current and maximum: 5000 is
        // shown as "5000/5000".
        shown.hp = shown.hpMax = boss->getBoss_hp();
        shown.cost = boss->getUsed_bc();
        // The tower record is asked for a card type, and rarity, element and picture come from the
        // card tables by that type; a behemoth carries its own rarity and element.
        shown.rare = tables->getSpiritRareByID(type);
        shown.element = tables->getSpiritElementByID(type);
        shown.pictureId = tables->getSpiritPicByID(type);
        return shown;
    }
    const BehemothInfoData* boss = behemoth(uid);
    if (!boss)
        return shown;
    shown.found = true;
    shown.name = textOf(boss->getBeast_name());
    shown.level = boss->getLevel();
    // Without detail data HP and cost stay 0, so the label reads "0/0" and a player with 0 BC
    // already passes the check in checkForFightboss.
    if (const BehemothDetailData* detail = boss->getDetailData()) {
        shown.hp = detail->getCurHP();
        shown.hpMax = detail->getMaxHP();
        shown.cost = detail->getPower();
    }
    shown.rare = boss->getRare_lv();
    shown.element = boss->getElemnt();
    shown.pictureName = textOf(boss->getBeast_image_path());
    // Filled in even when there is a picture name, because initUI falls back on it if that name
    // finds no picture.
    shown.pictureId = tables->getSpiritPicByID(boss->getTypeID());
    shown.findTime = boss->getTimeleft();
    shown.restTime = boss->getRestTime();
    return shown;
}

}  // namespace

// --- The bottom bar ------------------------------------------------------------------------

BossBottomMenuLayer* BossBottomMenuLayer::create()
{
    auto* layer = new BossBottomMenuLayer;
    return plat::finishCreate(layer, layer->init());
}

// Adds the buttons once create has made the empty bar. Their handlers belong to the target screen
// and not to the bar, so the target must outlive the bar's menu; initUI ensures this by making the
// bar a child of the target.
BossBottomMenuLayer* BossBottomMenuLayer::initWithTarget(BossInfoLayer* target, int kind)
{
    plat::Menu* menu = screen_kit::addMenu(this, 1, "bottomMenu");
    screen_kit::addButton(menu, "bi_salebt.png", kTopLeft, Point(10.0f, 90.0f), target, &BossInfoLayer::onAnnexClick,
                          "annexButton");
    screen_kit::addButton(menu, "bi_troopbt.png", kTopLeft, Point(150.0f, 90.0f), target,
                          &BossInfoLayer::onTroopClick, "troopButton");
    if (kind == BossInfoLayer::kBehemoth)
        screen_kit::addButton(menu, "bi_logbt.png", kTopLeft, Point(492.0f, 90.0f), target,
                              &BossInfoLayer::onBattleLogClick, "logButton");
    return this;
}

// --- The screen ------------------------------------------------------------------------------

BossInfoLayer* BossInfoLayer::create()
{
    auto* layer = new BossInfoLayer;
    return plat::finishCreate(layer, layer->init());
}

BossInfoLayer::~BossInfoLayer()
{
    // Handlers such as onTroopClick block touches and don't free them themselves. Freeing them
    // here means the block can't outlast this screen.
    SceneMgr::shareSceneMgr()->canTouch();
}

bool BossInfoLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

BossInfoLayer* BossInfoLayer::initWithBossID(const char* uid, int kind)
{
    // The id is copied into a string, so the caller's buffer need not last; a null id becomes an
    // empty one, which std::atoi later turns into 0 for a tower boss.
    m_uid = uid ? uid : "";
    m_kind = kind;
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    // The sheets must be loaded before initUI, which asks for their frames by name.
    for (const char* sheet : { "info/bossinfo.plist", "info/elm.plist", "info/bosscom.plist", "menu/xingguang.plist" })
        frames->addSpriteFramesWithFile(sheet);
    initUI();
    screen_kit::addBorderArt(this);
    // Started after initUI, since each tick works on the bar and labels created there.
    schedule(&BossInfoLayer::updateRestore, 1.0f);
    return this;
}

// Shared settings for the plain texts: one font, layer 4 so that they lie over the frames, and a
// node name. Texts that need another outline colour or font, such as the HP and the time left, are
// made directly in initUI.
plat::LabelTTF* BossInfoLayer::addLabel(const std::string& text, float size, const Point& at, const char* name,
                                        const plat::Color3B& colour, const Point& anchor)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, 1.0f, colour, { 0, 0, 0 },
                                                           anchor);
    label->setName(name);
    addChild(label, 4);
    return label;
}

// Draws the whole screen from one snapshot of the boss. A later change to the record doesn't show
// until the screen is built again; of the contents, updateRestore renews just the BC display and
// the time left.
void BossInfoLayer::initUI()
{
    const Shown shown = shownOf(m_uid, m_kind);
    const plat::Dictionary* strings = StringTable::tableOf(kStrings);
    UserData* user = UserData::sharedUserData();
    m_cost = shown.cost;
    m_findTime = shown.findTime;
    // Must be set before stringFromLeftTime is called further down, because that method reads the
    // rest time from the member and not from a parameter.
    m_restTime = shown.restTime;
    m_hpPercent = shown.found ? screen_kit::fillPercent(shown.hp, shown.hpMax) : 100;

    if (plat::Sprite* background = screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "stage_pvp.png",
                                                                 kTopLeft, Point(0.0f, 866.0f), -1))
        background->setOpacity(100);
    if (plat::ParticleSystem* dust = plat::ParticleSystem::create("lz_boss.plist")) {
        dust->setPosition(Point(0.0f, 480.0f));
        dust->setScale(2.0f);
        addChild(dust, -1);
    }
    screen_kit::addFrame(this, "bi_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    m_bottom = BossBottomMenuLayer::create();
    m_bottom->initWithTarget(this, m_kind);
    // Starts 90 below its place; onEnterTransitionDidFinish slides it up to 0.
    m_bottom->setPosition(Point(0.0f, -90.0f));
    m_bottom->setName("bottomBar");
    addChild(m_bottom, 3);
    screen_kit::addFrame(this, "bi_lbg.png", kTopLeft, Point(0.0f, 174.0f), 1);
    screen_kit::addFrame(this, "bi_bccbg.png", kTopLeft, Point(74.0f, 160.0f), 1);
    m_bcBar = screen_kit::addPowerBar(this, Point(80.0f, 156.0f), 2);
    if (m_bcBar)
        m_bcBar->setPercentage(static_cast<float>(screen_kit::powerPercent()));
    screen_kit::addFrame(this, "bi_bc.png", kTopLeft, Point(2.0f, 192.0f), 3);

    screen_kit::addFrame(this, "bi_infobg2.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "bi_hpcbg.png", kTopLeft, Point(46.0f, 876.0f), 1);
    m_hpBar = screen_kit::makeBar("info/bi_hpbar.png", Point(92.0f, 858.0f));
    if (m_hpBar) {
        m_hpBar->setPercentage(static_cast<float>(m_hpPercent));
        m_hpBar->setName("hpBar");
        addChild(m_hpBar, 2);
    }
    if (StarLevel* stars = StarLevel::starWithLevel(shown.rare)) {
        stars->setPosition(Point(380.0f, 906.0f));
        stars->setName("stars");
        addChild(stars, 2);
    }
    screen_kit::addFrame(this, "bi_levelbg.png", kTopLeft, Point(74.0f, 908.0f), 2);
    // Elements 1 to 6 have an icon, so 3 draws "elm_3.png". Any other value, including the default
    // 0, draws none and avoids asking for a frame by a name outside that range.
    if (shown.element >= 1 && shown.element <= 6)
        screen_kit::addFrame(this, ("elm_" + std::to_string(shown.element) + ".png").c_str(), kTopLeft,
                             Point(0.0f, 960.0f), 2);

    // The behemoth's picture is a server text: an entry of the card archive
    // only; otherwise its card's own picture.
    m_picture = nullptr;
    if (!shown.pictureName.empty())
        m_picture = screen_kit::addArchivePictureNamed(this, "monpic.zip", "mon", shown.pictureName.c_str(), ".png",
                                                       Point(0.5f, 1.0f), Point(320.0f, 820.0f), 0);
    // Reached when the name is empty or finds nothing. The id must be above 0, which rules out the
    // default -1; an id of 12 asks for "mon12_1.png".
    if (!m_picture && shown.pictureId > 0)
        m_picture = screen_kit::addArchivePicture(this, "monpic.zip",
                                                  ("mon" + std::to_string(shown.pictureId) + "_1.png").c_str(),
                                                  Point(0.5f, 1.0f), Point(320.0f, 820.0f), 0);
    if (m_picture) {
        // Invisible until the transition has ended, when onEnterTransitionDidFinish fades it in.
        m_picture->setOpacity(0);
        m_picture->setName("bossPicture");
    }

    addLabel(shown.name, 32.0f, Point(208.0f, 908.0f), "nameLabel");
    if (m_kind == kTowerBoss)
        addLabel("-" + std::to_string(shown.cost), 28.0f, Point(562.0f, 226.0f), "costLabel");
    // The level ends at the edge of its frame.
    addLabel(StringTable::textIn(strings, "bossLevel") + std::to_string(shown.level), 22.0f, Point(150.0f, 904.0f),
             "levelLabel", { 255, 255, 255 }, Point(1.0f, 1.0f));
    plat::LabelTTF* hp = CCLabelHelper::labelWithString(
        (std::to_string(shown.hp) + "/" + std::to_string(shown.hpMax)).c_str(), kFont, 30.0f, Point(330.0f, 832.0f),
        1.0f, { 255, 255, 255 }, { 85, 5, 5 }, Point(0.5f, 0.5f));
    hp->setName("hpLabel");
    addChild(hp, 4);
    const UserPictureData* cards = user->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    // Cards owned over the card limit, such as "35/60"; without card data it reads "0/0".
    addLabel(std::to_string(owned ? owned->count() : 0) + "/" + std::to_string(cards ? cards->getCardMax() : 0), 28.0f,
             Point(550.0f, 128.0f), "cardCount");
    m_bcLabel = CCLabelHelper::labelWithString(screen_kit::powerText().c_str(), kFont, 32.0f, Point(194.0f, 130.0f),
                                               1.0f, { 255, 255, 255 }, { 120, 5, 5 }, Point(0.5f, 1.0f));
    m_bcLabel->setName("bcLabel");
    addChild(m_bcLabel, 4);
    addLabel(StringTable::textIn(strings, "bossCost") + std::to_string(shown.cost), 28.0f, Point(120.0f, 204.0f),
             "costLine", { 255, 255, 0 });
    screen_kit::addFrame(this, "bi_cost.png", kTopLeft, Point(132.0f, 264.0f), 3);

    if (m_kind == kBehemoth && shown.found) {
        // An empty text means the time has already passed. Then neither caption nor label is made,
        // m_timeLabel stays null and updateRestore skips the countdown.
        const std::string left = stringFromLeftTime(m_findTime);
        if (!left.empty()) {
            addLabel(StringTable::textIn(strings, "bossTime"), 28.0f, Point(20.0f, 780.0f), "timeCaption",
                     { 255, 0, 0 });
            m_timeLabel = CCLabelHelper::labelWithString(left.c_str(), "Helvetica-Bold", 28.0f, Point(144.0f, 780.0f),
                                                         { 255, 255, 255 }, Point(0.0f, 1.0f));
            m_timeLabel->setName("timeLabel");
            addChild(m_timeLabel, 4);
        }
    }

    plat::Menu* menu = screen_kit::addMenu(this, 5, "buttons");
    screen_kit::addButton(menu, "bi_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &BossInfoLayer::onBackClick,
                          "backButton");
    screen_kit::addButton(menu, "bi_addbt.png", kTopLeft, Point(352.0f, 168.0f), this, &BossInfoLayer::onBCAddClick,
                          "addBCButton");
    plat::MenuItemSprite* fight = screen_kit::addButton(menu, "bi_fightbt.png", kTopLeft, Point(462.0f, 326.0f), this,
                                                        &BossInfoLayer::onFightClick, "fightButton");
    screen_kit::addButton(menu, "bi_card.png", kTopLeft, Point(414.0f, 190.0f), this, &BossInfoLayer::onTroopClick,
                          "cardButton");
    screen_kit::addRecoverButton(menu, Point(0.0f, 170.0f), this, &BossInfoLayer::onBCAddClick);
    if (fight) {
        // The glint is a child of the fight button, placed from the button's height so that it
        // sits 8 below the top edge: a height of 100 puts it at 92.
        if (plat::Sprite* glint = screen_kit::addFrame(fight, "xingguang0001.png", Point(0.5f, 0.5f),
                                                       Point(8.0f, fight->getContentSize().height - 8.0f), 1)) {
            // Hidden from the start, as the loop opens with a short delay. The zero-length fade-in
            // then shows it at once, the frames play, and it fades out and rests before the next
            // round. Without the animation it simply stays hidden.
            glint->setOpacity(0);
            if (plat::Animate* frames = screen_kit::frameAnimation("xingguang000", 7, 0.1f))
                glint->runAction(plat::RepeatForever::create(plat::Sequence::create(
                    { plat::DelayTime::create(0.1f), plat::FadeIn::create(0.0f), frames, plat::FadeOut::create(0.1f),
                      plat::DelayTime::create(1.5f) })));
        }
    }
}

// Plays the entrance once the change of screen is over, so that the player sees it from its
// beginning. Each node is tested because its creation may have failed in initUI.
void BossInfoLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // BC is read afresh here, since it may have changed since initUI; the HP percent is the one
    // stored there.
    if (m_bcBar)
        m_bcBar->runAction(plat::ProgressFromTo::create(kEntrance, 0.0f, static_cast<float>(screen_kit::powerPercent())));
    if (m_hpBar)
        m_hpBar->runAction(plat::ProgressFromTo::create(kEntrance, 0.0f, static_cast<float>(m_hpPercent)));
    if (m_bottom)
        m_bottom->runAction(plat::MoveTo::create(kEntrance, Point(0.0f, 0.0f)));
    if (m_picture)
        m_picture->runAction(plat::FadeIn::create(1.5f));
}

// Gives the time left as text, counting from the find time passed in and the stored rest time. It
// also changes state: once the time has passed it clears m_findTime, so it is not a plain query.
std::string BossInfoLayer::stringFromLeftTime(int findTime)
{
    const long long now = static_cast<long long>(plat::Clock::now());
    // The rest time is turned from minutes into seconds, and the find time is compared with a
    // clock running 28800 seconds ahead of now. The sum is done in long long so that neither the
    // product nor the sum can overflow an int.
    const long long seconds = static_cast<long long>(findTime) + static_cast<long long>(m_restTime) * 60 - (now + 28800);
    // Exactly 0 seconds still shows "00:00:00"; the text goes empty one second later.
    if (seconds < 0) {
        m_findTime = 0;
        return std::string();
    }
    char text[40];
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05". Hours are not
    // wrapped into days, so 100 hours read "100:00:00".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

std::string BossInfoLayer::stringFromRestoreTime(int seconds)
{
    return screen_kit::restoreTimeText(seconds);
}

void BossInfoLayer::updateRestore(float)
{
    // Comes before the test for the time label, because the BC display has to go on for a tower
    // boss and after a behemoth's time has run out.
    screen_kit::refreshPower(m_bcBar, m_bcLabel);
    if (!m_timeLabel)
        return;
    const std::string left = stringFromLeftTime(m_findTime);
    if (left.empty()) {
        m_timeLabel->removeFromParent();
        // Cleared because the removed label may be destroyed, and the next tick would otherwise
        // use it. The null also ends the countdown for good; the caption beside it stays.
        m_timeLabel = nullptr;
        return;
    }
    CCLabelHelper::UpdateLabelString(m_timeLabel, left.c_str());
}

void BossInfoLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

// The back key runs the same handler as the back button, so both leave the screen in one way.
void BossInfoLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &BossInfoLayer::onBackClick);
}

void BossInfoLayer::onBCAddClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showUseBCView();
}

// Asks whether to use a power medicine; the answer comes back in popBoxCallBack under
// kPowerMedicineTag. It is kept apart from onBCAddClick because the registry also opens the box
// from outside, where no button was pressed.
void BossInfoLayer::showUseBCView()
{
    SoundMgr::sharedSoundMgr()->potionSound();
    screen_kit::PowerMedicineTexts texts;
    texts.table = "font/bcap_strings.xml";
    texts.titleStart = "bc1";
    texts.titleEnd = "title";
    texts.textStart = "bc3";
    texts.textEnd = "end";
    screen_kit::askPowerMedicine(texts, this, kPowerMedicineTag);
}

void BossInfoLayer::onFightClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Blocked before the request goes out, so that a second tap can't send another fight.
    SceneMgr::shareSceneMgr()->canNotTouch();
    if (m_kind == kTowerBoss) {
        // A tower fight is requested without comparing BC with the cost on this side; a behemoth
        // goes through checkForFightboss first.
        LoadingService::RequestForFightTowerBossWithBossID(std::atoi(m_uid.c_str()));
        return;
    }
    checkForFightboss();
}

void BossInfoLayer::checkForFightboss()
{
    // Equal is enough: with a cost of 20, a player with 20 BC fights at once and one with 19 gets
    // the box.
    if (UserData::sharedUserData()->getPower() >= m_cost) {
        LoadingService::RequestForFightBossWithBossID(m_uid.c_str(), 1);
        return;
    }
    // The box frees the touches itself.
    const plat::Dictionary* strings = StringTable::tableOf(kStrings);
    screen_kit::askOkCancel(StringTable::textIn(strings, "tishi"), StringTable::textIn(strings, "lackbc"), this,
                            kLackBcTag);
}

// Receives the answers of both boxes this screen opens and tells them apart by box tag. Button 0
// is the one that acts; any other button leaves everything as it is.
void BossInfoLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag != 0)
        return;
    if (boxTag == kPowerMedicineTag) {
        LoadingService::RequestForUsePowerMedic();
    } else if (boxTag == kLackBcTag) {
        // The box had freed the touches, so they are blocked again before the request. BC is not
        // compared a second time: the same fight request goes out as with enough BC.
        SceneMgr::shareSceneMgr()->canNotTouch();
        LoadingService::RequestForFightBossWithBossID(m_uid.c_str(), 1);
    }
}

// Serves two buttons, the troop button in the bottom bar and the card button in initUI's menu.
void BossInfoLayer::onTroopClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForEnterTroopCard();
}

void BossInfoLayer::onAnnexClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Until the annex screen is there, the screen stays usable.
    if (ScreenRegistry::shared().cardAnnex)
        SceneMgr::shareSceneMgr()->canNotTouch();
    // Called in either case; just the blocking of touches depends on the annex screen being
    // registered.
    SceneMgr::goCardAnnexUI();
}

// Reached from the bottom bar's log button, which initWithTarget adds for a behemoth alone.
void BossInfoLayer::onBattleLogClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::shareSceneMgr()->canNotTouch();
    SceneMgr::goBossLogUIwithBossID(m_uid.c_str());
}

void registerBossInfoLayer(ScreenRegistry& registry)
{
    // The registry builds the screen through this function, which runs create and initWithBossID
    // in the order they need and passes on null if create fails.
    registry.bossInfo = [](const char* uid, int kind) -> plat::Layer* {
        BossInfoLayer* layer = BossInfoLayer::create();
        return layer ? layer->initWithBossID(uid, kind) : nullptr;
    };
    registry.bossInfoShowUseBCView = ScreenRegistry::on<BossInfoLayer>(&BossInfoLayer::showUseBCView);
}
