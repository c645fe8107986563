// The battle replay's animations: the opening, combos, round HUD, card
// moves, attacks and hits, damage and heal numbers, skill cut-ins, the end
// sweep and the death. Each continues its machine at the moment it must.
#include "screens/combat/FightPlayerLayer.h"

#include "app/SoundMgr.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/aniBlock.h"
#include "data/fight/bossTroop.h"
#include "data/fight/logData.h"
#include "data/fight/playerCardDetail.h"
#include "data/fight/playerTroop.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RemoveSelf.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelAtlas.h"
#include "platform/text/LabelTTF.h"
#include "Classes/Common/CCLabelHelper.h"
#include "screens/combat/FightEmBattleLayer.h"
#include "screens/combat/FightStarLevel.h"
#include "screens/common/ScreenKit.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Point;
using Steps = std::vector<plat::FiniteTimeAction*>;

// Font file for the combo name, the HUD values and the skill name.
constexpr const char* kFont = "MINIZBHJ.ttf";
// Archive holding the head pictures named by headOf in comboShow and by headName in
// playerSkillAniByRole.
constexpr const char* kHeadArchive = "headicon.zip";

// The element table: frames of the hit, the element beaten, the element
// it is weak against (0: none), the hit sound.
struct ElementRow {
    // The last frame number, not a duration: 11 here means skill1_1.png to skill1_11.png, shown at
    // 0.05 s each.
    int frames;
    int beats;
    int weakAgainst;
    // A member function pointer, so that a row can name its sound without playing it. It is called
    // on the shared SoundMgr when the hit's call step is reached.
    void (SoundMgr::*sound)();
};
// Gives the row of elements 1 to 6 and null for any other number, so a caller has to test the
// result before using it.
const ElementRow* elementRow(int element)
{
    // Row k - 1 belongs to element k, so the order matters. Elements 1, 2 and 3 form a ring: 1
    // beats 3, 3 beats 2, 2 beats 1. Element 4 beats nothing and is weak against nothing. 5 and 6
    // beat each other and carry no weakness, so an attack between them counts as strong both ways.
    static const ElementRow rows[] = {
        { 11, 3, 2, &SoundMgr::skillSound1 }, { 12, 1, 3, &SoundMgr::skillSound2 },
        { 12, 2, 1, &SoundMgr::skillSound3 }, { 11, 0, 0, &SoundMgr::skillSound3 },
        { 13, 6, 0, &SoundMgr::skillSound5 }, { 13, 5, 0, &SoundMgr::skillSound6 },
    };
    return element >= 1 && element <= 6 ? &rows[element - 1] : nullptr;
}

// A frame animation of names made by `name(k)` for k = 1 .. count; null
// when a frame is missing.
plat::Animate* framesOf(const std::function<std::string(int)>& name, int count, float delay)
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    std::vector<plat::Object*> frames;
    for (int k = 1; k <= count; ++k) {
        plat::Object* frame = cache->spriteFrameByName(name(k));
        // All frames or none: one missing name drops the whole animation. With add() the step is
        // then left out, and the steps behind it come earlier by count times delay, which is 0.55
        // s for 11 frames at 0.05 s.
        if (!frame)
            return nullptr;
        frames.push_back(frame);
    }
    return plat::Animate::create(plat::Animation::createWithFrames(frames, delay));
}

// The format must take exactly one int. Its width matters, as the result has to equal a frame
// name: "jiaxuetiao%04d.png" with 7 gives "jiaxuetiao0007.png". Text beyond 63 characters is cut
// off.
std::string numbered(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Appends the action when it exists (a missing frame gives none).
void add(Steps& steps, plat::FiniteTimeAction* action)
{
    if (action)
        steps.push_back(action);
}

// Adds a centred frame to the parent, or returns null when there is no sprite, so each caller has
// to allow for a missing picture. With transparent set it starts at opacity 0, which the FadeIn
// steps need to have an effect.
plat::Sprite* frameSprite(plat::Node* parent, const char* frame, const Point& position, float scale, int z,
                          bool transparent)
{
    plat::Sprite* sprite = screen_kit::addFrame(parent, frame, Point(0.5f, 0.5f), position, z);
    if (!sprite)
        return nullptr;
    sprite->setScale(scale);
    if (transparent)
        sprite->setOpacity(0);
    return sprite;
}

// Plays the steps in turn and then removes the node, so the pictures of an effect need no cleaning
// up by the caller. The steps are taken by value because RemoveSelf is appended to them. A
// callback placed last therefore runs while the node is still a child. A null node is ignored
// together with its steps.
void run(plat::Node* node, Steps steps)
{
    if (!node)
        return;
    steps.push_back(plat::RemoveSelf::create());
    node->runAction(plat::Sequence::create(steps));
}

// The log of one side in block r, or null when r is out of range, the list is absent or the entry
// is not an aniBlock. The test for a negative r comes before the cast to unsigned, which would
// turn -1 into a huge index. Any player other than 1 means the second log.
logData* logOf(int r, int player)
{
    plat::Array* blocks = BattleMgr::shareBattleMgr()->getArLog();
    if (r < 0 || !blocks || static_cast<unsigned int>(r) >= blocks->count())
        return nullptr;
    auto* block = dynamic_cast<aniBlock*>(blocks->objectAtIndex(static_cast<unsigned int>(r)));
    return block ? (player == 1 ? block->getLog1() : block->getLog2()) : nullptr;
}

// Any role other than 1 counts as the upper side.
float roleY(int role, float lower, float upper)
{
    return role == 1 ? lower : upper;
}

}  // namespace

