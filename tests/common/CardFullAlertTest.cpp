/*
 * Shows the alert through SceneMgr, taps its buttons by name and checks what each tap leaves
 * behind: screens opened, the enlarge flag, the screen stack and the button sound. SetUp swaps the
 * card menu and annex factories for recordings that write to the journal, so opening a screen
 * becomes a line of text to compare. The flag is read inside the factory, which shows its value at
 * the moment the card menu is built.
 */
#include "Classes/Common/CardFullAlert.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "platform/audio/AudioEngine.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "support/AlertFixture.h"
#include "support/RecordingScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plat::Point;

// The alert as SceneMgr::showCardFullTipsView shows it over the mail list;
// the card menu's factory notes whether it was asked to enlarge.
class CardFull : public AlertFixture {
protected:
    void SetUp() override
    {
        AlertFixture::SetUp();
        // A skip inside the base SetUp returns from that function alone, so this one has to stop
        // by itself before it uses scenes.
        if (IsSkipped())
            return;
        ScreenRegistry::shared().cardMenu = [this]() -> plat::Layer* {
            journal.push_back(std::string("open cardMenu(shouldEnlarge=") + (scenes->getShouldEnlarge() ? "true" : "false")
                              + ")");
            return testing_support::RecordingScreen::create("cardMenu", &journal);
        };
        // The annex screen as a recording, so that the test sees what opened.
        ScreenRegistry::shared().cardAnnex = [this]() -> plat::Layer* {
            journal.push_back("open cardAnnex()");
            return testing_support::RecordingScreen::create("cardAnnex", &journal);
        };
        scenes->showCardFullTipsView();
    }
    [[nodiscard]] bool showing() const { return !allOfType("CardFullAlert").empty(); }
};

TEST_F(CardFull, ShowsTheCardFullTextsWithThreeButtons)
{
    ASSERT_TRUE(showing()) << dump();
    expectLabel("title", textOf("font/cardfull_strings.xml", "title"));
    expectLabel("message", textOf("font/cardfull_strings.xml", "desc"));
    struct Row {
        const char* name;
        int tag;
        float x;
    };
    const std::vector<Row> rows = {
        { "cancel", CardFullAlert::kCancelTag, 16 },
        { "annex", CardFullAlert::kAnnexTag, 232 },
        { "enlarge", CardFullAlert::kEnlargeTag, 438 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        plat::Node* button = find(row.name);
        ASSERT_NE(button, nullptr) << dump();
        EXPECT_EQ(button->getTag(), row.tag);
        EXPECT_EQ(button->getPosition(), Point(row.x, 450));
        // Anchored at the left edge and half height, so 16, 232 and 438 are left edges and y 450
        // is the middle of the buttons.
        EXPECT_EQ(button->getAnchorPoint(), Point(0, 0.5f));
    }
}

TEST_F(CardFull, EachButtonClosesItAfterItsOwnStep)
{
    struct Row {
        const char* button;
        std::vector<std::string> opened;
        bool shouldEnlarge;
        std::vector<int> stack;
    };
    // Cancel leaves the mail list as it was, annex goes on top of it, and enlarge leaves the card
    // menu alone on the stack.
    const std::vector<Row> rows = {
        { "cancel", {}, false, { ScreenId::kMailList } },
        { "annex", { "cardAnnex()" }, false, { ScreenId::kMailList, ScreenId::kCardAnnex } },
        { "enlarge", { "cardMenu(shouldEnlarge=true)" }, true, { ScreenId::kCardMenu } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // A row may end on another screen, so the next one opens the mail list afresh, resets the
        // flag and clears journal and sounds last, which leaves the tap's own effects to compare.
        openScreen([] { SceneMgr::goMailListUI(1); });
        scenes->setShouldEnlarge(false);
        scenes->showCardFullTipsView();
        journal.clear();
        plat::AudioEngine::getInstance().clearCalls();

        ASSERT_TRUE(tap(row.button)) << dump();
        EXPECT_FALSE(showing());
        EXPECT_EQ(takeOpened(), row.opened) << "shouldEnlarge is set before the card menu is built";
        EXPECT_EQ(scenes->getShouldEnlarge(), row.shouldEnlarge);
        EXPECT_EQ(screenStack(), row.stack);
        const std::vector<std::string> sounds = plat::AudioEngine::getInstance().getCalls();
        // Finding the text at position 0 makes this a prefix test, so whatever follows the file
        // name in the recorded call is ignored.
        EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& call) {
            return call.rfind("playEffect sound/btn_normal.mp3", 0) == 0;
        })) << "the button sound";
        step();
    }
    EXPECT_TRUE(touches.empty()) << "no touch reached the screen behind";
}

TEST_F(CardFull, TouchesOffTheButtonsNeitherCloseItNorReachTheScreen)
{
    for (Point at : { Point(320, 900), Point(320, 500), Point(5, 5) }) {
        tapAt(at);
        EXPECT_TRUE(showing());
    }
    EXPECT_TRUE(touches.empty());
    EXPECT_TRUE(takeOpened().empty());
}

}  // namespace
