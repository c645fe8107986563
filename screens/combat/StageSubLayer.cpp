/*
 * Shows the run screen of a stage challenge and holds its buttons back until the opening run is
 * over. init loads strings and sheets, builds the picture and checks the troop against the stage's
 * rule. Once the transition ends, tipsShow picks the way on: a reward overlay that later calls
 * afterTipShow, the run itself, or beStay when the run was already seen. The run scrolls the
 * ground while a gate slides in, and its arrival calls stopRun. Two flags steer the input:
 * m_runStopped opens the click handlers, and m_fightAllowed decides whether the fight button is
 * enabled.
 */
#include "screens/combat/StageSubLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/CardData.h"
#include "data/player/TianGongData.h"
#include "data/player/TianMenData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserStageData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/CallFuncN.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/app/Director.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardLists.h"
#include "screens/common/ScreenKit.h"

#include <cmath>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kSheet = "stage/dungeonrush.plist";
const Point kOrigin(0.0f, 0.0f);

// Can give null, so the callers test the result before they read from it.
UserStageData* stages()
{
    return UserData::sharedUserData()->getStageData();
}

}  // namespace

// --- The ground ------------------------------------------------------------------------------

StageGroundLayer* StageGroundLayer::create(int type)
{
    auto* layer = new StageGroundLayer;
    if (!plat::finishCreate(layer, layer->init()))
        return nullptr;
    // The tiles are added only after init has succeeded, as they become children of the layer.
    layer->initUI(type);
    return layer;
}

void StageGroundLayer::initUI(int type)
{
    // The picture numbers start at 1 and the types at 0, so type 0 uses dr_ground1.png.
    const std::string frame = "dr_ground" + std::to_string(type + 1) + ".png";
    m_a = screen_kit::addFrame(this, frame.c_str(), kOrigin, kOrigin, 0);
    if (!m_a)
        return;
    m_width = m_a->getContentSize().width;
    // The second tile starts one unit early, so the two overlap and no gap shows at the seam. This
    // makes m_width - 1 the scroll step used in all the moves below.
    m_b = screen_kit::addFrame(this, frame.c_str(), kOrigin, Point(m_width - 1.0f, 0.0f), 0);
    m_a->setName("groundA");
    if (m_b)
        m_b->setName("groundB");
}

// Moves a tile left by the distance, then hands it to actionFinishedWithSprite, which starts the
// next move. That chain keeps the ground scrolling until stopRun removes the actions.
void StageGroundLayer::moveTile(plat::Node* tile, float distance, float duration)
{
    // The callback holds this reference, so the layer is still there when the move ends.
    plat::RefPtr<StageGroundLayer> self(this);
    tile->runAction(plat::Sequence::create({ plat::MoveBy::create(duration, Point(-distance, 0.0f)),
                                             plat::CallFuncN::create([self](plat::Node* node) {
                                                 self->actionFinishedWithSprite(node);
                                             }) }));
}

// Starts or resumes the scroll from wherever the tiles stand. The first move only brings them to
// the next resting place, and full steps follow from there.
void StageGroundLayer::startRun()
{
    // A width of 1 or less would make the step zero or negative, and the duration is divided by
    // it.
    if (!m_a || !m_b || m_width <= 1.0f)
        return;
    // Clears moves still under way, which would otherwise add to the new ones and double the
    // speed.
    stopRun();
    const float x = m_a->getPosition().x;
    // A tile right of 0 runs to 0, any other runs to the left end at -(m_width - 1). With a width
    // of 641 the step is 640: x 160 gives a distance of 160, x -160 gives 480, and x 0 the full
    // 640.
    const float distance = x > 0.0f ? x : m_width - 1.0f + x;
    // The time shrinks with the distance, which keeps the speed constant: 480 of 640 takes three
    // quarters of kTileTime.
    const float duration = distance / (m_width - 1.0f) * kTileTime;
    // Both tiles get the same distance and time, so their spacing holds and both end on a resting
    // place.
    moveTile(m_a, distance, duration);
    moveTile(m_b, distance, duration);
}

