/*
 * Declares a menu screen that is also the delegate of its own text prompt: CategoryMenuLayer is
 * the layer side, and AlertViewInputDelegate brings the typed text back. initMenu fills the tile
 * members and binds each tap handler to one of them. Objects come from create(), since the
 * constructor is protected.
 */
#pragma once

#include "Classes/Common/AlertViewInputDelegate.h"
#include "platform/base/RefPtr.h"
#include "screens/home/CategoryMenuLayer.h"

class ScreenRegistry;

namespace plat {
class MenuItem;
class Object;
}  // namespace plat

// The "other" category menu (screen id 1002): player info, friends, mail,
// items, the news board, help, settings, the exchange code and the player's
// invite code.
class OtherMenuLayer : public CategoryMenuLayer, public AlertViewInputDelegate {
public:
    static constexpr const char* kSheet = "menu/othermenu.plist";
    // Handed to showExchangeCode when the prompt opens; alertViewInputBack receives a tag too but
    // does not look at it.
    static constexpr int kExchangeCodeTag = 1;

    static OtherMenuLayer* create();

    void initMenu() override;

    void onUserInfoClick(plat::Object* sender);
    void onFriendClick(plat::Object* sender);
    void onMailClick(plat::Object* sender);
    void onItemsClick(plat::Object* sender);
    void onBoardClick(plat::Object* sender);
    void onHelpClick(plat::Object* sender);
    void onSettingClick(plat::Object* sender);
    void onExchangeCodeClick(plat::Object* sender);
    void alertViewInputBack(const char* text, int buttonTag, int tag) override;

    [[nodiscard]] const char* getTypeName() const override { return "OtherMenuLayer"; }

protected:
    OtherMenuLayer();

private:
    // initMenu sets all twelve tile members, including the four blank ones, which get no tap
    // handler.
    plat::RefPtr<plat::MenuItem> m_userInfoTile;
    plat::RefPtr<plat::MenuItem> m_friendsTile;
    plat::RefPtr<plat::MenuItem> m_mailTile;
    plat::RefPtr<plat::MenuItem> m_blankTile1;
    plat::RefPtr<plat::MenuItem> m_blankTile2;
    plat::RefPtr<plat::MenuItem> m_itemsTile;
    plat::RefPtr<plat::MenuItem> m_boardTile;
    plat::RefPtr<plat::MenuItem> m_helpTile;
    plat::RefPtr<plat::MenuItem> m_blankTile3;
    plat::RefPtr<plat::MenuItem> m_blankTile4;
    plat::RefPtr<plat::MenuItem> m_settingsTile;
    plat::RefPtr<plat::MenuItem> m_exchangeCodeTile;
};

void registerOtherMenuLayer(ScreenRegistry& registry);
