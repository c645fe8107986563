/*
 * Shows a single card full screen, either as a catalogue entry worked out from the spirit tables
 * or as an owned card that is new or has just been improved. The catalogue form lets the player
 * switch between three statuses and has a back button. The other forms run a timeline: Tick raises
 * m_step, and updateUIByStep reveals the prepared lines at steps derived from which lines exist.
 * All nodes are built hidden or still by initUI, and onEnterTransitionDidFinish sets them moving.
 * Leaving goes through onBackClick, which opens the next card of a list when there is one, so this
 * screen often follows itself.
 */
#include "screens/cards/CardInfoLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/StarLevel.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "platform/actions/Animate.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/actions/TintTo.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
const Point kTopLeft(0.0f, 1.0f);
const Point kCentre(0.5f, 0.5f);
// Shared by the first picture, its replacements and the old picture, so that they cover one
// another exactly when they change.
const Point kPictureAt(320.0f, 534.0f);
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kBlack(0, 0, 0);

// Null both when the player's data is not there and when the uid is not owned.
CardData* ownedCard(const std::string& uid)
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    return owned ? owned->objectForKeyAs<CardData>(uid) : nullptr;
}

// The name may be null, which the callers use for the second copy of a text drawn as a shadow.
plat::LabelTTF* label(plat::Node* parent, const std::string& text, float size, const Point& at, const Point& anchor,
                      const char* name, int z = 3)
{
    plat::LabelTTF* made = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, 1.0f, kWhite, kBlack, anchor);
    if (name)
        made->setName(name);
    parent->addChild(made, z);
    return made;
}

// Wraps the text in a box of 550 by 180. The anchor is its upper left corner, so lines run
// downward from the given point.
plat::LabelTTF* boxed(plat::Node* parent, const std::string& text, float size, const Point& at, const char* name, int z = 3)
{
    plat::LabelTTF* made = plat::LabelTTF::create(text, kFont, size, plat::Size(550.0f, 180.0f), plat::TextAlignment::Left);
    made->setAnchorPoint(kTopLeft);
    made->setPosition(at);
    made->setName(name);
    parent->addChild(made, z);
    return made;
}

// For effects that end by themselves: the system removes itself when finished, so no pointer is
// kept. A file that can't be loaded just means no effect.
void particle(plat::Node* parent, const char* file, const Point& at, int z = 5)
{
    plat::ParticleSystem* system = plat::ParticleSystem::create(file);
    if (!system)
        return;
    system->setPosition(at);
    system->setScale(2.0f);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system, z);
}

// One round of a sparkle, to be repeated by the caller. The wait at the end differs between
// sparkles, which keeps them from blinking in step.
plat::Sequence* sparkleLoop(float wait)
{
    plat::Animate* frames = screen_kit::frameAnimation("starani_", 7, 0.1f);
    if (!frames)
        return nullptr;
    return plat::Sequence::create(
        { plat::FadeIn::create(0.1f), frames, plat::FadeOut::create(0.1f), plat::DelayTime::create(wait) });
}

}  // namespace

CardInfoLayer* CardInfoLayer::create()
{
    auto* layer = new CardInfoLayer;
    return plat::finishCreate(layer, layer->init());
}

// Unlocks the touches that onBackClick and onGoToResultClick locked on leaving. The sheets are
// released on the condition of the current screen, because the next card may already be shown by
// another layer of this kind that uses the same frames.
CardInfoLayer::~CardInfoLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ m_sheetsScreenId }, { "card/cardinfo.plist", "ani/guangquanhuiguang.plist",
                                                                       "ani/starani.plist", "ani/yinboquan.plist" });
}

bool CardInfoLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

// The card text means two things: a type id in the catalogue and the uid of an owned card in the
// other views. A null becomes an empty text. Outside the catalogue the whole screen takes taps, as
// those advance or close the timeline.
CardInfoLayer* CardInfoLayer::initWithViewType(int viewType, const char* card, int status)
{
    m_viewType = viewType;
    m_card = card ? card : "";
    initUI(m_card, status);
    if (m_viewType != kCatalogue) {
        m_step = 0;
        // Just after the menus, so that the OK and back buttons keep their taps.
        screen_kit::swallowAllTouches(this, plat::Menu::kDefaultHandlerPriority + 1);
    }
    return this;
}

CardInfoLayer* CardInfoLayer::initWithCardStatus(int status, const char* typeId)
{
    return initWithViewType(kCatalogue, typeId, status);
}

std::string CardInfoLayer::text(const char* key) const
{
    return StringTable::textIn(m_strings.get(), key);
}

