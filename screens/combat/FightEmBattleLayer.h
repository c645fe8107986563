#pragma once

#include "platform/base/Point.h"
#include "platform/scene/LayerColor.h"

// A side's line-up during the first 4 seconds of the battle replay (640 x
// 380, transparent): two background halves, the troop's leader picture,
// six slot frames and the troop's heads (type 1 player 1, cards on the left;
// type 2 player 2, cards on the right), or for a boss only its picture.
// After 4 s the halves slide out to either side, the slots and heads go and
// the picture fades out.
class FightEmBattleLayer : public plat::LayerColor {
public:
    static constexpr int kSlotTag = 101;   // 101 to 106
    static constexpr int kHeadTag = 107;   // 107 to 112
    static constexpr int kSlots = 6;
    static constexpr float kShownSeconds = 4.0f;

    static FightEmBattleLayer* create();
    bool init() override;
    FightEmBattleLayer* initWithPlayerType(int type);

    void initUI();
    void initUIForBoss();
    // Removes the slot frames and heads.
    void fadeSprCard();
    [[nodiscard]] plat::Point positionForIconSpr() const;
    [[nodiscard]] plat::Point playerCardPosAtIndex(int index) const;

    [[nodiscard]] int getPlayerType() const { return m_type; }

    [[nodiscard]] const char* getTypeName() const override { return "FightEmBattleLayer"; }

protected:
    FightEmBattleLayer() = default;

private:
    // The two halves at their place, leaving after 4 s.
    void addHalves(float y);
    // The picture fades out after 4 s (the slots and heads with it).
    void leaveAfterShown(plat::Node* picture, bool withCards);

    int m_type = 0;
};
