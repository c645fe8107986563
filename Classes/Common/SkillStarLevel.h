#pragma once

#include "platform/scene/Layer.h"

// A skill level as five stars, the first `level` lit: "c_skillstarlight.png"
// then "c_skillstar.png" from the sheet "card/skillstar.plist", in a sprite
// batch of "card/skillstar.pvr.ccz" (tag 1, at the origin). Stars are
// anchored at their bottom-right corner, the first at x 0, each next one a
// star's width and 2 points further (whole points). Levels beyond 0..5 draw
// as the nearest of them, so the row keeps its five stars.
//
// The row is redrawn only when the level changes; level 0 is the level after
// creation, so a row made for level 0 shows no stars until it is updated.
class SkillStarLevel : public plat::Layer {
public:
    static constexpr int kStars = 5;

    static SkillStarLevel* starWithLevel(int level);
    bool init() override;
    void updateLevel(int level);
    [[nodiscard]] int getLevel() const { return m_level; }

    [[nodiscard]] const char* getTypeName() const override { return "SkillStarLevel"; }

protected:
    SkillStarLevel() = default;

private:
    void drawStars();

    int m_level = 0;
};
