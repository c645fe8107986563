/*
 * Types into, taps and deletes from a text field with a cursor, and checks the stored text, the
 * shown text and the cursor's place. SetUp puts the field over a screen that logs its touches;
 * text arrives through the platform's keyboard dispatcher, which passes it to the attached field,
 * so the typing tests call openIME first. Stored and shown text are compared separately because an
 * empty field shows its placeholder and a password shows stars. The last test needs no scene and
 * checks the character counter by itself.
 */
#include "Classes/Common/CursorTextTTF.h"

#include "ControlFixture.h"
#include "platform/app/Director.h"
#include "platform/base/String.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"
#include "platform/textinput/IMEDispatcher.h"
#include "support/CapturedLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::Rect;
using plat::Size;

// A field as the input dialog places it, top-left at (84, 718), over a
// screen whose own handler journals "screen"; typing goes through the
// platform's keyboard.
class CursorField : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        scene->addChild(ScreenBehind::create(&log));
        field = CursorTextTTF::textFieldWithPlaceHolder("Enter a code", "Arial", 32.0f);
        field->setAnchorPoint(Point(0.0f, 1.0f));
        field->setPosition(Point(84.0f, 718.0f));
        scene->addChild(field, 5);
    }
    static plat::IMEDispatcher& keyboard() { return plat::IMEDispatcher::getInstance(); }
    [[nodiscard]] bool keyboardOpen() const { return keyboard().getAttachedDelegate() == field; }
    [[nodiscard]] float cursorX() const { return field->getCursor()->getPosition().x; }

    CursorTextTTF* field = nullptr;
    CapturedLog capturedLog;  // the field's debug line of every tap
};

// One insertion as the keyboard hands it over (whole), or one character at a time.
struct Input {
    std::string text;
    // True sends the text in one call, which is taken or refused as a unit; false sends it
    // character by character, so the part that fits stays.
    bool whole = true;
};

// The default limit is 12 characters while the text is single bytes and 8 once a longer character
// is among them. So seven letters and a two-byte letter fit, making 8, but eight letters and that
// letter make 9 and the last insertion is refused. The letters-and-digits filter also refuses an
// insertion as a whole: "c d" adds neither letter.
TEST_F(CursorField, InsertionsObeyTheFilterAndTheLengthLimits)
{
    struct Row {
        const char* what;
        bool alnumOnly;
        std::vector<Input> inputs;
        std::string typed;
    };
    // A literal is split after its hex bytes where a letter from a to f follows, because the
    // escape would otherwise take that letter as another hex digit.
    const std::vector<Row> rows = {
        { "a hyphen with letters and digits only", true, { { "ab-c" } }, "" },
        { "the same without the filter", false, { { "ab-c" } }, "ab-c" },
        { "a refused insertion leaves what came before", true, { { "ab" }, { "c d" }, { "9" } }, "ab9" },
        { "a two-byte letter with letters and digits only", true, { { "\xC3\xA9" } }, "" },
        { "12 single bytes, the 13th refused", true, { { "abcdefghijkl", false }, { "m" } }, "abcdefghijkl" },
        { "after a two-byte letter 7 more characters, the 9th refused", false,
          { { "\xC3\xA9" }, { "abcdefg", false }, { "h" }, { "\xE4\xB8\x80" } }, "\xC3\xA9" "abcdefg" },
        { "8 three-byte characters, the 9th refused", false,
          { { "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD\xE4\xB8\x83\xE5\x85\xAB", false },
            { "\xE4\xB9\x9D" } },
          "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD\xE4\xB8\x83\xE5\x85\xAB" },
        { "7 single bytes and a two-byte letter make 8 characters", false, { { "abcdefg" }, { "\xC3\xA9" } },
          "abcdefg\xC3\xA9" },
        { "8 single bytes and a two-byte letter make 9", false, { { "abcdefgh" }, { "\xC3\xA9" } }, "abcdefgh" },
        { "a whole insertion past the limit is refused whole", true, { { "abcdefghijklmn" } }, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one field, so text and filter are set anew for each.
        field->setString("");
        field->setAlnumOnly(row.alnumOnly);
        field->openIME();
        for (const Input& input : row.inputs) {
            if (input.whole)
                keyboard().dispatchInsertText(input.text);
            else
                keyboard().typeText(input.text);
        }
        EXPECT_EQ(field->getString(), row.typed);
        // The length is in bytes, not characters: the two-byte letter followed by abcdefg has 9
        // bytes though it counts as 8 characters.
        EXPECT_EQ(field->getTextLength(), static_cast<int>(row.typed.size()));
        EXPECT_EQ(field->getDisplayedText(), row.typed.empty() ? "Enter a code" : row.typed);
    }
}

TEST_F(CursorField, ALowerLimitCutsTheTextEarlier)
{
    field->setLimitNum(4);
    field->openIME();
    keyboard().typeText("abcdef");
    EXPECT_EQ(field->getString(), "abcd");
}

// Stars follow the bytes while the character count follows the characters: the three-byte
// character shows three stars and counts as 1.
TEST_F(CursorField, APasswordShowsOneStarPerByte)
{
    struct Row {
        const char* what;
        std::string typed;
        std::string shown;
    };
    const std::vector<Row> rows = {
        { "three letters", "abc", "***" },
        { "one three-byte character", "\xE4\xB8\x80", "***" },
    };
    field->setIsPsw(true);
    field->setAlnumOnly(false);
    field->openIME();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        field->setString("");
        keyboard().dispatchInsertText(row.typed);
        EXPECT_EQ(field->getString(), row.typed);
        EXPECT_EQ(field->getDisplayedText(), row.shown);
        EXPECT_EQ(field->getCharCount(), CursorTextTTF::getUtf8Length(row.typed.c_str()));
    }
}

