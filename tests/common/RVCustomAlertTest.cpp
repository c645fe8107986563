/*
 * Shows the alert over a screen handler and checks what it displays, where its parts sit, which
 * touches close it and which get through. The texts passed in decide the form: a dialog with two
 * buttons, a message that closes at the first press, or a dim layer that takes no touches. The
 * handler behind journals what reaches it, so an empty journal means that the alert kept the
 * touch. A separate test covers the formatting of seconds as a clock time.
 */
#include "Classes/Common/RVCustomAlert.h"

#include "ControlFixture.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Point;

// The alert over a screen whose handler sits with the loading spinner at
// -1000: the alert still comes first.
class CustomAlert : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        scene->addChild(ScreenBehind::create(&log, -1000));
    }
    RVCustomAlert* show(const char* title, const char* message)
    {
        // A null alert is passed on to the caller without being added to the scene.
        RVCustomAlert* alert = RVCustomAlert::createAlertInit(title, message);
        if (alert)
            scene->addChild(alert, 10);
        return alert;
    }
    // Looks the alert up by type name in the scene instead of through a pointer, since an alert
    // that closed itself may already be destroyed.
    [[nodiscard]] bool showing() const { return !plat::SceneInspector::findAllOfType(scene, "RVCustomAlert").empty(); }
    [[nodiscard]] bool has(const char* name) const { return plat::SceneInspector::findByName(scene, name) != nullptr; }
};

TEST_F(CustomAlert, WhatItShowsFollowsFromItsTexts)
{
    struct Row {
        const char* what;
        const char* title;
        const char* message;
        std::vector<const char*> shown;
        std::vector<const char*> absent;
        bool messageOnly;
        bool takesTouches;
    };
    // Buttons need both texts. Without a title the alert is message only, even when the message is
    // missing too. A title alone builds none of the named parts and does not register for touches.
    const std::vector<Row> rows = {
        { "title and message", "Skill", "Deals damage", { "background", "title", "message", "ok", "no" }, {}, false, true },
        { "message only", nullptr, "Deals damage", { "background", "message" }, { "title", "ok", "no" }, true, true },
        { "neither", nullptr, nullptr, { "background" }, { "title", "message", "ok", "no" }, true, true },
        { "title only: the dim layer", "Skill", nullptr, {}, { "background", "title", "message", "ok", "no" }, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RVCustomAlert* alert = show(row.title, row.message);
        ASSERT_NE(alert, nullptr);
        for (const char* name : row.shown)
            EXPECT_TRUE(has(name)) << name << "\n" << dumpRunningScene();
        for (const char* name : row.absent)
            EXPECT_FALSE(has(name)) << name;
        EXPECT_EQ(alert->getMessageOnly(), row.messageOnly);
        EXPECT_EQ(plat::TouchDispatcher::getInstance().isRegistered(static_cast<plat::TouchHandler*>(alert)),
                  row.takesTouches);
        // An alert that takes no touches keeps priority 0.
        EXPECT_EQ(alert->getTouchPriority(), row.takesTouches ? RVCustomAlert::kTouchPriority : 0);
        // The dim fill over the full 640 x 960 is expected in each form, including the one that
        // shows nothing else.
        EXPECT_NE(alert->describeDrawing().find("fill (0,0,0,36) (640,960)"), std::string::npos)
            << alert->describeDrawing();
        alert->removeFromParent();
    }
}

TEST_F(CustomAlert, ThePanelSitsOnTheWindowCentre)
{
    show("Skill", "Deals damage");
    struct Row {
        const char* name;
        Point position;
    };
    // Relative to the centre at (320, 480), the title is 58 up, the message 12 up, and the buttons
    // 50 down and 120 to either side.
    const std::vector<Row> rows = {
        { "background", { 320, 480 } }, { "title", { 320, 538 } }, { "message", { 320, 492 } },
        { "ok", { 200, 430 } },         { "no", { 440, 430 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        plat::Node* node = plat::SceneInspector::findByName(scene, row.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition().x, row.position.x);
        EXPECT_EQ(node->getPosition().y, row.position.y);
    }
}

TEST_F(CustomAlert, OkAndNoBothCloseItAndNothingBehindItIsTouched)
{
    struct Row {
        const char* what;
        std::function<void(plat::TouchInjector&, plat::Scene*)> touch;
        bool closes;
    };
    // A button closes the alert only when the touch both starts and ends on it. Dragging off OK,
    // dragging onto it or cancelling the press leaves the alert open.
    const std::vector<Row> rows = {
        { "OK", [](plat::TouchInjector& f, plat::Scene* s) { f.tapByName(s, "ok"); }, true },
        { "NO", [](plat::TouchInjector& f, plat::Scene* s) { f.tapByName(s, "no"); }, true },
        { "beside the buttons", [](plat::TouchInjector& f, plat::Scene*) { f.tap(Point(5, 5)); }, false },
        { "on the panel", [](plat::TouchInjector& f, plat::Scene*) { f.tap(Point(320, 480)); }, false },
        { "pressed on OK, released off it",
          [](plat::TouchInjector& f, plat::Scene*) { f.drag(Point(200, 430), Point(320, 700)); }, false },
        { "pressed beside, released on OK",
          [](plat::TouchInjector& f, plat::Scene*) { f.drag(Point(320, 700), Point(200, 430)); }, false },
        { "pressed on OK, cancelled",
          [](plat::TouchInjector& f, plat::Scene*) {
              f.press(Point(200, 430));
              f.cancel();
          },
          false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        show("Skill", "Deals damage");
        row.touch(finger, scene);
        EXPECT_EQ(showing(), !row.closes);
        // This holds for the closing rows too: the tap that closes the alert must not fall through
        // to the screen.
        EXPECT_EQ(takeLog(), "");
        // Clears an alert that stayed open. It removes the screen handler as well, so that has to
        // be added again for the next row.
        scene->removeAllChildrenWithCleanup(true);
        scene->addChild(ScreenBehind::create(&log, -1000));
    }
}

TEST_F(CustomAlert, AMessageOnlyAlertClosesWhenATouchBegins)
{
    show(nullptr, "Deals damage");
    finger.press(Point(600, 50));
    // Checked before the release, to show that the press alone closes it.
    EXPECT_FALSE(showing());
    finger.release();
    EXPECT_EQ(takeLog(), "") << "the touch that closed it went no further";

    // With the alert gone, a new touch at the same point reaches the screen, so no registration
    // was left behind to block it.
    finger.tap(Point(600, 50));
    EXPECT_EQ(takeLog(), "screen");
}

TEST_F(CustomAlert, ATitleWithoutMessageTakesNoTouchAndStays)
{
    show("Skill", nullptr);
    // The alert never registered for touches, so the tap passes through it and cannot close it.
    finger.tap(Point(320, 480));
    EXPECT_EQ(takeLog(), "screen");
    EXPECT_TRUE(showing());
}

TEST(CustomAlertTime, RestoreTimeIsHoursMinutesSecondsOfTwoDigits)
{
    struct Row {
        int seconds;
        const char* text;
    };
    // 3661 is 1 x 3600 + 1 x 60 + 1, giving "01:01:01". Negative input counts as zero. Hours do
    // not wrap at a day: 108000 / 3600 gives "30".
    const std::vector<Row> rows = {
        { 3661, "01:01:01" }, { 0, "00:00:00" },     { -30, "00:00:00" }, { 59, "00:00:59" },
        { 3600, "01:00:00" }, { 86399, "23:59:59" }, { 108000, "30:00:00" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(RVCustomAlert::stringFromRestoreTime(row.seconds), row.text);
    }
}

}  // namespace
