#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace plat {
class Node;
}  // namespace plat

class PlayerLevelUpDelegate {
public:
    virtual ~PlayerLevelUpDelegate() = default;
    virtual void afterLevelUp() = 0;
};

// The announcement of a new level: predicts the new maxima (cost, AP, BC,
// friends) into the player state, then shows old -> new one line per 0.5 s
// over a dark veil with repeating particle bursts. It takes every touch at
// -128; a tap after the reveal (3 s) closes it and tells the delegate.
class PlayerLevelUpLayer : public plat::Layer {
public:
    static constexpr int kTicks = 6;

    static PlayerLevelUpLayer* create();
    bool init() override;

    void setDelegate(PlayerLevelUpDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] PlayerLevelUpDelegate* getDelegate() const { return m_delegate; }

    void initUI();
    void localLevelup();
    // The troop cost the new level gives: by level band, plus the friends.
    [[nodiscard]] static int calcMaxCost();

    void updateText(float dt);
    void playParticle1(float dt);
    void playParticle2(float dt);
    void playParticle3(float dt);

    [[nodiscard]] int getTicks() const { return m_ticks; }

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] const char* getTypeName() const override { return "PlayerLevelUpLayer"; }

protected:
    PlayerLevelUpLayer() = default;

private:
    plat::Node* addLine(const char* frame, float x, float y, int before, int after, bool values, const char* name);
    void burst(float x, float y, float scale);

    PlayerLevelUpDelegate* m_delegate = nullptr;
    plat::RefPtr<plat::Node> m_lines[5];
    int m_ticks = 0;
};
