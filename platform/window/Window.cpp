/*
 * Opens an SDL window with its renderer and drives the Director from it. Each runFrame first
 * empties SDL's event queue into the touch, keypad and text dispatchers, then steps the Director,
 * draws and presents; run repeats this at the Director's frame interval. Mouse positions pass
 * through designPointForWindow, which relies on the frame size that followFrameSize hands to the
 * Director. The push functions put made-up events into the same queue, so they take effect only
 * when the next frame handles events.
 */
#include "platform/window/Window.h"

#include "platform/app/Director.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/Renderer.h"
#include "platform/textinput/IMEDispatcher.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

namespace plat {

namespace {

// The mouse acts as one finger, so press, move and release share this touch id.
constexpr int kFinger = 0;
// Room left above a window for its title bar.
constexpr int kDecorationHeight = 40;
constexpr double kLongestStep = 0.25;

}  // namespace

// Gives null when video, the window or the renderer fails, and undoes what was set up until then.
// Sound is no condition: the window opens even if the device does not.
std::unique_ptr<Window> Window::open(const Options& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Window: no video (%s)", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window);
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    int width = std::max(1, options.width);
    int height = std::max(1, options.height);
    SDL_Rect usable {};
    // When the usable area is unknown the requested size is kept.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        std::tie(width, height) = fittedSize(width, height, usable.w, usable.h - kDecorationHeight);
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
    if (!window->m_window) {
        log("Window: cannot open a window (%s)", SDL_GetError());
        // Done by hand because the destructor quits video only when there is an SDL window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL would put a GL renderer behind the window's surface; software
    // drawing goes straight to the window system instead.
    if (options.softwareRenderer)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window->m_renderer = Renderer::createForWindow(window->m_window, options.softwareRenderer);
    if (!window->m_renderer)
        return nullptr;  // the destructor closes the window
    window->m_open = true;
    // Needs the renderer, whose pixel size becomes the Director's frame size.
    window->followFrameSize();
    // Text events are on for the window's whole life; handleEvents drops them while no delegate is
    // attached.
    SDL_StartTextInput();
    // m_openedSound records that this window opened the device, so the destructor leaves a device
    // alone that was open before.
    if (options.sound && !AudioEngine::getInstance().isDeviceOpen())
        window->m_openedSound = AudioEngine::getInstance().openDevice();
    return window;
}

// Shrinks a size to fit the area and keeps its proportions; it never enlarges. For 1000 x 2000 in
// 1500 x 1000 the ratios are 1.5 and 0.5, the smaller one wins and the result is 500 x 1000. An
// area of 0 or less means no limit.
std::pair<int, int> Window::fittedSize(int width, int height, int areaWidth, int areaHeight)
{
    if (areaWidth <= 0 || areaHeight <= 0 || (width <= areaWidth && height <= areaHeight))
        return { width, height };
    const double scale = std::min(static_cast<double>(areaWidth) / width, static_cast<double>(areaHeight) / height);
    return { std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale)) };
}

