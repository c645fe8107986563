#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/Point.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "screens/social/SignInLayerDelegate.h"

#include <array>
#include <string>

class CommonMenuLayer;
class DescribleDetailLayer;
class ScreenRegistry;
class TasksLayer;
class TelescopicMenuLayer;

namespace plat {
class Dictionary;
class LabelTTF;
class MenuItem;
class Object;
class ProgressTimer;
class Sprite;
}  // namespace plat

// The home screen (screen id 1001): the player's status bar with the AP and
// BC bars that refill each second, a town with three houses (PvP, campaign,
// tower), the feature buttons along the bottom with their level gates, the
// pop-up store menu, the news-board and boss buttons, the bulletin strip and
// the bottom bar.
//
// Once its entering transition has finished it opens at most one of the
// daily sign-in, the news board or a one-time feature tip; during the
// first-run tutorial it lays the tutorial's touch window over the button of
// the current step (the hints and mini-tutorials: MainMenuLayerGuide.cpp).
// Every button sends one request or opens a local dialog; the screen keeps
// no state beyond what it shows.
//
// Fixed from the first design: a bar whose maximum is 0 shows empty and a
// value above its maximum shows full; the news-board picture named by the
// server is used only when it is a plain file name of the package
// ("mainui/floatingwindow/<name>"), else the default picture; a second task
// pop-up replaces the first; a tutorial house acts only at its own step.
class MainMenuLayer : public plat::Layer, public SignInLayerDelegate, public PopBoxDelegate {
public:
    static constexpr const char* kSheet = "mainui/mainui.plist";
    static constexpr const char* kStrings = "font/main_strings.xml";
    static constexpr const char* kTutorialStrings = "font/tutorial_strings.xml";
    static constexpr const char* kBoardFolder = "mainui/floatingwindow/";
    static constexpr const char* kDefaultBoardPicture = "main_board.png";

    // Pop box tags of the screen.
    static constexpr int kStaminaPotionTag = 500;
    static constexpr int kPowerPotionTag = 501;
    static constexpr int kExitTag = 503;
    static constexpr int kEquipTipTag = 504;
    static constexpr int kStageTipTag = 505;
    static constexpr int kStore1TipTag = 506;
    static constexpr int kStore2TipTag = 507;
    // Child tags of the store mini-tutorial's touch windows.
    static constexpr int kStore1WindowTag = 508;
    static constexpr int kStore2WindowTag = 509;

    static constexpr int kOverlayZ = 1000;

    static MainMenuLayer* create();
    bool init() override;
    ~MainMenuLayer() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchMoved(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void registerWithTouchDispatcher() override;
    void onKeyBack() override;

    virtual DescribleDetailLayer* getdetailLayer() const;
    virtual void setdetailLayer(DescribleDetailLayer* layer);
    virtual TasksLayer* getTasksUILayer() const;
    virtual void setTasksUILayer(TasksLayer* layer);
    void loginInBoardShow() override;
    void popBoxCallBack(int buttonTag, int boxTag) override;

    void initTexture();
    void initLayerButton();
    void initUI();

    // 0 none, 1 the PvP house, 2 the campaign house, 3 the tower house; the
    // edges count as inside.
    [[nodiscard]] static int houseIndexOfCoordinate(const plat::Point& point);

    void onCardClick(plat::Object* sender);
    void onFriendClick(plat::Object* sender);
    void onStaClick(plat::Object* sender);
    void onPowerClick(plat::Object* sender);
    void onBoardClick(plat::Object* sender);
    void onMailClick(plat::Object* sender);
    void onTaskClick(plat::Object* sender);
    void onFragmentClick(plat::Object* sender);
    void onEquipmentClick(plat::Object* sender);
    void onEquipStoreClick(plat::Object* sender);
    void onStageClick(plat::Object* sender);
    void onEquipStore1Click(plat::Object* sender);
    void onEquipStore2Click(plat::Object* sender);
    void onEquipStore3Click(plat::Object* sender);
    void onBossClick(plat::Object* sender);
    void onHunClick(plat::Object* sender);
    void onStoneClick(plat::Object* sender);
    void onPVPClick(plat::Object* sender);
    void onBattleClick(plat::Object* sender);
    void onTowerClick(plat::Object* sender);

    // The 1 s status refresh: the AP and BC bars and their labels.
    void updateRestore(float dt);
    // Shows, replaces or removes the task pop-up by the task record; runs
    // once (it unschedules itself).
    void initTasksUIShow(float dt);

    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);
    // Cash as "%d" up to 999999, else tens of thousands with one decimal and
    // the "wan" text.
    [[nodiscard]] static std::string getCurCashString();
    // The package picture of the news-board button for a name sent by the
    // server: kBoardFolder + the name when it is a plain file name (letters,
    // digits, '_', '-', '.'; not "." or "..") that exists, else the default.
    [[nodiscard]] static std::string boardPictureFor(const char* name);

