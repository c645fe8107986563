/*
 * Shows the outcome of a fight, reveals its rewards row by row and then leads the player to the
 * next screen. All nodes are built up front from the shared BattleResultData, and the reward nodes
 * start hidden, grouped into m_rows and m_endNodes. Once the entry transition ends, and after a
 * level-up popup if there is one, updateProgress reveals one row per call while the timer callback
 * printText counts that row's number up. A touch moves on to the next row early; after the last
 * row it leaves the screen instead. Rows must be added in display order, since the reveal walks
 * m_rows by index.
 */
#include "screens/combat/FightResultLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/fight/bossTroop.h"
#include "data/player/BossTowerData.h"
#include "data/player/CardData.h"
#include "data/player/FragmentInfo.h"
#include "data/player/TowerBossInfo.h"
#include "data/player/TowerBossProgressInfo.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <string>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
const Point kTopLeft(0.0f, 1.0f);
constexpr float kFirstRowY = 770.0f;
constexpr float kRowStep = 72.0f;
// Value of getBossType that behemothFight tests for; such fights leave through their own branch in
// goEndForBack.
constexpr int kBehemoth = 2;

// Looks a key up in this screen's string table. An unknown key gives an empty string, so callers
// can use the result or its c_str() without a null check.
std::string text(const char* key)
{
    const plat::String* found = StringTable::textForKey(FightResultLayer::kStrings, key);
    return found ? found->getString() : std::string();
}

// Builds a number label without adding it to a parent. The caller attaches it, either to the layer
// through addRow or to a row's background.
plat::LabelTTF* valueLabel(const std::string& value, const plat::Color3B& colour, const Point& position)
{
    plat::LabelTTF* label = plat::LabelTTF::create(value, kFont, 32.0f);
    label->setColor(colour);
    label->setAnchorPoint(kTopLeft);
    label->setPosition(position);
    return label;
}

// A fight without a boss object counts as no behemoth fight, so callers need no null check of
// their own.
bool behemothFight()
{
    bossTroop* boss = BattleMgr::shareBattleMgr()->getBoss();
    return boss && boss->getBossType() == kBehemoth;
}

// The keys of a dictionary from the last to the first, numbers by value.
std::vector<std::string> lastToFirst(const plat::Dictionary* dictionary)
{
    std::vector<std::string> keys = dictionary ? dictionary->keys() : std::vector<std::string>();
    std::reverse(keys.begin(), keys.end());
    return keys;
}

}  // namespace

FightResultLayer* FightResultLayer::create()
{
    auto* layer = new FightResultLayer;
    return plat::finishCreate(layer, layer->init());
}

FightResultLayer::~FightResultLayer()
{
    // Undoes the canNotTouch call that goEndForBack makes when the player leaves, so input returns
    // once this layer is gone.
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kFightResult }, { kSheet });
}

bool FightResultLayer::init()
{
    if (!Layer::init())
        return false;
    initUI();
    setTouchEnabled(true);
    // Touches are claimed here and do not reach layers underneath while the result is shown.
    setSwallowsTouches(true);
    return true;
}

void FightResultLayer::initTexture()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
}

// Hides a node and keeps a reference to it in the given list, so updateProgress can show the whole
// group later. A null node, such as a sprite that could not be made, is left out, so those loops
// need no null check.
void FightResultLayer::hide(plat::Node* node, std::vector<plat::RefPtr<plat::Node>>& into)
{
    if (!node)
        return;
    node->setVisible(false);
    into.emplace_back(node);
}

// Appends a row with its background, an optional icon and an optional value label, all hidden. The
// returned reference points into m_rows, so finish using it before the next row is added: growth
// of the vector may move the elements.
FightResultLayer::Row& FightResultLayer::addRow(float y, const char* icon, plat::LabelTTF* value)
{
    m_rows.emplace_back();
    Row& row = m_rows.back();
    hide(screen_kit::addFrame(this, "fr_cao.png", kTopLeft, Point(92.0f, y), 1), row.nodes);
    if (icon)
        hide(screen_kit::addFrame(this, icon, kTopLeft, Point(50.0f, y + 6.0f), 2), row.nodes);
    if (value) {
        addChild(value, 3);
        hide(value, row.nodes);
        row.value = value;
        // The number is the index in m_rows, and rows without a label here use one up too. With a
        // cash row and one fragment row ahead of it, the coin label is named "row2".
        value->setName("row" + std::to_string(m_rows.size() - 1));
    }
    return row;
}

