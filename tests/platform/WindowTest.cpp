/*
 * Drives a real SDL window on a private X server: input is pushed into the window's queue,
 * runFrame handles it and steps the director, and the results are read from the log, the director
 * and captured pixels. Nothing pushed takes effect before the next runFrame, so each check follows
 * one. The button and the back-key layer write to the same log, which shows both what fired and in
 * which order. One display serves the whole suite, while each test opens its own window.
 */
#include "platform/window/Window.h"

#include "platform/graphics/Texture2D.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"
#include "platform/textinput/IMEDispatcher.h"
#include "platform/textinput/TextFieldTTF.h"
#include "support/TouchSceneFixture.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// SDL's video subsystem opens D-Bus, whose library keeps its globals until
// the process ends (only the application may shut it down): not a leak of
// ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using namespace plat;

// A layer that journals the back key.
class BackKeyLayer : public Layer {
public:
    // The log is set before init runs. The layer does not own it, so the log has to outlive the
    // layer.
    static BackKeyLayer* create(std::vector<std::string>* log)
    {
        auto* layer = new BackKeyLayer;
        layer->m_log = log;
        return finishCreate(layer, layer->init());
    }
    void onKeyBack() override { m_log->push_back("back"); }

private:
    std::vector<std::string>* m_log = nullptr;
};

// Builds an opaque image of one colour, four bytes per pixel, so that a captured pixel can be
// compared with an exact value.
Sprite* solidSprite(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), { r, g, b, 255 });
    Image image;
    image.initWithRawData(width, height, std::move(pixels));
    return Sprite::createWithTexture(Texture2D::create("button", std::move(image)));
}

// A small test scene in a real window on an X server of the test's own:
// a grey screen with one green button in the middle and a layer that takes
// the back key, both journalling into `log`. The window is half the design
// size.
class WindowTest : public TouchSceneFixture {
protected:
    // Started once before the first test of the suite and deleted after the last, hence the static
    // pointer.
    static void SetUpTestSuite() { display = new testing_support::XvfbDisplay; }
    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }

    void SetUp() override
    {
        TouchSceneFixture::SetUp();
        if (!display->isRunning()) {
            // A missing Xvfb program skips the test, any other start error fails it. Both macros
            // return from SetUp, so no window is opened and the test body does not run; TearDown
            // still does and finds an empty pointer.
            if (display->error().find("No such file") != std::string::npos)
                GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
            FAIL() << display->error();
        }
        // SDL reads the variable when its video subsystem starts, so it must be set before the
        // window opens. The 1 overrides a value already in the environment.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        scene->addChild(LayerColor::create(Color4B(60, 60, 60, 255)));
        MenuItemSprite* button = MenuItemSprite::create(solidSprite(200, 100, 0, 200, 0), nullptr, nullptr,
                                                        [this](Object*) { log.push_back("button"); });
        // The centre of the 640x960 design. The menu is moved to the origin below, so the button's
        // position is also its place on the screen.
        button->setPosition(320, 480);
        Menu* menu = Menu::create({ button });
        menu->setPosition(Point(0, 0));
        scene->addChild(menu);
        BackKeyLayer* keys = BackKeyLayer::create(&log);
        // Needed for the layer to hear the back key.
        keys->setKeypadEnabled(true);
        scene->addChild(keys);

        openWindow(320, 480);
    }

    void openWindow(int width, int height)
    {
        // A test may call this a second time; the old window is closed before the new one opens,
        // instead of living until the assignment.
        window.reset();
        Window::Options options;
        options.title = "window test";
        options.width = width;
        options.height = height;
        options.softwareRenderer = true;
        options.sound = false;
        window = Window::open(options);
        // A fatal assertion leaves only this function, so a test that calls it directly wraps the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        // The window goes first, while the scene and director of the base fixture are still there.
        window.reset();
        TouchSceneFixture::TearDown();
    }

    static testing_support::XvfbDisplay* display;
    std::unique_ptr<Window> window;
};

testing_support::XvfbDisplay* WindowTest::display = nullptr;

// The smaller of the two ratios decides. For 1366x728 it is 728/960, and 640 times that is 485.3,
// cut to 485; for 400x2000 it is 400/640, which gives 600. An area of zero or negative size leaves
// the window as it was. No display is needed here.
TEST(WindowSize, ALargerWindowShrinksIntoTheAreaKeepingItsShape)
{
    struct Row {
        int width, height, areaWidth, areaHeight;
        std::pair<int, int> fitted;
    };
    const std::vector<Row> rows = {
        { 640, 960, 1920, 1040, { 640, 960 } },   // fits
        { 640, 960, 640, 960, { 640, 960 } },     // exactly
        { 640, 960, 1366, 728, { 485, 728 } },    // too tall
        { 640, 960, 400, 2000, { 400, 600 } },    // too wide
        { 640, 960, 0, 0, { 640, 960 } },         // area unknown
        { 640, 960, 1024, -40, { 640, 960 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.areaWidth) + "x" + std::to_string(row.areaHeight));
        EXPECT_EQ(Window::fittedSize(row.width, row.height, row.areaWidth, row.areaHeight), row.fitted);
    }
}

