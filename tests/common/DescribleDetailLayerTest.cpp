/*
 * Builds the detail panel with both texts, without a title and without a text, and checks what it
 * then shows. A handler added to the scene before the panel journals the taps it receives, which
 * is how the test learns that the panel lets a touch pass.
 */
#include "Classes/Common/DescribleDetailLayer.h"

#include "ControlFixture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DetailPanel = ControlFixture;

TEST_F(DetailPanel, ShowsTheTextsItIsGivenAndLetsTouchesThrough)
{
    struct Row {
        const char* title;
        const char* text;
    };
    const std::vector<Row> rows = {
        { "Soul lamp", "Lights the way" },
        { nullptr, "Lights the way" },
        { "Soul lamp", nullptr },
    };
    scene->addChild(ScreenBehind::create(&log));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title ? row.title : "(no title)");
        DescribleDetailLayer* panel = DescribleDetailLayer::create()->initWithTitle(row.title, row.text);
        ASSERT_NE(panel, nullptr);
        scene->addChild(panel, 7);
        plat::Node* background = plat::SceneInspector::findByName(panel, "background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(pictureOf(background), "tips/tv_bg.png");
        EXPECT_EQ(background->getPosition(), plat::Point(320, 480));

        auto* title = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(panel, "title"));
        auto* text = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(panel, "text"));
        // A null string must leave its label out altogether. A mismatch ends the test here, and
        // the checks below read a label only if it was found.
        ASSERT_EQ(title != nullptr, row.title != nullptr);
        ASSERT_EQ(text != nullptr, row.text != nullptr);
        if (title) {
            EXPECT_EQ(title->getString(), row.title);
            EXPECT_EQ(title->getFontName(), "Helvetica-Bold");
            EXPECT_EQ(title->getFontSize(), 30.0f);
            // With the anchor at (0.5, 1) the position is the middle of the label's top edge, so
            // the title hangs down from 540, 60 above the panel's centre.
            EXPECT_EQ(title->getPosition(), plat::Point(320, 540));
            EXPECT_EQ(title->getAnchorPoint(), plat::Point(0.5f, 1.0f));
        }
        if (text) {
            EXPECT_EQ(text->getString(), row.text);
            EXPECT_EQ(text->getFontSize(), 24.0f);
            EXPECT_EQ(text->getPosition(), plat::Point(320, 480));
            EXPECT_EQ(text->getAnchorPoint(), plat::Point(0.5f, 1.0f));
        }

        // The tap lands on the panel's own centre, yet the handler beneath must get it.
        finger.tap(plat::Point(320, 480));
        EXPECT_EQ(takeLog(), "screen");
        panel->removeFromParent();
    }
}

}  // namespace