TEST_F(CursorField, DeleteCutsTheLastWholeCharacterAndTheCursorFollows)
{
    struct Row {
        const char* what;
        bool password;
        std::string typed;
        // One entry for each delete; each list ends with the empty text, after which a further
        // delete must change nothing.
        std::vector<std::string> afterEachDelete;
    };
    const std::vector<Row> rows = {
        { "letters", false, "ab", { "a", "" } },
        { "a two-byte letter after a letter", false, "a\xC3\xA9", { "a", "" } },
        { "a three-byte character behind stars", true, "a\xE4\xB8\x80", { "a", "" } },
    };
    field->setAlnumOnly(false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        field->setIsPsw(row.password);
        field->setString(row.typed);
        field->openIME();
        for (const std::string& after : row.afterEachDelete) {
            keyboard().deleteBackward();
            EXPECT_EQ(field->getString(), after);
            if (after.empty()) {
                // The placeholder is showing and has a width of its own, so the cursor must go to
                // 0 rather than to the content width.
                EXPECT_EQ(cursorX(), 0.0f);
                EXPECT_EQ(field->getDisplayedText(), "Enter a code");
            } else {
                EXPECT_EQ(cursorX(), field->getContentSize().width);
                EXPECT_EQ(field->getDisplayedText(), row.password ? std::string(after.size(), '*') : after);
            }
        }
        keyboard().deleteBackward();
        EXPECT_EQ(field->getString(), "") << "an empty field stays empty";
    }
}

TEST_F(CursorField, TheCursorShowsAndBlinksAtTheEndOfTheTextWhileTheKeyboardIsOpen)
{
    EXPECT_FALSE(field->getCursor()->isVisible());
    EXPECT_EQ(field->getCursor()->getPosition().y, field->getContentSize().height / 2.0f);
    field->openIME();
    EXPECT_TRUE(field->getCursor()->isVisible());
    EXPECT_EQ(cursorX(), 0.0f);
    keyboard().typeText("ab");
    EXPECT_GT(cursorX(), 0.0f);
    EXPECT_EQ(cursorX(), field->getContentSize().width);

    // A blink takes half a second: hidden after the first quarter, full again after the second.
    tickSeconds(0.25);
    EXPECT_EQ(field->getCursor()->getOpacity(), 0);
    tickSeconds(0.25);
    EXPECT_EQ(field->getCursor()->getOpacity(), 255);

    field->setColor(plat::Color3B(90, 90, 90));
    EXPECT_EQ(field->getCursor()->getColor(), plat::Color3B(90, 90, 90));

    keyboard().typeText("\n");
    EXPECT_FALSE(keyboardOpen());
    EXPECT_FALSE(field->getCursor()->isVisible());
    EXPECT_EQ(field->getString(), "ab") << "the return key adds nothing";
}

