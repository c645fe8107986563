/*
 * Shows two challenge modes one above the other, type 0 (tianMen) over type 1 (tianGong), with
 * progress, descriptions and reward lists, and sends the player into the chosen one. init builds
 * the whole screen from the stage record and the string table. A tap stores the chosen type in the
 * record before the request goes out; when the screen is entered, that record tells whether a
 * notice is due. Time-outs arrive through the registry and are answered through the pop-up
 * callback.
 */
#include "screens/combat/StageMainLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/StageRewardData.h"
#include "data/player/TianGongData.h"
#include "data/player/TianMenData.h"
#include "data/player/UserData.h"
#include "data/player/UserStageData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/ScrollView.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/combat/StageNotices.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kSheet = "stage/dungeonrush.plist";
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kBlack(0, 0, 0);


UserStageData* stages()
{
    return UserData::sharedUserData()->getStageData();
}

plat::LabelTTF* outlined(plat::Node* parent, const std::string& value, float size, const Point& at,
                         const Point& anchor, const char* name, int z)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(value.c_str(), kFont, size, at, 1.0f, kWhite, kBlack, anchor);
    label->setName(name);
    parent->addChild(label, z);
    return label;
}

// Sets the text in a box 580 wide and 120 high that hangs down from the given point, while
// outlined passes no box size.
plat::LabelTTF* boxed(plat::Node* parent, const std::string& value, const Point& at, const plat::Color3B& colour,
                      const char* name)
{
    plat::LabelTTF* label = plat::LabelTTF::create(value, kFont, 20.0f, plat::Size(580.0f, 120.0f),
                                                   plat::TextAlignment::Left);
    label->setAnchorPoint(Point(0.0f, 1.0f));
    label->setPosition(at);
    label->setColor(colour);
    label->setName(name);
    parent->addChild(label, 1);
    return label;
}

}  // namespace

StageMainLayer* StageMainLayer::create()
{
    auto* layer = new StageMainLayer;
    return plat::finishCreate(layer, layer->init());
}

StageMainLayer::~StageMainLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    // Listed with both stage screens, so the sheet can stay loaded while the player moves between
    // them.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kStageMain, ScreenId::kStageSub }, { kSheet });
}

bool StageMainLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    initUI();
    return true;
}

std::string StageMainLayer::text(const char* key) const
{
    return StringTable::textIn(m_strings.get(), key);
}

void StageMainLayer::initUI()
{
    // Must come first: text() reads m_strings, and the parts built below take their captions from
    // it.
    m_strings = StringTable::tableOf(kStrings);
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile("battle/combgk.plist");
    initBG();
    initStage();
    initReward();
    screen_kit::addBorderArt(this);
}

void StageMainLayer::initBG()
{
    screen_kit::addFrame(this, "eb_topbg.png", Point(0.0f, 1.0f), Point(0.0f, 960.0f), -1);
    screen_kit::addFrame(this, "eb_bottombg.png", Point(0.0f, 1.0f), Point(0.0f, 96.0f), -1);
    screen_kit::addFrame(this, "dr_title.png", Point(0.5f, 1.0f), Point(320.0f, 946.0f), -1);
}

