#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

#include <initializer_list>

namespace plat {

class Array;
class MenuItem;

enum class MenuState { Waiting, TrackingTouch };

// A layer of menu items that takes single touches: a targeted handler at
// priority -128 (kDefaultHandlerPriority) that swallows the touches it takes.
// Made the size of the design area, positioned at its centre with its
// bottom-left corner there (items are placed relative to that corner; the
// system's menus are mostly moved to (0, 0)). Opacity and colour cascade to
// the items. Only MenuItem children are accepted.
//
// The rule (every touch callback is virtual, as is the registration, so the
// system's menus change one rule each):
// - Began: taken only while waiting, while the menu is enabled, the menu and
//   all its ancestors are visible and an item lies under the touch
//   (itemForTouch); the item is highlighted (selected) and becomes the
//   current item, the state becomes tracking.
// - Moved: when the item under the touch differs from the current one, the
//   current one is unhighlighted and the new one (possibly none: moving off
//   every item leaves no current item) becomes current and is highlighted.
// - Ended: the current item, if any, is unhighlighted and activated -- so an
//   item fires only when the touch ends on it, the item the press began on
//   unless the finger slid onto another item. State back to waiting.
// - Cancelled: the current item is unhighlighted; nothing is activated.
// - A moved, ended or cancelled touch while waiting logs the engine's line
//   ("[Menu ccTouchMoved] -- invalid state" and the like) and is then
//   handled as above.
//
// Choices where the behaviour is open:
// - itemForTouch looks at the items from the last child to the first (the
//   topmost first) and skips hidden and disabled ones; a touch on them is not
//   taken, so it goes on to the handlers behind the menu.
// - At the end of a touch an item that has meanwhile been hidden (itself or
//   an ancestor), disabled or taken out of the menu is unhighlighted but not
//   activated.
// - Leaving the scene or turning touches off while tracking (the dispatcher
//   then forgets the touch without an end) unhighlights the current item and
//   returns to waiting (abandonTouch); an item taken out of the menu while it
//   is the current one is unhighlighted and is current no more.
class Menu : public Layer {
public:
    static constexpr int kDefaultHandlerPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    // Null or an empty array makes an empty menu.
    static Menu* createWithArray(Array* items);
    static Menu* createWithItem(MenuItem* item);

    bool init() override;
    virtual bool initWithArray(Array* items);

    using Node::addChild;
    // Refuses (with a log line) a child that is not a MenuItem.
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;

    // Changes the priority of the registered handler in place (it keeps its
    // order among its equals); before registration it is the priority to use.
    void setHandlerPriority(int priority);
    [[nodiscard]] int getHandlerPriority() const { return getTouchPriority(); }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    void setTouchEnabled(bool enabled) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // The enabled, visible item under the touch location, topmost first; null
    // when none.
    [[nodiscard]] virtual MenuItem* itemForTouch(Touch* touch) const;
    // Whether the menu and every ancestor are visible.
    [[nodiscard]] bool isVisibleInTree() const;

    [[nodiscard]] MenuState getState() const { return m_state; }
    // The item the current touch is on (highlighted), if any; none once the
    // touch is over.
    [[nodiscard]] MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

    [[nodiscard]] const char* getTypeName() const override { return "Menu"; }

protected:
    Menu() = default;

    void setState(MenuState state) { m_state = state; }
    void setSelectedItem(MenuItem* item);
    // Whether the item may still be activated: a child of this menu,
    // enabled, and visible with all its ancestors.
    [[nodiscard]] bool canActivate(const MenuItem* item) const;
    // Logs the engine's line for an event that arrived while waiting.
    static void logInvalidState(const char* event);
    // Called while tracking when the touch goes away without an end or a
    // cancellation: unhighlights the current item, activates nothing, back to
    // waiting. Menus with state of their own put it back too.
    virtual void abandonTouch();

    void exitTreeInternal() override;

private:
    MenuState m_state = MenuState::Waiting;
    RefPtr<MenuItem> m_selectedItem;
    bool m_enabled = true;
};

}  // namespace plat
