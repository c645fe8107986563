/*
 * Plays a recorded battle on a screen split into two halves, one per side. init builds the halves,
 * then two animation machines that get this layer as data source and as delegate: they ask it how
 * many blocks there are and what each holds, and call it for the steps. A step handler reads its
 * block from BattleMgr, starts its actions and has continueAni called when they are done, which
 * lets the machine go on. The fight machine starts once the opening transition is over; at the end
 * the dead side is played out and a won card or the result screen follows.
 */
#include "screens/combat/FightPlayerLayer.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/fight/aniBlock.h"
#include "data/fight/bossTroop.h"
#include "data/fight/logData.h"
#include "data/fight/playerCardDetail.h"
#include "data/fight/playerTroop.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/actions/RemoveSelf.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/combat/ElementSprite.h"
#include "screens/combat/FightEmBattleLayer.h"
#include "screens/combat/FightStarLevel.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kCardArchive = "monpic.zip";
constexpr int kBehemoth = 2;

// info/elm.plist is loaded by initTexture but not listed here, so this screen leaves its frames in
// the cache.
constexpr const char* kUnloadedSheets[] = {
    "fight/fightui.plist",   "fight/skill1.plist",        "fight/skill2.plist", "fight/skill3.plist",
    "fight/skill5.plist",    "fight/skill6.plist",        "ani/jinengfadong.plist", "ani/hpaddani.plist",
    "fight/normalfightani.plist", "fight/comboani.plist",
};

// Null for no log, an index past the end or an entry of another type, so callers can treat all
// three as an empty block.
aniBlock* blockAt(unsigned int i)
{
    plat::Array* blocks = BattleMgr::shareBattleMgr()->getArLog();
    if (!blocks || i >= blocks->count())
        return nullptr;
    return dynamic_cast<aniBlock*>(blocks->objectAtIndex(i));
}

// Null also when the block has no log for that side; player2ExistAtIndex and roleOfDead take a
// null log for player 2 as its absence.
logData* logOf(unsigned int i, int player)
{
    aniBlock* block = blockAt(i);
    if (!block)
        return nullptr;
    return player == 1 ? block->getLog1() : block->getLog2();
}

playerTroop* troopOf(int role)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    return role == 1 ? fight->getPlayer1() : fight->getPlayer2();
}

// The behemoth record of the fight, or null.
BehemothInfoData* fightBehemoth()
{
    UserBehemothData* behemoths = UserData::sharedUserData()->getBehemothData();
    const plat::String* uid = behemoths ? behemoths->getCurFightUID() : nullptr;
    return uid ? behemoths->getBehemoth(uid->getString()) : nullptr;
}

std::string text(const plat::String* value)
{
    return value ? value->getString() : std::string();
}

std::string pictureName(const char* prefix, int picture, int status)
{
    return prefix + std::to_string(picture) + "_" + std::to_string(status) + ".png";
}

std::string ratio(int hp, int max)
{
    return std::to_string(hp) + "/" + std::to_string(max);
}

plat::LabelTTF* addLabel(plat::Node* parent, const std::string& value, float size, const Point& position,
                         const Point& anchor, int z)
{
    plat::LabelTTF* label = plat::LabelTTF::create(value, kFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label, z);
    return label;
}

}  // namespace

FightPlayerLayer* FightPlayerLayer::create()
{
    auto* layer = new FightPlayerLayer;
    return plat::finishCreate(layer, layer->init());
}

FightPlayerLayer::~FightPlayerLayer()
{
    // Machines go with the screen; the ones still scheduled unschedule themselves.
    m_fight = nullptr;
    m_comb = nullptr;
    // When the current screen is itself a replay the sheets stay loaded: its pictures come from
    // the same frames, and removing them here would take them from it.
    const int current = SceneMgr::shareSceneMgr()->getCurUIIndex();
    if (current != ScreenId::kFightPlayer && current != ScreenId::kGuideFightPlayer) {
        plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
        for (const char* sheet : kUnloadedSheets)
            frames->removeSpriteFramesFromFile(sheet);
    }
}

