/*
 * Drives the code-entry dialog through the scene manager with simulated taps and typed text, and
 * checks its layout, its answers and how long it lives. A test shows the dialog for some delegate,
 * finds it again in the node tree, types through the shared keyboard dispatcher and taps a control
 * by name. The answer comes back as text, button tag and the caller's own tag, gathered in a
 * recorder that the tests compare with what they expect. A button tap closes the dialog, so its
 * pointer has to be looked up again afterwards.
 */
#include "Classes/Common/AlertViewInput.h"

#include "Classes/Common/AlertViewInputDelegate.h"
#include "Classes/Common/CursorTextTTF.h"
#include "app/SceneMgr.h"
#include "platform/scene/Layer.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "platform/textinput/IMEDispatcher.h"
#include "support/AlertFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using plat::Point;

// Stores the text as a std::string, so a recorded answer stays readable whatever becomes of the
// pointer passed in.
class Answers : public AlertViewInputDelegate {
public:
    void alertViewInputBack(const char* text, int buttonTag, int tag) override { calls.emplace_back(text, buttonTag, tag); }
    std::vector<std::tuple<std::string, int, int>> calls;
};

// A panel of a screen that asks for a code.
class AnsweringPanel : public plat::Layer, public AlertViewInputDelegate {
public:
    static AnsweringPanel* create(Answers* heard)
    {
        auto* panel = new AnsweringPanel;
        panel->m_heard = heard;
        return plat::finishCreate(panel, panel->init());
    }
    void alertViewInputBack(const char* text, int buttonTag, int tag) override
    {
        // Forwards to a recorder outside the node tree, so a test can still read the answers once
        // the panel has gone with its screen.
        m_heard->alertViewInputBack(text, buttonTag, tag);
    }

private:
    Answers* m_heard = nullptr;
};

// The dialog as SceneMgr::showExchangeCode shows it, with the real dialog
// in its registry slot.
class InputDialog : public AlertFixture {
protected:
    // The default tag 500 is what comes back as the third item of a recorded answer.
    void show(AlertViewInputDelegate* delegate, int tag = 500)
    {
        scenes->showExchangeCode("Invite code", "Enter a code", delegate, tag);
    }
    // Searches the tree afresh on each call and gives null when no dialog is showing, which is how
    // the tests detect that it closed.
    [[nodiscard]] AlertViewInput* dialog() const
    {
        std::vector<plat::Node*> found = allOfType("AlertViewInput");
        return found.empty() ? nullptr : dynamic_cast<AlertViewInput*>(found.front());
    }
    static plat::IMEDispatcher& keyboard() { return plat::IMEDispatcher::getInstance(); }

    Answers answers;
};

TEST_F(InputDialog, ShowsItsPanelTitleAndFieldWithTheKeyboardOpen)
{
    show(&answers);
    AlertViewInput* shown = dialog();
    ASSERT_NE(shown, nullptr) << dump();
    EXPECT_EQ(shown->describeDrawing(), "fill (0,0,0,180) (640,960)");
    EXPECT_EQ(shown->getPosition(), Point(0, 0));
    EXPECT_EQ(shown->getTouchPriority(), AlertViewInput::kTouchPriority);

    struct Row {
        const char* name;
        Point position;
        Point anchor;
        int z;
    };
    // An anchor of (0, 1) makes the position the node's top left corner; the button container
    // keeps its centre anchor and sits at the origin.
    const std::vector<Row> rows = {
        { "background", { 52, 850 }, { 0, 1 }, 0 }, { "buttons", { 0, 0 }, { 0.5f, 0.5f }, 2 },
        { "ok", { 322, 638 }, { 0, 1 }, 0 },         { "cancel", { 52, 638 }, { 0, 1 }, 0 },
        { "title", { 200, 808 }, { 0, 1 }, 3 },      { "field", { 84, 718 }, { 0, 1 }, 5 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        plat::Node* node = plat::SceneInspector::findByName(shown, row.name);
        ASSERT_NE(node, nullptr) << dump();
        EXPECT_EQ(node->getPosition(), row.position);
        EXPECT_EQ(node->getAnchorPoint(), row.anchor);
        EXPECT_EQ(node->getZOrder(), row.z);
    }
    auto* title = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(shown, "title"));
    EXPECT_EQ(title->getString(), "Invite code");
    EXPECT_EQ(title->getColor(), plat::Color3B(0, 0, 0));
    EXPECT_EQ(title->getFontSize(), 40.0f);
    CursorTextTTF* field = shown->getTextField();
    EXPECT_EQ(field->getDisplayedText(), "Enter a code");
    EXPECT_EQ(field->getFontName(), "Arial");
    EXPECT_EQ(field->getColor(), plat::Color3B(90, 90, 90));
    // Nothing has tapped the field yet, so being attached here means that showing the dialog
    // opened the keyboard by itself.
    EXPECT_EQ(keyboard().getAttachedDelegate(), field);
}

