#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/scene/Layer.h"
#include "screens/raffle/RafflePot.h"

class CommonMenuLayer;
class ScreenRegistry;

namespace plat {
class Sprite;
}

// The card draw result (1052): the heads of the cards drawn with their
// marks, the fragment the draw brought, draw again and back to the pot.
class RaffleResultLayer : public plat::Layer, public PopBoxDelegate {
public:
    static RaffleResultLayer* create();
    bool init() override;
    ~RaffleResultLayer() override;

    void onAgainClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onCoinClick(plat::Object* sender);
    void onSoulClick(plat::Object* sender);
    void onSoulplusClick(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onKeyBack() override;
    void onEnterTransitionDidFinish() override;

    void PlayGachaAni(int drawId);

    // Where the i-th head hangs from (its top-left corner) on the panel.
    [[nodiscard]] static plat::Point headPosition(int index);
    // The raffle record whose button words the draw again asks with.
    [[nodiscard]] static int againTextKey(int index, int drawId, int levelStones);

    [[nodiscard]] plat::Sprite* getPanel() const { return m_panel; }
    [[nodiscard]] RafflePot& getPot() { return m_pot; }

    [[nodiscard]] const char* getTypeName() const override { return "RaffleResultLayer"; }

protected:
    RaffleResultLayer() = default;

private:
    void initUI();
    void initTexture();
    void initBG();
    void initResult();

    RafflePot m_pot;
    CommonMenuLayer* m_bottomBar = nullptr;
    plat::Sprite* m_panel = nullptr;
};

void registerRaffleResultLayer(ScreenRegistry& registry);
