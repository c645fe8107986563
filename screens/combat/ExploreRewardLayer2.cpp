/*
 * Shows what one explore step earned: cash and experience first, then a bonus if there is one.
 * initWithReward builds the nodes unseen, and the bonus type decides which members get set.
 * showAni then gives the nodes and the layer separate action sequences that start together and are
 * matched by their delays alone, so a changed time in one may need a change in others. The members
 * that are set also choose the ending: a fragment or a plain reward reports to the continuation by
 * itself, while a card waits for the player's tap.
 */
#include "screens/combat/ExploreRewardLayer2.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/explore/ExploreRecords.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RemoveSelf.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/LayerColor.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Point;
using Steps = std::vector<plat::FiniteTimeAction*>;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kStrings = "font/ExploreReward_strings.xml";
const Point kTopLeft(0.0f, 1.0f);

// To appear: fade in and scale to 1 together in 0.3 s.
plat::FiniteTimeAction* appear()
{
    // Expects a node prepared by transparent, at scale 0.5 and opacity 0. It makes new actions on
    // each call, as one action can't run on two nodes.
    return plat::Spawn::create({ plat::FadeIn::create(0.3f), plat::ScaleTo::create(0.3f, 1.0f) });
}

plat::Animate* frames(const char* format, int count, float delay)
{
    return screen_kit::frameAnimation(format, count, delay);
}

void add(Steps& steps, plat::FiniteTimeAction* action)
{
    // Keeps null out of the list, so an animation that could not be made is left out and the rest
    // of the sequence still runs.
    if (action)
        steps.push_back(action);
}

plat::Node* hiddenLabel(plat::Node* parent, const std::string& text, float size, const plat::Color3B& fill,
                        const Point& at, const Point& anchor)
{
    plat::LabelTTF* label
        = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, 1.0f, fill, { 0, 0, 0 }, anchor);
    // Hidden until showText or showPlus makes it visible at its moment in the sequence.
    label->setVisible(false);
    parent->addChild(label, 1);
    return label;
}

plat::Sprite* transparent(plat::Sprite* sprite, float scale)
{
    // Passes null through, so the result of a failed picture load can be stored directly and
    // tested later.
    if (sprite) {
        sprite->setScale(scale);
        sprite->setOpacity(0);
    }
    return sprite;
}

}  // namespace