TEST_F(InputDialog, EitherButtonClosesItAndPassesOnlyATypedText)
{
    struct Row {
        const char* what;
        std::string typed;
        const char* button;
        std::vector<std::tuple<std::string, int, int>> calls;
    };
    // Both buttons pass on a typed text and differ in the tag alone, while an empty field yields
    // no call. The characters "-+" are refused by the field, so it counts as empty.
    const std::vector<Row> rows = {
        { "OK with a code", "AB12", "ok", { { "AB12", AlertViewInput::kOKTag, 500 } } },
        { "cancel with a code", "AB12", "cancel", { { "AB12", AlertViewInput::kCancelTag, 500 } } },
        { "OK with an empty field", "", "ok", {} },
        { "cancel with an empty field", "", "cancel", {} },
        { "OK with only refused input", "-+", "ok", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The recorder is shared by the rows; without this, the first row's answer would still be
        // counted in the second.
        answers.calls.clear();
        show(&answers);
        keyboard().typeText(row.typed);
        ASSERT_TRUE(tap(row.button)) << dump();
        EXPECT_EQ(answers.calls, row.calls);
        EXPECT_EQ(dialog(), nullptr) << dump();
        EXPECT_EQ(keyboard().getAttachedDelegate(), nullptr) << "the keyboard goes with the dialog";
    }
    EXPECT_TRUE(touches.empty()) << "no touch reached the screen behind";
}

TEST_F(InputDialog, WithoutADelegateTheButtonsOnlyClose)
{
    show(nullptr);
    keyboard().typeText("AB12");
    ASSERT_TRUE(tap("ok"));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(InputDialog, AnswersOnlyADelegateThatIsStillThere)
{
    // Destroying the recorder must make getDelegate() return null, so the tap on OK has nobody to
    // call but still closes the dialog.
    for (const bool gone : { false, true }) {
        SCOPED_TRACE(gone ? "the delegate destroyed while the dialog shows" : "the delegate kept");
        auto delegate = std::make_unique<Answers>();
        Answers* asker = delegate.get();
        show(asker);
        keyboard().typeText("AB12");
        ASSERT_NE(dialog(), nullptr);
        if (gone)
            delegate.reset();
        EXPECT_EQ(dialog()->getDelegate() != nullptr, !gone);
        ASSERT_TRUE(tap("ok")) << dump();
        EXPECT_EQ(dialog(), nullptr) << "the dialog closes whoever hears it";
        // The recorder can be read only in the round that kept it.
        if (!gone) {
            EXPECT_EQ(delegate->calls.size(), 1u);
        }
    }
}

TEST_F(InputDialog, AskedByALeavingScreenItLeavesWithIt)
{
    // A panel of the leaving screen asks after the next screen is booked:
    // the dialog stays on the leaving scene and goes with it.
    AnsweringPanel* panel = AnsweringPanel::create(&answers);
    // The panel has to be in the current screen's tree before it asks, since that is what ties the
    // dialog to the leaving screen.
    currentLayer()->addChild(panel);
    SceneMgr::goBossListUI();
    show(panel);
    step();
    // Ruling out 1031 here lets the later match show that the mail list call really changed the
    // screen.
    EXPECT_NE(currentScreen(), 1031);
    EXPECT_EQ(dialog(), nullptr) << dump();

    // A delegate that is no node of the leaving screen gets the dialog on
    // the next screen.
    SceneMgr::goMailListUI(1);
    show(&answers);
    step();
    EXPECT_EQ(currentScreen(), 1031);
    ASSERT_NE(dialog(), nullptr) << dump();
    keyboard().typeText("AB12");
    ASSERT_TRUE(tap("ok"));
    // The panel forwards to this same recorder, so a count of one also shows that the first dialog
    // left without answering.
    EXPECT_EQ(answers.calls.size(), 1u);
}

TEST_F(InputDialog, TouchesOffTheButtonsStayInTheDialogAndMoveTheKeyboard)
{
    show(&answers);
    tapAt(Point(300, 300));
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(keyboard().getAttachedDelegate(), nullptr) << "a tap outside the field closes the keyboard";
    ASSERT_TRUE(tap("field"));
    EXPECT_EQ(keyboard().getAttachedDelegate(), dialog()->getTextField());
    keyboard().typeText("77");
    ASSERT_TRUE(tap("ok"));
    // The 0 is the OK button's tag, which the earlier table writes as kOKTag.
    EXPECT_EQ(answers.calls, (std::vector<std::tuple<std::string, int, int>> { { "77", 0, 500 } }));
    EXPECT_TRUE(touches.empty());
}

}  // namespace