// A tile comes to rest either at 0, from where it scrolls out to the left, or at the left end,
// from where it jumps to the right side and scrolls in again.
void StageGroundLayer::actionFinishedWithSprite(plat::Node* tile)
{
    if (!tile)
        return;
    const float x = tile->getPosition().x;
    // Compared with a tolerance because the position is the result of float moves and may miss the
    // exact value slightly.
    if (std::fabs(x) < 0.1f) {
        moveTile(tile, m_width - 1.0f, kTileTime);
    } else if (std::fabs(x + m_width - 1.0f) < 0.1f) {
        // Setting the exact position also throws away any rounding error the moves have gathered.
        tile->setPosition(Point(m_width - 1.0f, 0.0f));
        moveTile(tile, m_width - 1.0f, kTileTime);
    }
}

void StageGroundLayer::stopRun()
{
    if (m_a)
        m_a->stopAllActions();
    if (m_b)
        m_b->stopAllActions();
}

// --- The hero --------------------------------------------------------------------------------

StageRoleLayer* StageRoleLayer::create()
{
    auto* layer = new StageRoleLayer;
    return plat::finishCreate(layer, layer->init());
}

bool StageRoleLayer::init()
{
    if (!Layer::init())
        return false;
    screen_kit::addFrame(this, "dr_shadow.png", kOrigin, kOrigin, 0);
    screen_kit::addFrame(this, "dr_sword.png", kOrigin, kOrigin, 1);
    m_hero = screen_kit::addFrame(this, "dr_charani01.png", kOrigin, Point(60.0f, 76.0f), 2);
    if (m_hero)
        m_hero->setName("hero");
    return true;
}

// Animates the hero on its sprite, but bobs the whole layer, so shadow and sword move along. The
// bob goes 6 up and 6 down in one second and ends where it began. Earlier actions are not stopped
// here, so call it once for a layer.
void StageRoleLayer::roleRun()
{
    if (m_hero) {
        if (plat::Animate* frames = screen_kit::frameAnimation("dr_charani", 12, 0.2f, 2))
            m_hero->runAction(plat::RepeatForever::create(frames));
    }
    runAction(plat::RepeatForever::create(plat::Sequence::create(
        { plat::MoveBy::create(0.5f, Point(0.0f, 6.0f)), plat::MoveBy::create(0.5f, Point(0.0f, -6.0f)) })));
}

// --- The screen ------------------------------------------------------------------------------

StageSubLayer* StageSubLayer::create()
{
    auto* layer = new StageSubLayer;
    return plat::finishCreate(layer, layer->init());
}

StageSubLayer::~StageSubLayer()
{
    // Lifts the touch block that the fight, troop and annex clicks set before they leave this
    // screen.
    SceneMgr::shareSceneMgr()->canTouch();
    // The mode select is listed along with this screen, so the sheet is kept when the player goes
    // back there.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kStageMain, ScreenId::kStageSub }, { kSheet });
}

bool StageSubLayer::init()
{
    if (!Layer::init())
        return false;
    // Must come before initUI, whose labels and rule marks read their texts from this table.
    m_strings = StringTable::tableOf(kStrings);
    initTexture();
    initUI();
    screen_kit::addBorderArt(this);
    return true;
}

std::string StageSubLayer::text(const char* key) const
{
    return StringTable::textIn(m_strings.get(), key);
}

// initUI finds its pictures by frame name in the shared cache, so these sheets have to be loaded
// first.
void StageSubLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { kSheet, "battle/combgk.plist", "card/cardcommon.plist", "info/elm.plist" })
        frames->addSpriteFramesWithFile(sheet);
}

