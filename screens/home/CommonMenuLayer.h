#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace plat {
class Object;
class Sprite;
}  // namespace plat

// The bottom navigation bar of the home screen, the three category menus and
// the raffle pot: six buttons along the bottom edge (card menu, annex, fight
// menu, raffle, other menu, mall). It has no touch or back-key handling of
// its own; its buttons sit in one engine menu.
//
// During the first-run tutorial the card, annex and raffle buttons move the
// tutorial on, each only at the step that leads to its own (card: 13 -> 14
// and 22 -> 23, annex: 13 or 14 -> 15, raffle: 10 -> 11); at any other step
// they play their sound and do nothing else.
//
// Badges: on the raffle button while the player owns a level stone, on the
// fight button while boss rewards wait; they pulse once the bar's entering
// transition has finished.
class CommonMenuLayer : public plat::Layer {
public:
    static constexpr const char* kSheet = "mainui/commenu.plist";

    static CommonMenuLayer* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;

    void onCardClick(plat::Object* sender);
    void onAnnexClick(plat::Object* sender);
    void onFightClick(plat::Object* sender);
    void onRaffleClick(plat::Object* sender);
    void onMenuClick(plat::Object* sender);
    void onStoreClick(plat::Object* sender);

    [[nodiscard]] plat::Sprite* getRaffleBadge() const { return m_raffleBadge.get(); }
    [[nodiscard]] plat::Sprite* getFightBadge() const { return m_fightBadge.get(); }

    [[nodiscard]] const char* getTypeName() const override { return "CommonMenuLayer"; }

protected:
    CommonMenuLayer() = default;

private:
    plat::RefPtr<plat::Sprite> m_raffleBadge;
    plat::RefPtr<plat::Sprite> m_fightBadge;
};
