#pragma once

namespace plat {

// The engine's application base: the app's entry point inside the engine.
//
// The host makes exactly one application object before it starts the frame
// loop; the base remembers it for getInstance. The host then calls
// applicationDidFinishLaunching once, and applicationDidEnterBackground and
// applicationWillEnterForeground each time the app goes to the background
// and comes back, all on the main thread.
//
// Making a second application object while one lives replaces the one
// getInstance answers; destroying the one it answers clears it.
class Application {
public:
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The living application object, or null.
    [[nodiscard]] static Application* getInstance();

    // The engine has started: set up the drawing and open the first scene.
    // False stops the host.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

protected:
    Application();
};

}  // namespace plat