// Adds a row for each reward that counts up: cash, fragments, coins, points and experience. The
// number to reach goes into row.target, while the label starts at "0". Without a result there are
// no such rows.
void FightResultLayer::addCountingRows()
{
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    if (!result)
        return;
    const plat::Color3B red(255, 0, 0);
    float y = kFirstRowY;
    // Hands out the y for one row and moves down a step: 770, then 698, then 626. It is called
    // only once a row is certain to be added, so rewards that are skipped leave no gap.
    const auto next = [&y] {
        const float at = y;
        y -= kRowStep;
        return at;
    };
    if (result->getCashAdd() > 0) {
        const float at = next();
        Row& row = addRow(at, "fr_lingshi.png", valueLabel("0", red, Point(160.0f, at - 12.0f)));
        row.hasTarget = true;
        row.target = result->getCashAdd();
    }
    if (plat::Dictionary* fragments = result->getDtFragLists()) {
        for (const std::string& key : fragments->keys()) {
            const auto* fragment = fragments->objectForKeyAs<FragmentInfo>(key);
            if (!fragment || fragment->fragmentNum <= 0)
                continue;
            const float at = next();
            Row& row = addRow(at, "fr_suipian.png", nullptr);
            plat::Node* background = row.nodes.front().get();
            const std::string name = (fragment->getFragmentName() ? fragment->getFragmentName()->getString() : "") + "X";
            plat::LabelTTF* caption = plat::LabelTTF::create(name, kFont, 32.0f);
            caption->setColor(plat::Color3B(0, 0, 0));
            caption->setAnchorPoint(kTopLeft);
            caption->setPosition(Point(68.0f, 46.0f));
            // The number starts 4 units right of the caption, whose width depends on the
            // fragment's name. Both positions are relative to the background, because both labels
            // become its children.
            plat::LabelTTF* value = valueLabel("0", red, Point(68.0f + caption->getContentSize().width + 4.0f, 46.0f));
            if (background) {
                background->addChild(caption, 1);
                background->addChild(value, 1);
            }
            // The label is not put in row.nodes: as a child of the background it is hidden and
            // shown with it. It is still kept in row.value, so that printText can write to it.
            row.value = value;
            row.hasTarget = true;
            row.target = fragment->fragmentNum;
        }
    }
    // Zero adds no row. Positive amounts count up from "0", -1 and -2 show a limit text in place
    // of a number, and anything lower shows the icon without a label.
    const int coins = result->getCoinAdd();
    if (coins != 0) {
        const float at = next();
        if (coins >= -2) {
            const std::string shown = coins == -1 ? text("coinDayMax") : coins == -2 ? text("coinTotalMax") : "0";
            Row& row = addRow(at, "fr_yuanhun.png", valueLabel(shown, red, Point(160.0f, at - 12.0f)));
            row.hasTarget = true;
            // For -1 and -2 the negative target is kept on purpose: updateProgress overwrites
            // labels only for targets of zero or more, and printText ends such a row on its first
            // tick.
            row.target = coins;
        } else {
            addRow(at, "fr_yuanhun.png", nullptr);
        }
    }
    // Adds a row that has an outlined caption in place of an icon. The caption joins row.nodes so
    // that it appears together with the number.
    const auto captioned = [&](const char* key, int target, const plat::Color3B& colour) {
        const float at = next();
        Row& row = addRow(at, nullptr, valueLabel("0", colour, Point(160.0f, at - 12.0f)));
        plat::LabelTTF* caption = CCLabelHelper::labelWithString(text(key).c_str(), kFont, 28.0f,
                                                                 Point(34.0f, at - 16.0f), 1.0f, { 255, 255, 255 },
                                                                 { 90, 75, 25 }, kTopLeft);
        addChild(caption, 2);
        hide(caption, row.nodes);
        row.hasTarget = true;
        row.target = target;
    };
    if (result->getActivePointAdd() > 0)
        captioned(BattleMgr::shareBattleMgr()->getBoss() ? "bossPoint" : "pvpPoint", result->getActivePointAdd(),
                  plat::Color3B(0, 204, 0));
    if (result->getExpAdd() > 0)
        captioned("exp", result->getExpAdd(), red);
}