// Builds the common art first and then branches on the view type. The strings and sheets have to
// be loaded before anything else, since text() and the frame names depend on them.
void CardInfoLayer::initUI(const std::string& card, int status)
{
    m_strings = StringTable::tableOf(kStrings);
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "card/cardinfo.plist", "card/cardcommon.plist", "info/elm.plist",
                               "ani/guangquanhuiguang.plist", "ani/starani.plist", "ani/yinboquan.plist" })
        frames->addSpriteFramesWithFile(sheet);

    // The card's values: a type of the spirit table (catalogue) or an owned card.
    plat::RefPtr<CardData> shown;
    int rare = 0;
    if (m_viewType == kCatalogue) {
        const int type = std::atoi(card.c_str());
        // The catalogue entry needn't be owned, so a temporary card at level 1 supplies the name,
        // rarity, element and picture.
        shown = CardData::create();
        shown->setTypeID(type);
        shown->setLevel(1);
        shown->setMaxLevel(BaseData::shareBaseData()->getSpiritLevelMaxUPByID(type));
        m_pictureId = shown->getSpiritPic();
        m_shownStatus = 1;
    } else {
        // May be null for a uid that is not owned. The rarity then stays 0 and the screen gets its
        // backdrops and buttons but no values.
        shown = ownedCard(card);
    }
    if (shown)
        rare = shown->getSpiritRare();

    m_background = screen_kit::addPicture(this, "card/cardmbg.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f), -2);
    screen_kit::addFrame(this, "c_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    // Three grades of backdrop: rarity 0 to 2, 3 to 4, and 5 upward. A card of rarity 4 gets the
    // "1s" picture.
    const char* rareBackground = rare < 3 ? "card/cardmq_1.png" : rare < 5 ? "card/cardmq_1s.png" : "card/cardmq_1g.png";
    m_rareBackground = screen_kit::addPicture(this, rareBackground, kTopLeft, Point(0.0f, 874.0f), -1);
    m_turning = screen_kit::addPicture(this, "card/cardmq2.png", kCentre, Point(320.0f, 564.0f), -1);
    if (m_viewType != kCatalogue) {
        const char* halo = rare < 5 ? "zhuanguang2.png" : "zhuanguang1.png";
        const float scales[] = { 1.4f, 2.4f };
        // Two copies of one halo at different sizes, turned against each other later. Below rarity
        // 5 they are dimmed to 120 of 255. An entry may stay null, so later code tests them.
        for (int i = 0; i < 2; ++i) {
            m_halos[i] = screen_kit::addFrame(this, halo, kCentre, Point(320.0f, 544.0f), 0);
            if (!m_halos[i])
                continue;
            m_halos[i]->setScale(scales[i]);
            m_halos[i]->setOpacity(rare < 5 ? 120 : 255);
        }
    }
    if (shown) {
        const int pictureStatus = m_viewType == kCatalogue ? 1 : shown->getSpiritStatus();
        // Picture 12 with status 3 is read as "mon12_3.png".
        const std::string picture = "mon" + std::to_string(shown->getSpiritPic()) + "_" + std::to_string(pictureStatus) + ".png";
        m_picture = screen_kit::addArchivePicture(this, "monpic.zip", picture.c_str(), kCentre, kPictureAt, 1);
        if (m_picture) {
            // Starts transparent; the fade-in begins when the transition to this screen has
            // finished.
            m_picture->setOpacity(0);
            m_picture->setName("cardPicture");
        }
    }

    screen_kit::addFrame(this, "c_downbg.png", kTopLeft, Point(0.0f, 224.0f), 1);
    m_titlePanel = screen_kit::addFrame(this, "cin_downbg01.png", Point(0.0f, 0.0f), Point(0.0f, 260.0f), 1);
    if (m_titlePanel)
        m_titlePanel->setName("titlePanel");
    screen_kit::addFrame(this, "c_name.png", kTopLeft, Point(0.0f, 874.0f), 2);
    if (shown) {
        const int element = shown->getSpiritElement();
        // Elements outside 1 to 6 get no icon.
        if (element >= 1 && element <= 6)
            screen_kit::addFrame(this, ("elm_" + std::to_string(element) + ".png").c_str(), kTopLeft,
                                 Point(8.0f, 870.0f), 3);
        if (StarLevel* stars = StarLevel::starWithLevel(rare)) {
            stars->setPosition(Point(540.0f, 836.0f));
            stars->setName("stars");
            addChild(stars, 3);
        }
        const char* name = shown->getSpiritName();
        label(this, name ? name : "", 32.0f, Point(60.0f, 850.0f), Point(0.0f, 0.5f), "cardName");
    }

    plat::Menu* menu = screen_kit::addMenu(this, 4, "buttons");
    if (m_viewType == kRaffleCards)
        screen_kit::addButton(menu, "cin_okbt.png", kTopLeft, Point(548.0f, 950.0f), this,
                              &CardInfoLayer::onGoToResultClick, "okButton");
    if (plat::MenuItemSprite* back = screen_kit::addButton(menu, "c_backbt.png", kTopLeft, Point(560.0f, 956.0f), this,
                                                            &CardInfoLayer::onBackClick, "backButton"))
        back->setVisible(m_viewType == kCatalogue);

    if (!shown)
        return;
    if (m_viewType == kCatalogue) {
        screen_kit::addFrame(this, "c_djbg.png", Point(0.0f, 0.5f), Point(20.0f, 906.0f), 2);
        screen_kit::addFrame(this, "c_lvcao.png", Point(0.0f, 0.5f), Point(230.0f, 906.0f), 2);
        m_expBar = screen_kit::makeBar("card/c_lv.png", Point(236.0f, 916.0f));
        // Has to exist before initCatalogue, whose checkDisplay call writes the level into it.
        m_levelLabel = label(this, "1", 28.0f, Point(120.0f, 906.0f), kCentre, "levelLabel");
        initCatalogue(status);
    } else {
        screen_kit::addFrame(this, "c_blackbg.png", kCentre, Point(320.0f, 288.0f), 2);
        screen_kit::addFrame(this, "c_midbg.png", Point(0.0f, 0.5f), Point(32.0f, 294.0f), 2);
        if (shown->getMulti_Num() > 0) {
            m_atkMark = screen_kit::addFrame(this, "c_atkup.png", kCentre, Point(464.0f, 680.0f), 3);
            if (m_atkMark) {
                m_atkMark->setVisible(false);
                m_atkMark->setName("atkMark");
            }
        }
        screen_kit::addFrame(this, "c_djbg01.png", Point(0.0f, 0.5f), Point(20.0f, 906.0f), 2);
        screen_kit::addFrame(this, "c_lvcao01.png", Point(0.0f, 0.5f), Point(230.0f, 906.0f), 2);
        m_expBar = screen_kit::makeBar("card/c_lv01.png", Point(236.0f, 916.0f));
        m_levelLabel = label(this, std::to_string(shown->getLevel()) + "/" + std::to_string(shown->getMaxLevel()), 28.0f,
                             Point(150.0f, 906.0f), kCentre, "levelLabel");
        label(this, std::to_string(shown->getSpiritCost()), 36.0f, Point(152.0f, 288.0f), kCentre, "costValue");
        label(this, std::to_string(shown->getSpiritHP()), 36.0f, Point(356.0f, 288.0f), kCentre, "hpValue");
        label(this, std::to_string(shown->getSpiritAtk()), 36.0f, Point(540.0f, 288.0f), kCentre, "atkValue");
        // Status 2 marks an improved card, which is compared with its earlier state. Any other
        // value is presented as a new card.
        if (status == 2)
            initImproved(shown.get());
        else
            initNewCard(shown.get());
        if (plat::Sprite* ripple = screen_kit::addFrame(this, "yinboquan0001.png", kCentre, Point(568.0f, 70.0f), 4)) {
            ripple->setOpacity(0);
            if (plat::Animate* rings = screen_kit::frameAnimation("yinboquan000", 9, 0.08f))
                ripple->runAction(plat::RepeatForever::create(
                    plat::Sequence::create({ plat::DelayTime::create(0.1f), rings, plat::FadeOut::create(0.1f) })));
        }
    }
    if (m_expBar) {
        m_expBar->setPercentage(0.0f);
        m_expBar->setName("expBar");
        addChild(m_expBar, 3);
    }
}

// The status given is the highest one the player may look at. With 2, the first two buttons work
// and the third shows the "no" art and is disabled.
void CardInfoLayer::initCatalogue(int status)
{
    const int type = std::atoi(m_card.c_str());
    BaseData* tables = BaseData::shareBaseData();
    plat::Menu* menu = screen_kit::addMenu(this, 4, "statusButtons");
    screen_kit::addFrame(this, "cin_smallbg.png", kTopLeft, Point(262.0f, 286.0f), 2);
    screen_kit::addButton(menu, "cin_1.png", kTopLeft, Point(350.0f, 320.0f), this, &CardInfoLayer::onType1Click,
                          "status1Button");
    plat::MenuItemSprite* second = screen_kit::addButton(menu, status >= 2 ? "cin_2.png" : "cin_no.png", kTopLeft,
                                                         Point(440.0f, 320.0f), this, &CardInfoLayer::onType2Click,
                                                         "status2Button");
    if (second && status < 2)
        second->setEnabled(false);
    plat::MenuItemSprite* third = screen_kit::addButton(menu, status >= 3 ? "cin_3.png" : "cin_no.png", kTopLeft,
                                                        Point(530.0f, 320.0f), this, &CardInfoLayer::onType3Click,
                                                        "status3Button");
    if (third) {
        third->setEnabled(status >= 3);
        const UserPictureData* cards = UserData::sharedUserData()->getPicData();
        // Apart from being enabled, the third button appears only if the player's data allows the
        // second level cap.
        third->setVisible(cards && cards->getIsCanLevelMaxUp());
    }

    // The three statuses: levels 1, the first and the second cap; HP and
    // ATK grow with the card rule.
    const int caps[3] = { 1, tables->getSpiritLevelMaxByID(type), tables->getSpiritLevelMaxUPByID(type) };
    for (int i = 0; i < 3; ++i) {
        // A temporary card is set to the level in question and asked for its HP and ATK, so the
        // figures follow the same rule as those of owned cards.
        plat::RefPtr<CardData> at = CardData::create();
        at->setTypeID(type);
        at->setLevel(std::max(1, caps[i]));
        m_levels[i] = std::max(1, caps[i]);
        m_hps[i] = at->getSpiritHP();
        m_atks[i] = at->getSpiritAtk();
    }
    m_statsBacking = screen_kit::addFrame(this, "c_midbg.png", Point(0.0f, 0.5f), Point(60.0f, 76.0f), 2);
    m_costLabel = label(this, std::to_string(tables->getSpiritCostByID(type)), 40.0f, Point(154.0f, 60.0f), kCentre,
                        "costLabel");
    m_hpLabel = label(this, "", 32.0f, Point(346.0f, 56.0f), kCentre, "hpLabel");
    m_atkLabel = label(this, "", 32.0f, Point(526.0f, 56.0f), kCentre, "atkLabel");
    // Transparent at first because the description has the lower area to itself; costHpAtkAction
    // fades the figures in later.
    for (plat::Node* node : { static_cast<plat::Node*>(m_statsBacking), static_cast<plat::Node*>(m_costLabel),
                              static_cast<plat::Node*>(m_hpLabel), static_cast<plat::Node*>(m_atkLabel) }) {
        if (node)
            node->setOpacity(0);
    }
    checkDisplay(1);

    // The title (on the title panel) and description, alternating with the skill.
    plat::Node* titlePanel = m_titlePanel ? static_cast<plat::Node*>(m_titlePanel) : this;
    // The same text twice, 2 points apart in both directions, gives the title a shadow.
    plat::LabelTTF* titleShadow = label(titlePanel, text("title"), 32.0f, Point(52.0f, 96.0f), Point(0.0f, 0.0f), nullptr);
    plat::LabelTTF* title = label(titlePanel, text("title"), 32.0f, Point(54.0f, 98.0f), Point(0.0f, 0.0f), "title");
    const char* description = tables->getSpiritDescByID(type);
    plat::LabelTTF* desc = boxed(this, description ? description : "", 24.0f, Point(72.0f, 154.0f), "description");
    // One round lasts 6 + 0.5 + 7 + 0.5 = 14 seconds: the texts hold for 6, are gone from 6.5 to
    // 13.5 and then return. The skill texts have to keep the same total, or the two groups would
    // drift into each other.
    for (plat::Node* node : { static_cast<plat::Node*>(titleShadow), static_cast<plat::Node*>(title),
                              static_cast<plat::Node*>(desc) })
        node->runAction(plat::RepeatForever::create(plat::Sequence::create(
            { plat::DelayTime::create(6.0f), plat::FadeOut::create(0.5f), plat::DelayTime::create(7.0f),
              plat::FadeIn::create(0.5f) })));
    plat::RefPtr<CardData> first = CardData::create();
    first->setTypeID(type);
    // The name and description are those of skill level 1.
    first->setSkillLevel(1);
    const char* skillName = first->getSpiritSkillName();
    // A type without a skill gets no second group of texts, though the title and description still
    // fade out on their cycle.
    if (tables->getSpiritSkillByID(type) > 0 && skillName) {
        const char* skillDesc = first->getSpiritSkillDesc();
        plat::LabelTTF* nameShadow = label(titlePanel, skillName, 28.0f, Point(52.0f, 96.0f), Point(0.0f, 0.0f), nullptr);
        plat::LabelTTF* name = label(titlePanel, skillName, 28.0f, Point(54.0f, 98.0f), Point(0.0f, 0.0f), "skillName");
        plat::LabelTTF* skill = boxed(this, skillDesc ? skillDesc : "", 24.0f, Point(72.0f, 154.0f), "skillDesc");
        for (plat::Node* node : { static_cast<plat::Node*>(nameShadow), static_cast<plat::Node*>(name),
                                  static_cast<plat::Node*>(skill) }) {
            node->setOpacity(0);
            // Also 14 seconds: the wait of 6.5 lets the title fade out first, the skill is visible
            // until 13, and it has faded by 13.5, when the title starts to return.
            node->runAction(plat::RepeatForever::create(plat::Sequence::create(
                { plat::DelayTime::create(6.5f), plat::FadeIn::create(0.5f), plat::DelayTime::create(6.0f),
                  plat::FadeOut::create(0.5f), plat::DelayTime::create(0.5f) })));
        }
    }
}

// Runs the stats through the same 14 second round as the skill texts. It is started after the
// transition rather than in initCatalogue.
void CardInfoLayer::costHpAtkAction()
{
    for (plat::Node* node : { static_cast<plat::Node*>(m_statsBacking), static_cast<plat::Node*>(m_costLabel),
                              static_cast<plat::Node*>(m_hpLabel), static_cast<plat::Node*>(m_atkLabel) }) {
        if (node)
            node->runAction(plat::RepeatForever::create(plat::Sequence::create(
                { plat::DelayTime::create(6.5f), plat::FadeIn::create(0.5f), plat::DelayTime::create(6.0f),
                  plat::FadeOut::create(0.5f), plat::DelayTime::create(0.5f) })));
    }
}

// Statuses 1 to 3 select entries 0 to 2 of the arrays that initCatalogue filled. Anything else is
// ignored, which keeps the index within them.
void CardInfoLayer::checkDisplay(int status)
{
    if (status < 1 || status > 3)
        return;
    CCLabelHelper::UpdateLabelString(m_hpLabel, std::to_string(m_hps[status - 1]).c_str());
    CCLabelHelper::UpdateLabelString(m_atkLabel, std::to_string(m_atks[status - 1]).c_str());
    CCLabelHelper::UpdateLabelString(m_levelLabel, std::to_string(m_levels[status - 1]).c_str());
}

// Swaps the picture for that of another status. Tapping the status already shown rewrites the same
// figures and stops before the sound and the fade.
void CardInfoLayer::showPicture(int status)
{
    checkDisplay(status);
    if (status == m_shownStatus)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_picture)
        m_picture->removeFromParent();
    const std::string picture = "mon" + std::to_string(m_pictureId) + "_" + std::to_string(status) + ".png";
    // Overwrites the pointer to the picture just removed. It becomes null if the archive has no
    // such picture, and the screen then goes on without one.
    m_picture = screen_kit::addArchivePicture(this, "monpic.zip", picture.c_str(), kCentre, kPictureAt, 1);
    if (m_picture) {
        m_picture->setName("cardPicture");
        m_picture->setOpacity(0);
        m_picture->runAction(plat::FadeIn::create(0.5f));
    }
    m_shownStatus = status;
}

