#pragma once

#include "app/ScreenRegistry.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/WeakPtr.h"

#include <functional>
#include <vector>

class AlertViewInputDelegate;
class CanNotTouchView;
class ConnectingView;
class FragmentInfoData;
class FriendDetailBlockData;
class PopBoxDelegate;

namespace plat {
class Array;
class Dictionary;
class Layer;
class Node;
class Scene;
}  // namespace plat

// The hub of the screens, reached through `shareSceneMgr`.
//
// Every screen change goes through one of its entries: the entry builds the
// screen through the screen registry (ScreenRegistry, filled by the screens
// themselves), records the screen's id on the screen-id stack (swapUIto) and
// makes the screen the running scene (go, or goWhiteScene with a 0.5 s fade
// through white). The back step pops the stack and reopens the screen below,
// many of them through the request whose reply rebuilds them (goUIByUID).
// The reply parsers refresh a showing screen through the update hooks, each
// of which acts only while the current id is its screen's and the current
// screen is alive and of that screen's class. It also steps the first-run
// tutorial (goSceneForGuide) and owns the overlays: the counted loading
// spinner with its 30 s time-out, the touch blocker, the pop box and the
// alerts.
//
// An entry whose screen is not registered, or whose screen cannot be built,
// writes one log line and changes nothing.
//
// The current screen is held weakly: once it has been destroyed (a screen
// opened without id replaced it, a late reply arrives after a scene change)
// the hooks find no screen and do nothing.
//
// Overlays go to the scene that is running or, when a scene change is booked
// for the next frame, to the scene that comes: a notice shown in the same
// frame as a screen change reaches the new screen instead of dying with the
// old one.
//
// The sources are split by feature area: SceneMgr.cpp (stack, switching,
// back step), SceneMgrLogin, SceneMgrHome, SceneMgrCombat, SceneMgrCards,
// SceneMgrSocial, SceneMgrTutorial and SceneMgrOverlays.
//
// Main thread only.
class SceneMgr : public plat::Object {
public:
    // Id of the screens recorded without one (logo, loading, animations).
    static constexpr int kNoScreenId = 0;
    // Seconds a request may take before the loading overlay gives it up.
    static constexpr float kLoadingTimeOut = 30.0f;

    static SceneMgr* shareSceneMgr();
    // Releases the singleton; the next shareSceneMgr makes a new one. The
    // overlays it made go with it.
    static void purge();

    // --- State ----------------------------------------------------------------
    virtual bool getIsConnectError() const { return m_isConnectError; }
    virtual void setIsConnectError(bool value) { m_isConnectError = value; }
    virtual int getPreUIIndex() const { return m_preUIIndex; }
    virtual void setPreUIIndex(int id) { m_preUIIndex = id; }
    virtual int getCurUIIndex() const { return m_curUIIndex; }
    virtual void setCurUIIndex(int id) { m_curUIIndex = id; }

    // Set by the card-full dialog's enlarge button; read by the card menu.
    [[nodiscard]] bool getShouldEnlarge() const { return m_shouldEnlarge; }
    void setShouldEnlarge(bool value) { m_shouldEnlarge = value; }
    // The nested loading count.
    [[nodiscard]] int getLoadingCount() const { return m_loadingCount; }
    // The layer recorded last, null once it has been destroyed.
    [[nodiscard]] plat::Layer* getCurLayer() const { return m_curLayer.get(); }
    // The screen-id stack, bottom first.
    [[nodiscard]] std::vector<int> getUIIdStack() const;
    // A screen change is booked for the start of the next frame: the screen
    // showing is leaving, and until the change no touch reaches anybody.
    [[nodiscard]] bool isSceneChangeBooked() const;

    // --- Stack ----------------------------------------------------------------
    // Records a newly built screen: ids up to 1006 empty the stack first; an
    // id equal to the top is not pushed again; curUIIndex and the current
    // layer name the screen in every case.
    void swapUIto(int id, plat::Layer* layer);
    // The id the back step goes to: pops the current and the previous id and
    // returns the previous one; 1001 (the stack emptied) below two ids; while
    // isConnectError is set it clears it and returns preUIIndex instead.
    int goBackUIId();
    // Pops the top id and returns it; 1001 from an empty stack; while
    // isConnectError is set it clears it and returns preUIIndex instead.
    int beforeUIId();
    // The id just below the top, the stack unchanged; 1001 below two ids.
    [[nodiscard]] int preUIID() const;
    // Empties the stack.
    void goBackToMainMenu();
    [[nodiscard]] bool isSameUI(int id) const { return m_curUIIndex == id; }
    // The annex and sale container changes its tab: the top becomes 1023
    // (1024 replaced, 1023 kept, anything else pushed on); curUIIndex stays.
    void changeToAnnex();
    void changeToSale();
    // Whether 1028 (the tower boss info) is anywhere on the stack.
    [[nodiscard]] bool findBossInfoUIIdForTower() const;
    // The friends screen is current and shows its list (1) or search (3) tab.
    [[nodiscard]] bool isFriendTypeUI() const;
    [[nodiscard]] bool isFriendSearchTypeUI() const;

