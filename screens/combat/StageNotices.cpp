/*
 * Builds two dark overlays that each hold one message and close when a touch ends: one tells how a
 * run went, the other shows life-coin rewards. Both start the same way: create calls init, which
 * lays the veil, builds picture and text in initUI and then claims the touches. The run notice
 * gets its numbers as arguments, while the reward overlay reads them from the player's stage
 * record through getInfoDetail. Closing a reward overlay of type 1 also calls the delegate, so
 * that the screen beneath can go on.
 */
#include "screens/combat/StageNotices.h"

#include "Classes/Common/CCLabelHelper.h"
#include "data/player/StageRewardData.h"
#include "data/player/TianGongData.h"
#include "data/player/TianMenData.h"
#include "data/player/UserData.h"
#include "data/player/UserStageData.h"
#include "data/tables/StringTable.h"
#include "platform/actions/Animate.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Array.h"
#include "platform/base/RefPtr.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <string>

namespace {

using plat::Point;

constexpr const char* kStrings = "font/stage_strings.xml";
constexpr const char* kFont = "MINIZBHJ.ttf";
// Black at 180 of 255 opacity, so the screen beneath stays dimly visible.
const plat::Color4B kVeil(0, 0, 0, 180);

// The texts of one overlay, read once.
class Texts {
public:
    // The counted reference keeps the table alive for the lookups made while one overlay is built.
    Texts() : m_table(StringTable::tableOf(kStrings)) {}
    std::string operator()(const char* key) const { return StringTable::textIn(m_table.get(), key); }

private:
    plat::RefPtr<plat::Dictionary> m_table;
};

// The anchor (0.5, 0) makes x the centre of the label and y its bottom edge, so a text of two
// lines grows upward from the given point.
plat::LabelTTF* addText(plat::Node* frame, const std::string& value, float size, const Point& at, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(value.c_str(), kFont, size, at, 1.0f, { 255, 255, 255 },
                                                           { 0, 0, 0 }, Point(0.5f, 0.0f));
    label->setName(name);
    frame->addChild(label, 1);
    return label;
}

}  // namespace

// --- The run notice -------------------------------------------------------------------------

StageNoticeLayer* StageNoticeLayer::create(int failedStage, int stageType, int coins)
{
    auto* layer = new StageNoticeLayer;
    return plat::finishCreate(layer, layer->init(failedStage, stageType, coins));
}

// A missing frame picture does not fail the init: initUI returns early, and the bare veil still
// closes on a touch.
bool StageNoticeLayer::init(int failedStage, int stageType, int coins)
{
    if (!LayerColor::initWithColor(kVeil))
        return false;
    initUI(failedStage, stageType, coins);
    screen_kit::swallowAllTouches(this);
    return true;
}

void StageNoticeLayer::initUI(int failedStage, int stageType, int coins)
{
    // Type 1 sits lower, at y 366 instead of 646, because its mode takes the lower half of the
    // mode select.
    plat::Sprite* frame = screen_kit::addFrame(this, coins >= 1 ? "dr_rewardbg2.png" : "dr_rewardbg.png",
                                               Point(0.0f, 0.0f), Point(32.0f, stageType == 1 ? 366.0f : 646.0f), 0);
    if (!frame)
        return;
    frame->setName("noticeFrame");
    screen_kit::addFrame(frame, "dr_endtitle2.png", Point(0.0f, 0.0f), Point(224.0f, 106.0f), 1);
    const Texts text;
    // A run that cleared the mode's last stage without coins: the mode is done.
    std::string message;
    // Coins are tested first, so a win shows them whatever failedStage holds. Without coins a
    // negative failedStage means cleared, and any other value is printed as the stage: 0 coins and
    // stage 7 give the failure text around 7.
    if (coins >= 1)
        message = text("noticeSuccess1") + std::to_string(coins) + text("noticeSuccess2");
    else if (failedStage < 0)
        message = text("noticeCleared");
    else
        message = text("noticeFailed1") + std::to_string(failedStage) + text("noticeFailed2");
    addText(frame, message, 28.0f, Point(286.0f, 42.0f), "noticeText");
}

bool StageNoticeLayer::onTouchBegan(plat::Touch*)
{
    // Claiming the touch here is what makes onTouchEnded arrive for it.
    return true;
}

void StageNoticeLayer::onTouchEnded(plat::Touch*)
{
    removeFromParent();
}

// --- The stage reward ------------------------------------------------------------------------

StageRewardLayer* StageRewardLayer::create(int type)
{
    auto* layer = new StageRewardLayer;
    return plat::finishCreate(layer, layer->init(type));
}

bool StageRewardLayer::init(int type)
{
    if (!LayerColor::initWithColor(kVeil))
        return false;
    initUI(type);
    screen_kit::swallowAllTouches(this);
    return true;
}