int FightPlayerLayer::elementStatus(int attacker, int defender)
{
    const ElementRow* row = elementRow(attacker);
    if (!row)
        return 0;
    // 0 stands for "none" in the table, so it is ruled out before comparing; otherwise element 4
    // would beat a defender whose element is 0. Attacker 1 against defender 3 gives 1, and
    // attacker 1 against defender 2 gives 2.
    if (row->beats != 0 && row->beats == defender)
        return 1;
    if (row->weakAgainst != 0 && row->weakAgainst == defender)
        return 2;
    return 0;
}

int FightPlayerLayer::getAttackedStatusByRole(int hurtRole, int r)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    const int element1 = fight->getElementOfPlayer1CardAtRound(r);
    const int element2 = fight->getElementOfPlayer2CardAtRound(r);
    // The side that is not hurt goes first, as the attacker. With hurtRole 1, card 1 of element 3
    // and card 2 of element 1, this asks elementStatus(1, 3) and gets 1, a strong hit.
    return hurtRole == 1 ? elementStatus(element2, element1) : elementStatus(element1, element2);
}

void FightPlayerLayer::clearSpr(plat::Node* sprite)
{
    if (sprite)
        sprite->removeFromParent();
}

// --- Opening, combos and the round HUD ------------------------------------------------------

void FightPlayerLayer::clearSceneForStart()
{
    // The picture shrinks from five times its size to normal in 0.2 s, calls showBattleStart at
    // that moment, stays for 2 s and grows away again, 2.4 s in all.
    if (plat::Sprite* vs = frameSprite(this, "vs.png", Point(320.0f, 480.0f), 5.0f, 300, true)) {
        vs->setName("vs");
        run(vs, { plat::Spawn::create({ plat::ScaleTo::create(0.2f, 1.0f), plat::FadeIn::create(0.2f) }),
                  plat::CallFunc::create(this, &FightPlayerLayer::showBattleStart), plat::DelayTime::create(2.0f),
                  plat::Spawn::create({ plat::ScaleTo::create(0.2f, 5.0f), plat::FadeOut::create(0.2f) }) });
    }
    // Player 1's panel starts the combos when the line-ups have left.
    if (FightEmBattleLayer* panel = m_sides[0].lineUp.get())
        panel->runAction(plat::Sequence::create({ plat::DelayTime::create(FightEmBattleLayer::kShownSeconds),
                                                  plat::CallFunc::create(this, &FightPlayerLayer::showPlayerCombo) }));
    else
        runAction(plat::Sequence::create({ plat::DelayTime::create(FightEmBattleLayer::kShownSeconds),
                                           plat::CallFunc::create(this, &FightPlayerLayer::showPlayerCombo) }));
    // The second panel waits for the same time but carries no callback: showPlayerCombo must be
    // queued once only, and the chain above has done so.
    if (FightEmBattleLayer* panel = m_sides[1].lineUp.get())
        panel->runAction(plat::DelayTime::create(FightEmBattleLayer::kShownSeconds));
}

void FightPlayerLayer::player1CombShowAtIndex(unsigned int i)
{
    comboShow(1, i);
}

void FightPlayerLayer::player2CombShowAtIndex(unsigned int i)
{
    comboShow(2, i);
}

// Turns entry i of the troop's combo list into an animation: the id string finds the combo in the
// table, and the combo names the two cards whose heads are shown. The combo machine goes on
// through continueComboAni exactly once on each path, either here or at the end of
// playComboAniByRole.
void FightPlayerLayer::comboShow(int role, unsigned int i)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    playerTroop* troop = role == 1 ? fight->getPlayer1() : fight->getPlayer2();
    plat::Array* combos = troop ? troop->getArCombs() : nullptr;
    // The index is checked against the count before the access, and an entry that is not a String
    // ends up as null like a missing one.
    const auto* id = combos && i < combos->count() ? dynamic_cast<plat::String*>(combos->objectAtIndex(i)) : nullptr;
    plat::Dictionary* table = BaseData::shareBaseData()->getdtComboDatas();
    auto* entry = id && table ? table->objectForKeyAs<plat::Dictionary>(id->getString()) : nullptr;
    // This also covers a missing troop: without a troop there are no combos, no id and no entry.
    // That is why troop is used below without a test of its own.
    if (!entry) {
        continueComboAni();
        return;
    }
    // A combo whose cards the troop does not hold is no combo: on at once.
    playerCardDetail* first = troop->getCardByID(entry->valueForKey("mon1")->intValue());
    playerCardDetail* second = troop->getCardByID(entry->valueForKey("mon2")->intValue());
    if (!first || !second) {
        continueComboAni();
        return;
    }
    // Builds the file name from card id and status: id 12 with status 1 gives "head12_1.png".
    const auto headOf = [](const playerCardDetail* card) {
        return "head" + std::to_string(card->getPid()) + "_" + std::to_string(card->getStatus()) + ".png";
    };
    // Types up to 3 keep their number and higher ones move down by one, so 3 and 4 share the
    // picture cba_up3.png and 5 uses cba_up4.png.
    const int type = entry->valueForKey("type")->intValue();
    SoundMgr::sharedSoundMgr()->comboSound();
    playComboAniByRole(role, entry->valueForKey("name")->getString(), type <= 3 ? type : type - 1,
                       headOf(first), headOf(second));
}

