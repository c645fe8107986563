/*
 * Drives a text field through the keyboard dispatcher and checks what it stores, shows and draws.
 * Input goes to whichever field is attached at that moment; the field offers each attach, detach,
 * insertion and deletion to its delegate first, and a hook that returns true stops the step. The
 * field lives in a running scene, which keeps it alive, and several tests depend on what happens
 * to the keyboard once that hold is gone.
 */
#include "platform/scene/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/textinput/IMEDispatcher.h"
#include "platform/textinput/TextFieldDelegate.h"
#include "platform/textinput/TextFieldTTF.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::IMEDispatcher;
using plat::TextFieldTTF;

// Journals every hook and refuses what it is told to refuse.
class Hooks : public plat::TextFieldDelegate {
public:
    std::vector<std::string> journal;
    bool refuseAttach = false;
    bool refuseDetach = false;
    bool refuseInsert = false;
    bool refuseDelete = false;

    // Returning true here refuses the keyboard. The call is written down either way, so a refused
    // attempt still shows in the journal.
    bool onTextFieldAttachWithIME(TextFieldTTF*) override
    {
        journal.push_back("attach");
        return refuseAttach;
    }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override
    {
        journal.push_back("detach");
        return refuseDetach;
    }
    bool onTextFieldInsertText(TextFieldTTF*, const char* text, int length) override
    {
        // The text comes with its length in bytes, so the string is built from that count instead
        // of up to a terminator.
        journal.push_back("insert " + std::string(text, static_cast<std::size_t>(length)));
        return refuseInsert;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, int length) override
    {
        // The count written before the colon is in bytes: deleting one three-byte character gives
        // "delete 3:" and then the character.
        journal.push_back("delete " + std::to_string(length) + ":" + std::string(text, static_cast<std::size_t>(length)));
        return refuseDelete;
    }
    // Empties the journal as it reads it, so each check sees only the hooks called since the
    // previous take.
    std::string take()
    {
        std::string text;
        for (const std::string& line : journal)
            text += (text.empty() ? "" : ", ") + line;
        journal.clear();
        return text;
    }
};

class TextFieldTest : public SceneFixture {
protected:
    // The base set-up has to run before a scene can be started. Adding the field to the scene is
    // what keeps it past the current frame; a field without a parent is destroyed at the next
    // tick.
    void SetUp() override
    {
        SceneFixture::SetUp();
        scene = plat::Scene::create();
        runScene(scene);
        field = TextFieldTTF::textFieldWithPlaceHolder("code", "Arial", 32);
        scene->addChild(field);
    }

    IMEDispatcher& keyboard = IMEDispatcher::getInstance();
    plat::Scene* scene = nullptr;
    TextFieldTTF* field = nullptr;
};

// `charCount` counts characters and not bytes, so a single two-byte letter expects 1.
struct EditCase {
    const char* what;
    std::vector<std::string> inserts;  // each one insertion; "\b" is one press of the delete key
    std::string text;
    int charCount;
};

TEST_F(TextFieldTest, InsertAndDeleteKeepWholeCharacters)
{
    // In the row with mixed lengths the insertion is 1 + 3 + 4 + 2 = 10 bytes; two deletions take
    // the last 2 and then 4 bytes, leaving 4 bytes that count as 2 characters. A stray
    // continuation byte counts as one character of its own, so "a" and one such byte also make 2.
    const std::vector<EditCase> cases = {
        { "ascii", { "a", "b", "c", "\b" }, "ab", 2 },
        { "two-byte letters", { "\xC3\xA9", "\xC3\xBC", "\b" }, "\xC3\xA9", 1 },  // é ü
        { "three-byte characters committed at once", { "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\b" },
            "\xE6\x97\xA5\xE6\x9C\xAC", 2 },  // 日本語 -> 日本
        { "four-byte emoji", { "a", "\xF0\x9F\x98\x80", "\b" }, "a", 1 },
        { "mixed lengths, two deletions", { "a\xE6\x97\xA5\xF0\x9F\x98\x80\xC3\xA9", "\b", "\b" }, "a\xE6\x97\xA5",
            2 },
        { "delete everything and more", { "\xE6\x97\xA5", "x", "\b", "\b", "\b" }, "", 0 },
        { "stray continuation bytes go one at a time", { "a\x80\x80", "\b" }, "a\x80", 2 },
        { "return ends the input", { "ab\ncd" }, "ab", 2 },
    };
    for (const EditCase& row : cases) {
        SCOPED_TRACE(row.what);
        // One field serves all the rows, so the text left by the previous row is cleared first.
        field->setString("");
        // Without an attached field the dispatch calls below would reach nobody and the row would
        // test nothing, hence the assertion.
        ASSERT_TRUE(field->attachWithIME());
        for (const std::string& insert : row.inserts) {
            // The marker is turned into a delete call and never sent as text.
            if (insert == "\b")
                keyboard.dispatchDeleteBackward();
            else
                keyboard.dispatchInsertText(insert);
        }
        EXPECT_EQ(field->getString(), row.text);
        EXPECT_EQ(field->getCharCount(), row.charCount);
        // With nothing typed the field shows its placeholder, "code", while getString stays empty.
        EXPECT_EQ(field->getDisplayedText(), row.text.empty() ? "code" : row.text);
        // The result is not checked, because a row with a return in it may have closed the
        // keyboard already.
        field->detachWithIME();
    }
}

TEST_F(TextFieldTest, ReturnKeyClosesTheKeyboard)
{
    field->attachWithIME();
    keyboard.typeText("ok\n");
    EXPECT_EQ(field->getString(), "ok");
    EXPECT_FALSE(keyboard.isKeyboardShown());
    keyboard.typeText("more");  // nobody attached: goes nowhere
    EXPECT_EQ(field->getString(), "ok");
}