void CardInfoLayer::onType1Click(plat::Object*)
{
    showPicture(1);
}

void CardInfoLayer::onType2Click(plat::Object*)
{
    showPicture(2);
}

void CardInfoLayer::onType3Click(plat::Object*)
{
    showPicture(3);
}

// Prepares a line of the timeline at its final place but invisible, so updateUIByStep only has to
// switch it on. Whether a line exists also decides the timing, through expLines and statusStep.
plat::LabelTTF* CardInfoLayer::addRevealLine(const std::string& line, float y, const char* name)
{
    plat::LabelTTF* made = boxed(this, line, 28.0f, Point(36.0f, y), name);
    made->setVisible(false);
    return made;
}

// Compares the card's state before the improvement with the present one and prepares a line for
// what has changed. If no earlier state is stored, it stops with no lines, and the timeline then
// runs as for a new card.
void CardInfoLayer::initImproved(const CardData* after)
{
    for (plat::Sprite* halo : m_halos) {
        if (halo)
            halo->setVisible(false);
    }
    if (m_titlePanel)
        m_titlePanel->setVisible(false);
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    plat::Array* befores = cards ? cards->getArCardAnnexBeforeForGacha() : nullptr;
    // Kept while its entry leaves the list below.
    plat::RefPtr<CardData> before(befores && befores->count() > 0 ? dynamic_cast<CardData*>(befores->objectAtIndex(0))
                                                                  : nullptr);
    if (!before)
        return;
    if (m_expBar)
        screen_kit::setBarPercent(m_expBar, static_cast<float>(before->getSpiritExpRate()));
    // The level counter starts at the old level and climbs to the new one, while the cap shown
    // beside it is already the new one.
    m_oldLevel = before->getLevel();
    m_newLevel = after->getLevel();
    m_finalPercent = after->getSpiritExpRate();
    m_maxShown = after->getMaxLevel();
    m_levelCounter = m_oldLevel;
    CCLabelHelper::UpdateLabelString(m_levelLabel,
                                     (std::to_string(m_oldLevel) + "/" + std::to_string(m_maxShown)).c_str());
    const char* nameText = after->getSpiritName();
    const std::string name = text("leftk") + (nameText ? nameText : "") + text("rightk");
    m_expLabel = addRevealLine(name + text("expup") + "\n", 200.0f, "expLine");
    // From level 5 to 8 the line reports 3 levels, followed by the old and new HP and ATK. The
    // difference is taken in long long so that extreme levels can't overflow an int.
    if (before->getLevel() < after->getLevel()) {
        const std::string line = name + text("levelup")
            + std::to_string(static_cast<long long>(after->getLevel()) - before->getLevel()) + " \n"
            + text("hp") + " " + std::to_string(before->getSpiritHP()) + " " + text("jiantou") + " "
            + std::to_string(after->getSpiritHP()) + " " + text("atk") + " " + std::to_string(before->getSpiritAtk()) + " "
            + text("jiantou") + " " + std::to_string(after->getSpiritAtk()) + "\n\n";
        m_levelUpLabel = addRevealLine(line, 164.0f, "levelUpLine");
    }
    if (before->getMaxLevel() < after->getMaxLevel()) {
        const std::string line = name + text("levelmax") + std::to_string(before->getMaxLevel()) + " " + text("jiantou")
            + " " + text("level") + std::to_string(after->getMaxLevel()) + "\n";
        // Uses the same height as the experience line, which is why updateUIByStep hides the first
        // lines before showing this one.
        m_levelCapLabel = addRevealLine(line, 200.0f, "levelCapLine");
        cards->setIsHasLevelUpItem(false);
    }
    // The flag says that a skill item was used, so a line appears even if the skill level did not
    // rise. It is cleared here so that the next card doesn't report it again.
    if (cards->getIsHasSkillUpItem()) {
        const std::string line = before->getSkillLevel() < after->getSkillLevel()
            ? name + text("skillup") + std::to_string(before->getSkillLevel()) + " " + text("jiantou") + " "
                + std::to_string(after->getSkillLevel()) + "\n"
            : name + text("skillupfail") + "\n";
        // At 200 when alone, and at 128 below the cap line when there is one.
        m_skillLabel = addRevealLine(line, m_levelCapLabel ? 128.0f : 200.0f, "skillLine");
        cards->setIsHasSkillUpItem(false);
    }
    if (before->getSpiritStatus() < after->getSpiritStatus()) {
        // The height is 2 * (100 - o): 200 with no line above, 164 below a skill line, 128 below a
        // cap line and 92 below both.
        const int o = (m_levelCapLabel ? 36 : 0) + (m_skillLabel ? 18 : 0);
        m_statusLabel = addRevealLine(name + text("status") + "\n", static_cast<float>(2 * (100 - o)), "statusLine");
        // The new picture stays hidden and the old one takes its place until the status step
        // brings on the change.
        if (m_picture)
            m_picture->setVisible(false);
        const std::string old = "mon" + std::to_string(after->getSpiritPic()) + "_" +
            std::to_string(before->getSpiritStatus()) + ".png";
        m_oldPicture = screen_kit::addArchivePicture(this, "monpic.zip", old.c_str(), kCentre, kPictureAt, 1);
        if (m_oldPicture)
            m_oldPicture->setName("oldPicture");
    }
    // The list works as a queue: the entry used is removed, so the first one next time belongs to
    // the next card. It comes last, after the early return for a missing entry, and the card
    // itself lives on in before.
    befores->removeObjectAtIndex(0);
}

