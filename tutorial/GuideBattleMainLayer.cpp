/*
 * Puts the tutorial's rules over the normal chapter and stage lists. The registry entries create a
 * layer, let the base class set it up for a view type or a chapter id, and initForGuide then adds
 * the touch window if the tutorial is at the right step. A row tap stores the next step in
 * UserData and leaves the scene change to SceneMgr.
 */
#include "tutorial/GuideBattleMainLayer.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/text/LabelTTF.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/BattleInfoData.h"
#include "data/player/BigBattleInfoData.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserData.h"
#include "platform/base/Rect.h"
#include "platform/graphics/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>

GuideBattleMainLayer* GuideBattleMainLayer::create()
{
    auto* layer = new GuideBattleMainLayer;
    return plat::finishCreate(layer, layer->init());
}

// Goes straight to Layer::init, so BattleMainLayer::init does not run for this screen.
bool GuideBattleMainLayer::init()
{
    // The back key stays off.
    return Layer::init();
}

GuideBattleMainLayer* GuideBattleMainLayer::initWithViewType(int viewType)
{
    BattleMainLayer::initWithViewType(viewType);
    // Nothing looks for an earlier window, so a layer should pass through only one of the two init
    // calls, and once.
    initForGuide();
    return this;
}

GuideBattleMainLayer* GuideBattleMainLayer::initWithBigBattleID(int chapterId)
{
    BattleMainLayer::initWithBigBattleID(chapterId);
    initForGuide();
    return this;
}

void GuideBattleMainLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "fragment/suipian.plist", "battle/comb.plist", "battle/combgk.plist",
                               "battle/battlemain.plist" })
        frames->addSpriteFramesWithFile(sheet);
}

bool GuideBattleMainLayer::sortComparator(const std::string& left, const std::string& right)
{
    // Ids compare as numbers: "9" comes before "10", which plain text order would reverse. Equal
    // numbers such as "07" and "7" fall back to text order, so different keys never tie.
    const long leftId = std::strtol(left.c_str(), nullptr, 10);
    const long rightId = std::strtol(right.c_str(), nullptr, 10);
    return leftId != rightId ? leftId < rightId : left < right;
}

void GuideBattleMainLayer::orderRows(std::vector<std::string>& keys) const
{
    std::sort(keys.begin(), keys.end(), &GuideBattleMainLayer::sortComparator);
}

void GuideBattleMainLayer::initForGuide()
{
    const UserData* user = UserData::sharedUserData();
    if (!user->getIsNewUser() || (user->getNewStep() != 6 && user->getNewStep() != 7))
        return;
    if (GuideCanTouchLayer* window = GuideCanTouchLayer::createWithRect(plat::Rect(kWindowX, kWindowY, 502.0f, 112.0f))) {
        window->setName("guideWindow");
        addChild(window, 1000);
    }
}

void GuideBattleMainLayer::onItemSelected(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    UserData* user = UserData::sharedUserData();
    if (getViewType() == 1) {
        const auto* item = dynamic_cast<plat::Node*>(sender);
        BattleInfoData* campaign = user->getBattleData() ? user->getBattleData()->getBattleInfo() : nullptr;
        const BigBattleInfoData* chapter = campaign && item ? campaign->getBigBattle(item->getTag()) : nullptr;
        // A sender that is no node, a tag without a chapter, or a chapter type other than 0 and 2
        // leaves the step as it was; only the click sound has played.
        if (!chapter || (chapter->get_type() != 0 && chapter->get_type() != 2))
            return;
        user->updateStepForNewUser(7);
    } else {
        // The stage list does not look at the sender, so whichever row is tapped gives step 8.
        user->updateStepForNewUser(8);
    }
    SceneMgr::goSceneForGuide();
}

void GuideBattleMainLayer::onStaAddClick(plat::Object*) {}

void registerGuideBattleMainLayer(ScreenRegistry& registry)
{
    registry.guideBattleMain = []() -> plat::Layer* {
        GuideBattleMainLayer* layer = GuideBattleMainLayer::create();
        // View type 1 is the value that makes onItemSelected treat rows as chapters.
        return layer ? layer->initWithViewType(1) : nullptr;
    };
    registry.guideBigBattle = [](int chapterId) -> plat::Layer* {
        GuideBattleMainLayer* layer = GuideBattleMainLayer::create();
        return layer ? layer->initWithBigBattleID(chapterId) : nullptr;
    };
}
