// The home screen's hints and mini-tutorials: the first-run tutorial's touch
// windows, the level-1 ring on the campaign house, the one-time feature tips
// with their touch windows and the store mini-tutorial.

#include "screens/home/MainMenuLayer.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "platform/actions/Animate.h"
#include "platform/actions/RepeatForever.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/Sprite.h"
#include "screens/common/ScreenKit.h"

namespace {

// These strings are the saved names of the "already shown" flags. Changing one, even its spelling,
// makes its hint appear again for players who have seen it.
constexpr const char* kFirstRingKey = "tutorialKeyFrist";
constexpr const char* kEquipKey = "tutorialKeyEquip";
constexpr const char* kStore1Key = "tutorialKeyStore1";
constexpr const char* kStore2Key = "tutorialKeyStore2";
constexpr const char* kStageKey = "tutorialKeyStage";

// The first-run tutorial's touch window on the home screen, by step.
struct StepWindow {
    // Matched by equality with getNewStep(), so a step without an entry here gets no window.
    int step;
    plat::Rect window;
};
const StepWindow kStepWindows[] = {
    { 5, plat::Rect(40.0f, 488.0f, 200.0f, 200.0f) },   // the campaign house
    { 10, plat::Rect(332.0f, 12.0f, 88.0f, 80.0f) },    // the bottom bar's raffle button
    { 13, plat::Rect(112.0f, 12.0f, 88.0f, 80.0f) },    // its annex button
    { 22, plat::Rect(20.0f, 12.0f, 88.0f, 80.0f) },     // its card button
    { 28, plat::Rect(386.0f, 330.0f, 230.0f, 170.0f) }, // the PvP house
};

}  // namespace

void MainMenuLayer::addTouchWindow(float x, float y, float width, float height, int tag)
{
    // When no window can be created, nothing is added and the caller is not told.
    if (GuideCanTouchLayer* window = GuideCanTouchLayer::createWithRect(plat::Rect(x, y, width, height)))
        addChild(window, kOverlayZ, tag);
}

void MainMenuLayer::initForGuide()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsNewUser()) {
        initForNewUser();
        return;
    }
    // Steps are unique in the table, so the first match ends the search and at most one window is
    // laid per call.
    for (const StepWindow& entry : kStepWindows) {
        if (entry.step == user->getNewStep()) {
            const plat::Rect& rect = entry.window;
            addTouchWindow(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
            return;
        }
    }
}

// Reached only when getIsNewUser() is false. The ring needs level 1 exactly and shows once.
void MainMenuLayer::initForNewUser()
{
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    if (UserData::sharedUserData()->getLevel() != 1 || settings.getBool(kFirstRingKey, false))
        return;
    // The sheet goes into the frame cache first because the ring and its animation look their
    // frames up by name.
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(GuideCanTouchLayer::kRingSheet);
    // The position is the centre of the step 5 window: 40 + 200 / 2 = 140 and 488 + 200 / 2 = 588.
    if (plat::Sprite* ring = screen_kit::addFrame(this, "huaquan1.png", plat::Point(0.5f, 0.5f),
                                                plat::Point(140.0f, 588.0f), kOverlayZ)) {
        ring->setScale(1.2f);
        ring->setName("firstRing");
        if (plat::Animate* turn = screen_kit::frameAnimation("huaquan", 6, 0.15f))
            ring->runAction(plat::RepeatForever::create(turn));
    }
    // Set outside the ring's null check, so a ring that could not be built is not tried again
    // either.
    settings.setBool(kFirstRingKey, true);
    settings.flush();
}

void MainMenuLayer::initForOtherGuide()
{
    UserData* user = UserData::sharedUserData();
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    const int level = user->getLevel();

    // The tip keys are written without a flush: the next flush of the store
    // takes them along.
    const auto tip = [&](const char* key, const char* textKey, int tag) {
        // The flag is set before the notice opens, so the tip counts as shown however the notice
        // is closed.
        settings.setBool(key, true);
        user->setIsOtherTutorial(true);
        screen_kit::showOkNotice(StringTable::textForKey(kTutorialStrings, "tipError")->getCString(),
                                 StringTable::textForKey(kTutorialStrings, textKey)->getCString(), tag, this);
    };

    // The order of the chain is the priority, and one call takes at most one branch. At level 25
    // with no flag set, successive calls give the equip, store 1, store 2 and stage tips; at level
    // 20 the stage tip follows store 1, as store 2 needs 21.
    if (level > 9 && !settings.getBool(kEquipKey, false)) {
        tip(kEquipKey, "equipDesc1", kEquipTipTag);
        user->setEquipTutorialStep(1);
    } else if (level > 9 && user->getEquipTutorialStep() == 8) {
        addTouchWindow(114.0f, 104.0f, 90.0f, 90.0f);
        // Moving from 8 to 9 keeps later calls from adding this window again.
        user->setEquipTutorialStep(9);
    } else if (level == 10) {
        // Nothing more opens at level 10.
    } else if (level > 10 && !settings.getBool(kStore1Key, false)) {
        tip(kStore1Key, "store1Desc1", kStore1TipTag);
    } else if (level > 20 && !settings.getBool(kStore2Key, false)) {
        tip(kStore2Key, "store2Desc1", kStore2TipTag);
    } else if (level > 19 && !settings.getBool(kStageKey, false)) {
        tip(kStageKey, "stageDesc1", kStageTipTag);
    }
}

// Swaps a tagged store window for the next one. The new window takes the default tag -1, so a
// further call no longer finds it and leaves it in place.
void MainMenuLayer::updateForStoreTutorial()
{
    if (plat::Node* window = getChildByTag(kStore1WindowTag)) {
        window->removeFromParent();
        addTouchWindow(222.0f, 200.0f, 90.0f, 90.0f);
    } else if (plat::Node* window = getChildByTag(kStore2WindowTag)) {
        window->removeFromParent();
        addTouchWindow(222.0f, 294.0f, 90.0f, 90.0f);
    }
}