TEST_F(CursorField, InABoxTheTextWrapsAndTheCursorStandsAtTheEndOfItsLastLine)
{
    field->setDimensions(Size(200.0f, 160.0f));
    field->setHorizontalAlignment(plat::TextAlignment::Left);
    // The sentence has spaces, which the filter refuses, and with 38 characters it is well past
    // the default limit of 12.
    field->setAlnumOnly(false);
    field->setLimitNum(90);
    field->openIME();
    const auto expectCursorAtTheEnd = [this] {
        const auto& lines = field->getLayout().getLines();
        ASSERT_FALSE(lines.empty());
        const float height = field->getLayout().getLineHeight();
        EXPECT_EQ(cursorX(), lines.back().x + lines.back().width);
        // The middle of the last line, measured down from the top of the box. With lines of 40 in
        // a box 160 high, two lines give 160 - 40 * 1.5 = 100.
        EXPECT_EQ(field->getCursor()->getPosition().y,
                  field->getContentSize().height - height * (static_cast<float>(lines.size()) - 0.5f));
    };
    keyboard().typeText("Ready");
    EXPECT_EQ(field->getLayout().getLines().size(), 1u);
    expectCursorAtTheEnd();
    keyboard().typeText(" for the boss tonight at the gate");
    ASSERT_GT(field->getLayout().getLines().size(), 1u);
    for (const auto& line : field->getLayout().getLines())
        EXPECT_LE(line.width, 200.0f) << line.text;
    expectCursorAtTheEnd();
    // In a box the content width is the width of the box, so the rule for a single line, cursor at
    // the content width, does not hold here.
    EXPECT_LT(cursorX(), field->getContentSize().width) << "not the box's right edge";
    // More deletes than the 38 characters; the surplus ones find an empty field and do nothing.
    keyboard().deleteBackward(90);
    EXPECT_EQ(cursorX(), 0.0f);
}

TEST_F(CursorField, TheKeyboardOpensWithAMovedCursorWhenTheFieldHoldsText)
{
    field->setString("abc");
    field->getCursor()->setPosition(Point(0.0f, 0.0f));
    field->openIME();
    EXPECT_EQ(cursorX(), field->getContentSize().width);
}

TEST_F(CursorField, TapsInsideOpenAndOutsideCloseTheKeyboardDragsDoNeither)
{
    // The touch area: 640 x 64 below the field's top-left corner.
    struct Row {
        const char* what;
        std::function<void(plat::TouchInjector&)> touch;
        bool openBefore;
        bool openAfter;
    };
    // With the corner at (84, 718) the area reaches to (724, 654), edges included, and y 653 is
    // already outside. A drag counts as a tap up to 20 points, taken along each axis: the slip
    // moves 20 both ways, about 28 in a straight line, and still opens the keyboard, while 21
    // sideways does not.
    const std::vector<Row> rows = {
        { "a tap inside", [](plat::TouchInjector& f) { f.tap(Point(100, 700)); }, false, true },
        { "a tap at the far edge", [](plat::TouchInjector& f) { f.tap(Point(84 + 640, 718 - 64)); }, false, true },
        { "a tap just below", [](plat::TouchInjector& f) { f.tap(Point(100, 718 - 65)); }, true, false },
        { "a tap elsewhere", [](plat::TouchInjector& f) { f.tap(Point(300, 200)); }, true, false },
        { "a drag ending inside", [](plat::TouchInjector& f) { f.drag(Point(100, 500), Point(100, 700)); }, false, false },
        { "a drag ending outside", [](plat::TouchInjector& f) { f.drag(Point(100, 700), Point(100, 500)); }, true, true },
        { "a sideways drag of 21 points", [](plat::TouchInjector& f) { f.drag(Point(100, 700), Point(121, 700)); },
          false, false },
        { "a slip of 20 points is a tap", [](plat::TouchInjector& f) { f.drag(Point(100, 700), Point(120, 680)); },
          false, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.openBefore)
            field->openIME();
        else
            field->closeIME();
        row.touch(finger);
        EXPECT_EQ(keyboardOpen(), row.openAfter);
        EXPECT_EQ(field->getCursor()->isVisible(), row.openAfter);
        EXPECT_EQ(takeLog(), "screen") << "the field swallows no touch";
    }
    // The first line came from the first tap; the text does not change in this test, so the size
    // measured now is still the one logged.
    EXPECT_EQ(capturedLog.lines().front(), plat::String::createWithFormat("width: %f, height: %f.",
                                                                           field->getContentSize().width,
                                                                           field->getContentSize().height)
                                               ->getString());
}