// Presents a card that was just obtained: sparkles, its skill and, from rarity 3, an animated
// title.
void CardInfoLayer::initNewCard(const CardData* card)
{
    struct Sparkle {
        Point at;
        float scale;
        float wait;
    };
    const Sparkle sparkles[] = { { { 162.0f, 612.0f }, 1.0f, 0.2f }, { { 302.0f, 572.0f }, 0.7f, 0.3f },
                                 { { 202.0f, 432.0f }, 1.2f, 0.1f }, { { 422.0f, 532.0f }, 0.5f, 0.15f } };
    for (const Sparkle& sparkle : sparkles) {
        plat::Sprite* star = screen_kit::addFrame(this, "starani_1.png", kCentre, sparkle.at, 2);
        plat::Sequence* loop = sparkleLoop(sparkle.wait);
        // A sparkle needs both its sprite and its animation. With either missing it is skipped,
        // and the others still appear.
        if (!star || !loop)
            continue;
        star->setScale(sparkle.scale);
        star->setOpacity(0);
        star->setName("sparkle");
        star->runAction(plat::RepeatForever::create(loop));
    }
    // The skill's name on the title panel, its description on the lower one.
    const char* skillName = card->getSpiritSkillName();
    plat::Node* titlePanel = m_titlePanel ? static_cast<plat::Node*>(m_titlePanel) : this;
    label(titlePanel, skillName ? skillName : "", 32.0f, Point(52.0f, 96.0f), Point(0.0f, 0.0f), nullptr);
    label(titlePanel, skillName ? skillName : "", 32.0f, Point(54.0f, 98.0f), Point(0.0f, 0.0f), "skillName");
    const char* skillDesc = card->getSpiritSkillDesc();
    boxed(this, skillDesc ? skillDesc : "", 24.0f, Point(72.0f, 154.0f), "skillDesc");
    const int rare = card->getSpiritRare();
    if (rare < 3)
        return;
    // Rarity 4 loads "card/rare4text.plist" and uses frames named from "rare4_1.png" on.
    const std::string sheet = "card/rare" + std::to_string(rare) + "text.plist";
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(sheet);
    const std::string prefix = "rare" + std::to_string(rare) + "_";
    m_rareTitle = screen_kit::addFrame(this, (prefix + "1.png").c_str(), kCentre, Point(322.0f, 332.0f), 4);
    plat::Animate* titleFrames = screen_kit::frameAnimation(prefix, 5, 0.08f);
    // A single frame animation that puts the first picture back before the pause, so the title
    // rests on it.
    plat::Animate* back = screen_kit::frameAnimation(prefix, 1, 0.08f);
    if (m_rareTitle) {
        // Shown at step 1 of the timeline.
        m_rareTitle->setVisible(false);
        m_rareTitle->setName("rareTitle");
        if (titleFrames && back)
            m_rareTitle->runAction(plat::RepeatForever::create(plat::Sequence::create(
                { plat::DelayTime::create(0.5f), titleFrames, back, plat::DelayTime::create(2.1f) })));
    }
    // Comes after the sprite and both animations are built, because they look their frames up by
    // name. They hold the frames they use, so the cache entries are no longer needed.
    frames->removeSpriteFramesFromFile(sheet);
}

