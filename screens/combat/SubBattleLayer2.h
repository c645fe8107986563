#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "screens/combat/ExplorGroundLayer2.h"
#include "screens/combat/ExplorMenuLayer2.h"
#include "screens/combat/ExploreFinishLayer.h"
#include "screens/combat/ExploreRewardLayer2.h"
#include "screens/combat/PlayerLevelUpLayer.h"

#include <string>
#include <vector>

class BigBattleInfoData;
class DescribleDetailLayer;
class ScreenRegistry;
class SubBattleEnterData;
class SubBattleInfoData;

namespace google::protobuf {
class subbattle_info_block_subbattle_enter_success;
}  // namespace google::protobuf

namespace plat {
class Array;
class Dictionary;
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace plat

// The exploration screen of one stage (id 1014). Each tap on the explore
// button is one step: the request goes out and the ground walks in whole
// cycles; the answer stops the walk, the reward pop-up plays and the step
// goes on by its bonus (back here, the card info screen, the fragment
// screen, a found boss), through the stage-cleared announcement and the
// level-up pop-up. Around the button: the stage's name, cost, progress and
// collection row, the AP and BC bars, experience, cash, the card count, the
// talk line and, in event chapters, the event points.
class SubBattleLayer2 : public plat::Layer,
                        public PlayerLevelUpDelegate,
                        public PopBoxDelegate,
                        public ExploreRewardDelegate,
                        public ExploreFinishDelegate,
                        public ExploreGroundDelegate,
                        public ExploreMenuOwner,
                        public ExploreRewardContinuation {
public:
    static constexpr int kRewardTag = ExploreRewardLayer2::kTag;
    static constexpr int kFinishTag = 101;
    static constexpr int kWarningTag = 104;
    // Pop box tags.
    static constexpr int kTowerBoxTag = 101;
    static constexpr int kApMedicineTag = 102;
    static constexpr int kBcMedicineTag = 103;
    static constexpr int kEventClearedTag = 105;
    static constexpr int kFragmentHintTag = 106;
    static constexpr const char* kStrings = "font/SubBattle2_strings.xml";
    static constexpr const char* kFragmentKey = "UserFragmentKey";

    static SubBattleLayer2* create();
    ~SubBattleLayer2() override;
    bool init() override;
    SubBattleLayer2* initWithBigBattleID(int chapterId, int stageId);

    // --- Refresh -------------------------------------------------------------------------
    void updateInfo();
    void updateRestore(float dt);
    void updateDescBCAP(int bc, int ap, int bcMax, int apMax);
    void updateExpAndCashInfo() override;
    void updateDescText() override;
    [[nodiscard]] std::string getDescString() const;
    [[nodiscard]] static std::string getCurCashString();
    // "%d:%d:%d" without leading zeros; "00:00:00" when not above 0.
    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);
    void showUseAPView();
    void showUseBCView();
    // Whether the one-time fragment hint is due (and marks it shown).
    virtual bool isNeedGotoFragmentTutorial();