// Lays several short effects over one another, each running on its own sprite and removing itself.
// They are tied together only by their delays, so a changed duration has to be checked against the
// 2.1 s after which the combo machine goes on.
void FightPlayerLayer::playComboAniByRole(int role, const std::string& name, int kind, const std::string& head1,
                                          const std::string& head2)
{
    const float b = roleY(role, 238.0f, 736.0f);
    const Point centre(320.0f, b);
    // The two rings turn in opposite directions for 0.5 s, this one from 90 to 180 degrees while
    // shrinking from scale 4 to 2, the other from -90 to -180 at a steady scale of 2.
    if (plat::Sprite* ring = frameSprite(this, "cba_taiji1.png", centre, 4.0f, 310, true)) {
        ring->setRotation(90.0f);
        run(ring, { plat::Spawn::create({ plat::RotateBy::create(0.5f, 90.0f), plat::ScaleTo::create(0.5f, 2.0f),
                                          plat::FadeIn::create(0.5f) }) });
    }
    if (plat::Sprite* ring = frameSprite(this, "cba_taiji2.png", centre, 2.0f, 310, true)) {
        ring->setRotation(-90.0f);
        run(ring, { plat::Spawn::create({ plat::RotateBy::create(0.5f, -90.0f), plat::FadeIn::create(0.5f) }) });
    }
    // Two copies of the glow appear together at 0.4 s. The second swells and fades at once and is
    // gone at 0.8 s; the first holds for 1.1 s more and is gone at 1.8 s.
    for (int k = 0; k < 2; ++k) {
        if (plat::Sprite* glow = frameSprite(this, "cba_taiji3.png", centre, 2.0f, 310, true)) {
            Steps steps = { plat::DelayTime::create(0.4f), plat::FadeIn::create(0.1f) };
            if (k == 0)
                steps.push_back(plat::DelayTime::create(1.1f));
            steps.push_back(plat::Spawn::create(
                { plat::ScaleTo::create(k == 0 ? 0.2f : 0.3f, 4.0f), plat::FadeOut::create(k == 0 ? 0.2f : 0.3f) }));
            run(glow, steps);
        }
    }
    // The flash sets the pace: the combo machine goes on at its end, 2.1 s in.
    if (plat::Sprite* flash = frameSprite(this, "cba_light.png", centre, 2.0f, 311, true)) {
        flash->setName("comboFlash");
        run(flash, { plat::DelayTime::create(1.1f),
                     plat::Spawn::create({ plat::RotateBy::create(0.5f, 60.0f), plat::ScaleTo::create(0.5f, 4.0f),
                                           plat::FadeIn::create(0.5f) }),
                     plat::Spawn::create({ plat::RotateBy::create(0.5f, 60.0f), plat::ScaleTo::create(0.5f, 6.0f),
                                           plat::FadeOut::create(0.5f) }),
                     plat::CallFunc::create(this, &FightPlayerLayer::continueComboAni) });
    } else {
        // Without the flash picture the screen itself waits out the same 2.1 s, since otherwise
        // nothing would continue the combo machine.
        runAction(plat::Sequence::create(
            { plat::DelayTime::create(2.1f), plat::CallFunc::create(this, &FightPlayerLayer::continueComboAni) }));
    }
    if (plat::Sprite* banner = frameSprite(this, "cba_blackbg.png", Point(320.0f, b + 134.0f), 1.0f, 312, false)) {
        // Starts with no height and unfolds vertically to full size in 0.5 s. The name is a child
        // of the banner, so it opens and is removed along with it.
        banner->setScaleY(0.0f);
        plat::LabelTTF* label = plat::LabelTTF::create(name, kFont, 32.0f);
        label->setPosition(Point(banner->getContentSize().width * 0.5f, banner->getContentSize().height * 0.5f));
        label->setName("comboName");
        banner->addChild(label);
        run(banner, { plat::ScaleTo::create(0.5f, 1.0f, 1.0f), plat::DelayTime::create(1.1f), plat::FadeOut::create(0.2f) });
    }
    // One row per head: a quick entry, a slow drift and a quick exit, 1.8 s in all. The first
    // crosses from left to right (-100, 114, 178, 740), the second from right to left (740, 402,
    // 338, -100). The rows refer to the name parameters without copying them, so they must not
    // outlive this call.
    const struct {
        const std::string& head;
        float y;
        float from, to, drift, leave;
    } heads[] = { { head1, b + 104.0f, -100.0f, 114.0f, 178.0f, 740.0f }, { head2, b + 20.0f, 740.0f, 402.0f, 338.0f, -100.0f } };
    for (const auto& head : heads) {
        if (head.head.empty())
            continue;
        if (plat::Sprite* sprite = screen_kit::addArchivePicture(this, kHeadArchive, head.head.c_str(), Point(0.0f, 1.0f),
                                                                 Point(head.from, head.y), 313))
            run(sprite, { plat::MoveTo::create(0.2f, Point(head.to, head.y)),
                          plat::MoveTo::create(1.4f, Point(head.drift, head.y)),
                          plat::MoveTo::create(0.2f, Point(head.leave, head.y)) });
    }
    const std::string kindFrame = "cba_up" + std::to_string(kind) + ".png";
    // The first copy stays readable and is gone at 2.0 s. The second grows to double size while
    // fading and is gone at 1.2 s, giving a burst behind the text. Only the first gets the name,
    // so a search by name finds one node.
    for (int k = 0; k < 2; ++k) {
        if (plat::Sprite* picture = frameSprite(this, kindFrame.c_str(), Point(320.0f, b - 142.0f), 1.0f, 312, true)) {
            if (k == 0)
                picture->setName("comboKind");
            Steps steps = { plat::DelayTime::create(0.8f), plat::FadeIn::create(0.1f) };
            if (k == 0) {
                steps.push_back(plat::DelayTime::create(0.9f));
                steps.push_back(plat::FadeOut::create(0.2f));
            } else {
                steps.push_back(plat::Spawn::create({ plat::FadeOut::create(0.3f), plat::ScaleTo::create(0.3f, 2.0f) }));
            }
            run(picture, steps);
        }
    }
}

