#pragma once

namespace plat {

class KeypadDispatcher;

// Receives the Android back key. A layer that enables its back key
// registers with KeypadDispatcher (on enter) and removes itself on exit; a
// handler still registered when it is destroyed removes itself.
class KeypadHandler {
public:
    KeypadHandler() = default;
    KeypadHandler(const KeypadHandler&) = delete;
    KeypadHandler& operator=(const KeypadHandler&) = delete;
    virtual ~KeypadHandler();

    virtual void onKeyBack() { }

private:
    friend class KeypadDispatcher;
    KeypadDispatcher* m_keypadDispatcher = nullptr;
};

}  // namespace plat