long long CardInfoLayer::expLines() const
{
    return m_expLabel ? static_cast<long long>(m_newLevel) - m_oldLevel + 1 : 0;
}

// The step at which the status line is due: after the experience fills, with two steps for each of
// the level, cap and skill lines that exist. Level 5 to 8 with a new cap and no skill line gives 4
// + 2 + 2 + 2 = 10. A new card gives 2.
long long CardInfoLayer::statusStep() const
{
    const int m = m_levelUpLabel ? 2 : 0;
    const int p = m_levelCapLabel ? 2 : 0;
    const int q = m_skillLabel ? 2 : 0;
    return expLines() + 2 + m + p + q;
}

// Motion starts here and not in initUI, so nothing of it is lost during the transition between
// screens.
void CardInfoLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    if (m_expBar)
        m_expBar->runAction(plat::ProgressFromTo::create(0.1f, 0.0f, m_expBar->getPercentage()));
    if (m_turning)
        m_turning->runAction(plat::RepeatForever::create(plat::RotateBy::create(50.0f, 359.88f)));
    if (m_picture)
        m_picture->runAction(plat::FadeIn::create(0.6f));
    if (m_viewType == kCatalogue) {
        // The catalogue has no timeline: Tick is never scheduled for it.
        costHpAtkAction();
        return;
    }
    schedule(&CardInfoLayer::Tick, kTick);
    // An improved card gets the experience effect and skips the halos, which initImproved has
    // hidden.
    if (m_expLabel) {
        particle(this, "lz_mon_expup.plist", Point(320.0f, 564.0f));
        return;
    }
    SoundMgr::sharedSoundMgr()->mongetSound();
    // The halos turn in opposite directions, one round in about 5 seconds and the other in about
    // 3.
    if (m_halos[0])
        m_halos[0]->runAction(plat::RepeatForever::create(plat::RotateBy::create(5.0f, 359.88f)));
    if (m_halos[1])
        m_halos[1]->runAction(plat::RepeatForever::create(plat::RotateBy::create(3.0f, -359.88f)));
}

