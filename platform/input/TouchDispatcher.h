#pragma once

#include "platform/base/Point.h"
#include "platform/base/RefPtr.h"
#include "platform/input/HandlerRegistry.h"
#include "platform/input/Touch.h"

#include <cstdint>
#include <map>
#include <vector>

namespace plat {

class StandardTouchHandler;
class TouchHandler;

// Routes touches from the host (or a TouchInjector) to the registered
// handlers. Main thread only.
//
// Targeted handlers (TouchHandler) are asked in order: lower priority number
// first; at equal priority the later registration first (a menu registered
// after its box at the same priority is asked before the box). A handler that
// returns true from onTouchBegan claims the touch; if it swallows, the search
// ends there, otherwise the handlers after it are asked too and may claim the
// same touch. Moves, the end and a cancellation of a touch go only to the
// handlers that claimed it, in the same order. Standard handlers
// (StandardTouchHandler) then get, in every phase, the touches whose began no
// targeted handler swallowed.
//
// Choices where the behaviour is open:
// - Changes made during a dispatch (from inside a handler) take effect after
//   it: a handler registered then is not offered the current touches; a
//   handler removed then is not called again, not even later in the same
//   dispatch, and its claims are dropped without a cancellation.
// - Registering a registered handler again replaces the old registration: it
//   counts as the latest registration and its claims are dropped.
// - A began for a touch id that is still down first cancels the old touch;
//   moves, ends and cancellations of unknown ids are ignored.
// - Handlers are not retained. A handler removes itself when it is destroyed.
// - While the screen changes (from the booking of a scene change until it
//   has taken effect or its transition has ended: the director turns
//   dispatching off and on again) no touch reaches a handler: turning it off
//   cancels the touches that are down, and a touch that begins while it is
//   off is ignored for its whole life, also once it is on again.
class TouchDispatcher {
public:
    struct TouchPoint {
        int id = 0;
        Point location;
    };

    // One registered targeted handler, as the inspection tools list it.
    struct HandlerInfo {
        TouchHandler* handler = nullptr;
        int priority = 0;
        bool swallows = false;
    };

    // The dispatcher the engine's layers register with.
    static TouchDispatcher& getInstance();

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    void addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches);
    void addStandardHandler(StandardTouchHandler* handler, int priority);
    // Removing a handler that is not registered does nothing.
    void removeHandler(TouchHandler* handler);
    void removeHandler(StandardTouchHandler* handler);
    void removeAllHandlers();
    // Does nothing for a handler that is not registered.
    void setPriority(TouchHandler* handler, int priority);
    void setPriority(StandardTouchHandler* handler, int priority);

    [[nodiscard]] bool isRegistered(const TouchHandler* handler) const;
    [[nodiscard]] bool isRegistered(const StandardTouchHandler* handler) const;
    // The handler's priority (including a change still waiting); 0 if none.
    [[nodiscard]] int getPriority(const TouchHandler* handler) const;
    [[nodiscard]] bool isDispatching() const { return m_dispatchDepth > 0; }
    // The targeted handlers in the order a new touch is offered to them
    // (registrations waiting for the end of a dispatch included).
    [[nodiscard]] std::vector<HandlerInfo> getTargetedHandlers() const;

    // Input entry points, one event each; locations in design GL coordinates.
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    // The location of a cancelled touch stays where it was last seen.
    void touchesCancelled(const std::vector<int>& ids);
    // Cancels every touch that is down (the host going to the background).
    void cancelAllTouches();
    // On by default; off cancels the touches that are down.
    void setDispatchEvents(bool dispatch);
    [[nodiscard]] bool isDispatchEvents() const { return m_dispatchEvents; }

    [[nodiscard]] std::size_t getActiveTouchCount() const { return m_touches.size(); }
    // The touch with the id while it is down, else null.
    [[nodiscard]] Touch* getActiveTouch(int id) const;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    // A targeted handler's claim on a touch, for the registration it made.
    struct Claim {
        TouchHandler* handler = nullptr;
        std::uint64_t registration = 0;
    };
    struct ActiveTouch {
        RefPtr<Touch> touch;
        bool swallowed = false;
        std::vector<Claim> claims;  // in the order of the began dispatch
    };

    // The touches are held by the caller for the whole dispatch.
    void dispatch(Phase phase, const std::vector<RefPtr<Touch>>& touches);
    // Dispatches the end or cancellation, then forgets the touches.
    void finish(Phase phase, const std::vector<RefPtr<Touch>>& touches);
    // The record of the touch while it is the one down under its id.
    ActiveTouch* findActive(const Touch* touch);
    // Returns whether the touch was swallowed.
    bool dispatchTargeted(Phase phase, Touch* touch);
    void dispatchStandard(Phase phase, const std::vector<Touch*>& touches);
    void beginDispatch();
    void endDispatch();

    HandlerRegistry<TouchHandler> m_targeted;
    HandlerRegistry<StandardTouchHandler> m_standard;
    std::map<int, ActiveTouch> m_touches;
    int m_dispatchDepth = 0;
    bool m_dispatchEvents = true;
};

}  // namespace plat
