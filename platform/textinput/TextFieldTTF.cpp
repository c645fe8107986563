/*
 * Holds the typed text apart from the label's text, which shows either that or the placeholder.
 * Keys arrive from the IMEDispatcher in insertText and deleteBackward, are offered to the
 * delegate, and change the text through setString, which keeps the character count and the label
 * in step. The attach and detach hooks turn the delegate's "true" into a refusal. Drawing follows
 * whether any text is typed.
 */
#include "platform/textinput/TextFieldTTF.h"

#include "platform/base/NumberFormat.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Utf8.h"
#include "platform/scene/DrawList.h"
#include "platform/text/DumpText.h"
#include "platform/textinput/IMEDispatcher.h"
#include "platform/textinput/TextFieldDelegate.h"

namespace plat {

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize)
{
    auto* field = new TextFieldTTF;
    return finishCreate(field, field->initWithPlaceHolder(placeholder, fontName, fontSize));
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextAlignment alignment, const std::string& fontName,
                                                     float fontSize)
{
    auto* field = new TextFieldTTF;
    return finishCreate(field, field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize));
}

// Detaches while the object is still a TextFieldTTF; the base destructor's forgetDelegate then
// finds nothing attached.
TextFieldTTF::~TextFieldTTF()
{
    IMEDispatcher::getInstance().forceDetach(this);
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    return initWithPlaceHolder(placeholder, Size(), TextAlignment::Left, fontName, fontSize);
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextAlignment alignment, const std::string& fontName, float fontSize)
{
    // The typed text is reset too, so initialising again starts with an empty field that shows the
    // new placeholder.
    m_placeholder = placeholder;
    m_inputText.clear();
    m_charCount = 0;
    return LabelTTF::initWithString(placeholder, fontName, fontSize, dimensions, alignment);
}

void TextFieldTTF::setString(const std::string& text)
{
    m_inputText = text;
    m_charCount = static_cast<int>(Utf8::countCodePoints(m_inputText));
    // An emptied field falls back to the placeholder, so the label's own string is not a sign of
    // typed input.
    LabelTTF::setString(m_inputText.empty() ? m_placeholder : m_inputText);
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder)
{
    m_placeholder = placeholder;
    // While something is typed the new placeholder is only stored; setString shows it once the
    // text is empty.
    if (m_inputText.empty())
        LabelTTF::setString(m_placeholder);
}

// --- Keyboard ----------------------------------------------------------------------

bool TextFieldTTF::attachWithIME()
{
    return IMEDelegate::attachWithIME();
}

bool TextFieldTTF::detachWithIME()
{
    return IMEDelegate::detachWithIME();
}

bool TextFieldTTF::canAttachWithIME()
{
    // The hook answers true to take the event over, hence the negation; without a delegate
    // attaching is allowed.
    return !m_delegate || !m_delegate->onTextFieldAttachWithIME(this);
}

bool TextFieldTTF::canDetachWithIME()
{
    return !m_delegate || !m_delegate->onTextFieldDetachWithIME(this);
}

// For "ab\ncd" the delegate is offered "ab", which is appended, then "\n", which closes the
// keyboard; "cd" is dropped. With "\n" alone the first part is empty and only the return key is
// offered.
void TextFieldTTF::insertText(const char* text, int length)
{
    if (!text || length <= 0)
        return;
    RefPtr<TextFieldTTF> guard(this);  // a delegate may remove the field
    std::string inserted(text, static_cast<std::size_t>(length));
    const std::size_t newline = inserted.find('\n');
    const bool hasNewline = newline != std::string::npos;
    if (hasNewline)
        inserted.erase(newline);
    if (!inserted.empty()) {
        if (m_delegate && m_delegate->onTextFieldInsertText(this, inserted.c_str(), static_cast<int>(inserted.size())))
            return;
        setString(m_inputText + inserted);
    }
    if (!hasNewline)
        return;
    if (m_delegate && m_delegate->onTextFieldInsertText(this, "\n", 1))
        return;
    // Goes through the asking detach, so the delegate can still keep the keyboard open.
    detachWithIME();
}

void TextFieldTTF::deleteBackward()
{
    if (m_inputText.empty())
        return;
    const std::vector<std::string_view> sequences = Utf8::splitSequences(m_inputText);
    // The size of the last sequence in bytes: for "aé" (3 bytes) it is 2, so 1 byte is kept and
    // the delegate is offered "é".
    const std::size_t last = sequences.empty() ? 1 : sequences.back().size();
    const std::size_t keep = m_inputText.size() - last;
    // A copy, so the bytes given to the delegate stay valid even if it changes the field's text.
    const std::string deleted = m_inputText.substr(keep);
    // Keeps the field alive until the end of the call, should the delegate remove it.
    RefPtr<TextFieldTTF> guard(this);
    if (m_delegate && m_delegate->onTextFieldDeleteBackward(this, deleted.c_str(), static_cast<int>(deleted.size())))
        return;
    setString(m_inputText.substr(0, keep));
}

void TextFieldTTF::exitTreeInternal()
{
    // The keyboard must not stay open for a field that has left the scene, so the delegate cannot
    // refuse here.
    IMEDispatcher::getInstance().forceDetach(this);
    LabelTTF::exitTreeInternal();
}

// --- Drawing -----------------------------------------------------------------------

void TextFieldTTF::describeExtra(std::string& line) const
{
    LabelTTF::describeExtra(line);
    line += " input=" + quoteDumpText(m_inputText);
    if (isAttachedWithIME())
        line += " ime=1";
}

void TextFieldTTF::draw(DrawList& list) const
{
    // The cast is needed because the hook takes a non-const field while drawing is const.
    if (m_delegate && m_delegate->onDraw(const_cast<TextFieldTTF*>(this)))
        return;
    // With neither typed text nor placeholder nothing is drawn.
    if (!m_inputText.empty())
        LabelTTF::draw(list);
    else if (!m_placeholder.empty())
        drawGlyphs(list, m_placeholderColor);
}

std::string TextFieldTTF::describeDrawing() const
{
    // Goes by the typed text alone; the delegate's onDraw is not asked.
    if (!m_inputText.empty())
        return LabelTTF::describeDrawing();
    return quoteDumpText(m_placeholder) + " placeholder " + formatColor(m_placeholderColor);
}

}  // namespace plat