// The lower mode repeats the upper one 280 lower: titles at 506 and 226, descriptions at 500 and
// 220. The rush buttons belong to the screen's menu, not the panel, yet keep the same distance,
// 584 and 304; moving the panel therefore leaves them behind.
void StageMainLayer::initStage()
{
    plat::Sprite* panel = screen_kit::addFrame(this, "dr_modebg.png", Point(0.0f, 0.0f), Point(0.0f, 292.0f), -1);
    if (panel) {
        screen_kit::addFrame(panel, "dr_modetitle1.png", Point(0.0f, 0.0f), Point(0.0f, 506.0f), 0);
        screen_kit::addFrame(panel, "dr_modetitle2.png", Point(0.0f, 0.0f), Point(0.0f, 226.0f), 0);
        screen_kit::addFrame(panel, "dr_modeintrobg.png", Point(0.0f, 0.0f), Point(0.0f, 420.0f), 0);
        screen_kit::addFrame(panel, "dr_modeintrobg.png", Point(0.0f, 0.0f), Point(0.0f, 140.0f), 0);
    }
    // Made before the test for a record, so the player can go back even when there is nothing else
    // to show.
    plat::Menu* menu = screen_kit::addMenu(this, 5, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", Point(0.0f, 1.0f), Point(550.0f, 956.0f), this,
                          &StageMainLayer::onBackClick, "backButton");
    const UserStageData* record = stages();
    if (!record || !panel)
        return;
    const TianMenData* door = record->getTianMen();
    const TianGongData* sky = record->getTianGong();
    // Shows one less than the current progress: 5 of 100 reads 4/100 after the caption, and a
    // missing mode, passed as 1 and 0, reads 0/0. The subtraction is done in 64 bits so the lowest
    // int cannot overflow.
    const auto progress = [this](int current, int maximum) {
        return text("jindu") + std::to_string(static_cast<long long>(current) - 1) + "/" + std::to_string(maximum);
    };
    outlined(panel, progress(door ? door->getCurProgress() : 1, door ? door->getMaxProgress() : 0), 24.0f,
             Point(626.0f, 520.0f), Point(1.0f, 0.0f), "tianMenProgress", 2);
    outlined(panel, progress(sky ? sky->getCurProgress() : 1, sky ? sky->getMaxProgress() : 0), 24.0f,
             Point(626.0f, 240.0f), Point(1.0f, 0.0f), "tianGongProgress", 2);
    outlined(panel, sky && sky->getRuleName() ? sky->getRuleName()->getString() : std::string(), 24.0f,
             Point(320.0f, 240.0f), Point(0.5f, 0.0f), "ruleName", 2);
    boxed(panel, text("desc1") + "\n" + text("desc4"), Point(30.0f, 500.0f), kWhite, "tianMenDesc");
    // Below the required level the lower mode shows desc3 in red in place of its description and
    // gets a different, disabled button.
    const bool skyOpen = UserData::sharedUserData()->getLevel() >= kTianGongLevel;
    if (skyOpen)
        boxed(panel, text("desc2") + "\n" + text("desc4"), Point(30.0f, 220.0f), kWhite, "tianGongDesc");
    else
        boxed(panel, text("desc3"), Point(30.0f, 220.0f), { 255, 0, 0 }, "tianGongDesc");

    outlined(this, text("tiaozhan") + std::to_string(record->getFightNum()) + text("ci"), 24.0f, Point(16.0f, 32.0f),
             Point(0.0f, 0.0f), "fightNum", 4);
    outlined(this, text("shuaxin"), 24.0f, Point(336.0f, 32.0f), Point(0.0f, 0.0f), "refresh", 4);

    screen_kit::addButton(menu, "dr_rushbt.png", Point(0.0f, 0.0f), Point(508.0f, 584.0f), this,
                          &StageMainLayer::onTianMenClick, "tianMenButton");
    plat::MenuItemSprite* skyButton = screen_kit::addButton(menu, skyOpen ? "dr_rushbt.png" : "dr_rushbt1.png",
                                                            Point(0.0f, 0.0f), Point(508.0f, 304.0f), this,
                                                            &StageMainLayer::onTianGongClick, "tianGongButton");
    if (skyButton && !skyOpen)
        skyButton->setEnabled(false);
}

// Types 0 and 1 pick their reward array; without one, only the heading line comes back. An entry
// with index 10 and 5 coins becomes di, 10, guan, 5, where di and guan stand for captions from the
// table.
std::string StageMainLayer::rewardText(int stageType, const plat::Dictionary* strings)
{
    const auto text = [strings](const char* key) { return std::string(StringTable::textIn(strings, key)); };
    const UserStageData* record = stages();
    const plat::Array* rewards = nullptr;
    if (record && stageType == 0 && record->getTianMen())
        rewards = record->getTianMen()->getArReward();
    if (record && stageType == 1 && record->getTianGong())
        rewards = record->getTianGong()->getArReward();
    std::string lines = text(stageType == 0 ? "tianmen" : "tiangong") + "\n";
    for (unsigned int i = 0; rewards && i < rewards->count(); ++i) {
        const auto* reward = dynamic_cast<const StageRewardData*>(rewards->objectAtIndex(i));
        // An entry of another type, or null, ends the list, and what was gathered so far is kept.
        if (!reward)
            break;
        lines += text("di") + std::to_string(reward->getIdx()) + text("guan") + std::to_string(reward->getLifeCoin()) + "\n";
    }
    return lines;
}