TEST_F(WindowTest, ClickOnAButtonFiresItAndClosingEndsTheRun)
{
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_EQ(director.getFrameSize(), Size(320, 480)) << "the frame is the window";
    const Image shown = window->capture();
    ASSERT_EQ(shown.getWidth(), 320);
    // The button's colour 0, 200, 0, 255 as RGBA. At half size it covers 100x50 pixels around
    // (160,240), so (10,10) below shows the grey layer, 60 being 3C.
    EXPECT_EQ(shown.pixelAt(160, 240), 0x00C800FFu) << "the button, in the middle";
    EXPECT_EQ(shown.pixelAt(10, 10), 0x3C3C3CFFu);

    const Point centre = window->windowPointForDesign(Point(320, 480));
    // The press and the release are handled in separate frames, so the touch has to stay with the
    // button while the pointer leaves it.
    EXPECT_EQ(centre, Point(160, 240));
    // Pressed on the button and released off it: nothing.
    window->pushMouseButton(centre, true);
    ASSERT_TRUE(window->runFrame(kFrame));
    window->pushMouseMotion(Point(10, 10));
    window->pushMouseButton(Point(10, 10), false);
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_EQ(takeLog(), "");
    // A click on it.
    window->pushMouseButton(Point(150, 230), true);
    // Both halves of the click wait in the queue for the same frame and must be handled in order,
    // without being merged.
    window->pushMouseButton(Point(150, 230), false);
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_EQ(takeLog(), "button");

    window->pushClose();
    EXPECT_FALSE(window->runFrame(kFrame));
    EXPECT_FALSE(window->isOpen());
    EXPECT_TRUE(director.isEnded());
    // A closed window keeps answering false, so a loop that calls once more still ends.
    EXPECT_FALSE(window->runFrame(kFrame));
}

TEST_F(WindowTest, KeysAreTheBackKeyOrGoToTheAttachedField)
{
    window->pushKey(Window::Key::Escape);
    window->pushKey(Window::Key::Backspace);
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_EQ(takeLog(), "back back") << "without a field, Backspace is the back key too";
    // The second argument marks a repeat from a key held down.
    window->pushKey(Window::Key::Escape, true);
    window->pushKey(Window::Key::Backspace, true);
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_EQ(takeLog(), "") << "a held key is one back key";

    TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("name", "Arial", 24);
    scene->addChild(field);
    ASSERT_TRUE(field->attachWithIME());
    // The field goes from "abé" to "ab" and then "a", as the first Backspace removes both bytes of
    // the "é". The repeated Backspace deletes here, unlike for the back key. With "bc" added the
    // result is "abc".
    window->pushText("ab\xC3\xA9");
    window->pushKey(Window::Key::Backspace);
    window->pushKey(Window::Key::Backspace, true);
    window->pushText("bc");
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_EQ(takeLog(), "");
    window->pushKey(Window::Key::Return);
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_FALSE(IMEDispatcher::getInstance().isKeyboardShown()) << "Return closes the keyboard";
    // With the field detached, the text is dropped and Escape reaches the layer again.
    window->pushText("d");
    window->pushKey(Window::Key::Escape);
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_EQ(field->getString(), "abc") << "typing goes nowhere without a field";
    EXPECT_EQ(takeLog(), "back");
}

TEST_F(WindowTest, MinimisingIsTheBackgroundAndRestoringTheForeground)
{
    // The window just calls these handlers; it is the handlers that stop and restart the
    // director's frame loop.
    window->setBackgroundHandler([this] {
        log.push_back("background");
        director.stopFrameLoop();
    });
    window->setForegroundHandler([this] {
        log.push_back("foreground");
        director.startFrameLoop();
    });
    // A press held when the window goes down is cancelled.
    window->pushMouseButton(Point(160, 240), true);
    // Handled in the same frame as the press before it, so the touch begins and is cancelled at
    // once, leaving none active.
    window->pushMinimized(true);
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(TouchDispatcher::getInstance().getActiveTouchCount(), 0u);
    const auto frames = director.getFrameCount();
    // Still returns true: a minimised window is open, though the director's frame count stands
    // still.
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_EQ(director.getFrameCount(), frames) << "nothing steps while minimised";
    // The release comes in ahead of the restore. Its touch is already gone, so it must not count
    // as a click.
    window->pushMouseButton(Point(160, 240), false);
    window->pushMinimized(false);
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(director.getFrameCount(), frames + 1);
    EXPECT_EQ(takeLog(), "background foreground") << "the button never fired";
}

TEST_F(WindowTest, PointsOnTheBarsLieOutsideTheDesignArea)
{
    // A wide window: the design area is 320 wide in the middle of 640.
    ASSERT_NO_FATAL_FAILURE(openWindow(640, 480));
    ASSERT_TRUE(window->runFrame(kFrame));
    // The scale is 480/960 = 0.5 and each bar is (640-320)/2 = 160 wide. Window y runs down and
    // design y up, so the design origin is at the bottom, (160,480). Back again, x 320 gives
    // (320-160)/0.5 = 320, and x 100 gives -120, left of the design area.
    EXPECT_EQ(window->windowPointForDesign(Point(0, 0)), Point(160, 480));
    EXPECT_EQ(window->designPointForWindow(Point(320, 240)), Point(320, 480));
    EXPECT_LT(window->designPointForWindow(Point(100, 240)).x, 0.0f);
    EXPECT_EQ(window->capture().pixelAt(100, 240), 0x000000FFu) << "a bar";
    // The click has to pass through the same bar offset to hit the button, whose centre is now at
    // (320,240) in the window.
    window->pushMouseButton(Point(320, 240), true);
    window->pushMouseButton(Point(320, 240), false);
    ASSERT_TRUE(window->runFrame(kFrame));
    EXPECT_EQ(takeLog(), "button");
}

}  // namespace