bool FightPlayerLayer::init()
{
    if (!Layer::init())
        return false;
    initUI();
    m_fight = plat::RefPtr<playFightAni>(plat::adopt, playFightAni::create(this, this));
    m_comb = plat::RefPtr<playCombAni>(plat::adopt, playCombAni::create(this, this));
    m_cleared = false;
    // Touches skip nothing until enterArea first sets this.
    m_canSkip = false;
    setTouchEnabled(true);
    setSwallowsTouches(true);
    return true;
}

void FightPlayerLayer::initUI()
{
    // The sheets go first, because the halves take frames such as f_hpbg1.png from them by name.
    initTexture();
    initPlayer1();
    initPlayer2();
    initBaseUI();
    initLayerButton();
}

void FightPlayerLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "fight/fightui.plist", "fight/skill1.plist", "fight/skill2.plist", "fight/skill3.plist",
                               "fight/skill5.plist", "fight/skill6.plist", "info/elm.plist", "ani/jinengfadong.plist",
                               "ani/hpaddani.plist", "fight/normalfightani.plist", "fight/comboani.plist" })
        frames->addSpriteFramesWithFile(sheet);
}

int FightPlayerLayer::backgroundNumber(int element, int role)
{
    switch (element) {
    case 1: return 5;
    case 2: return 6;
    case 3: return 2;
    case 5: return 4;
    default: return role == 1 ? 8 : 9;
    }
}

// Role 1 is the lower half, role 2 the upper one; no other value fits, as it indexes m_sides. Both
// halves go through the same steps with their own coordinates.
void FightPlayerLayer::buildHalf(int role, int element, const std::string& name)
{
    Side& side = m_sides[role - 1];
    const bool lower = role == 1;
    const std::string background = "stage" + std::to_string(backgroundNumber(element, role)) + ".png";
    // The z order interleaves backgrounds and cards: upper background -3, upper card -2, lower
    // background -1, lower card 0. A tall upper card is thus covered by the lower background,
    // whose top is at 480, instead of hanging into the lower half.
    if (plat::Sprite* picture = screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, background.c_str(),
                                                              Point(0.0f, 1.0f), Point(0.0f, lower ? 480.0f : 960.0f),
                                                              lower ? -1 : -3)) {
        picture->setColor(lower ? plat::Color3B(180, 180, 180) : plat::Color3B(150, 150, 180));
        picture->setName(lower ? "background1" : "background2");
    }

    side.lineUp = FightEmBattleLayer::create();
    if (side.lineUp) {
        side.lineUp->initWithPlayerType(role);
        side.lineUp->setPosition(Point(0.0f, lower ? 0.0f : 540.0f));
        side.lineUp->setName(lower ? "lineUp1" : "lineUp2");
        addChild(side.lineUp.get(), 3);
    }

    screen_kit::addFrame(this, lower ? "f_hpbg1.png" : "f_hpbg2.png", Point(0.0f, 1.0f),
                         Point(0.0f, lower ? 52.0f : 960.0f), 2);
    side.element = ElementSprite::create(element);
    if (side.element) {
        side.element->setAnchorPoint(Point(0.0f, 1.0f));
        side.element->setPosition(lower ? Point(0.0f, 498.0f) : Point(548.0f, 570.0f));
        addChild(side.element.get(), 5);
    }
    side.name = addLabel(this, name, 28.0f, lower ? Point(94.0f, 428.0f) : Point(544.0f, 498.0f),
                         lower ? Point(0.0f, 0.0f) : Point(1.0f, 0.0f), 5);
    side.name->setName(lower ? "name1" : "name2");

    int begin = 0;
    int max = 0;
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    if (lower)
        fight->player1BeginHP(begin, max);
    else
        fight->player2BeginHP(begin, max);
    side.hpBar = screen_kit::makeBar(lower ? "fight/f_hpbar1.png" : "fight/f_hpbar2.png",
                                     lower ? Point(42.0f, 40.0f) : Point(16.0f, 948.0f));
    if (side.hpBar) {
        // Anchors the fill at the right edge, so the upper bar mirrors the lower one.
        if (!lower)
            side.hpBar->setMidpoint(Point(1.0f, 0.5f));
        side.hpBar->setName(lower ? "hpBar1" : "hpBar2");
        addChild(side.hpBar.get(), 2);
    }
    if (plat::ParticleSystem* flame = plat::ParticleSystem::create("flame.plist")) {
        flame->setPosition(lower ? Point(34.0f, 28.0f) : Point(604.0f, 928.0f));
        flame->setScale(2.0f);
        addChild(flame, 2);
    }
    side.hpText = addLabel(this, "", 30.0f, lower ? Point(320.0f, 10.0f) : Point(320.0f, 918.0f), Point(0.5f, 0.0f), 5);
    side.hpText->setName(lower ? "hpText1" : "hpText2");
    side.hpText->setVisible(false);
    // Comes last, since setHP skips a bar or text that does not exist yet.
    setHP(role, begin, max);
}