void StageMainLayer::initReward()
{
    plat::Sprite* panel = screen_kit::addFrame(this, "dr_rewardintrobg.png", Point(0.0f, 0.0f), Point(0.0f, 94.0f), -1);
    if (!panel)
        return;
    plat::ScrollView* scroll = plat::ScrollView::create(plat::Size(640.0f, 136.0f));
    scroll->setDirection(plat::ScrollViewDirection::Vertical);
    scroll->setPosition(Point(0.0f, 16.0f));
    scroll->setName("rewardScroll");
    panel->addChild(scroll, 4);
    const auto label = [](const std::string& value) {
        // No box size is given, so each label is as tall as its text; the heights compared below
        // depend on that.
        plat::LabelTTF* lines = plat::LabelTTF::create(value, kFont, 24.0f, plat::Size(), plat::TextAlignment::Left);
        lines->setColor(kBlack);
        lines->setAnchorPoint(Point(0.0f, 0.0f));
        return lines;
    };
    plat::LabelTTF* left = label(rewardText(0, m_strings.get()));
    plat::LabelTTF* right = label(rewardText(1, m_strings.get()));
    left->setName("tianMenRewards");
    right->setName("tianGongRewards");
    // Labels are placed by their lower left corner, so the shorter one is raised to line up the
    // tops: heights 200 and 120 give y 0 and 80, both ending at 200.
    const float height = std::max(left->getContentSize().height, right->getContentSize().height);
    left->setPosition(Point(34.0f, height - left->getContentSize().height));
    right->setPosition(Point(338.0f, height - right->getContentSize().height));
    scroll->addChild(left);
    scroll->addChild(right);
    scroll->setContentSize(plat::Size(640.0f, height));
    // Puts the top of the content at the top of the 136 high window: height 200 gives -64, and a
    // short content of 100 gives 36.
    scroll->setContentOffset(Point(0.0f, 136.0f - height));
}

void StageMainLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    UserStageData* record = stages();
    // The outcome is shown once: the values go into the notice and are then cleared, so the next
    // entry does not repeat it. The return keeps the tutorial window from covering the notice.
    if (record && record->getStageFailed() != 0) {
        StageNoticeLayer* notice =
            StageNoticeLayer::create(record->getStageFailed(), record->getStageType(), record->getTianMingReward());
        notice->setPosition(Point(0.0f, 0.0f));
        notice->setName("stageNotice");
        addChild(notice, 6);
        record->setTianMingReward(0);
        record->setStageFailed(0);
        return;
    }
    if (UserData::sharedUserData()->getIsOtherTutorial()) {
        // The window covers the corner of the tianMen button at (508, 584), and depth 1000 puts it
        // above the rest of the screen.
        GuideCanTouchLayer* window = GuideCanTouchLayer::createWithRect(plat::Rect(504.0f, 584.0f, 128.0f, 80.0f));
        window->setName("guideWindow");
        addChild(window, 1000);
    }
}

void StageMainLayer::onTianMenClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The type is kept for later: onEnterTransitionDidFinish hands it to the notice. Without a
    // record the request is still sent.
    if (UserStageData* record = stages()) {
        record->setStageType(0);
        record->setBeStay(false);
    }
    LoadingService::RequestForStageBattle(0);
}

void StageMainLayer::onTianGongClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (UserStageData* record = stages()) {
        record->setStageType(1);
        record->setBeStay(false);
    }
    LoadingService::RequestForStageBattle(1);
}

void StageMainLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForBacktoMainUI();
}

// The box carries kTimeOutTag, by which popBoxCallBack knows the answer; button 0 there asks to
// enter the stages again, and other buttons do nothing.
void StageMainLayer::showStageTimeOut()
{
    screen_kit::showOkNotice(text("stageTimeOutTitle").c_str(), text("stageTimeOut").c_str(), kTimeOutTag, this);
}

void StageMainLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag == 0 && boxTag == kTimeOutTag)
        LoadingService::RequestForStageEnter();
}

void registerStageMainLayer(ScreenRegistry& registry)
{
    registry.stageMain = []() -> plat::Layer* { return StageMainLayer::create(); };
    registry.stageMainShowStageTimeOut = ScreenRegistry::on<StageMainLayer>(&StageMainLayer::showStageTimeOut);
}
