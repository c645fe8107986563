#pragma once

namespace plat {

class TextFieldTTF;

// Hooks of a TextFieldTTF's owner (or of the field itself). Each answers
// true to take the event over: the field then does not do it itself.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    // True: the field does not attach (the keyboard stays closed).
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
    // True: the field stays attached.
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
    // Before text is added (the return key comes as "\n" on its own); true:
    // the field adds nothing (and does not close on "\n").
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, int length)
    {
        (void)sender;
        (void)text;
        (void)length;
        return false;
    }
    // Before the last character (the bytes of its one code point) is
    // removed; true: the field keeps it.
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* deletedText, int length)
    {
        (void)sender;
        (void)deletedText;
        (void)length;
        return false;
    }
    // True: the field draws nothing itself.
    virtual bool onDraw(TextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
};

}  // namespace plat