// The side takes the element of its leader; without a troop it gets element 0 and a blank name.
void FightPlayerLayer::initPlayer1()
{
    playerTroop* troop = troopOf(1);
    const int element = troop ? BaseData::shareBaseData()->getSpiritElementByID(troop->getIconID()) : 0;
    buildHalf(1, element, troop ? text(troop->get_Name()) : std::string());
}

// A boss takes precedence over player 2's troop. A behemoth gets its name and element from its
// record, another boss from its card; when that source is null the half is built with element 0
// and a blank name.
void FightPlayerLayer::initPlayer2()
{
    bossTroop* boss = BattleMgr::shareBattleMgr()->getBoss();
    int element = 0;
    std::string name;
    if (boss && boss->getBossType() == kBehemoth) {
        // The behemoth's own record names it; its card takes the same for later rounds.
        if (BehemothInfoData* record = fightBehemoth()) {
            element = record->getElemnt();
            name = text(record->getBeast_name());
            if (playerCardDetail* card = boss->getBCard()) {
                card->set_Name(plat::String::create(name));
                card->setElement(element);
            }
        }
    } else if (boss) {
        if (playerCardDetail* card = boss->getBCard()) {
            element = card->getElement();
            name = text(card->get_Name());
        }
    } else if (playerTroop* troop = troopOf(2)) {
        element = BaseData::shareBaseData()->getSpiritElementByID(troop->getIconID());
        name = text(troop->get_Name());
    }
    buildHalf(2, element, name);
}

void FightPlayerLayer::initBaseUI()
{
    screen_kit::addFrame(this, "f_midbg.png", Point(0.0f, 1.0f), Point(0.0f, 582.0f), 4);
}

void FightPlayerLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

void FightPlayerLayer::onEnter()
{
    Layer::onEnter();
    SoundMgr::sharedSoundMgr()->playBattleBGM();
}

void FightPlayerLayer::onExit()
{
    // Leaving mid-fight (a time-out, an error, another screen): nothing plays on.
    if (m_fight)
        m_fight->stopAni();
    if (m_comb)
        m_comb->stopAni();
    SoundMgr::sharedSoundMgr()->playBGM();
    Layer::onExit();
}

void FightPlayerLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // buildHalf has already set the bar to the starting HP, so the current percentage is the
    // target of the sweep from 0.
    if (Side& side = m_sides[0]; side.hpBar)
        side.hpBar->runAction(plat::ProgressFromTo::create(0.1f, 0.0f, side.hpBar->getPercentage()));
    // Starting only now keeps the first step from playing under the screen transition.
    m_fight->startAni();
}

bool FightPlayerLayer::onTouchBegan(plat::Touch*)
{
    if (m_canSkip)
        m_fight->goToEndBlock();
    // Claims the touch even when there is nothing to skip, so with swallowing on it does not reach
    // what lies below.
    return true;
}

// --- HUD --------------------------------------------------------------------------------------