// A nonzero stage type reads the TianGong record, zero the TianMen one. Values that are not found
// stay as the caller set them, which is why zeros must go in.
void StageRewardLayer::getInfoDetail(int& stage, int& coins, int& next, int type)
{
    const UserStageData* record = UserData::sharedUserData()->getStageData();
    if (!record)
        return;
    const plat::Array* rewards = nullptr;
    if (record->getStageType() != 0) {
        const TianGongData* mode = record->getTianGong();
        stage = mode ? mode->getCurProgress() : 0;
        rewards = mode ? mode->getArReward() : nullptr;
    } else {
        const TianMenData* mode = record->getTianMen();
        stage = mode ? mode->getCurProgress() : 0;
        rewards = mode ? mode->getArReward() : nullptr;
    }
    // After a win the progress already points at the next stage, so type 1 steps back to the one
    // just won: progress 5 gives stage 4 for type 1 and stage 5 for type 2.
    if (type == 1)
        stage -= 1;
    if (!rewards)
        return;
    // The entries must ascend by index, because the search ends at the first one beyond the stage.
    // With entries at 4, 8 and 12, stage 4 takes its coins from the first and next becomes 8;
    // stage 5 finds no coins and also gets 8.
    for (unsigned int i = 0; i < rewards->count(); ++i) {
        const auto* reward = dynamic_cast<const StageRewardData*>(rewards->objectAtIndex(i));
        if (!reward)
            break;
        if (reward->getIdx() == stage)
            coins = reward->getLifeCoin();
        if (reward->getIdx() > stage) {
            next = reward->getIdx();
            break;
        }
    }
}

void StageRewardLayer::initUI(int type)
{
    // Must be set before getInfoDetail is called below, since its short form passes m_type on.
    m_type = type;
    plat::Sprite* frame = screen_kit::addFrame(this, "dr_rewardbg2.png", Point(0.0f, 0.0f), Point(32.0f, 646.0f), 0);
    if (!frame)
        return;
    frame->setName("rewardFrame");
    screen_kit::addFrame(frame, "dr_endtitle1.png", Point(0.0f, 0.0f), Point(224.0f, 106.0f), 1);
    int stage = 0, coins = 0, next = 0;
    getInfoDetail(stage, coins, next);
    const Texts text;
    if (type == 1) {
        const UserStageData* record = UserData::sharedUserData()->getStageData();
        // The pending reward in the record replaces the amount found in the list, so whoever
        // creates this layer may clear that reward only afterwards.
        coins = record ? record->getTianMingReward() : 0;
        if (coins < 1)
            return;
        const std::string message = text("rewared1") + std::to_string(stage) + text("rewared2") + std::to_string(coins)
            + text("noticeSuccess2") + "\n" + text("rewared3") + std::to_string(next) + text("rewared4");
        addText(frame, message, 24.0f, Point(286.0f, 32.0f), "rewardText");
        if (plat::Sprite* icon = screen_kit::addArchivePicture(frame, "itemicon.zip", "5017.png", Point(0.0f, 0.0f),
                                                               Point(22.0f, 22.0f), 1))
            icon->setScale(0.55f);
        addText(frame, std::to_string(coins), 22.0f, Point(54.0f, 16.0f), "coins");
        starAni();
    } else if (type == 2) {
        std::string message = text("rewared5");
        // With no coins at the current stage, the text names the next stage that has some.
        if (coins < 1)
            message += "\n" + text("rewared3") + std::to_string(next) + text("rewared4");
        else
            message += "\n" + text("rewared6") + std::to_string(coins) + text("noticeSuccess2");
        addText(frame, message, 24.0f, Point(286.0f, 32.0f), "rewardText");
    }
}

void StageRewardLayer::starAni()
{
    // The star frames are looked up by name in the shared cache, so the sheet has to be loaded
    // before the first sprite is made.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ani/starani.plist");
    struct Star {
        Point at;
        float scale;
        float wait;
    };
    const Star stars[] = {
        { { 150.0f, 772.0f }, 1.0f, 0.2f }, { { 382.0f, 664.0f }, 0.7f, 0.3f }, { { 70.0f, 672.0f }, 0.8f, 0.1f },
        { { 462.0f, 752.0f }, 0.5f, 0.15f }, { { 220.0f, 660.0f }, 0.6f, 0.2f },
    };
    for (const Star& star : stars) {
        plat::Sprite* sprite = screen_kit::addFrame(this, "starani_1.png", Point(0.5f, 0.5f), star.at, 2);
        plat::Animate* frames = screen_kit::frameAnimation("starani_", 7, 0.1f);
        if (!sprite || !frames)
            continue;
        sprite->setScale(star.scale);
        // Starts invisible because the loop opens with a fade-in. The unequal waits at the end of
        // the loop keep the stars from blinking in step.
        sprite->setOpacity(0);
        sprite->setName("star");
        sprite->runAction(plat::RepeatForever::create(plat::Sequence::create(
            { plat::FadeIn::create(0.1f), frames, plat::FadeOut::create(0.1f), plat::DelayTime::create(star.wait) })));
    }
}

bool StageRewardLayer::onTouchBegan(plat::Touch*)
{
    return true;
}

void StageRewardLayer::onTouchEnded(plat::Touch*)
{
    // Removal can drop the last reference to this layer, so a local one keeps it alive until the
    // method ends.
    plat::RefPtr<StageRewardLayer> self(this);
    // Only type 1 reports its end, since the delegate starts the run from there; closing the type
    // 2 view must not start it again.
    if (m_type == 1 && m_delegate)
        m_delegate->afterTipShow();
    removeFromParent();
}