// Adds the rows whose text is final from the start. They must come after the counting rows,
// because updateProgress never starts the timer for the last row. The level row is added for every
// result, even a null one, so m_rows is never empty and a counting row is never last.
void FightResultLayer::addFixedRows()
{
    const plat::Color3B red(255, 0, 0);
    m_rows.emplace_back();
    {
        Row& level = m_rows.back();
        hide(screen_kit::addFrame(this, "fr_cao.png", kTopLeft, Point(92.0f, 382.0f), 1), level.nodes);
        plat::LabelTTF* caption = CCLabelHelper::labelWithString(text("levelup").c_str(), kFont, 28.0f,
                                                                 Point(34.0f, 372.0f), 1.0f, { 255, 255, 255 },
                                                                 { 90, 75, 25 }, kTopLeft);
        addChild(caption, 2);
        hide(caption, level.nodes);
        plat::LabelTTF* exp = valueLabel(std::to_string(UserData::sharedUserData()->getExp()), red, Point(160.0f, 376.0f));
        exp->setName("levelRow");
        addChild(exp, 3);
        hide(exp, level.nodes);
    }
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    if (result && result->getSoulLampAdd() > 0) {
        m_rows.emplace_back();
        Row& lamp = m_rows.back();
        if (plat::Sprite* background = screen_kit::addFrame(this, "fr_cao.png", kTopLeft, Point(54.0f, 346.0f), 1)) {
            // Showing the row later changes visibility but not opacity, so this background stays
            // unseen.
            background->setOpacity(0);
            hide(background, lamp.nodes);
        }
        hide(screen_kit::addFrame(this, "fr_lamp.png", kTopLeft, Point(54.0f, 296.0f), 2), lamp.nodes);
        plat::LabelTTF* value = CCLabelHelper::labelWithString(("+" + std::to_string(result->getSoulLampAdd())).c_str(),
                                                               kFont, 32.0f, Point(120.0f, 276.0f), 1.0f, { 255, 0, 0 },
                                                               { 255, 255, 255 }, kTopLeft);
        value->setName("soulLampRow");
        addChild(value, 3);
        hide(value, lamp.nodes);
    }
}

// Builds the card and item icons that appear together once the last row is reached. They go into
// m_endNodes rather than m_rows, so they are not part of the row count.
void FightResultLayer::addEndNodes()
{
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    if (!result)
        return;
    const auto caption = [this] {
        plat::LabelTTF* label = plat::LabelTTF::create(text("reward"), kFont, 28.0f);
        label->setAnchorPoint(kTopLeft);
        label->setPosition(Point(70.0f, 226.0f));
        addChild(label, 2);
        hide(label, m_endNodes);
    };
    // Shared by cards and items, so the item icons continue to the right of the cards on one line.
    float x = 68.0f;
    // Puts an icon at x and moves x past it: an 80 wide icon at 68 sends the next one to 152. A
    // null sprite does not move x, so a picture that failed to load leaves no gap.
    const auto place = [&x, this](plat::Sprite* sprite) {
        if (!sprite)
            return;
        sprite->setPosition(Point(x, 180.0f));
        x += sprite->getContentSize().width + 4.0f;
        hide(sprite, m_endNodes);
    };
    plat::Dictionary* cards = result->getDtCards();
    if (cards && cards->count() > 0) {
        caption();
        UserPictureData* collection = UserData::sharedUserData()->getPicData();
        for (const std::string& uid : lastToFirst(cards)) {
            // Cards fed into another card are no longer in the collection.
            CardData* card = collection ? collection->getCardByUid(uid) : nullptr;
            if (!card)
                continue;
            const std::string head
                = "head" + std::to_string(card->getSpiritPic()) + "_" + std::to_string(card->getSpiritStatus()) + ".png";
            place(screen_kit::addArchivePicture(this, "headicon.zip", head.c_str(), kTopLeft, Point(), 2));
        }
    }
    plat::Dictionary* items = result->getDtItemLists();
    if (items && items->count() > 0) {
        caption();
        for (const std::string& id : lastToFirst(items)) {
            const auto* count = items->objectForKeyAs<plat::Integer>(id);
            if (!count || count->intValue() <= 0)
                continue;
            plat::Sprite* icon = screen_kit::addArchivePicture(this, "itemicon.zip", (id + ".png").c_str(), kTopLeft, Point(), 2);
            if (icon) {
                plat::LabelTTF* amount = CCLabelHelper::labelWithString(("x" + std::to_string(count->intValue())).c_str(),
                                                                        "MINIZBHJ", 24.0f, Point(8.0f, 8.0f), 1.0f,
                                                                        { 255, 255, 255 }, { 0, 0, 0 }, Point(0.0f, 0.0f));
                // As a child of the icon the amount is hidden and shown with it, so it needs no
                // entry in m_endNodes.
                icon->addChild(amount, 1);
            }
            place(icon);
        }
    }
}