void StageSubLayer::initUI()
{
    const UserStageData* record = stages();
    const int type = record ? record->getStageType() : 0;
    const bool sky = type == 1;
    // With no record for the mode these defaults show a progress of 0/0.
    int current = 1;
    int maximum = 0;
    if (record && sky && record->getTianGong()) {
        current = record->getTianGong()->getCurProgress();
        maximum = record->getTianGong()->getMaxProgress();
    } else if (record && !sky && record->getTianMen()) {
        current = record->getTianMen()->getCurProgress();
        maximum = record->getTianMen()->getMaxProgress();
    }
    // The current stage is still to be fought, so the stages behind it are one fewer: current 4 of
    // 50 is shown as 3/50.
    const int progress = current - 1;

    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, ("dr_bg" + std::to_string(type + 1) + ".png").c_str(),
                                  kOrigin, kOrigin, -1);
    plat::Sprite* header = screen_kit::addFrame(this, sky ? "dr_challengetopbg.png" : "dr_challengetopbg2.png",
                                                Point(0.0f, 1.0f), Point(0.0f, 960.0f), -1);
    screen_kit::addFrame(this, sky ? "dr_challengebottombg.png" : "dr_challengebottombg2.png", kOrigin, kOrigin, -1);
    if (header) {
        const int element = record ? record->getElement() : 0;
        // Only 1 to 6 have a badge picture; any other value, such as the 0 used without a record,
        // shows none.
        if (element >= 1 && element <= 6)
            screen_kit::addFrame(header, ("elm_" + std::to_string(element) + ".png").c_str(), Point(0.0f, 1.0f),
                                 Point(0.0f, 128.0f), 1);
        screen_kit::addFrame(header, "dr_monsterlevelbg.png", kOrigin, Point(80.0f, 46.0f), 1);
    }
    // Only type 1 has a troop rule, so the bar with its description is left out otherwise. A rule
    // without a description gives an empty label.
    if (sky) {
        if (plat::Sprite* bar = screen_kit::addFrame(this, "dr_restrictionbar.png", kOrigin, Point(106.0f, 780.0f), 3)) {
            screen_kit::addFrame(bar, "dr_restriction.png", kOrigin, Point(-8.0f, -12.0f), 1);
            const TianGongData* mode = record ? record->getTianGong() : nullptr;
            const std::string rule = mode && mode->getRuleDesc() ? mode->getRuleDesc()->getString() : std::string();
            plat::LabelTTF* label = CCLabelHelper::labelWithString(rule.c_str(), kFont, 24.0f, Point(212.0f, 6.0f), 1.0f,
                                                                   { 255, 255, 255 }, { 0, 0, 0 }, Point(0.5f, 0.0f));
            label->setName("ruleDesc");
            bar->addChild(label, 2);
        }
    }

    m_ground = StageGroundLayer::create(type);
    if (m_ground) {
        m_ground->setPosition(Point(0.0f, 148.0f));
        m_ground->setName("ground");
        addChild(m_ground, 1);
    }
    m_role = StageRoleLayer::create();
    m_role->setPosition(Point(40.0f, 262.0f));
    m_role->setName("role");
    addChild(m_role, 2);
    plat::Sprite* troopBar = screen_kit::addFrame(this, "dr_teambg.png", kOrigin, Point(0.0f, 94.0f), 3);

    // The opponent and the progress on the header.
    plat::Node* top = header ? static_cast<plat::Node*>(header) : this;
    const auto shadowed = [top](const std::string& value, float size, const Point& at, const char* name) {
        plat::LabelTTF* label = CCLabelHelper::labelWithString(value.c_str(), kFont, size, at, 0.0f, 0, 0,
                                                               { 255, 255, 255 }, { 0, 0, 0 }, { 0, 0, 0 },
                                                               Point(0.5f, 0.0f));
        label->setName(name);
        top->addChild(label, 4);
    };
    const std::string name = record && record->get_Name() ? record->get_Name()->getString() : std::string();
    shadowed(name, 32.0f, Point(218.0f, 84.0f), "opponentName");
    shadowed(text("jindu2") + std::to_string(progress) + "/" + std::to_string(maximum), 24.0f, Point(436.0f, 88.0f),
             "progress");
    plat::LabelTTF* level = CCLabelHelper::labelWithString(
        (text("dengji") + std::to_string(record ? record->getLevel() : 0)).c_str(), kFont, 22.0f, Point(144.0f, 54.0f),
        { 255, 255, 255 }, Point(0.5f, 0.0f));
    level->setName("opponentLevel");
    top->addChild(level, 4);

    int hp = 0, atk = 0, def = 0;
    playerDetailInfo(hp, atk, def);
    if (troopBar) {
        // Each total is paired with its x position on the bar, and the names below follow the same
        // order.
        const std::pair<int, float> totals[] = { { hp, 244.0f }, { atk, 406.0f }, { def, 568.0f } };
        const char* names[] = { "troopHP", "troopAtk", "troopDef" };
        for (int i = 0; i < 3; ++i) {
            plat::LabelTTF* label = CCLabelHelper::labelWithString(std::to_string(totals[i].first).c_str(), kFont, 24.0f,
                                                                   Point(totals[i].second, 12.0f), { 255, 255, 255 },
                                                                   Point(0.5f, 0.0f));
            label->setName(names[i]);
            troopBar->addChild(label, 1);
        }
    }

    plat::Menu* menu = screen_kit::addMenu(this, 5, "buttons");
    screen_kit::addButton(menu, "dr_salebt.png", kOrigin, Point(22.0f, 10.0f), this, &StageSubLayer::onAnnexClick,
                          "annexButton");
    screen_kit::addButton(menu, "dr_troopbt.png", kOrigin, Point(172.0f, 10.0f), this, &StageSubLayer::onTroopClick,
                          "troopButton");
    screen_kit::addButton(menu, "dr_viewbt.png", kOrigin, Point(466.0f, 2.0f), this, &StageSubLayer::onRewardClick,
                          "rewardButton");
    screen_kit::addButton(menu, "eb_backbt.png", Point(0.0f, 1.0f), Point(550.0f, 956.0f), this,
                          &StageSubLayer::onBackClick, "backButton");
    m_fightButton = screen_kit::addButton(menu, "dr_rushbt2.png", kOrigin, Point(258.0f, 262.0f), this,
                                          &StageSubLayer::onFightClick, "fightButton");
    if (m_fightButton) {
        // Having no challenges left blocks only the start of a new run. With 3 stages already won
        // and a count of 0 the player may still go on, while progress 0 with count 0 may not.
        const bool noneLeft = progress == 0 && record && record->getFightNum() == 0;
        if (plat::Sprite* disabled = plat::Sprite::createWithSpriteFrameName(noneLeft ? "dr_rushbt4.png" : "dr_rushbt3.png"))
            m_fightButton->setDisabledImage(disabled);
        if (noneLeft)
            m_fightAllowed = false;
        // Stays disabled during the opening run; stopRun or beStay enables it later if
        // m_fightAllowed still holds.
        m_fightButton->setEnabled(false);
    }
    // Can also clear m_fightAllowed, so it has to run before stopRun or beStay reads that flag.
    checkForRule();
}

