#pragma once

#include "platform/scene/Layer.h"

// The rarity of the card in play on the battle replay: as many stars as the
// level from the sheet "fight/gybig.plist" in a batch of
// "fight/gybig.pvr.ccz" (child tag 1): gold "f_gyg.png" above level 3,
// silver "f_gys.png" otherwise, anchored at their bottom-left corner, 2
// points apart. Player 2's row runs left to right from x 0; player 1's row
// (FightStarLevelForPlayer1) right to left from x 232. Redrawn only when
// the level changes; level 0 (after creation) and below draw nothing, a
// level above 29 draws 29 stars (starsFor).
class FightStarLevel : public plat::Layer {
public:
    static constexpr int kBatchTag = 1;

    static FightStarLevel* starWithLevel(int level);
    bool init() override;
    void updateLevel(int level);
    [[nodiscard]] int getLevel() const { return m_level; }

    [[nodiscard]] const char* getTypeName() const override { return "FightStarLevel"; }

protected:
    FightStarLevel() = default;
    // Where the first star stands and which way the row runs.
    virtual float firstX() const { return 0.0f; }
    virtual float direction() const { return 1.0f; }

private:
    int m_level = 0;
};

class FightStarLevelForPlayer1 : public FightStarLevel {
public:
    static FightStarLevelForPlayer1* starWithLevel(int level);

    [[nodiscard]] const char* getTypeName() const override { return "FightStarLevelForPlayer1"; }

protected:
    FightStarLevelForPlayer1() = default;
    float firstX() const override { return 232.0f; }
    float direction() const override { return -1.0f; }
};
