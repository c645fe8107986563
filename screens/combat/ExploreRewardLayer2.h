#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/LayerColor.h"

class StrangerInfoData;
class SubBattleBehemothData;
class SubBattleRewardData;
class SubBattleRewardPlusData;

namespace plat {
class Dictionary;
class Node;
}  // namespace plat

class ExploreRewardDelegate {
public:
    virtual ~ExploreRewardDelegate() = default;
    // A bonus or a button was revealed: the owner's description line.
    virtual void updateDescText() {}
    // The cash and experience texts were shown.
    virtual void updateExpAndCashInfo() {}
};

// How the pop-up hands back, one typed continuation per path: the plain
// path (no bonus, event points, AP, BC, a tip, or a card the player does not
// own), a card with its collection slot, a stranger, a behemoth, a fragment
// with its slot.
class ExploreRewardContinuation {
public:
    virtual ~ExploreRewardContinuation() = default;
    virtual void afterReward(plat::Node* popUp) = 0;
    virtual void afterRewardCard(plat::Node* popUp, int slot) = 0;
    virtual void afterRewardStrange(plat::Node* popUp, StrangerInfoData* stranger) = 0;
    virtual void afterRewardBoss(plat::Node* popUp, SubBattleBehemothData* behemoth) = 0;
    virtual void afterRewardFrag(plat::Node* popUp, int slot) = 0;
};

// The reward of one explore step over the exploration screen: cash and
// experience with a coin animation, then the step's one bonus, then the
// continuation of its path.
class ExploreRewardLayer2 : public plat::LayerColor {
public:
    static constexpr int kTag = 99;

    static ExploreRewardLayer2* initWithReward(SubBattleRewardData* reward, SubBattleRewardPlusData* bonus, int slot,
                                               ExploreRewardContinuation* continuation);

    void setDelegate(ExploreRewardDelegate* delegate) { m_delegate = delegate; }
    void showAni();

    void showText();
    void removeText();
    void showPlus();
    void showButton();
    void showFragmentText();
    void removeSelf();
    void updateExpAndCashInfo();
    // Where a card head or a fragment flies: (338 + 74 x slot, 302).
    [[nodiscard]] plat::Point posOfCardIndex() const;

    void onFightClick(plat::Object* sender);
    void onFriendClick(plat::Object* sender);

    // The bonus type the pop-up plays: a card the player does not own is no bonus.
    [[nodiscard]] int getShownType() const { return m_type; }
    // The soul pictures' number for a card's rarity.
    [[nodiscard]] static int soulOfRarity(int rarity) { return rarity / 4 + 1; }

    [[nodiscard]] const char* getTypeName() const override { return "ExploreRewardLayer2"; }

protected:
    ExploreRewardLayer2() = default;

private:
    void initUI(SubBattleRewardData* reward);
    void finish();

    plat::RefPtr<plat::Dictionary> m_strings;
    plat::RefPtr<plat::Node> m_cashLabel;
    plat::RefPtr<plat::Node> m_expLabel;
    plat::RefPtr<plat::Node> m_coin;
    plat::RefPtr<plat::Node> m_main;
    plat::RefPtr<plat::Node> m_plusLabel;
    plat::RefPtr<plat::Node> m_bossAni;
    plat::RefPtr<plat::Node> m_apGlow;
    plat::RefPtr<plat::Node> m_bcGlow;
    plat::RefPtr<plat::Node> m_point;
    plat::RefPtr<plat::Node> m_button;
    plat::RefPtr<plat::Node> m_head;
    plat::RefPtr<plat::Node> m_halves[2];
    plat::RefPtr<plat::Node> m_fragment;
    plat::RefPtr<SubBattleRewardPlusData> m_bonus;
    ExploreRewardContinuation* m_continuation = nullptr;
    ExploreRewardDelegate* m_delegate = nullptr;
    int m_slot = 0;
    int m_type = 0;
    int m_soul = 1;
    unsigned int m_friendCode = 0;
};