// Gives the card ids in troop order without the empty slots. An entry that is not a string ends
// the list there.
std::vector<std::string> StageSubLayer::troopUids() const
{
    std::vector<std::string> uids;
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Array* troop = cards ? cards->getArTroop() : nullptr;
    for (unsigned int i = 0; troop && i < troop->count(); ++i) {
        const auto* uid = dynamic_cast<const plat::String*>(troop->objectAtIndex(i));
        if (!uid)
            break;
        if (card_lists::isEmptySlot(uid->getString()))
            continue;
        uids.push_back(uid->getString());
    }
    return uids;
}

void StageSubLayer::playerDetailInfo(int& hp, int& atk, int& def) const
{
    const card_lists::TroopTotals totals = card_lists::totalsOf(troopUids());
    hp = totals.hp;
    atk = totals.atk;
    def = totals.def;
}

// Returns one pair of text keys for each card, at the same index as the card; an empty first key
// means the card keeps the rule. Rule numbers outside 1 to 9, such as the 0 passed when no rule
// applies, mark nothing.
std::vector<std::pair<std::string, std::string>> StageSubLayer::ruleBreaks(int rule, const std::vector<TroopCard>& cards)
{
    std::vector<std::pair<std::string, std::string>> breaks(cards.size());
    // Indexed directly by element, 1 to 6, so slot 0 stays unused. The count must be complete
    // before the judging starts, because rule 6 also marks the first card of a pair.
    int counters[7] = {};
    for (const TroopCard& card : cards) {
        if (card.element >= 1 && card.element <= 6)
            ++counters[card.element];
    }
    // Rules 1-3 ask for their element, 4 and 5 for elements 5 and 6.
    const int wanted[] = { 0, 1, 2, 3, 5, 6 };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const TroopCard& card = cards[i];
        switch (rule) {
        case 1: case 2: case 3: case 4: case 5:
            // Example: rule 4 looks up 5, so a card of element 4 breaks it and one of element 5
            // keeps it.
            if (card.element != wanted[rule])
                breaks[i] = { "rule1", "rule2" };
            break;
        case 6:
            // Each element may occur once. Elements 2, 2 and 3 mark the first two cards and leave
            // the third alone.
            if (card.element >= 1 && card.element <= 6 && counters[card.element] >= 2)
                breaks[i] = { "rule1", "rule3" };
            break;
        case 7:
            if (card.rare > 4)
                breaks[i] = { "rule4", "rule5" };
            break;
        case 8:
            // Rules 8 and 9 split the costs between them: a cost of 16 keeps rule 8 and breaks
            // rule 9, and a cost of 17 does the reverse.
            if (card.cost > 16)
                breaks[i] = { "rule6", "rule5" };
            break;
        case 9:
            if (card.cost < 17)
                breaks[i] = { "rule6", "rule7" };
            break;
        default:
            break;
        }
    }
    return breaks;
}

