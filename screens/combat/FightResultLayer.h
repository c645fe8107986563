#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "screens/combat/PlayerLevelUpLayer.h"

#include <string>
#include <vector>

class ScreenRegistry;

namespace plat {
class LabelTTF;
class Node;
}  // namespace plat

// The fight result (screen id 1030): the victory or defeat banner and the
// rewards of the fight's result record, revealed row by row with counters
// that run up to their values (a tap skips to the next row); the level-up
// pop-up first when the fight raised the level. A tap after the last row
// leaves by fight kind: a lost behemoth fight back to its info with a fresh
// request, a won one that woke a behemoth to the awakening, a first tower
// win with a story to the tower talk, tutorial steps 2 and 31 on, otherwise
// back along the screen stack.
class FightResultLayer : public plat::Layer, public PlayerLevelUpDelegate {
public:
    static constexpr float kTickSeconds = 0.06f;
    static constexpr const char* kStrings = "font/FightResult_string.xml";
    static constexpr const char* kSheet = "fight/fightresult.plist";

    static FightResultLayer* create();
    ~FightResultLayer() override;
    bool init() override;

    void initTexture();
    void initUI();
    void initLayerButton();

    void playerLevelUp();
    void updateProgress();
    void printText(float dt);
    void afterLevelUp() override;
    void goEndForBack();

    // The counter's step for a target: about ten ticks to reach it (a tenth,
    // rounded up, worked out without overflow at the highest int).
    [[nodiscard]] static int stepFor(int target) { return target > 0 ? target / 10 + (target % 10 != 0 ? 1 : 0) : 1; }

    [[nodiscard]] bool getIsFinished() const { return m_finished; }
    [[nodiscard]] int getCurrentRow() const { return m_currentRow; }
    [[nodiscard]] int getRowCount() const { return static_cast<int>(m_rows.size()); }
    // The value label of row `row` (from 0), or null.
    [[nodiscard]] plat::LabelTTF* valueOfRow(int row) const;

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] const char* getTypeName() const override { return "FightResultLayer"; }

protected:
    FightResultLayer() = default;

private:
    struct Row {
        std::vector<plat::RefPtr<plat::Node>> nodes;
        plat::RefPtr<plat::LabelTTF> value;
        bool hasTarget = false;
        int target = 0;
    };

    Row& addRow(float y, const char* icon, plat::LabelTTF* value);
    void addCountingRows();
    void addFixedRows();
    void addEndNodes();
    // A node hidden until its row (or the end) shows.
    void hide(plat::Node* node, std::vector<plat::RefPtr<plat::Node>>& into);

    std::vector<Row> m_rows;
    std::vector<plat::RefPtr<plat::Node>> m_endNodes;
    bool m_finished = false;
    bool m_leaving = false;
    int m_currentRow = 0;
    int m_counter = 0;
    int m_target = 0;
    int m_step = 1;
};

void registerFightResultLayer(ScreenRegistry& registry);
