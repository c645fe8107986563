#pragma once

#include "platform/scene/Layer.h"

#include <string>

class ScreenRegistry;

namespace plat {
class Sprite;
}  // namespace plat

// A won behemoth fight woke a new behemoth (screen id 1053): 13.6 s in
// which the beaten behemoth's picture turns into the new one inside rings,
// stars and rift lights; the new one becomes the current fight and its
// info screen follows. No buttons; touches and the back key do nothing.
class WakenBossLayer : public plat::Layer {
public:
    static constexpr float kEndsAt = 13.6f;
    static constexpr const char* kSheet = "ani/evol_animate.plist";

    static WakenBossLayer* create(const char* uid);
    ~WakenBossLayer() override;
    bool initWithBossID(const char* uid);

    void evol();
    void round();
    void bossChange();
    void evolAll();
    void moveStar();
    void riftLight();
    void whiteLayer();
    void scaleStar();
    void clearSprite();
    void callmonchangesound();
    void callfinishsound();
    void endAni();

    void onKeyBack() override {}
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] bool getIsEnded() const { return m_ended; }

    [[nodiscard]] const char* getTypeName() const override { return "WakenBossLayer"; }

protected:
    WakenBossLayer() = default;

private:
    void initUI();
    plat::Sprite* addEffect(const char* frame, const plat::Point& at, float scale, const char* name);

    std::string m_uid;
    plat::Sprite* m_newPicture = nullptr;
    plat::Sprite* m_oldPicture = nullptr;
    plat::Sprite* m_pieces[4] = {};
    bool m_ended = false;
};

void registerWakenBossLayer(ScreenRegistry& registry);
