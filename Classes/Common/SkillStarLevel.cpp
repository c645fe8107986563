/*
 * Shows a level as a row of lit and unlit stars in a sprite batch that init adds. A level change
 * redraws the whole row, and an unchanged level is skipped.
 */
#include "Classes/Common/SkillStarLevel.h"

#include "Classes/Common/StarLevel.h"
#include "platform/sprites/SpriteBatchNode.h"

#include <algorithm>

namespace {

constexpr float kStarGap = 2.0f;

}  // namespace

SkillStarLevel* SkillStarLevel::starWithLevel(int level)
{
    return finishStarRow(new SkillStarLevel, level);
}

bool SkillStarLevel::init()
{
    if (!Layer::init())
        return false;
    addStarBatch(this, "card/skillstar.plist", "card/skillstar.pvr.ccz");
    return true;
}

void SkillStarLevel::updateLevel(int level)
{
    if (level == m_level)
        return;
    m_level = level;
    drawStars();
}

void SkillStarLevel::drawStars()
{
    auto* batch = dynamic_cast<plat::SpriteBatchNode*>(getChildByTag(StarLevel::kBatchTag));
    if (!batch)
        return;
    batch->removeAllChildren();
    // Only the drawing is clamped; m_level keeps the value it was given. Level 3 lights positions
    // 0, 1 and 2, and a negative level lights none.
    const int lit = std::clamp(m_level, 0, kStars);
    float x = -1.0f;
    // Each addStar call returns the x that the next star starts from.
    for (int k = 0; k < kStars; ++k)
        x = addStar(batch, k < lit ? "c_skillstarlight.png" : "c_skillstar.png", x, kStarGap);
}
