#pragma once

#include "platform/input/KeypadHandler.h"
#include "platform/input/StandardTouchHandler.h"
#include "platform/input/TouchHandler.h"
#include "platform/scene/Node.h"

namespace plat {

// How a touch-enabled layer takes touches: one at a time as a targeted
// handler (claims, priority, swallowing), or all at once as a standard one.
enum class TouchMode { AllAtOnce, OneByOne };

// The base of screens and panels: a node the size of the design area
// (Director::getWinSize when it is made), anchored at (0, 0) and positioned
// by its bottom-left corner.
//
// Input: a layer with touches enabled is registered with the shared
// TouchDispatcher while it is running -- it registers when it enters (parent
// before children, so a child menu registered after its layer at the same
// priority is asked first) and leaves the dispatcher when it exits.
// Enabling or disabling while running registers or leaves at once. The
// registration is registerWithTouchDispatcher, which subclasses override for
// another priority or swallow rule. Likewise a layer with the key pad
// enabled receives the back key (onKeyBack) while running.
//
// Choices where the behaviour is open:
// - Defaults: touches off; mode OneByOne (the system's layers are all
//   targeted handlers); priority 0 (behind every menu); swallowing.
// - Registration and removal are done by the enter and exit walks
//   themselves, not by the onEnter/onExit hooks, so a subclass's hooks need
//   not chain to Layer's.
// - Changing the priority or the swallow flag of a registered layer
//   registers it again (through registerWithTouchDispatcher): it then counts
//   as the latest registration at its priority.
// - The default touch callbacks take nothing (onTouchBegan answers false).
class Layer : public Node, public TouchHandler, public StandardTouchHandler, public KeypadHandler {
public:
    static constexpr int kDefaultTouchPriority = 0;

    static Layer* create();

    bool init() override;
    [[nodiscard]] const char* getTypeName() const override { return "Layer"; }

    virtual void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchMode(TouchMode mode);
    [[nodiscard]] TouchMode getTouchMode() const { return m_touchMode; }
    virtual void setTouchPriority(int priority);
    [[nodiscard]] int getTouchPriority() const { return m_touchPriority; }
    virtual void setSwallowsTouches(bool swallows);
    [[nodiscard]] bool isSwallowsTouches() const { return m_swallowsTouches; }

    // Called while running with touches enabled: by default a targeted
    // handler at the layer's priority and swallow flag (OneByOne) or a
    // standard handler at its priority (AllAtOnce).
    virtual void registerWithTouchDispatcher();
    // Leaves the dispatcher in both roles.
    void unregisterWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    [[nodiscard]] bool isKeypadEnabled() const { return m_keypadEnabled; }

    bool onTouchBegan(Touch* touch) override;

protected:
    Layer() = default;

    // Records a priority without registering again, for subclasses that
    // move their registered handler in place.
    void recordTouchPriority(int priority) { m_touchPriority = priority; }

    void enterTreeInternal() override;
    void exitTreeInternal() override;

private:
    // Leaves and registers again when registered.
    void refreshTouchRegistration();

    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::OneByOne;
    int m_touchPriority = kDefaultTouchPriority;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
};

}  // namespace plat