// The change from the combo machine to the fight machine: updateSceneForStart builds the round HUD
// and finishes with continueAni.
void FightPlayerLayer::goCombEnd()
{
    updateSceneForStart();
}

// Builds the three value boxes of one side and keeps their labels in its Side. The role is used as
// an index and must be 1 or 2. Boxes and icons of the upper side sit 248 further left than those
// of the lower side, the values 250.
void FightPlayerLayer::addHudBoxes(int role)
{
    Side& side = m_sides[role - 1];
    const bool lower = role == 1;
    // The boxes hang from their left edge; icons and values are centred.
    const float boxes[] = { lower ? 254.0f : 6.0f, lower ? 384.0f : 136.0f, lower ? 514.0f : 266.0f };
    const float icons[] = { lower ? 250.0f : 2.0f, lower ? 380.0f : 132.0f, lower ? 510.0f : 262.0f };
    const float valueXs[] = { lower ? 290.0f : 40.0f, lower ? 420.0f : 170.0f, lower ? 550.0f : 300.0f };
    const float boxY = lower ? 428.0f : 498.0f;
    const float iconY = lower ? 468.0f : 538.0f;
    const float valueY = lower ? 430.0f : 500.0f;
    const char* iconFrames[] = { "f_hp.png", "f_atk.png", "f_pro.png" };
    const char* placeholders[] = { "55555", "77777", "88888" };
    // Addresses of the side's own pointers, so that the loop can fill hp, attack and defence. The
    // order must match names, iconFrames and placeholders, as one index k serves them all.
    plat::RefPtr<plat::LabelTTF>* values[] = { &side.hp, &side.attack, &side.defence };
    const char* names[] = { "hp", "attack", "defence" };
    for (int k = 0; k < 3; ++k) {
        // Role 1 gives "hp1" for the value label, "hp1Box" for its box and "hp1Icon" for its icon.
        const std::string suffix = std::string(names[k]) + std::to_string(role);
        if (plat::Sprite* box = screen_kit::addFrame(this, "bgbar.png", Point(0.0f, 0.5f), Point(boxes[k], boxY), 5))
            box->setName(suffix + "Box");
        if (plat::Sprite* icon = screen_kit::addFrame(this, iconFrames[k], Point(0.5f, 0.5f), Point(icons[k], iconY), 6))
            icon->setName(suffix + "Icon");
        plat::LabelTTF* label = plat::LabelTTF::create(placeholders[k], kFont, 24.0f);
        label->setPosition(Point(valueXs[k], valueY));
        label->setName(suffix);
        addChild(label, 6);
        *values[k] = label;
    }
}