void CardInfoLayer::Tick(float)
{
    ++m_step;
    updateUIByStep();
}

// Raises the displayed level by one per call and unschedules itself at the new level. It counts
// before it tests, so it must not be started without a level to gain; updateUIByStep checks that.
void CardInfoLayer::updateLevelLb(float)
{
    ++m_levelCounter;
    CCLabelHelper::UpdateLabelString(m_levelLabel,
                                     (std::to_string(m_levelCounter) + "/" + std::to_string(m_maxShown)).c_str());
    if (m_levelCounter >= m_newLevel)
        unschedule(&CardInfoLayer::updateLevelLb);
}

// The argument is not used: the count runs from m_levelCounter to m_newLevel.
void CardInfoLayer::countLevels(int)
{
    schedule(&CardInfoLayer::updateLevelLb, kTick);
}

void CardInfoLayer::showAtkMark()
{
    if (m_atkMark)
        m_atkMark->setVisible(true);
}

// Fires what is due at the current step. The tests are for equality, so a step that passed without
// this call would lose its event; for that reason onTouchEnded calls it too when it advances an
// improved card. For level 5 to 8 with a new cap, the experience line comes at 2, the level line
// at 6, the cap line at 8 and the status line at 10.
void CardInfoLayer::updateUIByStep()
{
    const long long k = expLines();
    const int m = m_levelUpLabel ? 2 : 0;
    const int p = m_levelCapLabel ? 2 : 0;
    const long long e = statusStep();
    const auto hideFirstLines = [this] {
        if (m_expLabel)
            m_expLabel->setVisible(false);
        if (m_levelUpLabel)
            m_levelUpLabel->setVisible(false);
    };
    if (m_step == 1 && !m_expLabel && m_rareTitle)
        m_rareTitle->setVisible(true);
    if (m_step == 2 && m_expLabel) {
        m_expLabel->setVisible(true);
        const long long levels = static_cast<long long>(m_newLevel) - m_oldLevel;
        if (m_expBar) {
            std::vector<plat::FiniteTimeAction*> fills;
            if (levels > 0) {
                // First fills the bar from where it stands to the end. For three levels gained,
                // two full rounds and the final partial fill follow, four fills in all.
                fills.push_back(screen_kit::barFill(0.5f, m_expBar->getPercentage(), 100.0f));
                // The whole fills between as one action, however many levels.
                if (levels > 1)
                    fills.push_back(plat::Repeat::create(screen_kit::barFill(0.5f, 0.0f, 100.0f),
                                                         static_cast<unsigned>(std::min<long long>(levels - 1, UINT_MAX))));
                fills.push_back(screen_kit::barFill(0.5f, 0.0f, static_cast<float>(m_finalPercent)));
            } else {
                fills.push_back(
                    screen_kit::barFill(0.5f, m_expBar->getPercentage(), static_cast<float>(m_finalPercent)));
            }
            m_expBar->runAction(plat::Sequence::create(fills));
        }
        if (levels > 0)
            countLevels(levels);
    }
    if (m_step == k + 2 && m_levelUpLabel) {
        particle(this, "lz_mon_complete.plist", Point(320.0f, 548.0f));
        m_levelUpLabel->setVisible(true);
        SoundMgr::sharedSoundMgr()->monexpSound();
    }
    if (m_step == k + m + 2 && m_levelCapLabel) {
        // The cap and skill lines may stand where the experience line was, so that one and the
        // level line have to go first.
        hideFirstLines();
        m_levelCapLabel->setVisible(true);
    }
    if (m_step == k + m + p + 2 && m_skillLabel) {
        hideFirstLines();
        m_skillLabel->setVisible(true);
    }
    if (m_step == e && m_statusLabel) {
        hideFirstLines();
        m_statusLabel->setVisible(true);
        // The backdrops fade out to set off the change of status and return twelve steps later.
        for (plat::Sprite* backdrop : { m_background, m_rareBackground }) {
            if (backdrop)
                backdrop->runAction(plat::FadeOut::create(0.5f));
        }
        if (m_atkMark)
            m_atkMark->setVisible(false);
        SoundMgr::sharedSoundMgr()->monchangeSound();
        if (plat::ParticleSystem* change = plat::ParticleSystem::create("lz_mon_change.plist")) {
            change->setPosition(Point(320.0f, 424.0f));
            change->setScale(2.0f);
            change->setAutoRemoveOnFinish(true);
            addChild(change, 5);
            // Kept, unlike the effects made by particle(), because the step that ends the change
            // removes it.
            m_changeParticle = change;
        }
        if (m_picture) {
            // The picture was hidden by initImproved and may have been faded in meanwhile, so it
            // is made transparent before it is shown.
            m_picture->setOpacity(0);
            m_picture->setVisible(true);
            std::vector<plat::FiniteTimeAction*> steps;
            // Six pulses of 0.4 + 0.4 + 0.3 = 1.1 seconds each, then 0.6 to settle: 7.2 seconds in
            // total. The last actions leave the picture opaque and at scale 1.
            for (int i = 0; i < 6; ++i)
                steps.push_back(plat::Sequence::create(
                    { plat::Spawn::create({ plat::ScaleTo::create(0.4f, 1.5f), plat::FadeIn::create(0.3f) }),
                      plat::Spawn::create({ plat::ScaleTo::create(0.4f, 1.0f), plat::FadeOut::create(0.3f) }),
                      plat::DelayTime::create(0.3f) }));
            steps.push_back(plat::FadeIn::create(0.1f));
            steps.push_back(plat::ScaleTo::create(0.3f, 1.5f));
            steps.push_back(plat::ScaleTo::create(0.2f, 1.0f));
            m_picture->runAction(plat::Sequence::create(steps));
        }
    }
    // Ends the change of status: the old picture goes and the new one remains, with the attack
    // mark if the card has one.
    if (m_step == e + 12 && m_statusLabel) {
        for (plat::Sprite* backdrop : { m_background, m_rareBackground }) {
            if (backdrop)
                backdrop->runAction(plat::FadeIn::create(0.5f));
        }
        if (m_oldPicture)
            m_oldPicture->setVisible(false);
        showAtkMark();
        if (m_changeParticle) {
            m_changeParticle->removeFromParent();
            m_changeParticle = nullptr;
        }
        particle(this, "lz_mon_complete.plist", Point(320.0f, 548.0f));
        SoundMgr::sharedSoundMgr()->monexpSound();
    }
}

