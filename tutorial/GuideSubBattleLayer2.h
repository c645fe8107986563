#pragma once

#include "screens/combat/SubBattleLayer2.h"

#include <string>

class ScreenRegistry;

namespace google::protobuf {
class subbattle_info_block_subbattle_enter_success;
}  // namespace google::protobuf

// The tutorial's exploration of stage 1 of chapter 10001 (1042): five taps
// on the explore button, each answered on the device with a scripted
// result that runs through the same display chain as a server answer. The
// second wins card "1" (the tutorial card info), the third event points,
// the fourth an AP bonus; the fifth clears the stage, whose announcement
// ends in step 9. No request is sent.
class GuideSubBattleLayer2 : public SubBattleLayer2 {
public:
    static GuideSubBattleLayer2* create();
    bool init() override;

    void onExploreClick(plat::Object* sender) override;
    void afterGuideExplore();
    // The scripted answer of the tap that reached the sub-step.
    [[nodiscard]] static google::protobuf::subbattle_info_block_subbattle_enter_success scriptedStep(int subStep);
    void goForCard() override;
    void afterFinish() override;
    void onEnterTransitionDidFinish() override;
    void onKeyBack() override {}

    [[nodiscard]] const char* getTypeName() const override { return "GuideSubBattleLayer2"; }

    // No fragment hint on this screen.
    bool isNeedGotoFragmentTutorial() override { return false; }

protected:
    GuideSubBattleLayer2() = default;

    // The event points always, from 0 on entering.
    void initEventPoints() override;
    // The cash as a plain number.
    [[nodiscard]] std::string cashText() const override;
    // A level-up pop-up on entering continues nowhere.
    void levelUpOnEntrance() override;
    // The bars keep to the 1 s refresh, which never stops here.
    void showBarsForReward(const SubBattleRewardPlusData*) override {}
    void resumeRestore() override {}
    // Only the explore button acts here.
    [[nodiscard]] bool blocked() const override { return true; }
};

void registerGuideSubBattleLayer2(ScreenRegistry& registry);