void FightResultLayer::initUI()
{
    // Comes first because the addFrame calls below ask for sprite frames by name, and the sheet
    // has to be in the cache by then.
    initTexture();
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    // A missing result is treated as a defeat, here as well as in onEnterTransitionDidFinish and
    // goEndForBack.
    const bool victory = result && result->getIsVictory();
    screen_kit::addPicture(this, "fight/fr2_bg.png", kTopLeft, Point(8.0f, 952.0f), 0);
    if (plat::Sprite* banner = screen_kit::addFrame(this, victory ? "fr_v.png" : "fr_lose.png", kTopLeft,
                                                    Point(0.0f, 898.0f), 2))
        banner->setName("banner");
    screen_kit::addFrame(this, victory ? "fr_v2.png" : "fr_lose2.png", kTopLeft, Point(324.0f, 524.0f), 2);
    UserData::sharedUserData()->setIsHasBehemoth(!victory);
    addCountingRows();
    addFixedRows();
    addEndNodes();
    initLayerButton();
}

void FightResultLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

// The reveal starts here rather than in init, so no counting goes on while the transition still
// runs.
void FightResultLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    SoundMgr* sound = SoundMgr::sharedSoundMgr();
    if (result && result->getIsVictory()) {
        sound->winSound();
    } else {
        sound->loseSound();
        if (behemothFight())
            screen_kit::showNotice(nullptr, text("pushDesc3").c_str(), PopBoxTag::kNetworkNotice);
    }
    playerLevelUp();
}

// Starts the reveal, or puts the level-up popup in front of it. With a popup, the first
// updateProgress call is left to afterLevelUp or to a touch; if the popup cannot be created, the
// reveal starts at once.
void FightResultLayer::playerLevelUp()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsLevelUp()) {
        updateProgress();
        return;
    }
    // Cleared before the popup is made, so one level-up is announced only once.
    user->setIsLevelUp(false);
    if (PlayerLevelUpLayer* popUp = PlayerLevelUpLayer::create()) {
        popUp->setPosition(Point(0.0f, 0.0f));
        popUp->setDelegate(this);
        popUp->setName("levelUp");
        addChild(popUp, 4);
        return;
    }
    updateProgress();
}

void FightResultLayer::afterLevelUp()
{
    updateProgress();
}

// Gives null for an index out of range and also for rows that never set row.value, such as the
// level and lamp rows.
plat::LabelTTF* FightResultLayer::valueOfRow(int row) const
{
    return row >= 0 && row < getRowCount() ? m_rows[static_cast<std::size_t>(row)].value.get() : nullptr;
}

// Moves the reveal on by one row; printText calls it when a count is done, and a touch calls it to
// cut a count short. With cash, experience and level rows, the first call starts the cash count,
// the second fixes cash and starts experience, and the third fixes experience, shows the level row
// and the end nodes, and finishes.
void FightResultLayer::updateProgress()
{
    // Stops the old count before anything else, so an extra call after the finish leaves no timer
    // running.
    unschedule(&FightResultLayer::printText);
    if (m_finished)
        return;
    // m_currentRow counts from one, so the row being revealed is m_rows[m_currentRow - 1].
    ++m_currentRow;
    m_counter = 0;
    m_target = 0;
    m_step = 1;
    const int shown = std::min(m_currentRow, getRowCount());
    for (int i = 0; i < shown; ++i) {
        Row& row = m_rows[static_cast<std::size_t>(i)];
        for (auto& node : row.nodes)
            node->setVisible(true);
        // Earlier rows show their exact value; a coin-limit text stays.
        if (i + 1 < m_currentRow && row.hasTarget && row.target >= 0 && row.value)
            row.value->setString(std::to_string(row.target));
    }
    if (m_currentRow <= getRowCount()) {
        const Row& row = m_rows[static_cast<std::size_t>(m_currentRow - 1)];
        if (row.hasTarget) {
            m_target = row.target;
            // Targets of zero or less keep the step of 1, so the first tick already passes them (0
            // + 1 > 0) and the next row follows.
            if (m_target > 0)
                m_step = stepFor(m_target);
        }
    }
    // The last row gets no timer: its text is already final, so the end nodes appear together with
    // it.
    if (m_currentRow < getRowCount()) {
        schedule(&FightResultLayer::printText, kTickSeconds);
        return;
    }
    for (auto& node : m_endNodes)
        node->setVisible(true);
    m_finished = true;
}