// Prepares everything the rounds draw on before the first one is played: HP texts, backgrounds,
// value boxes and star rows.
void FightPlayerLayer::updateSceneForStart()
{
    for (Side& side : m_sides) {
        if (side.hpText)
            side.hpText->setVisible(true);
    }
    screen_kit::addFrame(this, "f_gybg1.png", Point(0.0f, 1.0f), Point(364.0f, 94.0f), 2);
    screen_kit::addFrame(this, "f_gybg2.png", Point(0.0f, 1.0f), Point(0.0f, 910.0f), 2);

    addHudBoxes(1);
    m_sides[0].stars = FightStarLevelForPlayer1::starWithLevel(0);
    if (m_sides[0].stars) {
        m_sides[0].stars->setPosition(Point(374.0f, 56.0f));
        m_sides[0].stars->setName("stars1");
        addChild(m_sides[0].stars.get(), 3);
    }

    BattleMgr* fight = BattleMgr::shareBattleMgr();
    // Level 1 applies when player 2 is a player. A boss of type 2 takes the level from the
    // behemoth being fought, any other boss from its card, and a missing record or card gives 0.
    int level = 1;
    if (bossTroop* boss = fight->getBoss()) {
        if (boss->getBossType() == 2) {
            UserBehemothData* behemoths = UserData::sharedUserData()->getBehemothData();
            const plat::String* uid = behemoths ? behemoths->getCurFightUID() : nullptr;
            // Each link may be absent. Without the behemoth data there is no uid, and without a
            // uid no lookup is made, so behemoths is non-null whenever it is used here.
            BehemothInfoData* record = uid ? behemoths->getBehemoth(uid->getString()) : nullptr;
            level = record ? record->getRare_lv() : 0;
        } else {
            level = boss->getBCard() ? boss->getBCard()->getRare() : 0;
        }
    } else {
        // Only a player gets value boxes in the upper half. In a boss fight this method does not
        // fill hp, attack and defence of side 2, so code that writes to them has to allow for
        // null.
        addHudBoxes(2);
    }
    m_sides[1].stars = FightStarLevel::starWithLevel(level);
    if (m_sides[1].stars) {
        m_sides[1].stars->setPosition(Point(24.0f, 876.0f));
        m_sides[1].stars->setName("stars2");
        addChild(m_sides[1].stars.get(), 3);
    }
    // Has to stay last: the fight machine goes on from here and needs the labels and stars in
    // place.
    continueAni();
}

// --- Attacks and hits -----------------------------------------------------------------------------

void FightPlayerLayer::playerAttackAniByRole(int attackRole, int r)
{
    const int hurtRole = attackRole == 1 ? 2 : 1;
    if (plat::Node* attacker = getChildByTag(attackRole == 1 ? kPlayer1CardTag : kPlayer2CardTag)) {
        // A boss card is recognised by its scale of 1, other cards rest at 0.65. Both swell by a
        // fifth, to 1.2 or 0.78, and return. A change to the resting scale where cards are placed
        // must be repeated here.
        const bool boss = attacker->getScale() == 1.0f;
        attacker->runAction(plat::Sequence::create(
            { plat::ScaleTo::create(0.1f, boss ? 1.2f : 0.78f), plat::ScaleTo::create(0.2f, boss ? 1.0f : 0.65f) }));
    }
    // The shake starts as the attacker reaches full size. Its moves of 32, -64, 64 and -32 add up
    // to 0, so the card ends where it began.
    if (plat::Node* defender = getChildByTag(hurtRole == 1 ? kPlayer1CardTag : kPlayer2CardTag))
        defender->runAction(plat::Sequence::create(
            { plat::DelayTime::create(0.1f), plat::MoveBy::create(0.04f, Point(32.0f, 0.0f)),
              plat::MoveBy::create(0.04f, Point(-64.0f, 0.0f)), plat::MoveBy::create(0.04f, Point(64.0f, 0.0f)),
              plat::MoveBy::create(0.04f, Point(-32.0f, 0.0f)) }));

    BattleMgr* fight = BattleMgr::shareBattleMgr();
    const int skill = attackRole == 1 ? fight->getSkillOfPlayer1CardAtRound(r) : fight->getSkillOfPlayer2CardAtRound(r);
    // Null when the block has no log for this side. The attack is then shown as a plain hit, just
    // as with no skill or with a skill that restores 1 HP or more.
    logData* log = logOf(r, attackRole);
    // A skill that heals hits as a plain attack.
    if (skill > 0 && log && log->getAddHP() < 1) {
        const int element
            = attackRole == 1 ? fight->getElementOfPlayer1CardAtRound(r) : fight->getElementOfPlayer2CardAtRound(r);
        playerHurtAniByRoleAndElement(hurtRole, element);
    } else {
        playerHurtAniByRole(hurtRole);
    }
    playerHurtNumAniByRole(hurtRole, r);
}

