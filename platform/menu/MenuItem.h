#pragma once

#include "platform/base/Rect.h"
#include "platform/scene/Node.h"

#include <functional>

namespace plat {

// A member function of a target that handles a menu item: the item is the
// sender. Made from any handler of an Object subclass by menu_selector.
using SEL_MenuHandler = void (Object::*)(Object* sender);

template <class T>
constexpr SEL_MenuHandler menu_selector(void (T::*handler)(Object*))
{
    return static_cast<SEL_MenuHandler>(handler);
}

// The base of the items a Menu holds: a node with a callback and the three
// operations a menu drives -- selected (highlight), unselected (remove the
// highlight) and activate (run the callback) -- and an enabled flag.
//
// The callback is a target's member function or any callable; both receive
// the item. The target is not retained (it is normally the screen that owns
// the menu and outlives it). A disabled item is never activated, and a menu
// does not hit it (the touch goes on to the handlers behind the menu).
// The anchor is (0.5, 0.5).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    static MenuItem* create(Object* target, SEL_MenuHandler handler);
    template <class T>
    static MenuItem* create(T* target, void (T::*handler)(Object*))
    {
        return create(target, menu_selector(handler));
    }

    bool init() override;
    virtual bool initWithCallback(Callback callback);

    void setTarget(Object* target, SEL_MenuHandler handler);
    template <class T>
    void setTarget(T* target, void (T::*handler)(Object*))
    {
        setTarget(target, menu_selector(handler));
    }
    void setCallback(Callback callback);
    [[nodiscard]] bool hasCallback() const { return static_cast<bool>(m_callback); }

    // Runs the callback with this item as the sender when enabled.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    // The item's content rectangle in its parent's space (position, anchor
    // and content size; scale and rotation are not applied).
    [[nodiscard]] Rect rect() const;
    // Whether a point in world coordinates lies on the item's content, with
    // every transform applied (edges count as inside).
    [[nodiscard]] bool containsWorldPoint(const Point& worldPoint) const;

    [[nodiscard]] const char* getTypeName() const override { return "MenuItem"; }
    // Appends " enabled=0" when disabled and " selected=1" while highlighted.
    void describeExtra(std::string& line) const override;

protected:
    MenuItem() = default;

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace plat