    // --- Controls ------------------------------------------------------------------------
    void onBackClick(plat::Object* sender);
    void onCardClick(plat::Object* sender);
    void onAnnexClick(plat::Object* sender);
    void onBackMainClick(plat::Object* sender);
    // The tutorial's copy explores without a request.
    virtual void onExploreClick(plat::Object* sender);
    void onNextClick(plat::Object* sender) override;
    void onTowerClick(plat::Object* sender) override;
    void onBossClick(plat::Object* sender) override;
    void onStaAddClick(plat::Object* sender) override;
    void onBCAddClick(plat::Object* sender) override;
    void onPointClick(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onKeyBack() override;

    // --- The step cycle ------------------------------------------------------------------
    // The hub's hooks: the parsed answer (null for a refused step), a
    // network failure, the loading overlay closed.
    void exploreResultWithSuccess(const google::protobuf::subbattle_info_block_subbattle_enter_success* success);
    // The answer body as the current result (the records' own mapping).
    bool setEnterSuccessData(const google::protobuf::subbattle_info_block_subbattle_enter_success& success);
    void stopExploreRunAction();
    void removeBossWarnning();

    void canShowOtherAni() override;
    void afterReward(plat::Node* popUp) override;
    void afterRewardCard(plat::Node* popUp, int slot) override;
    void afterRewardStrange(plat::Node* popUp, StrangerInfoData* stranger) override;
    void afterRewardBoss(plat::Node* popUp, SubBattleBehemothData* behemoth) override;
    void afterRewardFrag(plat::Node* popUp, int slot) override;
    void canContinueExplore();
    void playerLevelUp(bool withContinuation);
    void afterLevelUp() override;
    void afterFinish() override;

    // The collection slot (1-3) of a card type or a fragment key.
    [[nodiscard]] int getCardPosOfCardID(int key) const;
    [[nodiscard]] int getFragmentPosOfFragmentID(int key) const;
    // The slot rule over the keys and the stage's flags: a rare key 3;
    // position 1 gives 1 when key 0 is rare, else 2; position 2 gives 2;
    // anything else 1.
    [[nodiscard]] static int slotOfKey(const std::vector<std::string>& keys, const plat::Dictionary* flags,
                                       const std::string& key);
    [[nodiscard]] static int indexOfStringInArray(const std::vector<std::string>& array, const std::string& text);
    void shiningOfCardIndex(int slot);
    void shiningOfCardIndexForFrag(int slot);
    virtual void goForCard();
    void goToUpdateMainUI();

    // The name of a stage's finish reward by its item id; "" for none.
    [[nodiscard]] static std::string finishRewardName(int itemId);
    // Where a shine or a collection icon of the slot stands.
    [[nodiscard]] static float slotX(int slot) { return 336.0f + 74.0f * static_cast<float>(slot); }

    // The bars' values shown during the pop-up.
    struct ShownBars {
        int bc = 0;
        int ap = 0;
        int bcMax = 0;
        int apMax = 0;
    };
    [[nodiscard]] ShownBars shownBarsFor(const SubBattleRewardPlusData* bonus) const;

    [[nodiscard]] bool getIsExploring() const { return m_exploring; }
    [[nodiscard]] int getPreviousProgress() const { return m_previousProgress; }
    [[nodiscard]] SubBattleEnterData* getCurrentResult() const { return m_result.get(); }
    [[nodiscard]] const std::vector<std::string>& getCollectionKeys() const { return m_keys; }
    [[nodiscard]] ExplorMenuLayer2* getMenu() const { return m_menu; }
    [[nodiscard]] ExplorGroundLayer2* getGround() const { return m_ground; }

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] const char* getTypeName() const override { return "SubBattleLayer2"; }

protected:
    SubBattleLayer2() = default;

    // The parts of an explore tap the tutorial's copy shares: the previous
    // reward pop-up taken away; then the step begun (busy, the ground
    // walking, the explore controls off) without a request.
    void removeRewardPopUp();
    void beginExploreStep();
    void setDescription(const std::string& line);

    // What the tutorial's copy does its own way: the event points (here
    // only in an event chapter that has them), the cash text, the level-up
    // on entering (here continuing to the boss warning), the bars during the
    // reward pop-up, the restore timer at the end of a step (stopped by the
    // tap here) and the controls blocked.
    virtual void initEventPoints();
    void addEventPoints();
    [[nodiscard]] virtual std::string cashText() const;
    virtual void levelUpOnEntrance();
    virtual void showBarsForReward(const SubBattleRewardPlusData* bonus);
    virtual void resumeRestore();
    [[nodiscard]] virtual bool blocked() const;

private:
    void initUI();
    void initCollection();
    void initLabels();
    void setMenuButtons();
    [[nodiscard]] BigBattleInfoData* chapter() const;
    [[nodiscard]] SubBattleInfoData* stage() const;
    [[nodiscard]] std::string text(const char* key) const;
    [[nodiscard]] bool justCleared() const;
    void setBars(int ap, int apMax, int bc, int bcMax);
    void showFragmentHint();
    void shine(int slot, bool forFragment);
    void releaseResult();
    void bossScreenMissing(float dt);

    plat::RefPtr<plat::Dictionary> m_strings;
    int m_chapterId = 0;
    int m_stageId = 0;
    ExplorMenuLayer2* m_menu = nullptr;
    ExplorGroundLayer2* m_ground = nullptr;
    plat::ProgressTimer* m_apBar = nullptr;
    plat::ProgressTimer* m_bcBar = nullptr;
    plat::ProgressTimer* m_progressBar = nullptr;
    plat::LabelTTF* m_nameLabel = nullptr;
    plat::LabelTTF* m_costLabel = nullptr;
    plat::LabelTTF* m_progressLabel = nullptr;
    plat::LabelTTF* m_expLabel = nullptr;
    plat::LabelTTF* m_cashLabel = nullptr;
    plat::LabelTTF* m_cardLabel = nullptr;
    plat::LabelTTF* m_apLabel = nullptr;
    plat::LabelTTF* m_bcLabel = nullptr;
    plat::LabelTTF* m_eventLabel = nullptr;
    plat::LabelTTF* m_descLabel = nullptr;
    plat::RefPtr<plat::Sprite> m_fragmentGlint;
    plat::RefPtr<SubBattleEnterData> m_result;
    bool m_exploring = false;
    std::vector<std::string> m_keys;
    int m_previousProgress = 0;
    plat::RefPtr<DescribleDetailLayer> m_pointDetail;
};

void registerSubBattleLayer2(ScreenRegistry& registry);
