#pragma once

namespace plat {

// Something that can receive keyboard input through the IMEDispatcher (the
// text fields). At most one delegate is attached at a time; the host
// keyboard shows while one is. A delegate still attached when it is
// destroyed detaches itself.
class IMEDelegate {
public:
    IMEDelegate() = default;
    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;
    virtual ~IMEDelegate();

    // Asks to become (or stop being) the keyboard's target; false when
    // refused (by this delegate or by the one attached before).
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    [[nodiscard]] bool isAttachedWithIME() const;

protected:
    friend class IMEDispatcher;

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() { }
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() { }
    // Input while attached: text of `length` bytes (UTF-8), or the delete key.
    virtual void insertText(const char* text, int length)
    {
        (void)text;
        (void)length;
    }
    virtual void deleteBackward() { }
};

}  // namespace plat