// Draws the heads of the troop, judges the cards with ruleBreaks and marks those that break the
// rule. One broken rule is enough to forbid the fight.
void StageSubLayer::checkForRule()
{
    const UserStageData* record = stages();
    // Rule 0 stands for no rule and is used outside type 1 or when the mode has no record.
    const int rule = record && record->getStageType() == 1 && record->getTianGong() ? record->getTianGong()->getRuleID() : 0;
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    // Every troop card is judged; a card whose head is missing from the
    // archive takes no place in the row.
    std::vector<TroopCard> judged;
    std::vector<plat::Sprite*> heads;
    float x = 12.0f;
    for (const std::string& uid : troopUids()) {
        const auto* card = owned ? owned->objectForKeyAs<CardData>(uid) : nullptr;
        // An id without card data is left out of both lists, so it is neither drawn nor judged.
        if (!card)
            continue;
        const std::string picture = "head" + std::to_string(card->getSpiritPic()) + "_" +
            std::to_string(card->getSpiritStatus()) + ".png";
        plat::Sprite* head = screen_kit::addArchivePicture(this, "headicon.zip", picture.c_str(), kOrigin, Point(x, 162.0f), 5);
        if (head) {
            head->setScale(0.7f);
            head->setName("troopHead");
            // Moves on only after a drawn head, so a missing picture leaves no gap: the heads
            // stand at 12, 118, 224 and so on.
            x += 106.0f;
        }
        // Pushed even when null, because heads and judged must keep the same indexes for the loop
        // below.
        heads.push_back(head);
        judged.push_back({ card->getSpiritElement(), card->getSpiritRare(), card->getSpiritCost() });
    }
    const auto breaks = ruleBreaks(rule, judged);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if (breaks[i].first.empty())
            continue;
        // Cleared before the head is tested, so a card without a picture still blocks the fight.
        m_fightAllowed = false;
        plat::Sprite* head = heads[i];
        if (!head)
            continue;
        head->setColor({ 120, 120, 120 });
        // The mark is a child of the head and takes its scale of 0.7, so the unscaled size gives
        // the centre and the font size of 40 appears as 28.
        const plat::Size size = head->getContentSize();
        const std::string label = text(breaks[i].first.c_str()) + "\n" + text(breaks[i].second.c_str());
        plat::LabelTTF* mark = CCLabelHelper::labelWithString(label.c_str(), kFont, 40.0f,
                                                              Point(size.width / 2.0f, size.height / 2.0f), 1.0f,
                                                              { 255, 255, 255 }, { 240, 0, 0 }, Point(0.5f, 0.5f));
        mark->setName("ruleMark");
        head->addChild(mark, 1);
    }
}

// The run starts here and not in init, so that it does not play unseen during the transition.
void StageSubLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    tipsShow();
}

// A pending reward goes first, and its overlay calls afterTipShow when it closes. Otherwise the
// stay flag decides between the finished picture and the opening run.
void StageSubLayer::tipsShow()
{
    UserStageData* record = stages();
    if (record && record->getTianMingReward() > 0) {
        StageRewardLayer* notice = StageRewardLayer::create(1);
        // Without the delegate, closing the overlay would not start the run, and the buttons would
        // stay blocked.
        notice->setDelegate(this);
        notice->setPosition(kOrigin);
        notice->setName("stageReward");
        // Order 6 puts the overlay above the menu, which has order 5.
        addChild(notice, 6);
        // Cleared only after create, which reads the amount for its text. Clearing it keeps the
        // same reward from being shown on the next visit.
        record->setTianMingReward(0);
    } else if (record && record->getBeStay()) {
        beStay();
    } else {
        afterTipShow();
    }
    UserData* user = UserData::sharedUserData();
    if (user->getIsOtherTutorial()) {
        // Cleared first, so the notice appears once. It comes on top of whichever way was taken
        // above.
        user->setIsOtherTutorial(false);
        const plat::Dictionary* tutorial = StringTable::tableOf("font/tutorial_strings.xml");
        screen_kit::showOkNotice(StringTable::textIn(tutorial, "tipError"), StringTable::textIn(tutorial, "stageDesc2"), -5);
    }
}

// Plays the opening run, either straight from tipsShow or when the reward notice is closed.
void StageSubLayer::afterTipShow()
{
    if (UserStageData* record = stages())
        record->setBeStay(true);
    roleRun();
    menRun();
    if (m_ground)
        m_ground->startRun();
}