    void cloudAni();
    void cloud1Ani();
    void cloud2Ani();
    void cloud3Ani();
    void cloud4Ani();
    void cloud5Ani();
    void cloud6Ani();

    // The hints and mini-tutorials.
    void initForGuide();
    void initForNewUser();
    void initForOtherGuide();
    void updateForStoreTutorial();

    [[nodiscard]] bool isExitBoxOpen() const { return m_exitBoxOpen; }
    [[nodiscard]] TelescopicMenuLayer* getStoreMenu() const { return m_storeMenu.get(); }

    [[nodiscard]] const char* getTypeName() const override { return "MainMenuLayer"; }

protected:
    MainMenuLayer() = default;

private:
    [[nodiscard]] const char* text(const char* key) const;
    // A notice pop box (no buttons, tag -5) titled "mainExitTitle".
    void showGateNotice(const char* key);
    // Adds a tutorial touch window at z 1000 with the tag (none: -1).
    void addTouchWindow(float x, float y, float width, float height, int tag = -1);
    void showPotionDialog(bool stamina);
    void showDetail(const char* titleKey, const char* textKey);
    void openNewsBoard();
    void refreshBars();
    // The cloud moves to the right edge in (640 - x) * k / 320 s, waits k s,
    // then goes on with its own callback.
    void startCloud(int index);
    void loopCloud(int index);

    void initStatusBar();
    void initMainMenu();
    void initStoreMenu();
    void initTown();
    void initHintBubble();

    plat::RefPtr<plat::ProgressTimer> m_apBar;
    plat::RefPtr<plat::ProgressTimer> m_bcBar;
    plat::RefPtr<plat::LabelTTF> m_levelLabel;
    plat::RefPtr<plat::LabelTTF> m_cardCountLabel;
    plat::RefPtr<plat::LabelTTF> m_friendCountLabel;
    plat::RefPtr<plat::LabelTTF> m_apLabel;
    plat::RefPtr<plat::LabelTTF> m_bcLabel;
    plat::RefPtr<CommonMenuLayer> m_bottomBar;
    plat::RefPtr<DescribleDetailLayer> m_detailLayer;
    plat::RefPtr<TasksLayer> m_tasksLayer;
    std::array<plat::RefPtr<plat::Sprite>, 6> m_clouds;
    plat::RefPtr<plat::Sprite> m_light;
    plat::RefPtr<plat::Sprite> m_wheel;
    plat::RefPtr<plat::Sprite> m_potLight;
    plat::RefPtr<plat::Sprite> m_potLid;
    plat::RefPtr<plat::Sprite> m_tower;
    plat::RefPtr<plat::Sprite> m_mailBadge;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::RefPtr<plat::Sprite> m_bossOverlay;
    bool m_exitBoxOpen = false;
    plat::RefPtr<TelescopicMenuLayer> m_storeMenu;
    plat::RefPtr<plat::Sprite> m_storeBadge;
};

// Fills the home screen's slots of the registry: its factory and the task hook.
void registerMainMenuLayer(ScreenRegistry& registry);