void FightPlayerLayer::setHP(int role, int hp, int max)
{
    // Expects role 1 or 2. The text shows the raw numbers, such as 750/1000, while the bar takes
    // the percentage from fillPercent.
    Side& side = m_sides[role - 1];
    if (side.hpText)
        side.hpText->setString(ratio(hp, max));
    if (side.hpBar)
        side.hpBar->setPercentage(static_cast<float>(screen_kit::fillPercent(hp, max)));
}

// Without a card for the round the panel keeps what it showed before. Each label is tested alone,
// so a half that lacks some still updates the rest.
void FightPlayerLayer::showCardInfo(int role, int r)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    playerCardDetail* card = role == 1 ? fight->getPlayer1CardInfoAtRound(r) : fight->getPlayer2CardInfoAtRound(r);
    if (!card)
        return;
    Side& side = m_sides[role - 1];
    if (side.name)
        side.name->setString(text(card->get_Name()));
    if (side.hp)
        side.hp->setString(std::to_string(card->getHp()));
    if (side.attack)
        side.attack->setString(std::to_string(card->getAtk()));
    if (side.stars)
        side.stars->updateLevel(card->getRare());
    if (side.element)
        side.element->updateElement(card->getElement());
    if (side.defence)
        side.defence->setString(std::to_string(card->getDef()));
}

void FightPlayerLayer::updatePlayer1CardInfo(int r)
{
    showCardInfo(1, r);
}

void FightPlayerLayer::updatePlayer2CardInfo(int r)
{
    showCardInfo(2, r);
}

void FightPlayerLayer::updatePlayer1RestoreHP(int r)
{
    int heal = 0;
    int hp = 0;
    int max = 0;
    BattleMgr::shareBattleMgr()->player1RestoreHP(heal, hp, max, r);
    setHP(1, hp, max);
}

void FightPlayerLayer::updatePlayer2RestoreHP(int r)
{
    int heal = 0;
    int hp = 0;
    int max = 0;
    // The starting values go in first and stand wherever player2RestoreHP writes nothing.
    BattleMgr::shareBattleMgr()->player2BeginHP(hp, max);
    BattleMgr::shareBattleMgr()->player2RestoreHP(heal, hp, max, r);
    setHP(2, hp, max);
}

// Works the HP out again from the start of the battle instead of from what is on screen, so it
// does not depend on which blocks were played. Starting at 500, with block 0 leaving 420 and block
// 1 without a hit, r = 1 shows 420/500.
void FightPlayerLayer::updatePlayer1BeAttackHP(int r)
{
    int damage = 0;
    int hp = 0;
    int max = 0;
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    fight->player1BeginHP(hp, max);
    // The HP after the last hit up to block r: the blocks without one keep it.
    for (int k = 0; k <= r; ++k)
        fight->player1BeAttacked(damage, hp, max, k);
    setHP(1, hp, max);
}

void FightPlayerLayer::updatePlayer2BeAttackHP(int r)
{
    int damage = 0;
    int hp = 0;
    int max = 0;
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    fight->player2BeginHP(hp, max);
    for (int k = 0; k <= r; ++k)
        fight->player2BeAttacked(damage, hp, max, k);
    setHP(2, hp, max);
}

// The callback that ends the card fades and moves; a step must reach it once, or the fight machine
// keeps waiting.
void FightPlayerLayer::continueAni()
{
    if (m_fight)
        m_fight->continueAni();
}

void FightPlayerLayer::continueComboAni()
{
    if (m_comb)
        m_comb->continueAni();
}

// Hands over to the combo machine, whose steps resume through continueComboAni, not continueAni.
void FightPlayerLayer::showPlayerCombo()
{
    m_comb->startAni();
}

void FightPlayerLayer::showBattleStart()
{
    SoundMgr::sharedSoundMgr()->battlestartSound();
}

// --- Data sources ----------------------------------------------------------------------------

int FightPlayerLayer::numberOfAniBlockInFightAni(playFightAni*)
{
    plat::Array* blocks = BattleMgr::shareBattleMgr()->getArLog();
    return blocks ? static_cast<int>(blocks->count()) : 0;
}