void StageSubLayer::roleRun()
{
    if (m_role)
        m_role->roleRun();
}

// Slides the gate in from x 800 to 320; its arrival ends the run through stopRun.
void StageSubLayer::menRun()
{
    plat::Sprite* gate = screen_kit::addFrame(this, "dr_gate.png", kOrigin, Point(800.0f, 258.0f), 2);
    if (!gate) {
        // Without a gate no move would ever call stopRun, so it is called at once to free the
        // buttons.
        stopRun();
        return;
    }
    gate->setName("gate");
    float duration = kGateTime;
    // A content scale above 1 stretches the time by that factor: a factor of 2 doubles it. Smaller
    // factors leave it as it is.
    if (plat::Director::getInstance().getContentScaleFactor() > 1.0f)
        duration *= plat::Director::getInstance().getContentScaleFactor();
    // Held by the callback so that this layer still exists when the gate arrives.
    plat::RefPtr<StageSubLayer> self(this);
    gate->runAction(plat::Sequence::create({ plat::MoveTo::create(duration, Point(320.0f, 258.0f)),
                                             plat::CallFuncN::create([self](plat::Node*) { self->stopRun(); }) }));
}

// Stops the ground and opens the input. The fight button is enabled only if neither the missing
// challenges nor the troop rule forbade it, while the other buttons depend on m_runStopped alone.
void StageSubLayer::stopRun()
{
    if (m_ground)
        m_ground->stopRun();
    if (m_fightButton && m_fightAllowed)
        m_fightButton->setEnabled(true);
    m_runStopped = true;
}

// Shows the state that the opening run ends in: the gate stands at 320, where menRun would have
// brought it, the ground rests and the input is open. Only the hero keeps moving.
void StageSubLayer::beStay()
{
    roleRun();
    if (plat::Sprite* gate = screen_kit::addFrame(this, "dr_gate.png", kOrigin, Point(320.0f, 258.0f), 2))
        gate->setName("gate");
    if (m_fightButton && m_fightAllowed)
        m_fightButton->setEnabled(true);
    m_runStopped = true;
}

void StageSubLayer::onFightClick(plat::Object*)
{
    if (!m_runStopped)
        return;
    // Blocks touches while the request is under way, so a second tap cannot send it again; the
    // destructor lifts the block.
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    const UserStageData* record = stages();
    LoadingService::RequestForStageFight(record ? record->getStageType() : 0);
}

void StageSubLayer::onTroopClick(plat::Object*)
{
    if (!m_runStopped)
        return;
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEnterTroopCard();
}

void StageSubLayer::onAnnexClick(plat::Object*)
{
    if (!m_runStopped)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    // Until the annex screen is there, the screen stays usable.
    if (ScreenRegistry::shared().cardAnnex)
        SceneMgr::shareSceneMgr()->canNotTouch();
    SceneMgr::goCardAnnexUI();
}

// Opens the reward view over the screen. Type 2 does not call afterTipShow when it closes, so the
// run does not start again.
void StageSubLayer::onRewardClick(plat::Object*)
{
    if (!m_runStopped)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    StageRewardLayer* view = StageRewardLayer::create(2);
    view->setDelegate(this);
    view->setPosition(kOrigin);
    view->setName("stageReward");
    addChild(view, 6);
}

void StageSubLayer::onBackClick(plat::Object*)
{
    // Going back, too, has to wait until the gate has arrived.
    if (!m_runStopped)
        return;
    screen_kit::goBackBlocked();
}

void StageSubLayer::showStageTimeOut()
{
    // The tag and the delegate passed here lead the answer to popBoxCallBack, which leaves the
    // screen.
    screen_kit::showOkNotice(text("stageTimeOutTitle").c_str(), text("stageTimeOut").c_str(), kTimeOutTag, this);
}

void StageSubLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Both numbers are tested, so another box or another button does not close the screen.
    if (buttonTag == 0 && boxTag == kTimeOutTag)
        SceneMgr::goBack();
}

// Lets other code open this screen and raise its time-out notice through the registry, without
// needing the class itself.
void registerStageSubLayer(ScreenRegistry& registry)
{
    registry.stageSub = []() -> plat::Layer* { return StageSubLayer::create(); };
    registry.stageSubShowStageTimeOut = ScreenRegistry::on<StageSubLayer>(&StageSubLayer::showStageTimeOut);
}
