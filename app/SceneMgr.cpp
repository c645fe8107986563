/*
 * Switches between screens and keeps the stack of screen ids that the back step walks. Showing a
 * screen records its id through swapUIto and puts the layer into a new scene; going back takes an
 * id off the stack and dispatches it, which either opens the screen directly or sends a request
 * through LoadingService. An id popped this way returns to the stack when its screen is shown
 * through show. Overlays are attached to the scene the player is about to see, and the touch
 * blocker is lifted when a dispatch leads nowhere.
 */
#include "app/SceneMgr.h"

#include "app/CanNotTouchView.h"
#include "app/ConnectingView.h"
#include "app/SceneMgrDetail.h"
#include "app/ScreenIds.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/UserData.h"
#include "net/LoadingService.h"
#include "platform/app/Director.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TransitionFade.h"

#include <cstring>
#include <string>

namespace {

SceneMgr* s_shared = nullptr;

constexpr float kWhiteFadeSeconds = 0.5f;

bool isOneOf(int id, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

SceneMgr* SceneMgr::shareSceneMgr()
{
    if (!s_shared)
        s_shared = new SceneMgr;
    return s_shared;
}

void SceneMgr::purge()
{
    if (!s_shared)
        return;
    SceneMgr* old = s_shared;
    // Cleared before the release, so shareSceneMgr cannot hand out the old manager while it is
    // being destroyed. A later call creates a new one with an empty stack.
    s_shared = nullptr;
    old->release();
}

SceneMgr::SceneMgr()
    : m_uiIdStack(plat::Array::create())
{
}

SceneMgr::~SceneMgr()
{
    // The scheduler must not call a destroyed target, and the two overlays may still hang in a
    // scene that outlives the manager.
    plat::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    if (m_connectingView)
        m_connectingView->removeFromParent();
    if (m_canNotTouchView)
        m_canNotTouchView->removeFromParent();
}

std::vector<int> SceneMgr::getUIIdStack() const
{
    // A copy as plain numbers, the bottom of the stack first; changing it does not touch the
    // stack.
    std::vector<int> ids;
    for (std::size_t i = 0; i < m_uiIdStack->count(); ++i)
        ids.push_back(m_uiIdStack->objectAtIndexAs<plat::String>(i)->intValue());
    return ids;
}

// --- Stack ------------------------------------------------------------------

void SceneMgr::swapUIto(int id, plat::Layer* layer)
{
    // Ids up to kLastMainTab start a new history, so a main tab shown this way ends up as the only
    // entry.
    if (id <= ScreenId::kLastMainTab)
        m_uiIdStack->removeAllObjects();
    // An id already on top is not pushed again, so showing the same screen twice does not cost an
    // extra back step.
    auto* top = dynamic_cast<plat::String*>(m_uiIdStack->lastObject());
    if (!top || top->intValue() != id)
        m_uiIdStack->addObject(plat::String::createWithNumber(id));
    m_curUIIndex = id;
    m_curLayer = layer;
}

int SceneMgr::goBackUIId()
{
    // With the connect-error flag set, the answer is m_preUIIndex and the stack stays as it is.
    // The flag is used up, so the next back step is a normal one.
    if (m_isConnectError) {
        m_isConnectError = false;
        return m_preUIIndex;
    }
    // With fewer than two ids there is nothing behind the current screen, so the way back is the
    // main menu.
    if (m_uiIdStack->count() < 2) {
        m_uiIdStack->removeAllObjects();
        return ScreenId::kMainMenu;
    }
    // Two ids go: from A, B, C this drops C, then beforeUIId removes and returns B, leaving A. B
    // is pushed again when its screen is shown.
    m_uiIdStack->removeLastObject();
    return beforeUIId();
}

int SceneMgr::beforeUIId()
{
    // Repeated here because the fight rules below call this method without going through
    // goBackUIId.
    if (m_isConnectError) {
        m_isConnectError = false;
        return m_preUIIndex;
    }
    auto* top = dynamic_cast<plat::String*>(m_uiIdStack->lastObject());
    if (!top)
        return ScreenId::kMainMenu;
    // Read before the removal, which may free the string.
    int id = top->intValue();
    m_uiIdStack->removeLastObject();
    return id;
}

int SceneMgr::preUIID() const
{
    // Only looks, unlike beforeUIId: with A, B, C it returns B and the stack stays whole. The
    // count test also keeps count - 2 from wrapping below zero.
    std::size_t count = m_uiIdStack->count();
    if (count < 2)
        return ScreenId::kMainMenu;
    return m_uiIdStack->objectAtIndexAs<plat::String>(count - 2)->intValue();
}

void SceneMgr::goBackToMainMenu()
{
    m_uiIdStack->removeAllObjects();
}

namespace {

// Makes `wanted` the top: `other` on top is replaced, `wanted` stays,
// anything else gets `wanted` pushed on it.
void changeTopTo(plat::Array* stack, int wanted, int other)
{
    auto* top = dynamic_cast<plat::String*>(stack->lastObject());
    plat::String* text = plat::String::createWithNumber(wanted);
    if (top && top->intValue() == wanted)
        return;
    if (top && top->intValue() == other)
        stack->replaceObjectAtIndex(stack->count() - 1, text);
    else
        stack->addObject(text);
}

}  // namespace

void SceneMgr::changeToAnnex()
{
    // Annex and sale replace each other on top, so switching back and forth leaves one entry and a
    // single back step leaves both.
    changeTopTo(m_uiIdStack, ScreenId::kCardAnnex, ScreenId::kCardSale);
}

void SceneMgr::changeToSale()
{
    changeTopTo(m_uiIdStack, ScreenId::kCardSale, ScreenId::kCardAnnex);
}

bool SceneMgr::findBossInfoUIIdForTower() const
{
    for (int id : getUIIdStack()) {
        if (id == ScreenId::kTowerBossInfo)
            return true;
    }
    return false;
}

// --- Scene switching ----------------------------------------------------------

void SceneMgr::show(int id, plat::Layer* layer, Switch how)
{
    // A layer shown with kNoScreenId leaves the stack, the current id and the current layer
    // untouched, so the back step does not know of it.
    if (id != kNoScreenId)
        swapUIto(id, layer);
    switchScene(layer, how);
}

void SceneMgr::go(plat::Layer* layer)
{
    switchScene(layer, Switch::Plain);
}

void SceneMgr::goWhiteScene(plat::Layer* layer)
{
    switchScene(layer, Switch::WhiteFade);
}

void SceneMgr::switchScene(plat::Layer* layer, Switch how)
{
    if (!layer)
        return;
    plat::Director& director = plat::Director::getInstance();
    plat::Scene* scene = plat::Scene::create();
    scene->addChild(layer);
    // The first scene of the run has nothing to replace or fade from.
    if (!director.getRunningScene() && !director.getPendingScene())
        director.runWithScene(scene);
    else if (how == Switch::WhiteFade)
        director.replaceScene(plat::TransitionFade::create(kWhiteFadeSeconds, scene, plat::Color3B(255, 255, 255)));
    else
        director.replaceScene(scene);
    // The new layer is already built at this point, so the textures it holds count as used and
    // stay cached.
    plat::TextureCache::sharedTextureCache()->removeUnusedTextures();
}

plat::Scene* SceneMgr::overlayScene()
{
    plat::Director& director = plat::Director::getInstance();
    // A booked scene wins over the running one; an overlay put on the running scene would vanish
    // with it at the switch.
    plat::Scene* pending = director.getPendingScene();
    // During a fade the booked scene is the transition itself, which is only temporary, so the
    // overlay goes to the scene it leads to.
    if (auto* transition = dynamic_cast<plat::TransitionScene*>(pending))
        return transition->getInScene();
    return pending ? pending : director.getRunningScene();
}

bool SceneMgr::isSceneChangeBooked() const
{
    return plat::Director::getInstance().getPendingScene() != nullptr;
}

bool SceneMgr::attachOverlay(plat::Node* overlay)
{
    return attachOverlay(overlay, overlayScene());
}

bool SceneMgr::attachOverlay(plat::Node* overlay, plat::Scene* scene)
{
    if (!scene || !overlay)
        return false;
    // Already in place counts as success, so repeated calls are harmless to the scene.
    if (overlay->getParent() == scene)
        return true;
    // A node has one parent at a time. The overlay needs a reference besides the old parent's to
    // survive this removal.
    if (overlay->getParent())
        overlay->removeFromParent();
    scene->addChild(overlay);
    return true;
}

// --- Going back and going by id ---------------------------------------------

void SceneMgr::goBack()
{
    goUIByUID(shareSceneMgr()->goBackUIId());
}

namespace {

// Rule A: the fight replay is never reopened.
int popPastFightPlayer(SceneMgr* scenes)
{
    // The checks run in this order, once each after the loop. With tower main, boss info and talk
    // on the stack, a victory skips talk and boss info and returns tower main; without one it
    // stops at boss info. The loop ends because an empty stack answers kMainMenu.
    int id = scenes->beforeUIId();
    while (id == ScreenId::kTowerTalk)
        id = scenes->beforeUIId();
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    if (id == ScreenId::kTowerBossInfo && result && result->getIsVictory())
        id = scenes->beforeUIId();
    if (id == ScreenId::kUserInfo)
        id = scenes->beforeUIId();
    return id;
}

// Rule B: card info and fight result skip the fight's own screens.
int popPastCardInfoOrResult(SceneMgr* scenes)
{
    // Unlike rule A, the boss screens are skipped whatever the result of the fight, but only one
    // of them, and only after the loop.
    int id = scenes->beforeUIId();
    while (isOneOf(id, { ScreenId::kFightPlayer, ScreenId::kCardInfo, ScreenId::kTowerTalk }))
        id = scenes->beforeUIId();
    if (id == ScreenId::kTowerBossInfo || id == ScreenId::kBehemothInfo)
        id = scenes->beforeUIId();
    return id;
}

// Rule C: the boss awakening.
int popPastWakenBoss(SceneMgr* scenes)
{
    int id = scenes->beforeUIId();
    // One loop takes these ids in any order and number. kTowerBossInfo is not among them, so it is
    // returned as a place to go back to.
    while (isOneOf(id, { ScreenId::kFightPlayer, ScreenId::kCardInfo, ScreenId::kBehemothInfo,
                         ScreenId::kFightResult, ScreenId::kTowerTalk }))
        id = scenes->beforeUIId();
    return id;
}

const char* textOf(plat::String* text)
{
    return text ? text->getCString() : "";
}

}  // namespace

void SceneMgr::goUIByUID(int id)
{
    SceneMgr* scenes = shareSceneMgr();
    scenes->dispatchUIByUID(id);
    // The touch blocker of the back step is lifted by the next screen or by
    // the reply; when neither follows (an id without action, a screen that
    // is already showing or cannot be built) the screen would stay frozen.
    if (!scenes->isSceneChangeBooked() && scenes->m_loadingCount <= 0)
        scenes->canTouch();
}

void SceneMgr::dispatchUIByUID(int id)
{
    plat::log("uid-------->=%d", id);
    // A case that dispatches again passes through here with its new id, so the last id set is the
    // one finally acted on.
    setPreUIIndex(id);
    UserData* user = UserData::sharedUserData();
    UserBattleData* battle = user->getBattleData();
    switch (id) {
    case ScreenId::kMainMenu:
        LoadingService::RequestForBacktoMainUI();
        break;
    case ScreenId::kOtherMenu:
        goOtherMenuUI();
        break;
    case ScreenId::kFightMenu:
        goFightMenuUI();
        break;
    case ScreenId::kCardMenu:
        goCardMenuUI();
        break;
    case ScreenId::kRaffleMenu:
        goRaffleMenuUI();
        break;
    case ScreenId::kIllustration:
        goIllustrationUI();
        break;
    case ScreenId::kSubBattle: {
        BattleInfoData* info = battle ? battle->getBattleInfo() : nullptr;
        // Without battle info both ids are 0.
        goSubBattleUIWithBigID(info ? info->getCurBigID() : 0, info ? info->getCurSubID() : 0);
        break;
    }
    case ScreenId::kTowerMain:
        LoadingService::RequestForEnterTowerMainUI();
        break;
    case ScreenId::kFriend: {
        FriendsData* friends = user->getFriendData();
        // Type 3 is chosen when a friend search list exists, otherwise type 1.
        goFriendLayerWithType(friends && friends->getDtFriendsSearchList() ? 3 : 1);
        break;
    }
    case ScreenId::kFightPlayer:
        // This screen is not reopened; the id found further down is dispatched instead. The
        // repetition ends because each round takes ids off the stack or uses up the connect-error
        // flag, and an empty stack gives kMainMenu.
        dispatchUIByUID(popPastFightPlayer(this));
        break;
    case ScreenId::kBossList:
        LoadingService::RequestForBossList();
        break;
    case ScreenId::kCardAnnex:
        goCardAnnexUI();
        break;
    case ScreenId::kCardSale:
        goCardSaleUI();
        break;
    case ScreenId::kCardInfo:
    case ScreenId::kFightResult:
        dispatchUIByUID(popPastCardInfoOrResult(this));
        break;
    case ScreenId::kPVPInfo:
        LoadingService::RequestForEnterPVP();
        break;
    case ScreenId::kTowerBossInfo: {
        BossTowerData* tower = battle ? battle->getBossTowerInfo() : nullptr;
        // Kept in a named string so that the pointer from c_str stays valid during the call;
        // without tower data it is "0".
        std::string bossId = std::to_string(tower ? tower->getCurBossID() : 0);
        goBossInfoUIwithBossID(bossId.c_str(), 1);
        break;
    }
    case ScreenId::kBehemothInfo: {
        UserBehemothData* behemoths = user->getBehemothData();
        LoadingService::RequestForBossInfoWithBossID(behemoths ? behemoths->getCurFightUID() : nullptr);
        break;
    }
    case ScreenId::kMailList:
        LoadingService::RequestForMailList();
        break;
    case ScreenId::kPVPList:
        LoadingService::RequestForPVPList();
        break;
    case ScreenId::kPVPGrade:
        LoadingService::RequestForGrade();
        break;
    case ScreenId::kRankList: {
        UserFightData* fight = user->getFightData();
        LoadingService::requestForRankListNum(fight ? fight->getRankBaseNum() : 0, fight ? fight->getrankCurType() : 0);
        break;
    }
    case ScreenId::kBossLog: {
        UserBehemothData* behemoths = user->getBehemothData();
        goBossLogUIwithBossID(textOf(behemoths ? behemoths->getCurFightUID() : nullptr));
        break;
    }
    case ScreenId::kCardCompose:
        goCardComposeUI();
        break;
    case ScreenId::kRaffleResult:
        goRaffleResultUI();
        break;
    case ScreenId::kWakenBoss:
        dispatchUIByUID(popPastWakenBoss(this));
        break;
    case ScreenId::kFragmentMain:
        goFragmentMainUI();
        break;
    case ScreenId::kStageMain:
        LoadingService::RequestForStageEnter();
        break;
    case ScreenId::kStageSub: {
        // StageFailed is a number: any value but 0 is a lost run.
        UserStageData* stage = user->getStageData();
        // A lost run is not reopened: the id below it is dispatched. Missing stage data does not
        // count as lost and requests type 0.
        if (stage && stage->getStageFailed() != 0)
            dispatchUIByUID(beforeUIId());
        else
            LoadingService::RequestForStageBattle(stage ? stage->getStageType() : 0);
        break;
    }
    default:
        // An unknown id opens nothing; goUIByUID then lifts the touch blocker unless a scene
        // change is booked or loading is in progress.
        break;
    }
}

// --- Helpers --------------------------------------------------------------------

void SceneMgr::split(const char* text, const char* separator, plat::Array* array)
{
    // Pieces are appended to what the array already holds; it is not emptied first.
    if (!array)
        return;
    const std::string whole = text ? text : "";
    const std::string mark = separator ? separator : "";
    // An empty separator would be found at every position without moving start forward, so the
    // loop would not end; the text is added as one piece instead.
    if (mark.empty()) {
        array->addObject(plat::String::create(whole));
        return;
    }
    std::size_t start = 0;
    // Empty pieces are kept: "1,,2" split at "," gives "1", "" and "2", so positions in the list
    // stay meaningful.
    for (std::size_t found = whole.find(mark); found != std::string::npos; found = whole.find(mark, start)) {
        array->addObject(plat::String::create(whole.substr(start, found - start)));
        start = found + mark.size();
    }
    // The rest after the last separator is added even when empty: "a," gives "a" and "", and an
    // empty text gives one empty piece.
    array->addObject(plat::String::create(whole.substr(start)));
}