bool FightPlayerLayer::player1SkillCastAtIndex(playFightAni*, unsigned int i)
{
    logData* log = logOf(i, 1);
    return log && log->getSkillID() > 0;
}

bool FightPlayerLayer::player1HPrestoreAtIndex(playFightAni*, unsigned int i)
{
    logData* log = logOf(i, 1);
    return log && log->getAddHP() > 0;
}

bool FightPlayerLayer::player2SkillCastAtIndex(playFightAni*, unsigned int i)
{
    logData* log = logOf(i, 2);
    return log && log->getSkillID() > 0;
}

bool FightPlayerLayer::player2HPrestoreAtIndex(playFightAni*, unsigned int i)
{
    logData* log = logOf(i, 2);
    return log && log->getAddHP() > 0;
}

bool FightPlayerLayer::player2ExistAtIndex(playFightAni*, unsigned int i)
{
    return logOf(i, 2) != nullptr;
}

// The longer of the two lists sets the count, so one side can run out first: with 2 and 3 combos
// there are 3 blocks, and only player 2 exists at index 2. In a boss fight player 2's list is left
// out, here and in player2ExistCombAniAtIndex.
int FightPlayerLayer::numberOfAniBlockInCombAni(playCombAni*)
{
    int count = 0;
    for (int role : { 1, 2 }) {
        playerTroop* troop = troopOf(role);
        if (role == 2 && BattleMgr::shareBattleMgr()->getBoss())
            continue;
        plat::Array* combos = troop ? troop->getArCombs() : nullptr;
        count = std::max(count, combos ? static_cast<int>(combos->count()) : 0);
    }
    return count;
}

bool FightPlayerLayer::player1ExistCombAniAtIndex(playCombAni*, unsigned int i)
{
    playerTroop* troop = troopOf(1);
    plat::Array* combos = troop ? troop->getArCombs() : nullptr;
    return combos && i < combos->count();
}

bool FightPlayerLayer::player2ExistCombAniAtIndex(playCombAni*, unsigned int i)
{
    if (BattleMgr::shareBattleMgr()->getBoss())
        return false;
    playerTroop* troop = troopOf(2);
    plat::Array* combos = troop ? troop->getArCombs() : nullptr;
    return combos && i < combos->count();
}

// --- Delegates --------------------------------------------------------------------------------

void FightPlayerLayer::exitArea(unsigned int i)
{
    // After clearArea has cut the replay short no card is faded here; enterArea replaces both
    // anyway.
    if (m_cleared) {
        continueAni();
        return;
    }
    if (i == 0) {
        clearSceneForStart();
        return;
    }
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    const int r = static_cast<int>(i);
    const bool leaves1 = !fight->player1SameWithPrevious(r);
    const bool leaves2 = !fight->player2SameWithPrevious(r);
    // The step waits for player 1's fade, or player 2's when player 1 stays;
    // a card that is not there holds nothing up.
    bool waiting = leaves1 && fadeOutCard(kPlayer1CardTag, true);
    // The fadeOutCard call must stand before waiting: the other way round, || would skip player
    // 2's fade whenever player 1's is running. Only one of the two fades gets the callback, so the
    // machine moves on once.
    if (leaves2)
        waiting = fadeOutCard(kPlayer2CardTag, !waiting) || waiting;
    if (!waiting)
        continueAni();
}

// Returns true only when a card was found and its fade will call continueAni, which tells the
// caller whether the step is still pending.
bool FightPlayerLayer::fadeOutCard(int tag, bool continueAfter)
{
    plat::Node* card = getChildByTag(tag);
    if (!card)
        return false;
    // Gives the tag up at once, so enterArea can put a new card under it without finding and
    // removing the one still leaving.
    card->setTag(plat::Node::kInvalidTag);
    std::vector<plat::FiniteTimeAction*> steps = { plat::FadeOut::create(0.5f) };
    if (continueAfter)
        steps.push_back(plat::CallFunc::create(this, &FightPlayerLayer::continueAni));
    steps.push_back(plat::RemoveSelf::create());
    card->runAction(plat::Sequence::create(steps));
    return continueAfter;
}

