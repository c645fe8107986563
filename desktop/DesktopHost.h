#pragma once

#include "desktop/HostOptions.h"
#include "desktop/HostScript.h"
#include "desktop/RandomPlay.h"

#include "platform/base/WeakPtr.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AppDelegate;

namespace plat {
class Node;
class Window;
}  // namespace plat

namespace desktop {

class PlayChecks;

// The Android host and the engine's main loop on Linux: sets up the
// folders and servers, registers every screen, answers the host methods the
// game calls (the channel login from the options; notifications, web view
// and update page recorded and printed), creates the application object,
// runs the frame loop (headless or in a window), plays the script, prints
// each screen change and stops cleanly.
//
// Output on standard output, one line each: "screen ID CLASS" ("-" for a
// screen without id), "screen not built: ENTRY", "host: CALL" for every
// host method the game called, "check: KIND: WHAT" for a failed play check,
// and a last line with the frames run.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();

    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Plays the run; the process's exit status: 0 done, 1 a step failed or
    // the run stopped short, 2 a bad option or script, 3 a play check failed.
    int run();

private:
    enum class StepState { Waiting, Done, Failed };

    bool setUp(std::string& error);
    bool setUpFolders(std::string& error);
    void setUpServers();
    bool setUpLog(std::string& error);
    void restoreOutput();
    void defineHostMethods();

    // One frame of the loop; false when the run has ended.
    bool runFrame();
    // Headless: waits for a reply the frame would otherwise step past.
    void waitForNetwork();
    void waitForPictures();
    void printHostCalls();
    void trackScreen();
    // The screenshot of the screen that showed last, once it has settled
    // (or `now`); a screen replaced before it settles has none.
    void takeSettledScreenshot(bool now);

    // The script: runs steps until one has to wait for frames.
    StepState playScript();
    // Random play: appends the next random step to the script; false when
    // there is none left to play.
    bool extendScript();
    void writeStep(const ScriptStep& step);
    // Where the run stands: "at step 12 (tap 320,480)", "after the last
    // step", or at the end check "31 s after the last step".
    [[nodiscard]] std::string stepLabel() const;

    // 31 s after the last step: the loading overlay and the touch blocker.
    void checkEnd();
    void beat();
    // Steps whose input a window takes through SDL's event queue: the step
    // ends after the frame that handles it, so the next sees its effect.
    [[nodiscard]] static bool queuesInput(ScriptStep::Kind kind);
    StepState playStep(ScriptStep& step);
    StepState waitOrFail(ScriptStep& step, const std::string& failure);
    // A touch down and up at a design point: in a window a left click
    // through SDL's event queue, handled in the next frame.
    void tapAt(const plat::Point& design);
    void dragFrom(const plat::Point& from, const plat::Point& to);

    [[nodiscard]] plat::Node* showingScreen() const;
    // The id recorded for the showing screen, 0 for one without id.
    [[nodiscard]] int showingScreenId() const;
    [[nodiscard]] bool askedForUnbuilt(const std::string& entry);
    [[nodiscard]] bool inputReady() const;
    bool saveScreenshot(const std::string& path);
    void printLine(const std::string& line);
    void shutDown();

    HostOptions m_options;
    std::vector<ScriptStep> m_script;
    std::size_t m_nextStep = 0;
    int m_stepFramesLeft = -1;
    bool m_inputQueued = false;
    std::string m_failure;

    std::unique_ptr<RandomPlay> m_randomPlay;
    long m_randomStepsLeft = 0;
    std::FILE* m_written = nullptr;
    std::size_t m_stepsWritten = 0;
    std::unique_ptr<PlayChecks> m_checks;
    std::vector<std::string> m_checkFailures;
    bool m_endChecked = false;
    // Frames left before the end check; -1 when none is due.
    int m_endFramesLeft = -1;
    std::chrono::steady_clock::time_point m_lastBeat;

    std::unique_ptr<AppDelegate> m_app;
    std::unique_ptr<plat::Window> m_window;
    std::uint64_t m_frames = 0;
    long m_frameLimit = -1;

    plat::WeakPtr<plat::Node> m_lastScreen;
    int m_lastScreenId = 0;
    int m_screenChanges = 0;
    int m_settleFrames = -1;
    std::size_t m_printedCalls = 0;

    std::mutex m_logMutex;
    std::FILE* m_log = nullptr;
    // The host's own lines: standard output as it was at the start.
    std::FILE* m_hostOut = nullptr;
    int m_savedStdout = -1;
    std::vector<std::string> m_unbuilt;
    std::size_t m_printedUnbuilt = 0;
};

}  // namespace desktop