TEST_F(TextFieldTest, DelegateHearsEveryHookAndMayRefuse)
{
    Hooks hooks;
    field->setDelegate(&hooks);

    // The refused attempt and the accepted one both reach the delegate, which is why "attach" is
    // expected twice.
    hooks.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(keyboard.isKeyboardShown());
    hooks.refuseAttach = false;
    EXPECT_TRUE(field->attachWithIME());
    EXPECT_TRUE(keyboard.isKeyboardShown());
    EXPECT_EQ(hooks.take(), "attach, attach");

    // The literal is split because "a" is a hexadecimal digit and would otherwise be read as part
    // of the escape before it. typeText hands over one character at a time, so two insertions are
    // journalled.
    keyboard.typeText("\xE6\x97\xA5" "a");
    keyboard.deleteBackward(2);
    EXPECT_EQ(hooks.take(), "insert \xE6\x97\xA5, insert a, delete 1:a, delete 3:\xE6\x97\xA5");
    EXPECT_EQ(field->getString(), "");

    // With insertions refused, the return is offered to the delegate like any other character and
    // does not get as far as closing the keyboard.
    hooks.refuseInsert = true;
    keyboard.typeText("x\n");
    EXPECT_EQ(field->getString(), "");
    EXPECT_TRUE(keyboard.isKeyboardShown());  // the delegate took the return key too
    EXPECT_EQ(hooks.take(), "insert x, insert \n");
    hooks.refuseInsert = false;

    keyboard.typeText("yz");
    hooks.refuseDelete = true;
    keyboard.deleteBackward();
    EXPECT_EQ(field->getString(), "yz");
    hooks.refuseDelete = false;
    // Drops the two insertions and the refused deletion, so that the last check sees only the
    // detach hooks.
    hooks.take();

    hooks.refuseDetach = true;
    // A refused detach leaves the field attached; it goes only at the second attempt.
    EXPECT_FALSE(field->detachWithIME());
    EXPECT_TRUE(field->isAttachedWithIME());
    hooks.refuseDetach = false;
    EXPECT_TRUE(field->detachWithIME());
    EXPECT_EQ(hooks.take(), "detach, detach");
    // `hooks` is a local and is destroyed before the scene is torn down, so the field must not
    // keep pointing at it.
    field->setDelegate(nullptr);
}

TEST_F(TextFieldTest, OneFieldHasTheKeyboardAtATime)
{
    TextFieldTTF* other = TextFieldTTF::textFieldWithPlaceHolder("name", "Arial", 32);
    scene->addChild(other);
    field->attachWithIME();
    // No detach is asked for: attaching the second field takes the keyboard from the first.
    other->attachWithIME();
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(keyboard.getAttachedDelegate(), other);
    keyboard.typeText("b");
    EXPECT_EQ(other->getString(), "b");
    EXPECT_EQ(field->getString(), "");

    other->removeFromParent();  // leaving the scene closes the keyboard
    EXPECT_FALSE(keyboard.isKeyboardShown());

    field->attachWithIME();
    // The field is attached again and then leaves with its siblings. The test holds it only by a
    // raw pointer and does not use it after this.
    scene->removeAllChildren();
    EXPECT_EQ(keyboard.getAttachedDelegate(), nullptr);

    // It never gets a parent, yet it can take the keyboard, so its destruction has to release the
    // keyboard as well.
    TextFieldTTF* loose = TextFieldTTF::textFieldWithPlaceHolder("never shown", "Arial", 32);
    loose->attachWithIME();
    EXPECT_TRUE(keyboard.isKeyboardShown());
    tick(kFrame);  // nobody keeps it: destroyed, and detached on the way
    EXPECT_EQ(keyboard.getAttachedDelegate(), nullptr);
    keyboard.typeText("c");  // input goes nowhere
}

TEST_F(TextFieldTest, PlaceholderShowsInItsColourWhileEmpty)
{
    field->setColor(plat::Color3B(90, 90, 90));
    field->setColorSpaceHolder(plat::Color3B(255, 0, 0));
    // Each call draws into a new list, so the description holds only the field's present state.
    auto drawn = [this]() {
        plat::DrawList list;
        field->visit(list);
        return list.describe();
    };
    auto drawnColour = [this]() {
        plat::DrawList list;
        field->visit(list);
        // If nothing was drawn this gives a fully transparent colour, which differs from the
        // opaque ones expected below, so the check fails without reading past an empty list.
        return list.getCommands().empty() ? plat::Color4B(0, 0, 0, 0) : list.getCommands()[0].color;
    };
    EXPECT_NE(drawn().find("\"code\" placeholder (255,0,0)"), std::string::npos);
    EXPECT_EQ(drawnColour(), plat::Color4B(255, 0, 0, 255));
    EXPECT_NE(field->describe().find("text=\"code\""), std::string::npos);

    field->setString("A1");
    EXPECT_EQ(drawn().find("placeholder"), std::string::npos);
    EXPECT_NE(drawn().find("\"A1\""), std::string::npos);
    EXPECT_EQ(drawnColour(), plat::Color4B(90, 90, 90, 255));
    // The description names typed text "input", where the empty field reported its placeholder as
    // "text".
    EXPECT_NE(field->describe().find("input=\"A1\""), std::string::npos);

    field->setPlaceHolder("other");  // not shown while there is text
    EXPECT_EQ(field->getDisplayedText(), "A1");
    field->setString("");
    EXPECT_EQ(field->getDisplayedText(), "other");
    // The placeholder on show does not count: "other" is displayed and the character count is
    // still 0.
    EXPECT_EQ(field->getCharCount(), 0);
}

}  // namespace
