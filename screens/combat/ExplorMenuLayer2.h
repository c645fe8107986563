#pragma once

#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"

namespace plat {
class MenuItemSprite;
class Node;
}  // namespace plat

// The handlers of the exploration screen that the explore menu always calls.
class ExploreMenuOwner {
public:
    virtual ~ExploreMenuOwner() = default;

    virtual void onNextClick(plat::Object* sender) = 0;
    virtual void onTowerClick(plat::Object* sender) = 0;
    virtual void onBossClick(plat::Object* sender) = 0;
    virtual void onStaAddClick(plat::Object* sender) = 0;
    virtual void onBCAddClick(plat::Object* sender) = 0;
};

// The bottom bar of the exploration screen: annex, troop and home buttons.
class ExplorMenuBottomLayer : public plat::Layer {
public:
    static ExplorMenuBottomLayer* initWithTarget(plat::Object* owner, plat::SEL_MenuHandler annex,
                                                 plat::SEL_MenuHandler card, plat::SEL_MenuHandler backMain);

    [[nodiscard]] const char* getTypeName() const override { return "ExplorMenuBottomLayer"; }

protected:
    ExplorMenuBottomLayer() = default;
};

// The buttons of the exploration screen: explore (with its tap hint, caption
// and sparkle), next, tower and boss, the AP and BC recover buttons and the
// bottom bar. While a step runs the explore controls are off and the bar is
// half down.
class ExplorMenuLayer2 : public plat::Layer {
public:
    // The bottom bar's three handlers and the explore handler are the owner's
    // members; next, tower, boss and the recover buttons call the owner's
    // ExploreMenuOwner handlers.
    static ExplorMenuLayer2* initWithTarget(plat::Object* owner, ExploreMenuOwner* handlers,
                                            plat::SEL_MenuHandler annex, plat::SEL_MenuHandler card,
                                            plat::SEL_MenuHandler backMain, plat::SEL_MenuHandler explore);
    template <class T>
    static ExplorMenuLayer2* initWithTarget(T* owner, void (T::*annex)(plat::Object*), void (T::*card)(plat::Object*),
                                            void (T::*backMain)(plat::Object*), void (T::*explore)(plat::Object*))
    {
        return initWithTarget(owner, owner, plat::menu_selector(annex), plat::menu_selector(card),
                              plat::menu_selector(backMain), plat::menu_selector(explore));
    }

    // True shows the button (the boss button with its overlay).
    void NextHidden(bool visible);
    void TowerHidden(bool visible);
    void BossHidden(bool visible);
    // 2: the tower button shows; 1: the next button shows; else 0.
    [[nodiscard]] int getMenuStatus() const;

    // False: a step starts (explore controls off, bar half down); true: the
    // step has ended (bar up, then afterEnterAni).
    void ExploreHidden(bool shown);
    // The screen's entrance: controls off, the bar slides in, then afterEnterAni.
    void onEnterAni();
    void afterEnterAni();

    static constexpr float kBarHidden = -200.0f;
    static constexpr float kBarHalf = -100.0f;

    [[nodiscard]] const char* getTypeName() const override { return "ExplorMenuLayer2"; }

protected:
    ExplorMenuLayer2() = default;

private:
    void initUI(plat::Object* owner, ExploreMenuOwner* handlers, plat::SEL_MenuHandler annex,
                plat::SEL_MenuHandler card, plat::SEL_MenuHandler backMain, plat::SEL_MenuHandler explore);
    void disableExplore();

    plat::MenuItemSprite* m_next = nullptr;
    plat::MenuItemSprite* m_explore = nullptr;
    plat::MenuItemSprite* m_tower = nullptr;
    plat::MenuItemSprite* m_boss = nullptr;
    plat::Node* m_bossOverlay = nullptr;
    plat::MenuItemSprite* m_tapHint = nullptr;
    plat::MenuItemSprite* m_apRecover = nullptr;
    plat::MenuItemSprite* m_bcRecover = nullptr;
    plat::Node* m_bottom = nullptr;
    plat::Node* m_caption = nullptr;
    plat::Node* m_greyCaption = nullptr;
    plat::Node* m_sparkle = nullptr;
};