// The sprite comes back without a parent and not yet placed; enterArea positions and adds it. Null
// means no card or no picture, which enterArea takes as nothing to wait for.
plat::Sprite* FightPlayerLayer::makeCard(int role, int r) const
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    playerCardDetail* card = nullptr;
    if (role == 1) {
        logData* log = logOf(static_cast<unsigned int>(r), 1);
        playerTroop* troop = troopOf(1);
        card = log && troop ? troop->getCardByID(log->getCardID()) : nullptr;
    } else {
        card = fight->getPlayer2CardInfoAtRound(r);
        bossTroop* boss = fight->getBoss();
        // With no card for the round a boss stands in: a behemoth through the image path of its
        // record, another boss through its own card.
        if (!card && boss) {
            if (boss->getBossType() == kBehemoth) {
                BehemothInfoData* record = fightBehemoth();
                const plat::String* path = record ? record->getBeast_image_path() : nullptr;
                return screen_kit::addArchivePictureNamed(nullptr, kCardArchive, "mon", path ? path->getCString() : nullptr,
                                                          ".png", Point(0.5f, 0.5f), Point(), 0);
            }
            card = boss->getBCard();
        }
    }
    if (!card)
        return nullptr;
    return screen_kit::addArchivePicture(nullptr, kCardArchive, pictureName("mon", card->getPid(), card->getStatus()).c_str(),
                                         Point(0.5f, 0.5f), Point(), 0);
}

void FightPlayerLayer::enterArea(unsigned int i)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    const int r = static_cast<int>(i);
    // m_cleared forces both sides to be set anew, whether or not their card equals that of the
    // block before.
    const bool enters1 = m_cleared || !fight->player1SameWithPrevious(r);
    const bool enters2 = m_cleared || !fight->player2SameWithPrevious(r);
    bool waiting = false;
    if (enters1) {
        updatePlayer1CardInfo(r);
        // A card still holding the tag is dropped without a fade, so the tag does not end up on
        // two cards.
        if (plat::Node* old = getChildByTag(kPlayer1CardTag))
            old->removeFromParent();
        if (plat::Sprite* card = makeCard(1, r)) {
            card->setScale(0.65f);
            // Starts out of sight to the left by half the unscaled width: a picture 600 wide
            // begins at x -300, and at scale 0.65 its right edge is at -105.
            card->setPosition(Point(-card->getContentSize().width * 0.5f, 216.0f));
            card->setTag(kPlayer1CardTag);
            addChild(card, 0);
            card->runAction(plat::Sequence::create({ plat::MoveTo::create(0.5f, Point(320.0f, 216.0f)),
                                                     plat::DelayTime::create(0.3f),
                                                     plat::CallFunc::create(this, &FightPlayerLayer::continueAni) }));
            waiting = true;
        }
    }
    if (enters2) {
        updatePlayer2CardInfo(r);
        if (plat::Node* old = getChildByTag(kPlayer2CardTag))
            old->removeFromParent();
        if (plat::Sprite* card = makeCard(2, r)) {
            // True only when makeCard had to fall back on the boss, which is drawn at full size
            // and 100 lower.
            const bool boss = fight->getBoss() && !fight->getPlayer2CardInfoAtRound(r);
            const float y = boss ? 600.0f : 700.0f;
            card->setScale(boss ? 1.0f : 0.65f);
            card->setPosition(Point(640.0f + card->getContentSize().width * 0.5f, y));
            card->setTag(kPlayer2CardTag);
            addChild(card, -2);
            std::vector<plat::FiniteTimeAction*> steps = { plat::MoveTo::create(0.5f, Point(320.0f, y)) };
            // Player 1's card already brings the callback when it moves; a second one would push
            // the machine on twice.
            if (!waiting) {
                steps.push_back(plat::DelayTime::create(0.3f));
                steps.push_back(plat::CallFunc::create(this, &FightPlayerLayer::continueAni));
                waiting = true;
            }
            card->runAction(plat::Sequence::create(steps));
        }
    }
    // From the first entered block on, a touch may skip to the end.
    m_canSkip = true;
    // Nothing moved, because both cards stay or have no picture, so no action will resume the
    // machine.
    if (!waiting)
        continueAni();
}