// Taps before step 2 are not taken, so a touch left over from the previous screen can't close this
// one at once.
bool CardInfoLayer::onTouchBegan(plat::Touch*)
{
    return m_step >= 2;
}

// A tap closes the screen after the timeline has run out, or moves it on by one step while the
// lines are being shown. With expLines of 4 and a status step of 10, taps advance steps 6 to 9;
// during the bar fills and the change of status they do nothing.
void CardInfoLayer::onTouchEnded(plat::Touch*)
{
    const long long e = statusStep();
    if (m_step >= e + statusSpan()) {
        onBackClick(nullptr);
        return;
    }
    if (m_step > expLines() + 1 && m_step < e) {
        ++m_step;
        if (m_expLabel)
            updateUIByStep();
    }
}

void CardInfoLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &CardInfoLayer::onBackClick);
}

// Leaves the screen in the direction the view type asks for. m_left lets this happen once, since a
// tap, the back key and a button can all arrive while the switch is under way.
void CardInfoLayer::onBackClick(plat::Object*)
{
    if (m_left)
        return;
    m_left = true;
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    unschedule(&CardInfoLayer::Tick);
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    // Returns the next entry of the list and moves the stored index to it: from 0 in a list of
    // three to 1. At the last entry, or without a list, it returns null and leaves the index
    // alone.
    const auto nextOfList = [cards]() -> const CardGachaData* {
        plat::Array* list = cards ? cards->getArCardGacha() : nullptr;
        const int index = cards ? cards->getTempCardIndex() : -1;
        if (!list || index < 0 || index + 1 >= static_cast<int>(list->count()))
            return nullptr;
        cards->setTempCardIndex(index + 1);
        return dynamic_cast<const CardGachaData*>(list->objectAtIndex(static_cast<unsigned int>(index + 1)));
    };
    switch (m_viewType) {
    case kResults:
    case kRaffleCards:
        // The next card opens in the same view type, so the chain continues until the list ends or
        // an entry has no card id.
        if (const CardGachaData* next = nextOfList(); next && next->getCardID()) {
            SceneMgr::goCardInfoUI(next->getCardID()->getCString(), next->getCardStatus(), m_viewType);
            return;
        }
        if (m_viewType == kRaffleCards)
            SceneMgr::goRaffleResultUI();
        else
            SceneMgr::goBack();
        return;
    case kFightCards: {
        BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
        plat::Dictionary* won = result ? result->getDtCards() : nullptr;
        std::vector<std::string> uids = won ? won->keys() : std::vector<std::string>();
        // Each card has its own screen, and this position is looked up anew each time. Sorting
        // gives the uids a fixed order, so the stored index neither repeats nor skips one.
        std::sort(uids.begin(), uids.end());
        const int index = result ? result->getCardShowIndex() : 0;
        if (result && index >= 0 && index < static_cast<int>(uids.size())) {
            // The index names the next card to show and is raised before the switch, as the new
            // screen reads it when it is left in turn.
            result->setCardShowIndex(index + 1);
            const auto* status = won->objectForKeyAs<plat::Integer>(uids[static_cast<std::size_t>(index)]);
            SceneMgr::goCardInfoUIWhiteScene(uids[static_cast<std::size_t>(index)].c_str(),
                                             status ? status->intValue() : 0, kFightCards);
            return;
        }
        SceneMgr::goFightResultUI();
        return;
    }
    default:
        SceneMgr::goBack();
        return;
    }
}