TEST_F(CursorField, WithEditingOffNoTapOpensTheKeyboardAndNothingIsTyped)
{
    field->setString("ab");
    field->setEditEnable(false);
    finger.tap(Point(100, 700));
    EXPECT_FALSE(keyboardOpen());
    field->openIME();
    keyboard().typeText("cd");
    keyboard().deleteBackward();
    EXPECT_EQ(field->getString(), "ab");
}

TEST_F(CursorField, LeavingTheSceneClosesTheKeyboardAndStopsTakingTouches)
{
    // Removal drops the scene's reference; this one keeps the field alive for the checks after it,
    // and the release at the end balances it.
    field->retain();
    field->openIME();
    field->removeFromParent();
    EXPECT_FALSE(keyboardOpen());
    finger.tap(Point(100, 700));
    EXPECT_FALSE(keyboardOpen());
    EXPECT_EQ(takeLog(), "screen");
    field->release();
}

TEST_F(CursorField, TheTouchAreaFollowsTheDesignedSizeAnchorAndScale)
{
    struct Row {
        const char* what;
        Size designed;
        Point anchor;
        float scale;
        Rect expected;
    };
    // The default area of 640 x 64 grows with the content scale, a designed size does not: 200 x
    // 50 stays so at scale 2. The origin is the size times the negated anchor, so (0.5, 0.5) gives
    // (-100, -25), and it leaves out the field's position. Both sides must be zero for the default
    // to apply.
    const std::vector<Row> rows = {
        { "default, top-left anchor", Size(), Point(0.0f, 1.0f), 1.0f, Rect(0, -64, 640, 64) },
        { "default at content scale 2", Size(), Point(0.0f, 1.0f), 2.0f, Rect(0, -128, 1280, 128) },
        { "designed, centred", Size(200, 50), Point(0.5f, 0.5f), 2.0f, Rect(-100, -25, 200, 50) },
        { "only one side zero is a designed size", Size(200, 0), Point(0.0f, 0.0f), 1.0f, Rect(0, 0, 200, 0) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        director.setContentScaleFactor(row.scale);
        field->setDesignedSize(row.designed);
        field->setAnchorPoint(row.anchor);
        const Rect rect = field->getRect();
        EXPECT_EQ(rect.origin.x, row.expected.origin.x);
        EXPECT_EQ(rect.origin.y, row.expected.origin.y);
        EXPECT_EQ(rect.size.width, row.expected.size.width);
        EXPECT_EQ(rect.size.height, row.expected.size.height);
    }
    director.setContentScaleFactor(1.0f);
}

TEST_F(CursorField, SetStringShowsTheDisplayTextUnlessTheInputIsEmpty)
{
    struct Row {
        const char* display;
        const char* input;
        std::string shown;
        std::string typed;
        int charCount;
    };
    // Empty or null input brings back the placeholder and drops the display text; a null display
    // text shows the input instead. The count is taken from the input.
    const std::vector<Row> rows = {
        { "***", "abc", "***", "abc", 3 },
        { "Shown", "", "Enter a code", "", 0 },
        { "Shown", nullptr, "Enter a code", "", 0 },
        { nullptr, "a", "a", "a", 1 },
        { "a\xE4\xB8\x80", "a\xE4\xB8\x80", "a\xE4\xB8\x80", "a\xE4\xB8\x80", 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        field->setString(row.display, row.input);
        EXPECT_EQ(field->getDisplayedText(), row.shown);
        EXPECT_EQ(field->getString(), row.typed);
        EXPECT_EQ(field->getCharCount(), row.charCount);
    }
}

TEST(CursorTextLength, CharactersAreCountedByTheirLeadBytes)
{
    struct Row {
        const char* text;
        int characters;
    };
    // A lead byte claims its whole sequence as one character: 0xFC takes five more bytes, so with
    // the a after it the count is 2. A sequence cut off by the end still counts as 1, and bytes
    // that cannot lead count one each.
    const std::vector<Row> rows = {
        { "", 0 },
        { "abc", 3 },
        { "\xC3\xA9", 1 },
        { "\xE4\xB8\x80\xE4\xBA\x8C", 2 },
        { "\xF0\x9F\x98\x80", 1 },
        { "\xE4\xB8", 1 },      // cut short at the end
        { "\x80" "a", 2 },      // a stray continuation byte
        { "\xFE\xFF", 2 },      // bytes that lead nothing
        { "\xFC\x80\x80\x80\x80\x80" "a", 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CursorTextTTF::getUtf8Length(row.text), row.characters);
    }
    EXPECT_EQ(CursorTextTTF::getUtf8Length(nullptr), 0);
}

}  // namespace