// The plain hit, also used as the fallback of the element hit. Light and streak are decoration and
// may be missing; the frame animation sets the pace.
void FightPlayerLayer::playerHurtAniByRole(int hurtRole)
{
    const float y = roleY(hurtRole, 240.0f, 720.0f);
    if (plat::Sprite* light = frameSprite(this, "normalfightani_light1.png", Point(320.0f, y), 0.5f, 1, true))
        run(light, { plat::DelayTime::create(0.1f),
                     plat::Spawn::create({ plat::FadeIn::create(0.3f), plat::ScaleTo::create(0.3f, 2.3f) }),
                     plat::Spawn::create({ plat::FadeOut::create(0.2f), plat::ScaleTo::create(0.2f, 2.0f) }) });
    if (plat::Sprite* streak = frameSprite(this, "normalfightani_light2.png", Point(236.0f, y + 82.0f), 2.0f, 1, true))
        run(streak, { plat::DelayTime::create(0.1f), plat::FadeIn::create(0.08f),
                      plat::CallFunc::create([] { SoundMgr::sharedSoundMgr()->hitSound(); }),
                      plat::MoveBy::create(0.3f, Point(252.0f, -246.0f)) });
    plat::Sprite* hit = frameSprite(this, "normalfightani1.png", Point(320.0f, y), 2.0f, 1, true);
    // With no picture there is no sequence to carry the callback, so the machine is continued
    // right away.
    if (!hit) {
        continueAni();
        return;
    }
    hit->setName("normalHit");
    // The machine goes on after 0.1 + 0.08 + 11 * 0.05 = 0.73 s. The damage number takes 1.6 s and
    // so is still on screen when the next step begins.
    Steps steps = { plat::DelayTime::create(0.1f), plat::FadeIn::create(0.08f) };
    add(steps, framesOf([](int k) { return numbered("normalfightani%d.png", k); }, 11, 0.05f));
    steps.push_back(plat::CallFunc::create(this, &FightPlayerLayer::continueAni));
    run(hit, steps);
}

void FightPlayerLayer::playerHurtAniByRoleAndElement(int hurtRole, int element)
{
    const ElementRow* row = elementRow(element);
    const std::string first = "skill" + std::to_string(element) + "_1.png";
    plat::Sprite* hit = row ? frameSprite(this, first.c_str(), Point(320.0f, roleY(hurtRole, 240.0f, 720.0f)), 2.0f, 1, true)
                            : nullptr;
    // Reached for an element outside 1 to 6 or a missing first frame. The plain hit continues the
    // machine itself, hence the return.
    if (!hit) {
        playerHurtAniByRole(hurtRole);
        return;
    }
    hit->setName("elementHit");
    // The row is non-null here, because the sprite was only made when there was one. The sound
    // pointer is copied into the lambda and plays at 0.4 s, as the frames start.
    Steps steps = { plat::DelayTime::create(0.3f), plat::FadeIn::create(0.1f),
                    plat::CallFunc::create([sound = row->sound] { (SoundMgr::sharedSoundMgr()->*sound)(); }) };
    add(steps, framesOf([element](int k) { return "skill" + std::to_string(element) + "_" + std::to_string(k) + ".png"; },
                        row->frames, 0.05f));
    // Holds the effect half a second longer before the machine goes on. Element 1 takes 0.3 + 0.1
    // + 0.55 + 0.5 = 1.45 s, element 5 with its 13 frames 1.55 s.
    steps.push_back(plat::DelayTime::create(0.5f));
    steps.push_back(plat::CallFunc::create(this, &FightPlayerLayer::continueAni));
    run(hit, steps);
}

namespace {

// The rise and fall of a damage or heal number, 1.6 s.
Steps numberSteps()
{
    // The moves of 40, -30, 6 and -6 make the number bounce and leave it 10 above its starting
    // point.
    return { plat::FadeIn::create(0.2f),
             plat::MoveBy::create(0.2f, Point(0.0f, 40.0f)),
             plat::MoveBy::create(0.2f, Point(0.0f, -30.0f)),
             plat::MoveBy::create(0.2f, Point(0.0f, 6.0f)),
             plat::MoveBy::create(0.2f, Point(0.0f, -6.0f)),
             plat::DelayTime::create(0.3f),
             plat::FadeOut::create(0.3f) };
}

}  // namespace

void FightPlayerLayer::playerHurtNumAniByRole(int hurtRole, int r)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    int damage = 0;
    int hp = 0;
    int max = 0;
    if (hurtRole == 1) {
        // The starting HP is read first, and the same variables then go into the call for block r,
        // so the two calls must keep this order. Only the damage is used here; the bar is set by
        // the update call at the end.
        fight->player1BeginHP(hp, max);
        fight->player1BeAttacked(damage, hp, max, r);
    } else {
        fight->player2BeginHP(hp, max);
        fight->player2BeAttacked(damage, hp, max, r);
    }
    // The atlas is cut into cells of 52 by 70 beginning at '+', and a character's cell is its code
    // minus that of '+'. "-120" therefore uses cells 2, 6, 7 and 5, so the picture must keep the
    // character order.
    if (plat::LabelAtlas* number
        = plat::LabelAtlas::create("-" + std::to_string(damage), "red_images.png", 52, 70, '+')) {
        const int status = getAttackedStatusByRole(hurtRole, r);
        number->setAnchorPoint(Point(0.5f, 0.0f));
        number->setPosition(Point(320.0f, roleY(hurtRole, 240.0f, 720.0f)));
        number->setOpacity(0);
        // The size shows the effect of the elements: larger when the attacker's beats the
        // defender's, smaller when it is weak against it. Element 1 hitting element 3 gives 1.3.
        number->setScale(status == 1 ? 1.3f : status == 2 ? 0.8f : 1.0f);
        number->setName("damage" + std::to_string(hurtRole));
        addChild(number, 5);
        run(number, numberSteps());
    }
    if (hurtRole == 1)
        updatePlayer1BeAttackHP(r);
    else
        updatePlayer2BeAttackHP(r);
}