// Builds the pop-up without starting it; showAni must be called for anything to appear. The bonus
// and its type are stored before initUI, which reads both. A null bonus gives type 0, and a null
// result means that the colour layer could not be set up.
ExploreRewardLayer2* ExploreRewardLayer2::initWithReward(SubBattleRewardData* reward, SubBattleRewardPlusData* bonus,
                                                          int slot, ExploreRewardContinuation* continuation)
{
    auto* layer = new ExploreRewardLayer2;
    if (!layer->initWithColor(plat::Color4B(0, 0, 0, 0), 640.0f, 960.0f)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->m_slot = slot;
    layer->m_continuation = continuation;
    layer->m_bonus = bonus;
    layer->m_type = bonus ? bonus->getTypePlus() : 0;
    layer->initUI(reward);
    return layer;
}

void ExploreRewardLayer2::initUI(SubBattleRewardData* reward)
{
    m_strings = StringTable::tableOf(kStrings);
    // A missing table or key gives an empty text, so the label still shows its number, such as "
    // +50".
    const auto text = [this](const char* key) {
        const plat::String* found = m_strings ? m_strings->objectForKeyAs<plat::String>(key) : nullptr;
        return found ? found->getString() : std::string();
    };
    // Without a base reward the pop-up shows 0 cash and 0 experience.
    const int cash = reward ? reward->get_cash() : 0;
    const int exp = reward ? reward->get_exp() : 0;
    m_cashLabel = hiddenLabel(this, text("lbCash") + " +" + std::to_string(cash), 44.0f, { 255, 155, 30 },
                              Point(250.0f, 490.0f), kTopLeft);
    m_cashLabel->setName("cash");
    m_expLabel = hiddenLabel(this, text("lbExp") + " +" + std::to_string(exp), 44.0f, { 180, 160, 245 },
                             Point(180.0f, 560.0f), kTopLeft);
    m_expLabel->setName("exp");
    if (plat::Sprite* coin = screen_kit::addFrame(this, "cashani_1.png", kTopLeft, Point(160.0f, 514.0f), 1)) {
        coin->setVisible(false);
        m_coin = coin;
    }
    if (!m_bonus)
        return;
    BaseData* tables = BaseData::shareBaseData();
    // Each case sets the members of its own bonus and leaves the others null. showAni tests these
    // members more than the type, so a picture that fails to load also changes the path taken.
    switch (m_type) {
    case SubBattleRewardPlusData::kCard: {
        const CardResultData* result = m_bonus->getCardResult();
        UserPictureData* cards = UserData::sharedUserData()->getPicData();
        // The bonus names the card by its uid only; the picture and rarity come from the player's
        // own cards. Any missing link in the chain ends as null.
        CardData* card = result && result->getCardUid() && cards ? cards->getCardByUid(result->getCardUid()->getString())
                                                                 : nullptr;
        // Leaving here sets no bonus member, so showAni takes the plain path, and with type 0
        // finish calls afterReward.
        if (!card) {
            // A card the player does not own is no bonus.
            m_type = 0;
            break;
        }
        m_soul = soulOfRarity(card->getSpiritRare());
        // With m_soul 3 the frames are hunpo03.png for the whole and hunpo03_1.png and
        // hunpo03_2.png for the halves.
        const std::string soul = "hunpo0" + std::to_string(m_soul);
        const Point at(320.0f, 520.0f);
        // The halves are added before the whole and at the same point, so it covers them until
        // onFightClick takes it away and they part.
        m_halves[1] = transparent(screen_kit::addFrame(this, (soul + "_2.png").c_str(), Point(0.5f, 0.5f), at, 1), 0.5f);
        m_halves[0] = transparent(screen_kit::addFrame(this, (soul + "_1.png").c_str(), Point(0.5f, 0.5f), at, 1), 0.5f);
        m_main = transparent(screen_kit::addFrame(this, (soul + ".png").c_str(), Point(0.5f, 0.5f), at, 1), 0.5f);
        const std::string head = "head" + std::to_string(card->getSpiritPic()) + "_1.png";
        // showAni leaves the head transparent; it appears only after the tap on the fight button.
        m_head = transparent(screen_kit::addArchivePicture(this, "headicon.zip", head.c_str(), Point(0.5f, 0.5f), at, 2),
                             0.5f);
        plat::Menu* menu = screen_kit::addMenu(this, 1);
        if (plat::MenuItemSprite* fight = screen_kit::addButton(menu, "eb_atkbt.png", Point(0.5f, 1.0f),
                                                                Point(320.0f, 440.0f), this,
                                                                &ExploreRewardLayer2::onFightClick, "fightButton")) {
            // Shown by showButton once the soul has appeared, so the fight can't be started
            // earlier.
            fight->setVisible(false);
            m_button = fight;
        }
        break;
    }
    case SubBattleRewardPlusData::kActivity:
        m_plusLabel = hiddenLabel(this, "+" + std::to_string(m_bonus->getPointActivity()), 48.0f, { 255, 255, 0 },
                                  Point(390.0f, 456.0f), kTopLeft);
        if (plat::Sprite* point = screen_kit::addFrame(this, "point.png", kTopLeft, Point(270.0f, 480.0f), 1)) {
            // Starts enlarged, as showAni shrinks it to 0.3 on its way to the lower left.
            point->setScale(1.4f);
            point->setVisible(false);
            m_point = point;
        }
        break;
    case SubBattleRewardPlusData::kStranger: {
        const StrangerInfoData* stranger = m_bonus->getStrangerInfo();
        const int icon = stranger ? stranger->get_iconId() : 0;
        // The icon number holds two values: the last four digits are the type, the rest selects
        // the status. For example, 20015 gives type 15 and 2 for the status lookup. A missing
        // stranger counts as 0 for both.
        const int type = icon % 10000;
        const std::string picture = "mon" + std::to_string(tables->getSpiritPicByID(type)) + "_"
            + std::to_string(tables->getStatusByID(type, icon / 10000)) + ".png";
        m_main = transparent(screen_kit::addArchivePicture(this, "monpic.zip", picture.c_str(), Point(0.5f, 0.5f),
                                                           Point(320.0f, 420.0f), 1),
                             0.5f);
        m_friendCode = stranger ? stranger->get_codeId() : 0;
        plat::Menu* menu = screen_kit::addMenu(this, 1);
        if (plat::MenuItemSprite* befriend = screen_kit::addButton(menu, "eb_requbt.png", Point(0.5f, 1.0f),
                                                                   Point(320.0f, 444.0f), this,
                                                                   &ExploreRewardLayer2::onFriendClick, "friendButton")) {
            befriend->setVisible(false);
            m_button = befriend;
        }
        break;
    }
    case SubBattleRewardPlusData::kBodyAdd:
    case SubBattleRewardPlusData::kFightAdd: {
        const bool ap = m_type == SubBattleRewardPlusData::kBodyAdd;
        // The two recoveries share this code and differ in side, text, colour and glow: AP is
        // green at x 174, BC is red at x 464.
        const float x = ap ? 174.0f : 464.0f;
        m_plusLabel = hiddenLabel(this, text(ap ? "bodyAdd" : "fightAdd") + " +"
                                      + std::to_string(ap ? m_bonus->getBodyAdd() : m_bonus->getFightAdd()),
                                  56.0f, ap ? plat::Color3B(0, 255, 0) : plat::Color3B(255, 0, 0), Point(x, 476.0f),
                                  Point(0.5f, 1.0f));
        // showPlus makes the label visible just before its FadeIn, so it has to start at opacity
        // 0. The activity label gets no fade beside its point picture and keeps its full opacity.
        m_plusLabel->setOpacity(0);
        if (plat::Sprite* glow = screen_kit::addFrame(this, ap ? "huilv_1.png" : "huihong_1.png", Point(0.5f, 0.0f),
                                                      Point(x, 240.0f), 1)) {
            glow->setVisible(false);
            (ap ? m_apGlow : m_bcGlow) = glow;
        }
        break;
    }
    case SubBattleRewardPlusData::kBehemoth:
        if (plat::Sprite* boss = screen_kit::addFrame(this, "explore_boss.png", Point(0.5f, 0.5f), Point(320.0f, 480.0f), 1)) {
            // A child of the boss picture, placed in that picture's coordinates. The scales
            // multiply, so it starts at 0.5 times 0.5, a quarter of its size, and reaches full
            // size as both grow to 1.
            m_bossAni = transparent(screen_kit::addFrame(boss, "bossani1.png", Point(0.5f, 0.5f), Point(264.0f, 386.0f), 1),
                                    0.5f);
            m_main = transparent(boss, 0.5f);
        }
        break;
    case SubBattleRewardPlusData::kFragment: {
        const FragmentInfoData* fragment = m_bonus->getFragmentInfo();
        // Icon 4 gives sp_04.png. If the sheet lacks the frame, m_fragment stays null and the
        // pop-up ends on the plain path.
        const std::string frame = "sp_0" + std::to_string(fragment ? fragment->getFragmentIcon() : 0) + ".png";
        m_fragment = transparent(screen_kit::addFrame(this, frame.c_str(), Point(0.5f, 0.5f), Point(320.0f, 520.0f), 1),
                                 0.5f);
        break;
    }
    default:
        break;
    }
    if (m_plusLabel)
        m_plusLabel->setName("plus");
    if (m_main)
        m_main->setName("main");
}

plat::Point ExploreRewardLayer2::posOfCardIndex() const
{
    // The slots are 74 px apart: slot 0 is at x 338 and slot 2 at 486. The head and the fragment
    // fly here while they shrink to nothing.
    return Point(338.0f + 74.0f * static_cast<float>(m_slot), 302.0f);
}

// Starts all sequences at the same moment. The bonus mostly waits until 1.7 s, when the cash and
// experience texts are gone or just going. By then the layer has moved up 64 px with all its
// children, so a node placed at y 520 is seen at 584 if the layer began at 0.
void ExploreRewardLayer2::showAni()
{
    if (m_coin) {
        Steps steps = { plat::DelayTime::create(0.5f) };
        add(steps, frames("cashani_", 8, 0.1f));
        m_coin->runAction(plat::Sequence::create(steps));
    }
    const bool stranger = m_type == SubBattleRewardPlusData::kStranger;
    if (m_main) {
        Steps steps = { plat::DelayTime::create(1.7f), appear(),
                        plat::CallFunc::create(this, &ExploreRewardLayer2::showButton) };
        if (stranger) {
            plat::RefPtr<ExploreRewardLayer2> self(this);
            // At 2.0 s, right after showButton, the stranger is handed to the continuation. This
            // is that bonus's report, since the layer's own sequence makes none when there is a
            // button. The captured reference keeps the pop-up alive until then.
            steps.push_back(plat::CallFunc::create([self] {
                if (self->m_continuation && self->m_bonus)
                    self->m_continuation->afterRewardStrange(self.get(), self->m_bonus->getStrangerInfo());
            }));
        }
        m_main->runAction(plat::Sequence::create(steps));
        // The halves grow in step with the whole that covers them, so they are at full size when
        // it goes.
        for (auto& half : m_halves) {
            if (half)
                half->runAction(plat::Sequence::create({ plat::DelayTime::create(1.7f), appear() }));
        }
    }
    if (m_plusLabel) {
        plat::Node* glow = m_apGlow ? m_apGlow.get() : m_bcGlow.get();
        if (glow) {
            Steps steps = { plat::DelayTime::create(1.7f) };
            // Which glow member is set also names the right frames; at most one of the two is set
            // by initUI.
            add(steps, frames(m_apGlow ? "huilv_" : "huihong_", 17, 0.1f));
            glow->runAction(plat::Sequence::create(steps));
        }
        // Activity points: number and picture show at 1.3 s, stand for 0.5 s, then fly off
        // together from 1.8 to 2.3 s. The label's 1.3 and 0.5 s must add up to the picture's 1.8
        // s.
        if (m_point) {
            m_point->runAction(plat::Sequence::create(
                { plat::DelayTime::create(1.8f),
                  plat::Spawn::create({ plat::MoveTo::create(0.5f, Point(40.0f, 284.0f)), plat::ScaleTo::create(0.5f, 0.3f) }) }));
            m_plusLabel->runAction(plat::Sequence::create(
                { plat::DelayTime::create(1.3f), plat::CallFunc::create(this, &ExploreRewardLayer2::showPlus),
                  plat::DelayTime::create(0.5f),
                  plat::Spawn::create({ plat::MoveTo::create(0.5f, Point(80.0f, 284.0f)), plat::ScaleTo::create(0.5f, 0.5f) }) }));
        } else {
            // AP and BC: the number fades in while it rises 32 px, from 1.7 to 2.2 s.
            m_plusLabel->runAction(plat::Sequence::create(
                { plat::DelayTime::create(1.7f), plat::CallFunc::create(this, &ExploreRewardLayer2::showPlus),
                  plat::Spawn::create({ plat::FadeIn::create(0.5f), plat::MoveBy::create(0.5f, Point(0.0f, 32.0f)) }) }));
        }
    }
    // The roar comes at 2.9 s: 1.7 s of waiting, 0.3 s to appear and 0.9 s more.
    if (m_bossAni)
        m_bossAni->runAction(plat::Sequence::create(
            { plat::DelayTime::create(1.7f), appear(), plat::DelayTime::create(0.9f),
              plat::CallFunc::create([] { SoundMgr::sharedSoundMgr()->beastoutSound(); }) }));
    if (m_fragment)
        m_fragment->runAction(plat::Sequence::create(
            { plat::DelayTime::create(1.7f),
              plat::Spawn::create({ appear(), plat::CallFunc::create(this, &ExploreRewardLayer2::showFragmentText) }),
              plat::DelayTime::create(0.5f),
              plat::Spawn::create({ plat::MoveTo::create(0.5f, posOfCardIndex()), plat::ScaleTo::create(0.5f, 0.0f) }) }));

    // The pop-up's own sequence: the texts, up 64 px, then by its path.
    Steps steps = { plat::CallFunc::create([] { SoundMgr::sharedSoundMgr()->getstoneSound(); }),
                    plat::CallFunc::create(this, &ExploreRewardLayer2::showText),
                    plat::MoveBy::create(0.5f, Point(0.0f, 64.0f)), plat::DelayTime::create(0.2f),
                    plat::CallFunc::create(this, &ExploreRewardLayer2::removeText) };
    plat::RefPtr<ExploreRewardLayer2> self(this);
    // With a fragment the texts come at 1.0 s and go at 1.7 s, just as the fragment appears. It
    // has shrunk away by 3.0 s, and afterRewardFrag follows at 3.4 s. The layer does not remove
    // itself on this path.
    if (m_fragment) {
        steps.insert(steps.begin(), plat::DelayTime::create(1.0f));
        steps.push_back(plat::DelayTime::create(1.7f));
        steps.push_back(plat::CallFunc::create([self] {
            if (self->m_continuation)
                self->m_continuation->afterRewardFrag(self.get(), self->m_slot);
        }));
    } else if (m_button) {
        // With a button the layer's own sequence ends when the texts are removed, and the pop-up
        // stays up. For a card, onFightClick makes the report later.
        steps.insert(steps.begin(), plat::DelayTime::create(0.5f));
    } else {
        steps.insert(steps.begin(), plat::DelayTime::create(0.5f));
        // The texts are gone at 1.2 s, so this wait puts the report at 2.4 s, after the number has
        // stopped moving.
        if (m_plusLabel)
            steps.push_back(plat::DelayTime::create(1.2f));
        if (m_bossAni)
            steps.push_back(plat::DelayTime::create(1.6f));
        steps.push_back(plat::CallFunc::create([self] { self->finish(); }));
        // The report comes at 2.8 s, before the roar at 2.9 s. Removing the layer at once would
        // stop the boss's actions and lose the sound, so it stays until 3.8 s.
        if (m_bossAni)
            steps.push_back(plat::DelayTime::create(1.0f));
        steps.push_back(plat::CallFunc::create(this, &ExploreRewardLayer2::removeSelf));
    }
    runAction(plat::Sequence::create(steps));
}

void ExploreRewardLayer2::finish()
{
    // Without a continuation nothing is reported, but the sequence that called this still removes
    // the layer.
    if (!m_continuation)
        return;
    if (m_type == SubBattleRewardPlusData::kBehemoth && m_bonus)
        m_continuation->afterRewardBoss(this, m_bonus->getSubBattleBehemoth());
    else
        m_continuation->afterReward(this);
}

void ExploreRewardLayer2::showText()
{
    for (plat::Node* node : { m_cashLabel.get(), m_expLabel.get(), m_coin.get() }) {
        if (node)
            node->setVisible(true);
    }
    // The delegate is told at the moment the texts appear, so figures it shows can change together
    // with them.
    updateExpAndCashInfo();
}

void ExploreRewardLayer2::updateExpAndCashInfo()
{
    if (m_delegate)
        m_delegate->updateExpAndCashInfo();
}

void ExploreRewardLayer2::removeText()
{
    // The list holds the addresses of the members so that they are cleared as well. A later
    // showText then skips these nodes instead of touching removed ones.
    for (plat::RefPtr<plat::Node>* node : { &m_cashLabel, &m_expLabel, &m_coin }) {
        if (*node) {
            (*node)->removeFromParent();
            *node = nullptr;
        }
    }
}

void ExploreRewardLayer2::showPlus()
{
    // The label's sequence calls this for all its bonus kinds; the nodes of the other kinds are
    // null and skipped.
    for (plat::Node* node : { m_plusLabel.get(), m_apGlow.get(), m_bcGlow.get(), m_point.get() }) {
        if (node)
            node->setVisible(true);
    }
    if (m_delegate)
        m_delegate->updateDescText();
}

void ExploreRewardLayer2::showButton()
{
    if (m_button)
        m_button->setVisible(true);
    // Told even without a button, since the boss picture comes through here too and its
    // description must also be updated.
    if (m_delegate)
        m_delegate->updateDescText();
}

// A fragment has neither a main picture nor a plus label, so neither showButton nor showPlus runs
// for it; this call tells the delegate in their place.
void ExploreRewardLayer2::showFragmentText()
{
    if (m_delegate)
        m_delegate->updateDescText();
}

void ExploreRewardLayer2::removeSelf()
{
    removeFromParent();
}

void ExploreRewardLayer2::onFightClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Hiding the button keeps a second tap from starting the fight, and its report, again.
    if (m_button)
        m_button->setVisible(false);
    plat::RefPtr<ExploreRewardLayer2> self(this);
    // The card's head appears from 0.6 to 0.8 s, holds for 0.5 s and shrinks into its slot by 1.8
    // s; then the continuation is told. The captured reference keeps the pop-up alive for that
    // call.
    if (m_head)
        m_head->runAction(plat::Sequence::create(
            { plat::DelayTime::create(0.6f), plat::Spawn::create({ plat::FadeIn::create(0.2f), plat::ScaleTo::create(0.2f, 1.0f) }),
              plat::DelayTime::create(0.5f),
              plat::Spawn::create({ plat::MoveTo::create(0.5f, posOfCardIndex()), plat::ScaleTo::create(0.5f, 0.0f) }),
              plat::CallFunc::create([self] {
                  if (self->m_continuation)
                      self->m_continuation->afterRewardCard(self.get(), self->m_slot);
              }) }));
    // Starts with alpha 0, flashes to full red and back between 0.2 and 0.4 s, and then removes
    // itself. The light below flashes at the same time, with the hit sound at its peak at 0.3 s.
    plat::LayerColor* red = plat::LayerColor::create(plat::Color4B(255, 0, 0, 0));
    addChild(red, 2);
    red->runAction(plat::Sequence::create({ plat::DelayTime::create(0.2f), plat::FadeIn::create(0.1f),
                                            plat::FadeOut::create(0.1f), plat::RemoveSelf::create() }));
    if (plat::Sprite* light = screen_kit::addPicture(this, "battle/f_light.png", Point(0.5f, 0.5f), Point(320.0f, 480.0f), 2)) {
        light->setOpacity(0);
        light->runAction(plat::Sequence::create(
            { plat::DelayTime::create(0.2f), plat::FadeIn::create(0.1f),
              plat::CallFunc::create([] { SoundMgr::sharedSoundMgr()->hitSound(); }), plat::FadeOut::create(0.1f),
              plat::DelayTime::create(0.2f), plat::RemoveSelf::create() }));
    }
    // The halves wait until 0.5 s, when the whole has been gone for 0.1 s. The first moves up 20
    // px and the second down 20 px, so the soul seems cut in two, and both fade out by 0.8 s.
    for (int k = 0; k < 2; ++k) {
        if (m_halves[k])
            m_halves[k]->runAction(plat::Sequence::create(
                { plat::DelayTime::create(0.5f), plat::MoveBy::create(0.2f, Point(0.0f, k == 0 ? 20.0f : -20.0f)),
                  plat::FadeOut::create(0.1f) }));
    }
    // Goes at 0.4 s, as the flash ends, so the change from the whole to the two halves is not
    // noticed.
    if (m_main)
        m_main->runAction(plat::Sequence::create({ plat::DelayTime::create(0.4f), plat::RemoveSelf::create() }));
}

void ExploreRewardLayer2::onFriendClick(plat::Object*)
{
    // Called before the request is sent. Unlike onFightClick, this neither hides the button nor
    // reports to the continuation, which already heard of the stranger in showAni.
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::AddFriendWithFriendCodeID(static_cast<int>(m_friendCode));
}
