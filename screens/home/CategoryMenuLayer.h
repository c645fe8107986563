#pragma once

#include "platform/base/Point.h"
#include "platform/base/RefPtr.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"

#include <utility>
#include <vector>

class CommonMenuLayer;

namespace plat {
class Menu;
class Object;
}  // namespace plat

// What the three category menus below the home screen share (the card,
// fight and other menus): the frame (the town background, the menu board
// and the back button), the bottom bar, the border art, and the tiles that
// fall into place once the entering transition has finished.
//
// Back (button or key) asks for the home screen through the back-to-main
// request; the key does nothing while a request is outstanding. The
// destructor unloads the menu sheets unless the menu's own screen id is
// still current.
class CategoryMenuLayer : public plat::Layer {
public:
    static constexpr float kDropHeight = 800.0f;
    static constexpr const char* kMenuSheet = "menu/menuui.plist";

    bool init() override;
    ~CategoryMenuLayer() override;

    // initTexture, initBG, initMenu, the bottom bar and the border art.
    virtual void initUI();
    void initTexture();
    void initBG();
    virtual void initMenu() = 0;

    void onBackClick(plat::Object* sender);
    void onKeyBack() override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] plat::Menu* getTileMenu() const { return m_tileMenu.get(); }
    [[nodiscard]] CommonMenuLayer* getBottomBar() const { return m_bottomBar.get(); }

protected:
    CategoryMenuLayer(int screenId, const char* ownSheet);

    // A tile in the tile menu, built kDropHeight above its resting place; it
    // falls there in `dropTime` seconds once the entering transition has
    // finished. Without an icon it is a blank tile that does nothing.
    plat::MenuItem* addTile(const char* icon, const plat::Point& rest, float dropTime, plat::SEL_MenuHandler handler,
                            const char* name);
    template <class T>
    plat::MenuItem* addTile(const char* icon, const plat::Point& rest, float dropTime, void (T::*handler)(plat::Object*),
                            const char* name)
    {
        return addTile(icon, rest, dropTime, plat::menu_selector(handler), name);
    }
    plat::MenuItem* addBlankTile(const plat::Point& rest, float dropTime, const char* name)
    {
        return addTile(nullptr, rest, dropTime, nullptr, name);
    }

private:
    int m_screenId;
    const char* m_ownSheet;
    plat::RefPtr<plat::Menu> m_tileMenu;
    plat::RefPtr<CommonMenuLayer> m_bottomBar;
    std::vector<std::pair<plat::RefPtr<plat::MenuItem>, float>> m_drops;
};
