#pragma once

#include <string>

namespace plat {

class IMEDelegate;

// The keyboard of the host: routes typed text and the delete key to the one
// attached IMEDelegate. Main thread only.
//
// - Attaching a delegate asks the attached one whether it may leave
//   (canDetachWithIME) and the new one whether it may come
//   (canAttachWithIME); then the old one hears didDetachWithIME and the new
//   one didAttachWithIME. Attaching the attached delegate again succeeds and
//   changes nothing.
// - The keyboard shows exactly while a delegate is attached.
// - Input with nobody attached, and empty text, goes nowhere.
//
// The host (or a test) feeds it with dispatchInsertText and
// dispatchDeleteBackward; typeText and deleteBackward are the same input as
// a keyboard produces it, one character or key at a time.
class IMEDispatcher {
public:
    static IMEDispatcher& getInstance();

    IMEDispatcher(const IMEDispatcher&) = delete;
    IMEDispatcher& operator=(const IMEDispatcher&) = delete;

    bool attachDelegateWithIME(IMEDelegate* delegate);
    bool detachDelegateWithIME(IMEDelegate* delegate);
    // Detaches without asking (a field leaving its scene); it still hears
    // didDetachWithIME.
    void forceDetach(IMEDelegate* delegate);
    [[nodiscard]] IMEDelegate* getAttachedDelegate() const { return m_attached; }
    [[nodiscard]] bool isKeyboardShown() const { return m_attached != nullptr; }

    // --- Input -------------------------------------------------------------------
    void dispatchInsertText(const char* text, int length);
    void dispatchInsertText(const std::string& text);
    void dispatchDeleteBackward();
    // Inserts the text one UTF-8 character at a time; "\n" is the return key.
    void typeText(const std::string& text);
    void deleteBackward(int times = 1);

private:
    friend class IMEDelegate;

    IMEDispatcher() = default;
    ~IMEDispatcher() = default;

    // A delegate being destroyed.
    void forgetDelegate(IMEDelegate* delegate);

    IMEDelegate* m_attached = nullptr;
};

}  // namespace plat
