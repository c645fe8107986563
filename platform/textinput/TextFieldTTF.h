#pragma once

#include "platform/base/Color3B.h"
#include "platform/text/LabelTTF.h"
#include "platform/textinput/IMEDelegate.h"

#include <string>

namespace plat {

class TextFieldDelegate;

// A TTF label that the player types into through the keyboard (the
// IMEDispatcher). It shows the typed text in the label's colour, or, while
// nothing is typed, the placeholder in the placeholder colour (grey
// (127, 127, 127) unless set).
//
// - attachWithIME opens the keyboard for this field, detachWithIME closes
//   it; the delegate may refuse either (onTextFieldAttachWithIME /
//   onTextFieldDetachWithIME answering true). Leaving the scene and
//   destruction detach without asking.
// - Typed text: the part before a "\n" is offered to the delegate
//   (onTextFieldInsertText; true keeps it out) and appended; a "\n" is then
//   offered on its own and, unless the delegate takes it, closes the
//   keyboard (what follows it is dropped).
// - The delete key removes the last character -- one whole UTF-8 sequence,
//   never part of one -- after offering its bytes to the delegate
//   (onTextFieldDeleteBackward). An empty field ignores it.
// - getCharCount counts code points (a malformed byte counts as one).
//
// setString/getString are the typed text; the label's own text (what is
// shown) is getDisplayedText.
//
// Dump: the label's fields (text= is what is shown), then input="..." and
// ime=1 while attached.
class TextFieldTTF : public LabelTTF, public IMEDelegate {
public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    ~TextFieldTTF() override;

    virtual bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);
    virtual bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                     TextAlignment alignment, const std::string& fontName, float fontSize);

    // Not retained.
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] TextFieldDelegate* getDelegate() const { return m_delegate; }

    // The typed text.
    void setString(const std::string& text) override;
    [[nodiscard]] const std::string& getString() const { return m_inputText; }
    [[nodiscard]] const std::string& getDisplayedText() const { return LabelTTF::getString(); }
    [[nodiscard]] int getCharCount() const { return m_charCount; }

    void setPlaceHolder(const std::string& placeholder);
    [[nodiscard]] const std::string& getPlaceHolder() const { return m_placeholder; }
    void setColorSpaceHolder(const Color3B& color) { m_placeholderColor = color; }
    [[nodiscard]] const Color3B& getColorSpaceHolder() const { return m_placeholderColor; }

    bool attachWithIME() override;
    bool detachWithIME() override;

    [[nodiscard]] const char* getTypeName() const override { return "TextFieldTTF"; }
    void describeExtra(std::string& line) const override;
    // The typed text in the label's colour, else the placeholder in its own.
    void draw(DrawList& list) const override;
    // The placeholder with its colour: "\"...\" placeholder (r,g,b)".
    [[nodiscard]] std::string describeDrawing() const override;

protected:
    TextFieldTTF() = default;

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, int length) override;
    void deleteBackward() override;

    void exitTreeInternal() override;

private:
    std::string m_inputText;
    std::string m_placeholder;
    Color3B m_placeholderColor { 127, 127, 127 };
    int m_charCount = 0;
    TextFieldDelegate* m_delegate = nullptr;
};

}  // namespace plat