// Shows the healed amount and sets the bar at once. Unlike the damage number, this number carries
// continueAni, as no hit effect runs beside it to do so.
void FightPlayerLayer::playerHealAniByRole(int role, int r)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    int heal = 0;
    int hp = 0;
    int max = 0;
    if (role == 1) {
        fight->player1RestoreHP(heal, hp, max, r);
    } else {
        fight->player2BeginHP(hp, max);
        fight->player2RestoreHP(heal, hp, max, r);
    }
    plat::LabelAtlas* number = plat::LabelAtlas::create("+" + std::to_string(heal), "green_images.png", 52, 70, '+');
    if (number) {
        number->setAnchorPoint(Point(0.5f, 0.0f));
        number->setPosition(role == 1 ? Point(400.0f, 100.0f) : Point(240.0f, 860.0f));
        number->setOpacity(0);
        number->setName("heal" + std::to_string(role));
        addChild(number, 5);
        Steps steps = numberSteps();
        // The machine goes on when the number has faded, after 1.6 s. The 23 frames of the effect
        // below take 1.15 s and are over by then.
        steps.push_back(plat::CallFunc::create(this, &FightPlayerLayer::continueAni));
        run(number, steps);
    }
    if (plat::Sprite* effect = frameSprite(this, "jiaxuetiao0001.png", role == 1 ? Point(320.0f, 40.0f) : Point(320.0f, 946.0f),
                                           1.0f, 2, false)) {
        // Mirrored for the upper side, where the effect sits near the top edge instead of the
        // bottom one.
        effect->setFlipY(role == 2);
        Steps steps;
        add(steps, framesOf([](int k) { return numbered("jiaxuetiao%04d.png", k); }, 23, 0.05f));
        run(effect, steps);
    }
    SoundMgr::sharedSoundMgr()->healSound();
    setHP(role, hp, max);
    // Stands in for the callback of a number that could not be made. It comes last so that the HP
    // is already set when the machine goes on.
    if (!number)
        continueAni();
}

// --- Skill cut-in, end sweep and death ---------------------------------------------------------

void FightPlayerLayer::playerSkillAniByRole(int role, int skillId, const std::string& headName)
{
    // Ids below 1 mean no skill: no cut-in and no sound, straight on to the next step.
    if (skillId < 1) {
        continueAni();
        return;
    }
    // Positions below are those of the lower half; the upper half uses the same ones moved up by
    // 490.
    const float d = role == 1 ? 0.0f : 490.0f;
    if (plat::Sprite* burst = frameSprite(this, "jinengfadong_01.png", Point(370.0f, 216.0f + d), 2.0f, 1, false)) {
        Steps steps;
        add(steps, framesOf([](int k) { return numbered("jinengfadong_%02d.png", k); }, 7, 0.05f));
        run(burst, steps);
    }
    SoundMgr::sharedSoundMgr()->skillOpenSound();

    struct Streak {
        Point at;
        float rotation;
        Point first, second;
    };
    // Each line makes its first move, drifts by the second and repeats the first to leave. The
    // last one goes from x 345 to 155, 65 and -125.
    const Streak streaks[] = {
        { { 40.0f, 483.0f + d }, 0.0f, { 0.0f, -190.0f }, { 0.0f, -90.0f } },
        { { 160.0f, -7.0f + d }, 180.0f, { 0.0f, 190.0f }, { 0.0f, -90.0f } },
        { { -145.0f, 298.0f + d }, 90.0f, { 190.0f, 0.0f }, { 90.0f, 0.0f } },
        { { 345.0f, 178.0f + d }, 270.0f, { -190.0f, 0.0f }, { -90.0f, 0.0f } },
    };
    bool paced = false;
    for (std::size_t k = 0; k < 4; ++k) {
        plat::Sprite* line = frameSprite(this, "f_skillline.png", streaks[k].at, 1.0f, 5, true);
        if (!line)
            continue;
        line->setRotation(streaks[k].rotation);
        Steps steps = { plat::DelayTime::create(1.0f), plat::FadeIn::create(0.1f),
                        plat::MoveBy::create(0.2f, streaks[k].first), plat::MoveBy::create(1.0f, streaks[k].second),
                        plat::MoveBy::create(0.2f, streaks[k].first) };
        // Only the last line continues the machine, after 1.0 + 0.1 + 0.2 + 1.0 + 0.2 = 2.5 s. A
        // callback on each line would advance it up to four times.
        if (k == 3) {
            steps.push_back(plat::CallFunc::create(this, &FightPlayerLayer::continueAni));
            paced = true;
        }
        run(line, steps);
    }
    // Without the last line's picture the screen waits the same 2.5 s, whether or not the other
    // lines exist.
    if (!paced)
        runAction(plat::Sequence::create(
            { plat::DelayTime::create(2.5f), plat::CallFunc::create(this, &FightPlayerLayer::continueAni) }));

    // The bars cross in opposite directions, 560 per move: the first from x 978 to 418 and -142,
    // the second from -278 to 282 and 842. They are gone after 2.4 s, just before the machine goes
    // on.
    const Point bars[] = { { 978.0f, 292.0f + d }, { -278.0f, 178.0f + d } };
    for (int k = 0; k < 2; ++k) {
        plat::Sprite* bar = frameSprite(this, "f_skillk.png", bars[k], 1.0f, 5, false);
        if (!bar)
            continue;
        const float inwards = k == 0 ? -560.0f : 560.0f;
        if (k == 1) {
            bar->setFlipX(true);
            bar->setFlipY(true);
        } else {
            const plat::Dictionary* skills = BaseData::shareBaseData()->getdtSkillDatas();
            const auto* entry = skills ? skills->objectForKeyAs<plat::Dictionary>(std::to_string(skillId)) : nullptr;
            // A skill without a table entry still gets its bars, only without a name.
            if (entry) {
                plat::LabelTTF* name = CCLabelHelper::labelWithString(entry->valueForKey("name")->getCString(), kFont,
                                                                      60.0f, Point(200.0f, -30.0f), 2.0f, { 255, 150, 0 },
                                                                      { 255, 0, 0 }, Point(0.5f, 0.5f));
                name->setVisible(false);
                name->setName("skillName");
                bar->addChild(name, 1);
                // The name is visible from 1.0 s to 2.0 s, while its bar comes in and rests. The
                // lambda keeps a bare pointer; the action runs on the label itself, which is thus
                // still there when it fires.
                name->runAction(plat::Sequence::create({ plat::DelayTime::create(1.0f),
                                                         plat::CallFunc::create([name] { name->setVisible(true); }),
                                                         plat::DelayTime::create(1.0f), plat::RemoveSelf::create() }));
            }
        }
        run(bar, { plat::DelayTime::create(1.0f), plat::MoveBy::create(0.2f, Point(inwards, 0.0f)),
                   plat::DelayTime::create(1.0f), plat::MoveBy::create(0.2f, Point(inwards, 0.0f)) });
    }
    // Visible between the two bar moves, 2.4 s in all. A null node may be passed, since run
    // ignores it.
    const auto fadeInOut = [](plat::Node* node) {
        run(node, { plat::DelayTime::create(1.0f), plat::FadeIn::create(0.2f), plat::DelayTime::create(1.0f),
                    plat::FadeOut::create(0.2f) });
    };
    fadeInOut(frameSprite(this, "f_skilltextbg.png", Point(394.0f, 236.0f + d), 1.0f, 5, true));
    if (!headName.empty()) {
        if (plat::Sprite* head = screen_kit::addArchivePicture(this, kHeadArchive, headName.c_str(), Point(0.5f, 0.5f),
                                                               Point(100.0f, 238.0f + d), 6)) {
            // This picture does not come from frameSprite, so it has to be made transparent here
            // for the fade-in to show.
            head->setOpacity(0);
            fadeInOut(head);
        }
    }
}

