/*
 * An editable text field that keeps the typed text apart from the text on the label. Keyboard
 * input arrives through the delegate methods, is filtered and measured there, and reaches
 * showInput, which masks it if needed, updates both texts and moves the cursor. Taps only open or
 * close the keyboard. m_inputText is the source for every edit and length, because the label may
 * hold stars or the placeholder.
 */
#include "Classes/Common/CursorTextTTF.h"

#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/sprites/RenderTexture.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/TextLayout.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kCursorWidth = 4;
constexpr float kBlinkTime = 0.25f;
const plat::Size kDefaultTouchSize(640.0f, 64.0f);

bool isAlnum(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// The length is read from the lead byte alone, without checking the bytes that follow: 0x41 gives
// 1, 0xC3 gives 2 and 0xE4 gives 3. A stray continuation byte such as 0x80 counts as a sequence of
// its own.
int sequenceLength(unsigned char lead)
{
    if (lead < 0xC0 || lead >= 0xFE)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    if (lead < 0xFC)
        return 5;
    return 6;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

CursorTextTTF* CursorTextTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize)
{
    auto* field = new CursorTextTTF;
    // The cursor is built only if the base field initialised, since its position uses the field's
    // content size.
    const bool initialised = field->initWithPlaceHolder(placeholder ? placeholder : "", fontName ? fontName : "",
                                                        fontSize)
        && field->initCursor(fontSize);
    return plat::finishCreate(field, initialised);
}

CursorTextTTF::~CursorTextTTF() = default;

bool CursorTextTTF::initCursor(float fontSize)
{
    const float scale = plat::Director::getInstance().getContentScaleFactor();
    // The bar's height follows the content scale: a font size of 24 at scale 2 gives 48.
    plat::RenderTexture* bar = plat::RenderTexture::create(kCursorWidth, static_cast<int>(fontSize * scale));
    if (!bar)
        return false;
    bar->clear(plat::Color4B(255, 255, 255, 255));
    m_cursor = plat::Sprite::createWithTexture(bar->getTexture());
    if (!m_cursor)
        return false;
    m_cursorPosition = plat::Point(0.0f, getContentSize().height / 2.0f);
    m_cursor->setPosition(m_cursorPosition);
    m_cursor->setVisible(false);
    m_cursor->setName("cursor");
    addChild(m_cursor.get());
    m_cursorAction = plat::RepeatForever::create(
        plat::Sequence::create({ plat::FadeOut::create(kBlinkTime), plat::FadeIn::create(kBlinkTime) }));
    m_cursor->runAction(m_cursorAction.get());
    m_inputText.clear();
    // Also before it enters a scene: a dialog opens the keyboard at once.
    setDelegate(this);
    return true;
}

int CursorTextTTF::getUtf8Length(const char* text)
{
    if (!text)
        return 0;
    int count = 0;
    for (const char* p = text; *p;) {
        const int length = sequenceLength(static_cast<unsigned char>(*p));
        // The check for the terminator stops a truncated sequence from carrying the pointer past
        // the end of the text.
        for (int i = 0; i < length && *p; ++i)
            ++p;
        ++count;
    }
    return count;
}

// --- Text -----------------------------------------------------------------------------

void CursorTextTTF::setString(const char* display, const char* input)
{
    m_inputText = input ? input : "";
    // The label shows the placeholder while the base field's text is empty;
    // without a display text it shows the input.
    TextFieldTTF::setString(m_inputText.empty() ? std::string() : display ? std::string(display) : m_inputText);
    m_charCount = 0;
    for (unsigned char byte : m_inputText)
        m_charCount += isContinuation(byte) ? 0 : 1;
}

void CursorTextTTF::setString(const std::string& text)
{
    showInput(text);
}

void CursorTextTTF::showInput(const std::string& input)
{
    // The mask is applied when text is shown, so isPsw has to be set before the text. A three-byte
    // character appears as three stars, and deleting it removes all three.
    const std::string display = m_isPsw ? std::string(input.size(), '*') : input;
    // The two-argument setString leaves the cursor alone, hence the separate move after it.
    setString(display.c_str(), input.c_str());
    moveCursorToEnd();
}

void CursorTextTTF::moveCursorToEnd()
{
    const std::vector<plat::TextLayout::Line>& lines = getLayout().getLines();
    if (getDimensions().width > 0.0f && !lines.empty()) {
        // A field in a box wraps: the end of its last line.
        const std::size_t last = m_inputText.empty() ? 0 : lines.size() - 1;
        const float lineHeight = getLayout().getLineHeight();
        m_cursorPosition.x = m_inputText.empty() ? 0.0f : lines[last].x + lines[last].width;
        // Lines count from the top while y grows upwards, and the half puts the cursor in the
        // middle of its line. With a content height of 90, a line height of 30 and three lines,
        // last is 2 and y is 90 - 30 * 2.5 = 15.
        m_cursorPosition.y = getContentSize().height - lineHeight * (static_cast<float>(last) + 0.5f);
    } else {
        // Only x changes for a single-line field; y keeps the half height set in initCursor.
        m_cursorPosition.x = m_inputText.empty() ? 0.0f : getContentSize().width;
    }
    if (m_cursor)
        m_cursor->setPosition(m_cursorPosition);
}

bool CursorTextTTF::accepts(const std::string& text) const
{
    const int bytes = static_cast<int>(text.size());
    const int characters = getUtf8Length(text.c_str());
    // Equal counts mean single-byte characters only. "abc" is 3 bytes and 3 characters, so
    // limitNum applies; two letters and one three-byte character make 5 bytes and 3 characters, so
    // charLimit applies.
    if (bytes == characters)
        return bytes <= m_limitNum;
    return characters <= m_charLimit;
}

// --- Keyboard ---------------------------------------------------------------------------

void CursorTextTTF::openIME()
{
    if (m_cursor)
        m_cursor->setVisible(true);
    attachWithIME();
}

void CursorTextTTF::closeIME()
{
    if (m_cursor)
        m_cursor->setVisible(false);
    detachWithIME();
}

bool CursorTextTTF::onTextFieldAttachWithIME(plat::TextFieldTTF*)
{
    // Text given through the two-argument setString may have left the cursor elsewhere, so it is
    // placed again as the keyboard opens.
    if (!m_inputText.empty())
        moveCursorToEnd();
    return false;
}

bool CursorTextTTF::onTextFieldDetachWithIME(plat::TextFieldTTF*)
{
    return false;
}

bool CursorTextTTF::onTextFieldInsertText(plat::TextFieldTTF*, const char* text, int length)
{
    if (!text || length <= 0)
        return true;
    const std::string inserted(text, static_cast<std::size_t>(length));
    // Tested before the edit and alnum checks, which would otherwise swallow the newline and leave
    // the keyboard open.
    if (inserted == "\n") {
        closeIME();
        return true;
    }
    if (!m_editEnable)
        return true;
    if (m_alnumOnly) {
        for (unsigned char byte : inserted) {
            if (!isAlnum(byte))
                return true;
        }
    }
    // The whole resulting text is measured and nothing is truncated: with 10 letters typed and a
    // limit of 12, "ab" is added but "abc" is refused.
    const std::string next = m_inputText + inserted;
    if (accepts(next))
        showInput(next);
    return true;
}

bool CursorTextTTF::onTextFieldDeleteBackward(plat::TextFieldTTF*, const char*, int)
{
    // The shown text may be stars: the character to cut is the typed text's last.
    if (!m_editEnable || m_inputText.empty())
        return true;
    // The last sequence is cut as a unit, so no partial character stays behind. The text is not
    // empty here, which back() needs.
    const std::size_t last = plat::Utf8::splitSequences(m_inputText).back().size();
    showInput(m_inputText.substr(0, m_inputText.size() - last));
    return true;
}

// --- Touches ------------------------------------------------------------------------------

void CursorTextTTF::onEnter()
{
    plat::TouchDispatcher::getInstance().addTargetedHandler(this, kTouchPriority, false);
    setDelegate(this);
}

void CursorTextTTF::onExit()
{
    closeIME();
    plat::TouchDispatcher::getInstance().removeHandler(static_cast<plat::TouchHandler*>(this));
}

bool CursorTextTTF::onTouchBegan(plat::Touch* touch)
{
    m_touchDown = touch->getLocation();
    return true;
}

void CursorTextTTF::onTouchEnded(plat::Touch* touch)
{
    const plat::Point end = touch->getLocation();
    // Each axis is tested on its own: moving by (21, 0) is a drag, while (20, 20) is still a tap.
    if (std::fabs(end.x - m_touchDown.x) > kTapSlop || std::fabs(end.y - m_touchDown.y) > kTapSlop) {
        m_touchDown = plat::Point(-1.0f, -1.0f);
        return;
    }
    const plat::Size size = getContentSize();
    plat::log("width: %f, height: %f.", size.width, size.height);
    if (isInTextField(touch))
        openIME();
    else
        closeIME();
}

bool CursorTextTTF::isInTextField(const plat::Touch* touch) const
{
    // A false here makes onTouchEnded take the closing branch, so tapping a locked field hides the
    // keyboard.
    if (!m_editEnable)
        return false;
    return getRect().containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}

plat::Rect CursorTextTTF::getRect() const
{
    plat::Size size = m_designedSize;
    // The default applies only when both sides are zero; a size with one zero side is used as
    // given.
    if (size.width == 0.0f && size.height == 0.0f) {
        const float scale = plat::Director::getInstance().getContentScaleFactor();
        size = plat::Size(kDefaultTouchSize.width * scale, kDefaultTouchSize.height * scale);
    }
    const plat::Point anchor = getAnchorPoint();
    // The anchor is the origin, matching convertToNodeSpaceAR. A 640 x 64 area with anchor (0.5,
    // 0.5) starts at (-320, -32).
    return plat::Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height);
}

void CursorTextTTF::setColor(const plat::Color3B& color)
{
    TextFieldTTF::setColor(color);
    // The cursor is null until initCursor has run, so an earlier colour change reaches the label
    // alone.
    if (m_cursor)
        m_cursor->setColor(color);
}

void CursorTextTTF::describeExtra(std::string& line) const
{
    TextFieldTTF::describeExtra(line);
    if (m_isPsw)
        line += " psw=1";
    if (!m_editEnable)
        line += " edit=0";
}
