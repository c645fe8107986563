#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/menu/Menu.h"

// The menu of the buttons inside table cells: a swallowing handler at
// priority -130, ahead of the engine's menus and of the table itself. With a
// visible rectangle set (world coordinates, non-zero width and height) it
// refuses touches outside it, so a cell scrolled under the list's frame
// presses nothing; without one it is the engine's menu. The start position
// is kept for callers and not read by the menu.
class CellMenu : public plat::Menu {
public:
    static constexpr int kCellMenuPriority = -130;

    static CellMenu* create();
    // A null-terminated list of items.
    static CellMenu* create(plat::MenuItem* item, ...);
    static CellMenu* createWithArray(plat::Array* items);

    bool initWithArray(plat::Array* items) override;

    bool onTouchBegan(plat::Touch* touch) override;

    [[nodiscard]] virtual plat::Rect getVisibleRect() const { return m_visibleRect; }
    virtual void setVisibleRect(const plat::Rect& rect) { m_visibleRect = rect; }
    [[nodiscard]] virtual plat::Point getStartPosition() const { return m_startPosition; }
    virtual void setStartPosition(const plat::Point& position) { m_startPosition = position; }

    [[nodiscard]] const char* getTypeName() const override { return "CellMenu"; }

protected:
    CellMenu() = default;

private:
    plat::Rect m_visibleRect;
    plat::Point m_startPosition;
};