// Sets up the scene for the end of the fight. The block index passed in is not read; the HP comes
// from the block count instead.
void FightPlayerLayer::clearSceneForEnd(int)
{
    // The enlarged picture crosses from x -480 to 1120 in one second. Nothing waits for it: the
    // machine is continued below in the same call.
    if (plat::Sprite* sweep = frameSprite(this, "f_end.png", Point(-480.0f, 480.0f), 10.0f, 7, false)) {
        sweep->setName("endSweep");
        run(sweep, { plat::MoveBy::create(1.0f, Point(1600.0f, 0.0f)) });
    }
    for (int tag : { kPlayer1CardTag, kPlayer2CardTag }) {
        // More than one child may carry the same tag, and each lookup returns a single one, so
        // this repeats until none is left.
        while (plat::Node* card = getChildByTag(tag))
            card->removeFromParent();
    }
    const int blocks = numberOfAniBlockInFightAni(m_fight.get());
    // The index before the last one: with 10 blocks, numbered 0 to 9, both sides are shown as of
    // block 8.
    updatePlayer1BeAttackHP(blocks - 2);
    updatePlayer2BeAttackHP(blocks - 2);
    continueAni();
}

// Dust and a fading card for the loser. Both paths end in goEndAni, the second one at once when
// the card is not there.
void FightPlayerLayer::playerDeadAniByRole(int role)
{
    if (plat::ParticleSystem* dust = plat::ParticleSystem::create("lz_dead.plist")) {
        dust->setPosition(Point(320.0f, roleY(role, 240.0f, 720.0f)));
        dust->setScale(4.0f);
        dust->setPositionType(plat::ParticlePositionType::Free);
        // The dust outlives this call and is not kept anywhere, so it has to remove itself when it
        // is finished.
        dust->setAutoRemoveOnFinish(true);
        addChild(dust, role == 1 ? 0 : -2);
    }
    plat::Node* card = getChildByTag(role == 1 ? kPlayer1CardTag : kPlayer2CardTag);
    if (!card) {
        goEndAni();
        return;
    }
    // The card fades for 1.5 s and then goEndAni follows. The action does not go through run, so
    // the card stays a child, transparent, and can still be found by its tag.
    card->runAction(plat::Sequence::create(
        { plat::FadeOut::create(1.5f), plat::CallFunc::create(this, &FightPlayerLayer::goEndAni) }));
}