// Adds one step per tick. With a target of 20 and a step of 7 the label shows 7 and 14; the next
// sum, 21, is past the target, so updateProgress takes over and writes the exact 20.
void FightResultLayer::printText(float)
{
    // Past the target the row is done; the sum in 64 bits, as a target near
    // the highest int would overflow it.
    if (static_cast<long long>(m_counter) + m_step > m_target) {
        updateProgress();
        return;
    }
    m_counter += m_step;
    // The index is valid because updateProgress schedules this callback only while m_currentRow
    // lies between 1 and the row count.
    const Row& row = m_rows[static_cast<std::size_t>(m_currentRow - 1)];
    if (row.value)
        row.value->setString(std::to_string(m_counter));
}

bool FightResultLayer::onTouchBegan(plat::Touch*)
{
    // Claiming the touch is what makes onTouchEnded arrive for it.
    return true;
}

void FightResultLayer::onTouchEnded(plat::Touch*)
{
    // While rows are still being revealed a touch only skips ahead by one row; leaving takes a
    // further touch after the end.
    if (!m_finished) {
        updateProgress();
        return;
    }
    UserData* user = UserData::sharedUserData();
    // During the new-user guide the normal exit is closed. Step 2 moves to 3 and step 31 to 32
    // before the guide picks its scene; at other steps the touch does nothing.
    if (user->getIsNewUser()) {
        const int step = user->getNewStep();
        if (step == 2 || step == 31) {
            user->updateStepForNewUser(step == 2 ? 3 : 32);
            SceneMgr::goSceneForGuide();
        }
        return;
    }
    goEndForBack();
}

// Chooses where to go after the fight, and acts only once however often the screen is touched. A
// lost behemoth fight returns to the screen given by goBackUIId, a won one may first show the
// woken boss, and a won tower fight may first show a story talk. Otherwise it is a plain goBack.
void FightResultLayer::goEndForBack()
{
    if (m_leaving)
        return;
    m_leaving = true;
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->canNotTouch();
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    const bool victory = result && result->getIsVictory();
    UserData* user = UserData::sharedUserData();
    if (behemothFight()) {
        if (!victory) {
            const int back = scenes->goBackUIId();
            // For this screen only the previous index is set and the boss information requested;
            // no goUIByUID call is made here.
            if (back == ScreenId::kBehemothInfo) {
                scenes->setPreUIIndex(ScreenId::kBehemothInfo);
                UserBehemothData* behemoths = user->getBehemothData();
                LoadingService::RequestForBossInfoWithBossID(behemoths ? behemoths->getCurFightUID() : nullptr);
            } else {
                SceneMgr::goUIByUID(back);
            }
            return;
        }
        // Reached only on victory, which implies that result is not null.
        if (result->getBossWakeUID() && !result->getBossWakeUID()->getString().empty()) {
            // A copy, so the text does not depend on the string object that is dropped from the
            // result below.
            const std::string uid = result->getBossWakeUID()->getString();
            SceneMgr::goBossWaken(uid.c_str());
            // Coming back to a result of the same fight wakes nothing again.
            result->setBossWakeUID(nullptr);
            return;
        }
        SceneMgr::goBack();
        return;
    }
    if (scenes->findBossInfoUIIdForTower() && !user->getIsNewUser() && victory) {
        UserBattleData* battles = user->getBattleData();
        BossTowerData* tower = battles ? battles->getBossTowerInfo() : nullptr;
        plat::Dictionary* bosses = tower ? tower->getDtBoss() : nullptr;
        // A non-null bosses implies a non-null tower, so reading getCurBossID needs no check of
        // its own. The dictionary is keyed by the boss id as decimal text.
        auto* progress = bosses ? bosses->objectForKeyAs<TowerBossProgressInfo>(std::to_string(tower->getCurBossID()))
                                : nullptr;
        TowerBossInfo* boss = tower ? tower->getTowerBosinfo() : nullptr;
        // The talk needs a progress entry that is not yet marked as won and a positive story id.
        // If either is missing, control falls through to goBack.
        if (progress && !progress->getIsWin() && boss && boss->getStoryOut() > 0) {
            SceneMgr::goTowerTalkUIWithTalkID(boss->getStoryOut(), 2);
            return;
        }
    }
    SceneMgr::goBack();
}

void registerFightResultLayer(ScreenRegistry& registry)
{
    // Stores a factory rather than a layer, so a new result screen is built from the current
    // battle result on each call.
    registry.fightResult = []() -> plat::Layer* { return FightResultLayer::create(); };
}
