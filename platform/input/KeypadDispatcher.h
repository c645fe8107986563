#pragma once

#include "platform/input/HandlerRegistry.h"

namespace plat {

class KeypadHandler;

// Delivers key-pad events (the back key) to the handlers that enabled it.
// Main thread only.
//
// Choices where the behaviour is open:
// - Only the topmost handler receives a key: the one registered last (the
//   layer entered last, such as a pop-up over its screen). When it goes, the
//   one registered before it is the topmost again.
// - Registering a registered handler again makes it the topmost.
// - As with touches, changes made while a key is delivered take effect after
//   it; a handler removed then is never called again.
// - Handlers are not retained; a handler removes itself when destroyed.
class KeypadDispatcher {
public:
    static KeypadDispatcher& getInstance();

    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;
    ~KeypadDispatcher();

    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    void removeAllHandlers();
    [[nodiscard]] bool isRegistered(const KeypadHandler* handler) const;

    // The back key from the host; returns whether a handler received it.
    bool dispatchBackKey();

private:
    HandlerRegistry<KeypadHandler> m_handlers;
};

}  // namespace plat