    // --- Scene switching --------------------------------------------------------
    // A new scene holding the layer as its only child: run at once when no
    // scene runs yet, else it replaces the running scene without transition;
    // then the textures no sprite uses are dropped.
    void go(plat::Layer* layer);
    // The same with a 0.5 s fade through white (no fade for the first scene).
    void goWhiteScene(plat::Layer* layer);

    // --- Entries: login -----------------------------------------------------------
    static void goLogoUI();
    static void goResLoadingUI();
    static void goNavigationUI();
    // 1009 when the navigation screen is current, else 1010.
    static void goServerList(plat::Array* servers);

    // --- Entries: home --------------------------------------------------------------
    // Empties the stack first.
    static void goMainMenuUI();
    // Each does nothing when its screen is already current.
    static void goOtherMenuUI();
    static void goFightMenuUI();
    static void goCardMenuUI();
    static void goSettingUI();

    // --- Entries: combat ----------------------------------------------------------
    static void goBattleMainUI();
    // Stores the chapter (and stage) as the battle record's current ones first.
    static void goBigBattleUIWithID(int bigId);
    static void goSubBattleUIWithBigID(int bigId, int subId);
    static void goTowerMainUI();
    static void goFightPlayerUI();
    static void goBossListUI();
    static void goPVPCardInfoUI();
    // Kind 1: the tower boss (1028), its integer id stored as the tower's
    // current boss; any other kind: the behemoth (1029), stored as the
    // behemoth record's current fight.
    static void goBossInfoUIwithBossID(const char* uid, int kind);
    static void goFightResultUI();
    static void goPVPListUI();
    static void goPVPGradeUI();
    static void goBossLogUIwithBossID(const char* uid);
    static void goTowerTalkUIWithTalkID(int talkId, int mode);
    static void goBossWaken(const char* uid);
    static void goStageMainUI();
    static void goStageSubUI();

    // --- Entries: cards and equipment ---------------------------------------------------
    static void goIllustrationUI();
    static void goCardMangerUIWithType(int viewType);
    static void goCardAnnexUI();
    static void goCardSaleUI();
    static void goCardTroopUI();
    static void goCardInfoUI(const char* cardUid, int status, int viewType);
    static void goCardInfoUIWhiteScene(const char* cardUid, int status, int viewType);
    static void goIllustrationCardInfoUI(const char* cardId, int status);
    // On the card collection's TempFormulaID.
    static void goCardComposeUI();
    static void goFragmentMainUI();
    static void goGetFragmentInfoUI(FragmentInfoData* info);
    static void goEquipmentManagerUI(int type);
    // No id: the stack and the current screen stay.
    static void goCardComposeAniUIWithComposeCards(plat::Array* cards, int resultCard);
    static void goFragComposeAniUIWithComposeFrags(const char* text);
    // The card manager's equipment change panel for a slot type (1-3) and a
    // card; null (with the log line of a screen not built) when it is not.
    static plat::Layer* createEquipmentChangePanel(int type, const char* cardUid);

    // --- Entries: social and commerce --------------------------------------------
    static void goRaffleMenuUI();
    static void goFriendLayerWithType(int viewType);
    static void goMailListUI(int viewType);
    // Views 1-3 open as they are; a view above 3 by the current screen: 1032
    // keeps it, 1034 gives 5, 1035 gives 7, 1038 gives 6; elsewhere nothing opens.
    static void goUserInfoUIWithViewType(int viewType, unsigned playerUid, FriendDetailBlockData* record);
    // Only on the friends screen: view 2 on its list or search tab, else 3.
    static void goFriendInfoUIWithDetailInfo(FriendDetailBlockData* record, unsigned playerUid);
    static void goRankListUI(int rankType);
    static void goItemListUI();
    static void goMallUI();
    // Does nothing when the mall is current.
    static void goMallUIwithType(int type);
    // Does nothing when the raffle result is current.
    static void goRaffleResultUI();
    static void goStoreEquipmentUI(int type, bool expired);

    // --- Entries: tutorial --------------------------------------------------------------
    static void goGuideFightPlayerUI();
    static void goGuideBigBattleUIWithID(int bigId);
    static void goGuideSubBattleUIWithBigID(int bigId, int subId);
    static void goGuideBattleMainUI();
    static void goGuideCardInfoUIWhiteScene(const char* cardUid, int status, int viewType);
    static void goGuideCardMangerUIWithType(int viewType);
    // Does nothing when the tutorial raffle is current.
    static void goGuideRaffleMenuUI();
    static void goGuideTalkView(int talkId, int step);
    static void goGuidePVPListUI();

    // --- Going back and going by id --------------------------------------------------
    // goUIByUID(goBackUIId()).
    static void goBack();
    // Opens the screen of an id, directly or through the request whose reply
    // opens it; records the id as preUIIndex. Ids without action do nothing.
    // When neither a screen change nor a request follows, the touch blocker
    // is lifted (the back step put it up for a change that never comes).
    static void goUIByUID(int id);
    // The tutorial's screen dispatch.
    static void goGuideUIByUID(int id);
    // Runs the tutorial step of UserData::getNewStep from the tutorial table.
    static void goSceneForGuide();

