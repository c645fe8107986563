#pragma once

#include "platform/base/Point.h"
#include "platform/graphics/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

struct SDL_Window;

namespace plat {

class Renderer;

// A desktop window (SDL2) that shows the director's frames and turns the
// mouse and keyboard into the input the app gets on a device.
//
// - The frame is the window's drawable size: the director's frame size
//   follows every resize, and the design area is fitted in as the
//   director's policy says (the whole of it, black bars around).
// - The left mouse button is one finger (touch id 0): down, moves while it
//   is held, up. Window points are turned into design points by the same
//   fitting; a point on a bar lies outside the design area.
// - Escape is the back key, once per press (a held key's repeats are not).
//   Backspace is the keyboard's delete key while a text field is attached
//   to the keyboard (IMEDispatcher), repeating while held, else the back
//   key; Return types "\n" into an attached field. Typed text goes to the
//   attached field; with none it goes nowhere.
// - Minimising is the app going to the background: the touches down are
//   cancelled and the background handler runs; restoring runs the
//   foreground handler. Nothing is stepped or drawn while minimised (the
//   app's background step stops the director's frame loop anyway).
// - Closing the window ends the run: the director ends, runFrame answers
//   false. So does the director ending by itself.
// - With `sound`, the audio engine plays through the sound device while the
//   window is open (AudioEngine::openDevice).
//
// One window at a time. Main thread only.
class Window {
public:
    struct Options {
        std::string title;
        int width = 640;
        int height = 960;
        bool resizable = true;
        // SDL's software renderer instead of the best one SDL offers.
        bool softwareRenderer = false;
        bool sound = true;
    };

    enum class Key { Escape, Backspace, Return };

    // Null (one log line) when SDL cannot open a window. A window larger
    // than the display's usable area (less room for a title bar) opens
    // shrunk to fit, its shape kept.
    [[nodiscard]] static std::unique_ptr<Window> open(const Options& options);
    // A window size fitted into an area, shape kept; unchanged when it fits
    // or the area is unknown (not positive).
    [[nodiscard]] static std::pair<int, int> fittedSize(int width, int height, int areaWidth, int areaHeight);
    ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The host connects these to the application's background and
    // foreground steps.
    void setBackgroundHandler(std::function<void()> handler) { m_onBackground = std::move(handler); }
    void setForegroundHandler(std::function<void()> handler) { m_onForeground = std::move(handler); }

    // One frame: the events waiting in SDL's queue, one director step of
    // dt, then the frame drawn and shown. False once the run has ended
    // (nothing is done then).
    bool runFrame(float dt);
    // Frames until the run ends, paced at the director's frame interval (60
    // a second), each stepping by the time since the one before (at most a
    // quarter of a second).
    void run();

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] bool isMinimized() const { return m_minimized; }
    // The frame as it is now, drawn again and read back (a screenshot in
    // window mode).
    [[nodiscard]] Image capture();

    // Where a design point is in the window (pixels from its top-left
    // corner), and the other way round.
    [[nodiscard]] Point windowPointForDesign(const Point& design) const;
    [[nodiscard]] Point designPointForWindow(const Point& window) const;

    // Input through SDL's event queue, as the system delivers it; handled by
    // the next runFrame. For host scripts and tests.
    void pushMouseButton(const Point& windowPoint, bool pressed);
    void pushMouseMotion(const Point& windowPoint);
    // `repeat`: the repeat of a key held down.
    void pushKey(Key key, bool repeat = false);
    void pushText(const std::string& utf8);
    void pushMinimized(bool minimized);
    void pushClose();

private:
    Window() = default;
    void close();
    void handleEvents();
    void followFrameSize();
    [[nodiscard]] float pixelsPerWindowPoint() const;

    SDL_Window* m_window = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    std::function<void()> m_onBackground;
    std::function<void()> m_onForeground;
    bool m_open = false;
    bool m_minimized = false;
    bool m_mouseDown = false;
    bool m_openedSound = false;
};

}  // namespace plat
