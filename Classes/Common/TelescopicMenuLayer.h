#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace plat {
class Array;
class Menu;
class Node;
class Sprite;
}  // namespace plat

// A pop-up column of buttons that unfolds upwards from one spot (the home
// screen's store menu). The items wait folded and hidden at the first item's
// place: item k is moved down 96 * k points from where it was given. popUp
// opens and closes by turns: the background ("main_storebg.png", from the
// sheet its screen loaded) slides up or down 300 points in 0.2 s, and each
// item k unfolds 96 * k points up (with a small overshoot) or folds back.
//
// Moves are relative, so toggling again before a move has finished still
// ends in the right place; visibility follows the shown state when each
// move ends.
class TelescopicMenuLayer : public plat::Layer {
public:
    static constexpr float kItemStep = 96.0f;
    static constexpr float kBackgroundTravel = 300.0f;

    // The items (menu items) are retained for the layer's life.
    static TelescopicMenuLayer* create(plat::Array* items);
    virtual bool initWithItems(plat::Array* items);

    // Opens when closed, closes when open.
    void popUp();
    // Closes; nothing when closed.
    void popDown();
    // Moves the items for the current state.
    void menuShow();
    // Action callbacks: the item's, or the background's, visibility becomes
    // the shown state.
    void menuVisible(plat::Node* item);
    void bgVisible();

    [[nodiscard]] bool isShown() const { return m_shown; }
    [[nodiscard]] plat::Sprite* getBackground() const { return m_background.get(); }
    [[nodiscard]] plat::Menu* getMenu() const { return m_menu.get(); }

    [[nodiscard]] const char* getTypeName() const override { return "TelescopicMenuLayer"; }

protected:
    TelescopicMenuLayer() = default;

private:
    void moveBackground(float distance);

    bool m_shown = false;
    plat::RefPtr<plat::Sprite> m_background;
    plat::RefPtr<plat::Array> m_items;
    plat::RefPtr<plat::Menu> m_menu;
};