void FightPlayerLayer::player1CastSkillAtIndex(unsigned int i)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    const int r = static_cast<int>(i);
    playerCardDetail* card = fight->getPlayer1CardInfoAtRound(r);
    playerSkillAniByRole(1, fight->getSkillOfPlayer1CardAtRound(r),
                         card ? pictureName("head", card->getPid(), card->getStatus()) : std::string());
}

void FightPlayerLayer::player2CastSkillAtIndex(unsigned int i)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    const int r = static_cast<int>(i);
    playerCardDetail* card = fight->getPlayer2CardInfoAtRound(r);
    // The boss's own card lends its head picture when the round has no card.
    if (!card && fight->getBoss())
        card = fight->getBoss()->getBCard();
    playerSkillAniByRole(2, fight->getSkillOfPlayer2CardAtRound(r),
                         card ? pictureName("head", card->getPid(), card->getStatus()) : std::string());
}

void FightPlayerLayer::player1RestoreHPAtIndex(unsigned int i)
{
    playerHealAniByRole(1, static_cast<int>(i));
}

void FightPlayerLayer::player2RestoreHPAtIndex(unsigned int i)
{
    playerHealAniByRole(2, static_cast<int>(i));
}

void FightPlayerLayer::player1AttackAtIndex(unsigned int i)
{
    playerAttackAniByRole(1, static_cast<int>(i));
}

void FightPlayerLayer::player2AttackAtIndex(unsigned int i)
{
    playerAttackAniByRole(2, static_cast<int>(i));
}

void FightPlayerLayer::clearArea(unsigned int i)
{
    const unsigned int blocks = static_cast<unsigned int>(numberOfAniBlockInFightAni(m_fight.get()));
    if (i < blocks - 2u) {
        // Set before the scene is cleared: from now on exitArea resumes at once and enterArea sets
        // both sides anew.
        m_cleared = true;
        clearSceneForEnd(static_cast<int>(i));
        return;
    }
    continueAni();
}

void FightPlayerLayer::goEnd()
{
    playerDeadAniByRole(roleOfDead());
}

// The loser is read from the last block: a log for player 2 there makes player 1 the dead side,
// none makes it player 2. A battle without blocks also counts as player 2's defeat.
int FightPlayerLayer::roleOfDead() const
{
    plat::Array* blocks = BattleMgr::shareBattleMgr()->getArLog();
    if (!blocks || blocks->count() == 0)
        return 2;
    return logOf(blocks->count() - 1, 2) ? 1 : 2;
}

// Sorting makes the choice independent of the order keys() gives. The order is by text, so 10
// comes before 9. Empty without a result or won cards.
std::string FightPlayerLayer::firstWonCard()
{
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    plat::Dictionary* cards = result ? result->getDtCards() : nullptr;
    if (!cards || cards->count() == 0)
        return std::string();
    std::vector<std::string> uids = cards->keys();
    std::sort(uids.begin(), uids.end());
    return uids.front();
}

// A won card goes before the result: the first one opens the card info screen, and with none the
// result follows directly.
void FightPlayerLayer::goEndAni()
{
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    const std::string uid = firstWonCard();
    if (result && !uid.empty()) {
        const auto* status = result->getDtCards()->objectForKeyAs<plat::Integer>(uid);
        result->setCardShowIndex(1);
        const bool built = static_cast<bool>(ScreenRegistry::shared().cardInfo);
        SceneMgr::goCardInfoUIWhiteScene(uid.c_str(), status ? status->intValue() : 0, 3);
        // Until the card info screen is there, the result follows at once.
        if (built)
            return;
    }
    SceneMgr::goFightResultUI();
}

void registerFightPlayerLayer(ScreenRegistry& registry)
{
    registry.fightPlayer = []() -> plat::Layer* { return FightPlayerLayer::create(); };
}
