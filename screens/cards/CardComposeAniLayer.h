#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

#include <vector>

class ScreenRegistry;

namespace plat {
class Array;
class Sprite;
}  // namespace plat

// The ring of material heads of the compose animation: on a circle of 230
// around the centre, from the top clockwise; they appear in pairs from the
// top and then fly to the centre while the ring turns.
class CardComposeAniRotateLayer : public plat::Layer {
public:
    static CardComposeAniRotateLayer* initWithComposeCards(plat::Array* types);

    // The angle between two heads: 360 / n in whole degrees (0 for none).
    [[nodiscard]] static int stepFor(int types);
    [[nodiscard]] static plat::Point placeOf(int index, int types);

    void showCards();
    void cardFadeIn(plat::Sprite* card);
    void PlayRound();
    [[nodiscard]] const std::vector<plat::RefPtr<plat::Sprite>>& getCards() const { return m_cards; }

    [[nodiscard]] const char* getTypeName() const override { return "CardComposeAniRotateLayer"; }

protected:
    CardComposeAniRotateLayer() = default;

private:
    std::vector<plat::RefPtr<plat::Sprite>> m_cards;
};

// The 8 s compose animation (no screen id): the centre piece, the ring, the
// chains, the light and the result, then the card info screen on the card
// gained. It takes no input.
class CardComposeAniLayer : public plat::Layer {
public:
    static constexpr float kSeconds = 8.0f;

    static CardComposeAniLayer* initWithComposeCards(plat::Array* types, int resultType);
    ~CardComposeAniLayer() override;

    void playAni();
    void clearSpr(plat::Node* node);
    void playSuoLianAni();
    void goToCardInfoUI();
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] CardComposeAniRotateLayer* getRing() const { return m_ring; }

    [[nodiscard]] const char* getTypeName() const override { return "CardComposeAniLayer"; }

protected:
    CardComposeAniLayer() = default;

private:
    void initUIWithComposeCards(plat::Array* types, int resultType);

    CardComposeAniRotateLayer* m_ring = nullptr;
    plat::Sprite* m_mid1 = nullptr;
    plat::Sprite* m_mid2 = nullptr;
    plat::Sprite* m_light = nullptr;
    plat::Sprite* m_result = nullptr;
    bool m_played = false;
};

void registerCardComposeAniLayer(ScreenRegistry& registry);