// Skips the remaining cards. Setting the index to the last entry leaves nothing for onBackClick to
// continue with; an empty list gives -1. It shares m_left with onBackClick, so only one of the two
// takes effect.
void CardInfoLayer::onGoToResultClick(plat::Object*)
{
    if (m_left)
        return;
    m_left = true;
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    unschedule(&CardInfoLayer::Tick);
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    if (plat::Array* list = cards ? cards->getArCardGacha() : nullptr)
        cards->setTempCardIndex(static_cast<int>(list->count()) - 1);
    SceneMgr::goRaffleResultUI();
}

void registerCardInfoLayer(ScreenRegistry& registry)
{
    // Called as (card uid, status, view type).
    registry.cardInfo = [](const char* uid, int status, int viewType) -> plat::Layer* {
        CardInfoLayer* layer = CardInfoLayer::create();
        return layer ? layer->initWithViewType(viewType, uid, status) : nullptr;
    };
    // The catalogue entry takes the type id first and the status second, while initWithCardStatus
    // expects them the other way round.
    registry.illustrationCardInfo = [](const char* typeId, int status) -> plat::Layer* {
        CardInfoLayer* layer = CardInfoLayer::create();
        return layer ? layer->initWithCardStatus(status, typeId) : nullptr;
    };
}
