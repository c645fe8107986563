#pragma once

#include "Classes/Common/DescribleDetailLayer.h"
#include "platform/base/RefPtr.h"
#include "platform/menu/MenuItem.h"

#include <functional>
#include <string>

namespace plat {
class Dictionary;
class Layer;
class LabelTTF;
class Node;
class Sprite;
}  // namespace plat

// What the raffle pot and the card draw result share: the background with
// its particles, the pot's four sprites, the number bar (coins, soul and
// soul-lamp draws, with their hold-to-show buttons) and the card draw's pot
// animation, which ends 6.5 s after it starts on the first drawn card.
// The pot belongs to its screen: its sprites are the screen's children and
// the actions it starts run on them.
class RafflePot {
public:
    static constexpr const char* kStrings = "font/raffle_strings.xml";
    // From the start of the card draw to the card info screen.
    static constexpr float kCardInfoDelay = 6.5f;

    enum class Info { Coin, Soul, SoulPlus };

    // The background, the particles and the pot's sprites on the screen.
    void addScenery(plat::Layer* screen);
    // The number bar with its three counts and three hold-to-show buttons
    // (handlers on the screen).
    void addNumberBar(plat::Layer* screen, plat::Object* target, plat::SEL_MenuHandler coin,
                      plat::SEL_MenuHandler soul, plat::SEL_MenuHandler soulPlus);
    template <class T>
    void addNumberBar(T* screen, void (T::*coin)(plat::Object*), void (T::*soul)(plat::Object*),
                      void (T::*soulPlus)(plat::Object*))
    {
        addNumberBar(screen, screen, plat::menu_selector(coin), plat::menu_selector(soul),
                     plat::menu_selector(soulPlus));
    }
    // The cloud strip and the back button of the pot's list.
    void addCloudAndBack(plat::Layer* screen, plat::Object* target, plat::SEL_MenuHandler back);
    template <class T>
    void addCloudAndBack(T* screen, void (T::*back)(plat::Object*))
    {
        addCloudAndBack(screen, screen, plat::menu_selector(back));
    }
    // Takes the cloud and the back button away (a card draw begins).
    void removeCloudAndBack();
    // Rewrites the three counts.
    void updateInfo();
    // The raffle texts, read once.
    [[nodiscard]] plat::Dictionary* strings();
    [[nodiscard]] std::string text(const char* key);
    // A hold-to-show button's press or release: its panel opens, or the open
    // panel closes.
    void toggleInfo(Info which);

    // The card draw: the number bar rises and the bottom bar (when given)
    // sinks, the pot opens, turns and lets the light out, then
    // goToCardInfoUI (or `end`, when given). Nothing when the drawn-card
    // list is empty. True when it started.
    bool playCardDraw(int drawId, plat::Node* bottomBar, std::function<void()> end = {});

    // The animation's steps.
    void showopenpot();
    void addexpup_particle();
    void playGuangAni(int drawId);
    void showturnpot();
    void potturnsmall();
    // Opens the first drawn card on the card info screen (view type 4).
    static void goToCardInfoUI();

    // The streak picture of a draw: draw 1 has its own.
    [[nodiscard]] static const char* streakPicture(int drawId);
    // The chain's first frames: k = 1..15 shows "pot_lian_s0" + ((k mod 2) + 1).
    [[nodiscard]] static int chainFrameNumber(int k) { return k % 2 + 1; }

    [[nodiscard]] plat::Sprite* getPotFront() const { return m_front; }
    [[nodiscard]] plat::Sprite* getPotBack() const { return m_back; }
    [[nodiscard]] plat::Sprite* getChain() const { return m_chain; }
    [[nodiscard]] plat::Sprite* getNumberBar() const { return m_numberBar; }
    [[nodiscard]] DescribleDetailLayer* getDetail() const { return m_detail.get(); }

private:
    plat::Layer* m_screen = nullptr;
    plat::Sprite* m_back = nullptr;
    plat::Sprite* m_front = nullptr;
    plat::Sprite* m_shadow = nullptr;
    plat::Sprite* m_chain = nullptr;
    plat::Sprite* m_numberBar = nullptr;
    plat::LabelTTF* m_counts[3] = {};
    plat::Node* m_cloud = nullptr;
    plat::Node* m_backMenu = nullptr;
    plat::RefPtr<DescribleDetailLayer> m_detail;
    plat::RefPtr<plat::Dictionary> m_strings;
};