Window::~Window()
{
    if (m_openedSound)
        AudioEngine::getInstance().closeDevice();
    // The renderer was created for the SDL window, so it goes before the window does.
    m_renderer.reset();
    if (m_window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Window points and pixels differ on high-density displays: 800 pixels across a window of 400
// points give 2. A width of 0 gives 1, which avoids a division by zero.
float Window::pixelsPerWindowPoint() const
{
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    return windowWidth > 0 ? static_cast<float>(m_renderer->getWidth()) / static_cast<float>(windowWidth) : 1.0f;
}

void Window::followFrameSize()
{
    Director::getInstance().setFrameSize(static_cast<float>(m_renderer->getWidth()),
                                         static_cast<float>(m_renderer->getHeight()));
}

// Design and viewport coordinates run up, window coordinates run down, so y is flipped within the
// frame height. With a frame height of 1000, viewport origin (0, 100), scale 2 and 2 pixels per
// point, design (10, 20) is pixel (20, 860) and window point (10, 430).
Point Window::windowPointForDesign(const Point& design) const
{
    const Director& director = Director::getInstance();
    const Rect viewport = director.getViewportRect();
    const float scale = director.getFrameScale();
    const float pixelX = viewport.origin.x + design.x * scale;
    const float pixelY = director.getFrameSize().height - (viewport.origin.y + design.y * scale);
    const float ratio = pixelsPerWindowPoint();
    return Point(pixelX / ratio, pixelY / ratio);
}

// The inverse of windowPointForDesign, with its steps in reverse order: window (10, 430) from the
// example there gives (10, 20) again. A change to one must be made in the other.
Point Window::designPointForWindow(const Point& window) const
{
    const Director& director = Director::getInstance();
    const Rect viewport = director.getViewportRect();
    const float scale = director.getFrameScale();
    const float ratio = pixelsPerWindowPoint();
    const float pixelX = window.x * ratio;
    const float pixelY = director.getFrameSize().height - window.y * ratio;
    return Point((pixelX - viewport.origin.x) / scale, (pixelY - viewport.origin.y) / scale);
}

// Returns false once the window is closed or the Director has ended; run stops on that.
bool Window::runFrame(float dt)
{
    if (!m_open)
        return false;
    // Input comes before the step, so this frame already reacts to it.
    handleEvents();
    Director& director = Director::getInstance();
    // Catches an end asked for by an event handler or between frames, before another step is run.
    if (m_open && director.isEnded())
        m_open = false;
    if (!m_open)
        return false;
    // A minimized window neither steps nor draws, but its events were handled above, so it can be
    // restored.
    if (!m_minimized) {
        director.step(dt);
        m_renderer->drawScene();
        m_renderer->present();
    }
    // The step itself may have ended the Director; its frame is still shown.
    if (director.isEnded())
        m_open = false;
    return m_open;
}

void Window::run()
{
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    while (true) {
        const Uint64 start = SDL_GetPerformanceCounter();
        // After a long stall the game moves on by a quarter of a second at most: a pause of 2 s
        // still counts as 0.25.
        const double dt = std::min(kLongestStep, static_cast<double>(start - previous) / frequency);
        previous = start;
        if (!runFrame(static_cast<float>(dt)))
            break;
        if (m_minimized) {
            // Waits up to 100 ms instead of spinning. With a null pointer SDL leaves the event in
            // the queue, where handleEvents picks it up.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        const double interval = Director::getInstance().getFrameInterval();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        // Sleeps for the rest of the interval in whole milliseconds, rounded down: with 16.7 ms
        // per frame and 5 ms spent the delay is 11 ms. A frame that took too long is followed by
        // the next at once.
        if (spent < interval)
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
}

// Draws the scene afresh and reads it back, without a step and without presenting it.
Image Window::capture()
{
    m_renderer->drawScene();
    return m_renderer->readPixels();
}

// Ends the Director along with the window, so other code that asks isEnded sees the end too.
void Window::close()
{
    m_open = false;
    Director::getInstance().end();
}

void Window::handleEvents()
{
    TouchDispatcher& touches = TouchDispatcher::getInstance();
    IMEDispatcher& keyboard = IMEDispatcher::getInstance();
    SDL_Event event;
    // Stops at a close; events behind it stay in SDL's queue.
    while (m_open && SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            close();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                close();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Without this the Director would keep the old frame size and touches would land
                // in the wrong place.
                followFrameSize();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                // The test makes the background callback run once per change, even if SDL reports
                // the state again.
                if (!m_minimized) {
                    m_minimized = true;
                    // The touch is cancelled below, so a later release of the button must not end
                    // it a second time.
                    m_mouseDown = false;
                    touches.cancelAllTouches();
                    if (m_onBackground)
                        m_onBackground();
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                // Maximizing a window that was not minimized is no return to the foreground and is
                // ignored here.
                if (m_minimized) {
                    m_minimized = false;
                    if (m_onForeground)
                        m_onForeground();
                }
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_mouseDown = true;
                touches.touchesBegan({ { kFinger, designPointForWindow(Point(event.button.x, event.button.y)) } });
            }
            break;
        case SDL_MOUSEMOTION:
            // Only a drag is a touch; movement with the button up is dropped.
            if (m_mouseDown)
                touches.touchesMoved({ { kFinger, designPointForWindow(Point(event.motion.x, event.motion.y)) } });
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here that was not cancelled by minimizing.
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                touches.touchesEnded({ { kFinger, designPointForWindow(Point(event.button.x, event.button.y)) } });
            }
            break;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                // One back key per press: a held key repeats.
                if (!event.key.repeat)
                    KeypadDispatcher::getInstance().dispatchBackKey();
                break;
            case SDLK_BACKSPACE:
                // While a field is attached a held key goes on deleting; otherwise the key acts as
                // back, once per press.
                if (keyboard.isKeyboardShown())
                    keyboard.dispatchDeleteBackward();
                else if (!event.key.repeat)
                    KeypadDispatcher::getInstance().dispatchBackKey();
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                // SDL sends no text event for the return key, so the line break is made here.
                if (keyboard.isKeyboardShown())
                    keyboard.dispatchInsertText("\n");
                break;
            default:
                break;
            }
            break;
        case SDL_TEXTINPUT:
            if (keyboard.isKeyboardShown())
                keyboard.dispatchInsertText(std::string(event.text.text));
            break;
        default:
            break;
        }
    }
}

// --- Input through SDL's queue ------------------------------------------------------

void Window::pushMouseButton(const Point& windowPoint, bool pressed)
{
    SDL_Event event {};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(m_window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // SDL's mouse events hold whole window points, so 10.6 becomes 11 and the touch can be up to
    // half a point off.
    event.button.x = static_cast<Sint32>(std::lround(windowPoint.x));
    event.button.y = static_cast<Sint32>(std::lround(windowPoint.y));
    SDL_PushEvent(&event);
}

void Window::pushMouseMotion(const Point& windowPoint)
{
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(m_window);
    // Filled in as SDL would; handleEvents itself decides by m_mouseDown, which changes when a
    // press is handled, not when it is pushed.
    event.motion.state = m_mouseDown ? SDL_BUTTON_LMASK : 0;
    event.motion.x = static_cast<Sint32>(std::lround(windowPoint.x));
    event.motion.y = static_cast<Sint32>(std::lround(windowPoint.y));
    SDL_PushEvent(&event);
}

void Window::pushKey(Key key, bool repeat)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(m_window);
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    switch (key) {
    case Key::Escape:
        // handleEvents looks only at sym; the scancode completes the event for others that read
        // it.
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        break;
    case Key::Backspace:
        event.key.keysym.sym = SDLK_BACKSPACE;
        event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        break;
    case Key::Return:
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.scancode = SDL_SCANCODE_RETURN;
        break;
    }
    SDL_PushEvent(&event);
}

void Window::pushText(const std::string& utf8)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(m_window);
    // One event holds a short piece; longer text goes in several, cut on
    // character boundaries.
    std::size_t start = 0;
    while (start < utf8.size()) {
        // One byte is left for the terminating zero that handleEvents relies on to find the end of
        // the text.
        std::size_t end = std::min(utf8.size(), start + sizeof event.text.text - 1);
        // A byte of the form 10xxxxxx continues a character, so the cut moves back to that
        // character's first byte. If a two-byte character starts on the last free byte, it goes
        // whole into the next event. At the end of the text there is no byte to test.
        while (end > start && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        // Clears what the previous, perhaps longer, piece left behind and supplies the terminating
        // zero.
        std::memset(event.text.text, 0, sizeof event.text.text);
        std::memcpy(event.text.text, utf8.data() + start, end - start);
        // SDL copies the event into its queue, so the same object can be filled again for the next
        // piece.
        SDL_PushEvent(&event);
        start = end;
    }
}

// Does not touch the real window: only the events are sent, so m_minimized and the callbacks
// change when handleEvents reads them.
void Window::pushMinimized(bool minimized)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(m_window);
    event.window.event = minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
}

void Window::pushClose()
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(m_window);
    // Takes the same path as the window's close button, ending in close().
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

}  // namespace plat
