#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Size.h"
#include "platform/input/TouchHandler.h"
#include "platform/textinput/TextFieldDelegate.h"
#include "platform/textinput/TextFieldTTF.h"

#include <string>

namespace plat {
class Action;
class Sprite;
}  // namespace plat

// A text field with a blinking cursor, input filters, length limits and an
// optional password mask, typed into through the keyboard (the platform's
// IME dispatcher). It is its own text-field delegate and handles every
// insertion and deletion itself.
//
// - Filters: with alnumOnly (on at start) an insertion holding any byte
//   outside 0-9, A-Z, a-z is refused whole. A text of single-byte
//   characters may be limitNum bytes long (12); a text that holds a
//   multi-byte character charLimit characters (8). A refused insertion
//   changes nothing.
// - The typed text is getString; the label shows it, or with isPsw one "*"
//   per byte, or the placeholder while it is empty.
// - The delete key removes the last whole character of the typed text.
// - "\n" closes the keyboard.
// - Touches: while it is in a scene the field takes every touch at priority
//   -128 without swallowing. A touch that ends more than 20 points from
//   where it began (horizontally or vertically) is a drag and does nothing;
//   otherwise a tap inside getRect opens the keyboard and a tap outside
//   closes it. Leaving the scene closes it too.
// - While editEnable is false a tap never opens the keyboard and the field
//   does not change its text.
// - The cursor, a white bar 4 points wide and the font size high, shows and
//   blinks (0.25 s out, 0.25 s in) while the keyboard is open, at the end of
//   the shown text (x 0 when empty); in a box (setDimensions) the text
//   wraps and the cursor stands at the end of its last line.
class CursorTextTTF : public plat::TextFieldTTF, public plat::TouchHandler, public plat::TextFieldDelegate {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kTapSlop = 20.0f;

    // Null placeholder: none. Null when initialisation fails.
    static CursorTextTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);
    // The characters of the text by the lead bytes of the UTF-8 length
    // table (1 for bytes below 0xC0 and for 0xFE-0xFF, 2 for 0xC0-0xDF, up to
    // 6 for 0xFC-0xFD); a sequence cut short at the end counts as one.
    [[nodiscard]] static int getUtf8Length(const char* text);

    ~CursorTextTTF() override;

    virtual bool getEditEnable() const { return m_editEnable; }
    virtual void setEditEnable(bool enable) { m_editEnable = enable; }
    [[nodiscard]] bool getIsPsw() const { return m_isPsw; }
    void setIsPsw(bool isPsw) { m_isPsw = isPsw; }
    [[nodiscard]] int getLimitNum() const { return m_limitNum; }
    void setLimitNum(int limit) { m_limitNum = limit; }
    [[nodiscard]] int getCharLimit() const { return m_charLimit; }
    void setCharLimit(int limit) { m_charLimit = limit; }
    [[nodiscard]] bool getAlnumOnly() const { return m_alnumOnly; }
    void setAlnumOnly(bool alnumOnly) { m_alnumOnly = alnumOnly; }
    // The touch area; 0 x 0 means 640 x 64 times the content scale factor.
    [[nodiscard]] const plat::Size& getDesignedSize() const { return m_designedSize; }
    void setDesignedSize(const plat::Size& size) { m_designedSize = size; }

    // The typed text and its length in bytes.
    [[nodiscard]] const std::string& getString() const { return m_inputText; }
    [[nodiscard]] int getTextLength() const { return static_cast<int>(m_inputText.size()); }
    // The bytes of the typed text that are not UTF-8 continuation bytes.
    [[nodiscard]] int getCharCount() const { return m_charCount; }

    // The typed text becomes `input` (null: empty); the label shows `display`
    // (null: the input itself) unless the input is empty, when it shows the
    // placeholder.
    void setString(const char* display, const char* input);
    // The typed text becomes `text`, shown as the field shows typing.
    void setString(const std::string& text) override;

    // Shows the cursor and opens the keyboard for the field / hides it and
    // closes the keyboard.
    void openIME();
    void closeIME();
    // Whether the touch lies in getRect; false while editEnable is false.
    [[nodiscard]] bool isInTextField(const plat::Touch* touch) const;
    // The touch area in the field's coordinates relative to its anchor point.
    [[nodiscard]] plat::Rect getRect() const;

    // The label and the cursor alike.
    void setColor(const plat::Color3B& color) override;

    [[nodiscard]] plat::Sprite* getCursor() const { return m_cursor.get(); }

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    bool onTextFieldAttachWithIME(plat::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(plat::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(plat::TextFieldTTF* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(plat::TextFieldTTF* sender, const char* deletedText, int length) override;

    void onEnter() override;
    void onExit() override;

    [[nodiscard]] const char* getTypeName() const override { return "CursorTextTTF"; }
    void describeExtra(std::string& line) const override;

protected:
    CursorTextTTF() = default;

private:
    bool initCursor(float fontSize);
    // Shows the text as typed (or masked) and puts the cursor at its end.
    void showInput(const std::string& input);
    void moveCursorToEnd();
    [[nodiscard]] bool accepts(const std::string& text) const;

    std::string m_inputText;
    plat::Point m_touchDown { -1.0f, -1.0f };
    plat::RefPtr<plat::Sprite> m_cursor;
    plat::RefPtr<plat::Action> m_cursorAction;
    plat::Point m_cursorPosition;
    plat::Size m_designedSize;
    bool m_isPsw = false;
    int m_limitNum = 12;
    bool m_alnumOnly = true;
    int m_charLimit = 8;
    bool m_editEnable = true;
    int m_charCount = 0;
};