    // --- Update hooks --------------------------------------------------------------------
    // Combat.
    void updateExploreUIWithReward(const ScreenRegistry::ExploreReply* reply);
    void updateSubBattleUI();
    void connectErrorExplore();
    void updateBossListUI(plat::Array* names);
    void updateBossInfoUI();
    void updatePVPListUI();
    void showStageTimeOut();
    // Home.
    void updateCardMenuUI();
    void updateMainMenuUIofTask();
    // Cards and equipment.
    void updateCardManageUIForEquipAttach();
    void responseEquipmentUpgradeData(plat::Dictionary* materials, int cash, int flag);
    void EquipmentUpgradeSuccess(plat::Dictionary* materials, int nextCash);
    void EquipmentSellSuccess();
    // On any screen: the card info of the annexed main card (white fade).
    void updateAnnexUI();
    // On any screen: the stone sound, then the sale tab.
    void updateSaleUI();
    // Social and commerce.
    void updateItemListUI();
    void updateFriendListUI();
    void goUpdateMailListUI();
    void gachaViewPlayAniwithGachaID(int gachaId);
    void gachaViewPlayAniwithResult(int id, int count);
    void updateMallUI(int type, bool flag);
    void MallEquipBuySuccess(bool flag);
    // Tutorial.
    void updateGuideCardManageUI();

    // --- Overlays -------------------------------------------------------------------------
    // Shows the spinner, counts one more outstanding request and arms the
    // time-out. Returns true.
    bool showLoading();
    // Counts one less; at the last one removes the spinner and the touch
    // blocker. Does nothing before the first showLoading.
    void hideLoading();
    // The time-out: hides one level of loading and reports error 1.
    void connectTimeOut(float elapsed);
    // Attaches the touch blocker (once); returns true.
    bool canNotTouch();
    // Detaches it; true when it was attached.
    bool canTouch();
    // title and delegate may be null; a box without buttons closes on a touch.
    // A box whose delegate is a node of the running scene goes to that scene
    // even when a change is booked, so it closes with its screen; any other
    // box goes where the overlays go. A delegate destroyed meanwhile is not
    // called.
    void showPopBox(const char* title, const char* message, bool withCancel, bool withOK, PopBoxDelegate* delegate,
                    int boxTag);
    void showCardFullTipsView();
    void showVersionUpdateView();
    void showServerErrorView();
    void showExchangeCode(const char* title, const char* placeholder, AlertViewInputDelegate* delegate, int tag);
    // The stage-closed tip: kind 1 "TipErrorDsc01", else "TipErrorDsc02".
    void showSubBattleClosedTipsView(int kind);

    // --- Helpers --------------------------------------------------------------------------
    // Appends to the array, as string objects, the pieces of text between
    // occurrences of separator; the search for the next one resumes after
    // the whole separator. Empty pieces are kept (an empty text gives one
    // empty piece, a trailing separator a trailing empty piece). An empty
    // separator gives the whole text as the one piece.
    static void split(const char* text, const char* separator, plat::Array* array);

    ~SceneMgr() override;

private:
    enum class Switch { Plain, WhiteFade };

    SceneMgr();

    // Builds a screen through a registry slot and opens it. `entry` names the
    // entry in the log line of an unregistered or failed screen.
    template <class... Params, class... Args>
    static void open(const char* entry, int id, const ScreenRegistry::Factory<Params...>& factory, Switch how,
                     Args&&... args);
    void show(int id, plat::Layer* layer, Switch how);
    void switchScene(plat::Layer* layer, Switch how);
    // Runs a hook slot on the current screen while one of `ids` is current.
    template <class... Params, class... Args>
    bool runHook(std::initializer_list<int> ids, const ScreenRegistry::Hook<Params...>& hook, Args&&... args);
    // Adds an overlay layer from a registry slot over the running scene.
    // Null scene: the overlay scene.
    bool addAlert(const char* entry, plat::Layer* alert, plat::Scene* scene = nullptr);

    // The scene overlays go to: the one booked for the next frame, else the
    // running one (the incoming one of a transition).
    static plat::Scene* overlayScene();
    // Puts an overlay on the overlay scene (or on `scene`) unless it is
    // already there.
    static bool attachOverlay(plat::Node* overlay);
    static bool attachOverlay(plat::Node* overlay, plat::Scene* scene);
    // Where a dialog with this delegate goes (see showPopBox): the running
    // scene when the delegate is a node of it, else the overlay scene.
    static plat::Scene* dialogScene(const plat::Node* delegate);
    // goUIByUID without lifting the blocker; the pop rules dispatch again.
    void dispatchUIByUID(int id);

    plat::RefPtr<plat::Array> m_uiIdStack;
    plat::WeakPtr<plat::Layer> m_curLayer;
    int m_loadingCount = 0;
    bool m_shouldEnlarge = false;
    bool m_isConnectError = false;
    int m_preUIIndex = 0;
    int m_curUIIndex = 0;

    plat::RefPtr<ConnectingView> m_connectingView;
    plat::RefPtr<CanNotTouchView> m_canNotTouchView;
};
