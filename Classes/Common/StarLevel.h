#pragma once

#include "platform/scene/Layer.h"

namespace plat {
class Sprite;
class SpriteBatchNode;
}  // namespace plat

// A card's rarity (or level) as a row of stars, drawn from the sheet
// "card/gy.plist" in a sprite batch of "card/gy.pvr.ccz" (the child with tag
// 1, at the origin). Levels 1 to 3 draw that many plain stars "c_s.png";
// 4 and above that many gold stars, each glinting through "c_g1.png" to
// "c_g5.png" once every 1.5 s, star k (from 0) 0.1 * (k + 1) s into the
// cycle, so the glint runs along the row. Stars are anchored at their
// bottom-right corner, the first at x 0, each next one a star's width and
// 0.8 points further (whole points). From the tenth gold star on the glints
// start later than the cycle allows; such a star waits no time after its
// glint and its cycle grows accordingly.
//
// The row is redrawn only when the level changes; level 0 (the level after
// creation) and below draw nothing, and a level above a batch's capacity
// (29) draws 29 stars.
class StarLevel : public plat::Layer {
public:
    static constexpr int kBatchTag = 1;

    static StarLevel* starWithLevel(int level);
    bool init() override;
    void updateLevel(int level);
    [[nodiscard]] int getLevel() const { return m_level; }

    [[nodiscard]] const char* getTypeName() const override { return "StarLevel"; }

protected:
    StarLevel() = default;

private:
    int m_level = 0;
};

// Shared by the star rows: `create`'s finish for a new row (init, autorelease,
// then the level drawn); null when the init fails.
template <class Row>
Row* finishStarRow(Row* row, int level)
{
    if (!row->init()) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    row->updateLevel(level);
    return row;
}
// The number of stars a row draws for a level: none for 0 and below, at
// most a batch's capacity (29), however high a level from the server.
[[nodiscard]] int starsFor(int level);
// Loads the sheet and adds its batch (capacity 29,
// tag 1, at the origin, scale 1) to the row.
plat::SpriteBatchNode* addStarBatch(plat::Node* row, const char* plist, const char* texture);
// Adds a star of the frame to the batch after `x` (the previous star's x;
// negative for the first), anchored (1, 0); returns its x, or `x` unchanged
// when the frame is missing.
float addStar(plat::SpriteBatchNode* batch, const char* frame, float x, float gap, plat::Sprite** made = nullptr);
