/*
 * Runs the game as a desktop program, in a window or headless, driven by a player, a step script
 * or seeded random play. run() sets everything up, starts the AppDelegate and loops: playScript()
 * plays steps until one has to wait, then runFrame() advances the game by a frame, prints what it
 * asked of its host and notes a changed screen. m_nextStep, m_stepFramesLeft and m_inputQueued
 * carry a step across frames. Failures gather in m_failure and m_checkFailures, which run() turns
 * into the exit status. The log sink fills m_unbuilt, which is used under m_logMutex.
 */
#include "desktop/DesktopHost.h"

#include "desktop/PlayChecks.h"

#include "BuildConfig.h"
#include "Classes/utility/TextureCacheZip.h"
#include "app/AppDelegate.h"
#include "app/HostActivity.h"
#include "app/ScreenIds.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "net/ChannelLoginHost.h"
#include "net/GameNetConnect.h"
#include "net/GameWebService.h"
#include "platform/app/Director.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/host/HostBridge.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchInjector.h"
#include "platform/network/HttpClient.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/textinput/IMEDispatcher.h"
#include "platform/window/Window.h"
#include "screens/ScreenList.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#ifndef GW_RESPACK_DIR
// Without a sample pack from the build the default is empty, and setUpFolders() then insists on a
// package folder from the options.
#define GW_RESPACK_DIR ""
#endif

namespace desktop {

namespace {

constexpr const char* kHostClass = HostActivity::kClassName;
// The game time handed to each frame, whatever the real time spent: 600 headless frames are 10
// seconds to the game, however fast they run.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Headless without script or limit.
constexpr double kDefaultHeadlessSeconds = 10.0;
// Frames a screen shows before its screenshot: past its first drawing.
constexpr int kSettleFrames = 6;
// Longest wait for one reply: the socket deadline and a second to queue it.
constexpr std::chrono::milliseconds kNetworkWait { BuildConfig::kSocketTimeoutMs + 1000 };
// How long the end check waits after the last step: past the loading
// overlay's own time-out.
constexpr double kEndCheckSeconds = 31.0;
// The heartbeat file is rewritten at most this often.
constexpr std::chrono::seconds kBeatInterval { 1 };
// The line SceneMgr writes for an entry whose screen is not built yet.
constexpr const char* kUnbuiltPrefix = "SceneMgr::";
// Prefix and suffix must match the logged line to the letter; if SceneMgr's wording changes, no
// entry is recorded and the steps that expect an unbuilt screen run out of time.
constexpr const char* kUnbuiltSuffix = ": the screen is not registered";

std::string screenIdText(int id)
{
    return id > 0 ? std::to_string(id) : std::string("-");
}

// A folder name for now: 20140618-100000-1234.
std::string runFolderName()
{
    std::time_t now = static_cast<std::time_t>(plat::Clock::now());
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The process id keeps two runs started in the same second out of each other's folder.
    return std::string(stamp) + "-" + std::to_string(static_cast<long>(getpid()));
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options)
    : m_options(std::move(options))
{
}

// The log sink captures this object, so it has to be removed before the mutex and the list it uses
// are destroyed.
DesktopHost::~DesktopHost()
{
    restoreOutput();
}

// Returns 0 for a clean run, 1 when the application did not start, a step failed, the run ended
// before its script or the final screenshot could not be written, 2 when the set-up failed, and 3
// when a play check reported something.
int DesktopHost::run()
{
    std::string error;
    if (!setUp(error)) {
        std::cerr << "grailwick: " << error << std::endl;
        return 2;
    }
    // Made only after setUp(), so that the game starts with its folders, servers, frame size and
    // screens already in place.
    m_app = std::make_unique<AppDelegate>();
    if (!m_app->applicationDidFinishLaunching()) {
        std::cerr << "grailwick: the application did not start" << std::endl;
        return 1;
    }
    trackScreen();
    const bool scripted = !m_options.scriptFile.empty() || m_randomPlay;
    bool scriptDone = !scripted;
    // Headless, a script without a limit ends the run (after the end check
    // when the checks are on); a window stays open.
    bool untilScriptEnds = !m_options.window && !m_options.frames && !m_options.seconds && scripted;
    while (true) {
        // A negative limit means none. The test comes before the step, so a limit of 2 runs
        // exactly two frames and the third pass stops without playing anything more.
        if (m_frameLimit >= 0 && m_frames >= static_cast<std::uint64_t>(m_frameLimit))
            break;
        if (!scriptDone) {
            StepState state = playScript();
            if (state == StepState::Failed)
                break;
            if (state == StepState::Done) {
                scriptDone = true;
                // The game keeps running for this many frames after the last step, so that the end
                // check sees it at rest. Without checks a headless script may end at once.
                if (m_options.checks)
                    m_endFramesLeft = HostScript::framesFor(kEndCheckSeconds);
                else if (untilScriptEnds)
                    break;
            }
        }
        // Zero is the moment of the end check and -1 the idle state, so the check happens once. A
        // window, or a run with its own limit, goes on afterwards.
        if (m_endFramesLeft == 0) {
            m_endFramesLeft = -1;
            if (m_checks)
                checkEnd();
            if (untilScriptEnds)
                break;
        }
        if (m_endFramesLeft > 0)
            --m_endFramesLeft;
        if (!runFrame())
            break;
    }

    int status = 0;
    // Check failures win over a failed step: a run with both exits with 3, and the step's message
    // is still printed below.
    if (!m_checkFailures.empty()) {
        status = 3;
    } else if (!m_failure.empty()) {
        status = 1;
    } else if (!scriptDone) {
        const ScriptStep& step = m_script[m_nextStep];
        m_failure = step.where + ": " + step.text + ": the run ended before this step was done";
        status = 1;
    }
    // The last screen's picture, when the run ended before it settled.
    takeSettledScreenshot(true);
    if (!m_options.screenshotFile.empty() && !saveScreenshot(m_options.screenshotFile))
        status = 1;
    // The picture and the dump are taken before shutDown(), which ends the director and drops the
    // window they need.
    if (m_options.dump) {
        plat::Scene* scene = plat::Director::getInstance().getRunningScene();
        printLine(scene ? plat::SceneInspector::dump(scene) : std::string("(no scene)"));
    }
    if (!m_failure.empty())
        printLine("stopped: " + m_failure);
    printLine("grailwick: " + std::to_string(m_frames) + " frames, " + std::to_string(m_screenChanges)
              + " screens");
    shutDown();
    return status;
}

// --- Setting up -------------------------------------------------------------------

bool DesktopHost::setUp(std::string& error)
{
    // The ports file writes into m_options, so it is applied before setUpServers() reads the
    // addresses from there.
    if (!m_options.portsFile.empty() && !applyPortsFile(m_options.portsFile, m_options, error))
        return false;
    if (!m_options.scriptFile.empty() && !HostScript::load(m_options.scriptFile, m_script, error))
        return false;
    // Random play may accompany a script file: its steps are appended once those of the file have
    // run out.
    if (m_options.randomSeed) {
        m_randomPlay = std::make_unique<RandomPlay>(*m_options.randomSeed);
        m_randomStepsLeft = m_options.randomSteps;
    }
    if (!m_options.writeScriptFile.empty()) {
        // The "e" of the mode marks the file close-on-exec, so a program started from this process
        // does not inherit it; the log file is opened the same way.
        m_written = std::fopen(m_options.writeScriptFile.c_str(), "we");
        if (!m_written) {
            error = "--write-script " + m_options.writeScriptFile + ": cannot be written";
            return false;
        }
        std::string header = "# the steps of a grailwick run";
        if (m_options.randomSeed)
            header += " (random play, seed " + std::to_string(*m_options.randomSeed) + ", "
                + std::to_string(m_options.randomSteps) + " steps)";
        std::fputs((header + "\n").c_str(), m_written);
        std::fflush(m_written);
    }
    // A frame count wins over seconds: 120 frames given together with 5 seconds stops after 120.
    // The default applies only to a headless run with no script and no random play, which would
    // otherwise have nothing to end it.
    if (m_options.frames)
        m_frameLimit = *m_options.frames;
    else if (m_options.seconds)
        m_frameLimit = HostScript::framesFor(*m_options.seconds);
    else if (m_options.scriptFile.empty() && !m_randomPlay && !m_options.window)
        m_frameLimit = HostScript::framesFor(kDefaultHeadlessSeconds);
    if (!m_options.screenshotFolder.empty() && !plat::FileUtils::makeFolders(m_options.screenshotFolder)) {
        error = "--screenshots " + m_options.screenshotFolder + ": cannot be made";
        return false;
    }
    // The log comes first, so that the line setUpFolders() prints goes to the kept host stream and
    // later log lines go through the sink.
    if (!setUpLog(error) || !setUpFolders(error))
        return false;
    setUpServers();
    defineHostMethods();
    if (m_options.checks) {
        // Each report is printed when it happens; the stored kinds only serve to make the exit
        // status 3. The second callback lets a report name the step being played.
        auto report = [this](const std::string& kind, const std::string& what) {
            m_checkFailures.push_back(kind);
            printLine("check: " + kind + ": " + what);
        };
        m_checks = std::make_unique<PlayChecks>(report, [this] { return stepLabel(); });
    }
    beat();
    plat::Director::getInstance().setFrameSize(static_cast<float>(m_options.frameWidth),
                                               static_cast<float>(m_options.frameHeight));
    registerAllScreens(ScreenRegistry::shared());

    if (m_options.window) {
        plat::Window::Options window;
        window.title = "Grailwick";
        window.width = m_options.frameWidth;
        window.height = m_options.frameHeight;
        m_window = plat::Window::open(window);
        if (!m_window) {
            error = "--window: no window could be opened (is there a display?)";
            return false;
        }
        // m_app is still null at this point. The handlers look it up when they are called, and
        // run() creates it before the first window frame.
        m_window->setBackgroundHandler([this] { m_app->applicationDidEnterBackground(); });
        m_window->setForegroundHandler([this] { m_app->applicationWillEnterForeground(); });
    }
    return true;
}

bool DesktopHost::setUpFolders(std::string& error)
{
    plat::FileUtils& files = plat::FileUtils::getInstance();
    std::string package = m_options.packageFolder.empty() ? std::string(GW_RESPACK_DIR) : m_options.packageFolder;
    if (package.empty()) {
        error = "no package folder: this build has no sample pack, give --package";
        return false;
    }
    files.setPackageFolder(package);
    std::string writable = m_options.writableFolder;
    if (writable.empty()) {
        // The user's own data directory serves only as a base: a run without a given folder gets a
        // fresh one below "runs/", so it neither sees nor disturbs the saved state of another run.
        std::string base = files.getWritableFolder();
        if (base.empty()) {
            error = "the user's data directory cannot be used, give --writable";
            return false;
        }
        writable = base + "runs/" + runFolderName();
    }
    if (!plat::FileUtils::makeFolders(writable)) {
        error = "--writable " + writable + ": cannot be made";
        return false;
    }
    files.setWritableFolder(writable);
    printLine("grailwick: package " + files.getPackageFolder() + ", writable " + files.getWritableFolder());
    return true;
}

void DesktopHost::setUpServers()
{
    // Only the addresses given in the options are replaced. One gateway option covers both the
    // gateway and the game server, which then share a host and port.
    GameNetConnect* net = GameNetConnect::sharedGameNetConnect();
    if (m_options.gateway) {
        net->setGatewayUrl(m_options.gateway->host);
        net->setGatewayPort(m_options.gateway->port);
        net->setServerUrl(m_options.gateway->host);
        net->setServerPort(m_options.gateway->port);
    }
    GameWebService* web = GameWebService::sharedWebService();
    if (m_options.loginUrl)
        web->setLoginServer(m_options.loginUrl->host, m_options.loginUrl->port);
    if (m_options.verify)
        web->setVerifyServer(m_options.verify->host, m_options.verify->port);
}

// Splits the output in two. m_hostOut keeps the original standard output for the host's lines,
// while descriptor 1 is pointed at the log file, or at standard error when there is none.
bool DesktopHost::setUpLog(std::string& error)
{
    // Standard output carries the host's own lines. The game writes a few
    // debug lines straight to standard output; they go where the log goes.
    std::fflush(stdout);
    // What the stream has buffered was flushed first, or it would come out in the log after the
    // switch. This copy belongs to m_hostOut and is closed with it.
    int hostOut = ::dup(STDOUT_FILENO);
    m_hostOut = hostOut >= 0 ? ::fdopen(hostOut, "w") : nullptr;
    if (!m_hostOut) {
        error = "standard output cannot be kept";
        return false;
    }
    std::setvbuf(m_hostOut, nullptr, _IOLBF, 0);
    // A second copy, kept as a bare descriptor, lets restoreOutput() put standard output back
    // independently of m_hostOut.
    m_savedStdout = ::dup(STDOUT_FILENO);
    if (!m_options.logFile.empty()) {
        m_log = std::fopen(m_options.logFile.c_str(), "we");
        if (!m_log) {
            error = "--log " + m_options.logFile + ": cannot be written";
            return false;
        }
        std::setvbuf(m_log, nullptr, _IOLBF, 0);
    }
    ::dup2(m_log ? ::fileno(m_log) : STDERR_FILENO, STDOUT_FILENO);
    // Line buffering keeps the game's direct output in step with the sink's lines, which reach the
    // same file through another stream.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    plat::setLogSink([this](const std::string& line) {
        // The lock covers both the writing of the line and m_unbuilt, so lines from different
        // threads do not mix and the list is not read while it grows.
        std::lock_guard<std::mutex> lock(m_logMutex);
        std::FILE* log = m_log ? m_log : stderr;
        std::fputs(line.c_str(), log);
        std::fputc('\n', log);
        // An entry of a screen not built yet.
        std::string prefix = kUnbuiltPrefix;
        std::string suffix = kUnbuiltSuffix;
        // The strict comparison demands at least one character between the 10 of the prefix and
        // the 30 of the suffix, so the length computed below cannot wrap. "SceneMgr::goShop: the
        // screen is not registered" records "goShop".
        if (line.size() > prefix.size() + suffix.size() && line.compare(0, prefix.size(), prefix) == 0
            && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            m_unbuilt.push_back(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
    });
    return true;
}

// Undoes setUpLog() and closes the written script. Every handle is reset once released, so a
// second call, or a call after a set-up that failed halfway, does nothing harmful.
void DesktopHost::restoreOutput()
{
    plat::setLogSink(nullptr);
    // Flushed while descriptor 1 still leads to the log; later, the game's buffered text would
    // land on the real standard output.
    std::fflush(stdout);
    if (m_savedStdout >= 0) {
        ::dup2(m_savedStdout, STDOUT_FILENO);
        ::close(m_savedStdout);
        m_savedStdout = -1;
    }
    if (m_log) {
        std::fclose(m_log);
        m_log = nullptr;
    }
    if (m_hostOut) {
        std::fclose(m_hostOut);
        m_hostOut = nullptr;
    }
    if (m_written) {
        std::fclose(m_written);
        m_written = nullptr;
    }
}

void DesktopHost::defineHostMethods()
{
    // The activity's notification service, web view and page opening: each
    // call is recorded and printed.
    plat::HostBridge& bridge = plat::HostBridge::getInstance();
    // The signatures are in JNI notation and are part of what a method is defined under:
    // "(Ljava/lang/String;JI)V" takes a string, a long and an int and returns nothing.
    bridge.defineStaticMethod(kHostClass, "getJavaActivity", "()Ljava/lang/Object;",
                              plat::HostBridge::returning(plat::HostValue::object(1)));
    bridge.defineStaticMethod(kHostClass, "pushMessage", "(Ljava/lang/String;JI)V");
    for (const char* method : { "removeNotification", "StartNotifitionService", "removeWebView" })
        bridge.defineMethod(kHostClass, method, "()V");
    bridge.defineMethod(kHostClass, "canPushNotification", "(Z)V");
    bridge.defineMethod(kHostClass, "openUpdateGrailwick", "(Ljava/lang/String;)V");
    bridge.defineMethod(kHostClass, "updateURL", "(Ljava/lang/String;)V");
    bridge.defineMethod(kHostClass, "displayWebView", "(IIII)V");
    // The activity object and the channel login: answered in the frame after
    // the game asks, as the SDK would, from the options; without a channel
    // account the login starts and never answers.
    if (m_options.channelUid.empty())
        ChannelLoginHost::offerRefusal();
    else
        ChannelLoginHost::offer(m_options.channelUid, m_options.channelSession);
}

// --- The frame loop ---------------------------------------------------------------

bool DesktopHost::runFrame()
{
    plat::Director& director = plat::Director::getInstance();
    if (director.isEnded())
        return false;
    if (m_window) {
        // Measured before the frame, so the work counts towards the interval: at 1/60 s, a frame
        // that took 5 ms sleeps for about 11.7 ms, and one that overran does not sleep.
        auto start = std::chrono::steady_clock::now();
        if (!m_window->runFrame(kFrameSeconds))
            return false;
        std::this_thread::sleep_until(start + std::chrono::duration<double>(director.getFrameInterval()));
    } else {
        // Headless frames do not sleep, so replies and pictures in flight are waited for here;
        // otherwise hundreds of frames could pass, and a step's patience run out, before one
        // arrived.
        waitForNetwork();
        waitForPictures();
        director.step(kFrameSeconds);
    }
    ++m_frames;
    beat();
    printHostCalls();
    trackScreen();
    return true;
}

void DesktopHost::waitForNetwork()
{
    GameNetConnect* net = GameNetConnect::sharedGameNetConnect();
    // A record already queued is enough for this frame, so there is a wait only when requests are
    // pending and nothing has come in. The limit keeps a lost reply from stopping the run for
    // good.
    if (net->getPendingCount() > 0 && net->getQueuedRecordCount() == 0)
        net->waitForRecord(kNetworkWait);
    plat::HttpClient& http = plat::HttpClient::getInstance();
    if (http.getPendingCount() > 0)
        http.waitForCompleted(kNetworkWait);
}

// Headless frames run faster than the picture loader's thread: a frame
// waits for the next picture in flight, so each lands when it would on a
// real device's frame.
void DesktopHost::waitForPictures()
{
    // Looks again every millisecond and gives up at the deadline, so a picture that never arrives
    // delays the frame but does not hang it.
    const auto deadline = std::chrono::steady_clock::now() + kNetworkWait;
    while (TextureCacheZip::getRequestsInFlight() > 0 && TextureCacheZip::getResultsWaiting() == 0
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void DesktopHost::printHostCalls()
{
    const auto& calls = plat::HostBridge::getInstance().getCalls();
    // m_printedCalls remembers how far the list has been printed, which relies on the bridge only
    // ever adding calls at its end.
    for (; m_printedCalls < calls.size(); ++m_printedCalls) {
        const plat::HostBridge::Call& call = calls[m_printedCalls];
        if (call.methodName == "getJavaActivity")
            continue;
        printLine("host: " + call.text());
        if (call.methodName == "quorvelLogin" && !m_options.channelUid.empty())
            printLine("host: channel login answers for " + m_options.channelUid);
    }
    std::vector<std::string> unbuilt;
    {
        // The new entries are copied under the lock and printed after it is released, so a thread
        // that logs meanwhile does not wait for the output.
        std::lock_guard<std::mutex> lock(m_logMutex);
        unbuilt.assign(m_unbuilt.begin() + static_cast<long>(m_printedUnbuilt), m_unbuilt.end());
        m_printedUnbuilt = m_unbuilt.size();
    }
    for (const std::string& entry : unbuilt)
        printLine("screen not built: " + entry);
}

// Called once before the loop and after each frame. It notes a new screen by its node, so two
// screens of the same class still count as a change, and it drives the countdown to the screen's
// picture.
void DesktopHost::trackScreen()
{
    plat::Node* screen = showingScreen();
    if (screen && screen != m_lastScreen.get()) {
        // An entry records the new screen's id before its scene shows, so
        // the id is read as the screen first shows.
        SceneMgr* scenes = SceneMgr::shareSceneMgr();
        m_lastScreen = screen;
        // SceneMgr's current id is trusted only when its current layer is the node showing; a
        // screen that was put up some other way gets no id.
        m_lastScreenId = screen == scenes->getCurLayer() ? scenes->getCurUIIndex() : SceneMgr::kNoScreenId;
        ++m_screenChanges;
        printLine("screen " + screenIdText(m_lastScreenId) + " " + screen->getTypeName());
        m_settleFrames = kSettleFrames;
    }
    takeSettledScreenshot(false);
}

// Saves one picture per screen, once it has settled. `now` skips the wait, for the end of the run.
void DesktopHost::takeSettledScreenshot(bool now)
{
    if (m_settleFrames < 0 || m_options.screenshotFolder.empty())
        return;
    // The count of 6 is lowered for the first time in the very call that notices the screen, so
    // the picture comes six frames later, or once a transition still running then is over. A newer
    // screen restarts the count, and the earlier one goes without a picture.
    if (!now && (m_settleFrames > 0 || plat::Director::getInstance().getTransition())) {
        if (m_settleFrames > 0)
            --m_settleFrames;
        return;
    }
    // Negative means that nothing is due until trackScreen() sees another screen.
    m_settleFrames = -1;
    plat::Node* screen = showingScreen();
    if (!screen)
        return;
    // "003-1007-UserNavigationLayer.png"; a screen without id has no id part.
    char number[16];
    std::snprintf(number, sizeof number, "%03d-", m_screenChanges);
    int id = showingScreenId();
    std::string path = m_options.screenshotFolder + "/" + number + (id > 0 ? std::to_string(id) + "-" : "")
        + screen->getTypeName() + ".png";
    saveScreenshot(path);
}

// --- The script -------------------------------------------------------------------

DesktopHost::StepState DesktopHost::playScript()
{
    using Kind = ScriptStep::Kind;
    while (m_nextStep < m_script.size() || extendScript()) {
        ScriptStep& step = m_script[m_nextStep];
        // A waiting step comes by here on each frame but is written only once, and before it is
        // played, so the file also holds a step that brings the program down.
        if (m_nextStep == m_stepsWritten) {
            writeStep(step);
            ++m_stepsWritten;
        }
        if (m_inputQueued) {
            // The frame since has handled the step's events.
            m_inputQueued = false;
        } else {
            StepState state = playStep(step);
            if (state != StepState::Done)
                return state;
            // Window input is only queued by the step, so the script pauses for one frame to let
            // the window deliver it; the next step could otherwise look at a game that has not yet
            // seen the tap.
            if (m_window && queuesInput(step.kind)) {
                m_inputQueued = true;
                return StepState::Waiting;
            }
        }
        ++m_nextStep;
        // -1 tells the next step that its own countdown has not started; a leftover count would
        // shorten its wait.
        m_stepFramesLeft = -1;
        // Nothing more is played in this pass after a close. Steps still left make this Waiting,
        // so once the game has ended run() reports the first of them as not done.
        if (step.kind == Kind::Close)
            return m_nextStep < m_script.size() ? StepState::Waiting : StepState::Done;
    }
    // The loop also ends when random play could not be extended because of an error, and m_failure
    // tells that from a finished script.
    return m_failure.empty() ? StepState::Done : StepState::Failed;
}

bool DesktopHost::extendScript()
{
    if (!m_randomPlay || m_randomStepsLeft <= 0 || !m_failure.empty())
        return false;
    // One unit of the step budget pays for one answer of the random player, however many lines
    // that answer has.
    --m_randomStepsLeft;
    plat::Director& director = plat::Director::getInstance();
    SceneSurvey survey = surveyScene(director.getRunningScene(), director.getWinSize());
    // The home screen's back key offers to quit the game.
    survey.backLeaves = showingScreen() && showingScreenId() == ScreenId::kMainMenu;
    std::string text;
    for (const std::string& line : m_randomPlay->next(survey))
        text += line + "\n";
    std::vector<ScriptStep> steps;
    std::string error;
    // Random steps pass through the same parser as a script file, so what is played is also what a
    // written script can hold and replay.
    if (!HostScript::parse(text, "random", steps, error)) {
        m_failure = "random play wrote a step the script reader refuses: " + error;
        return false;
    }
    for (ScriptStep& step : steps) {
        // Numbered by place in the whole script: after 12 steps the next one is "random:13".
        step.where = "random:" + std::to_string(m_script.size() + 1);
        m_script.push_back(std::move(step));
    }
    return !steps.empty();
}

void DesktopHost::writeStep(const ScriptStep& step)
{
    if (!m_written)
        return;
    std::fputs((step.text + "\n").c_str(), m_written);
    // Flushed after each step, so the steps survive if the program crashes.
    std::fflush(m_written);
}

std::string DesktopHost::stepLabel() const
{
    // The 31 in the text repeats kEndCheckSeconds, so the two have to change together. Steps are
    // counted from 1 in the label.
    if (m_nextStep >= m_script.size())
        return m_endChecked ? "31 s after the last step" : "after the last step";
    return "at step " + std::to_string(m_nextStep + 1) + " (" + m_script[m_nextStep].text + ")";
}

// --- The end check and the heartbeat ---------------------------------------------------

void DesktopHost::checkEnd()
{
    // Set before the check runs, because the reports ask stepLabel() where they are and should get
    // the label of the end check.
    m_endChecked = true;
    plat::Node* screen = showingScreen();
    m_checks->checkEnd(screenIdText(showingScreenId()) + " " + (screen ? screen->getTypeName() : "(none)"));
}

void DesktopHost::beat()
{
    if (m_options.heartbeatFile.empty())
        return;
    const auto now = std::chrono::steady_clock::now();
    // The first beat, made by setUp() before any frame, is always written, as m_lastBeat holds no
    // earlier beat then. A steady clock keeps changes of the system time from holding up the file.
    if (m_frames > 0 && now - m_lastBeat < kBeatInterval)
        return;
    m_lastBeat = now;
    std::ofstream(m_options.heartbeatFile, std::ios::trunc) << m_frames << "\n";
}

// The kinds whose window form only pushes events for a later frame. playScript() gives these a
// frame before going on; a new kind that pushes window input belongs in this list.
bool DesktopHost::queuesInput(ScriptStep::Kind kind)
{
    using Kind = ScriptStep::Kind;
    switch (kind) {
    case Kind::TapAt:
    case Kind::TapName:
    case Kind::TapPath:
    case Kind::Drag:
    case Kind::Back:
    case Kind::Type:
    case Kind::Background:
    case Kind::Foreground:
        return true;
    default:
        return false;
    }
}

// For steps that may succeed later: the caller tests its condition first and comes here only when
// it does not hold. With step.frames at 3, three calls answer Waiting and the fourth fails; with 0
// the first call fails.
DesktopHost::StepState DesktopHost::waitOrFail(ScriptStep& step, const std::string& failure)
{
    if (m_stepFramesLeft < 0)
        m_stepFramesLeft = step.frames;
    if (m_stepFramesLeft == 0) {
        m_failure = step.where + ": " + step.text + ": " + failure;
        return StepState::Failed;
    }
    --m_stepFramesLeft;
    return StepState::Waiting;
}

DesktopHost::StepState DesktopHost::playStep(ScriptStep& step)
{
    using Kind = ScriptStep::Kind;
    plat::Scene* scene = plat::Director::getInstance().getRunningScene();
    switch (step.kind) {
    case Kind::Wait:
    case Kind::Frames:
        // The count starts at the first call: a wait of 2 frames answers Waiting twice and is done
        // on the third call, and a wait of 0 is done without a frame.
        if (m_stepFramesLeft < 0)
            m_stepFramesLeft = step.frames;
        if (m_stepFramesLeft == 0)
            return StepState::Done;
        --m_stepFramesLeft;
        return StepState::Waiting;
    case Kind::Drag:
        dragFrom(step.point, step.to);
        return StepState::Done;
    case Kind::TapAt:
        tapAt(step.point);
        return StepState::Done;
    case Kind::TapName:
    case Kind::TapPath: {
        plat::Node* node = nullptr;
        if (scene)
            node = step.kind == Kind::TapName ? plat::SceneInspector::findByName(scene, step.argument)
                                              : plat::SceneInspector::findByTagPath(scene, step.argument);
        // A node found while a scene change is under way is not tapped yet. Both cases use up the
        // same patience, and the message tells which of them held at the end.
        if (!node || !inputReady())
            return waitOrFail(step, node ? "the screen never took touches" : "no such node showed");
        tapAt(plat::TouchInjector::worldCentreOf(node));
        return StepState::Done;
    }
    case Kind::Back:
        // With a window the key takes the route of a real key press; headless there is no event
        // queue, so it goes straight to the dispatcher. The other input steps divide in the same
        // way.
        if (m_window)
            m_window->pushKey(plat::Window::Key::Escape);
        else
            plat::KeypadDispatcher::getInstance().dispatchBackKey();
        return StepState::Done;
    case Kind::Type:
        // Fails at once instead of waiting: the keyboard has to be up already, from an earlier tap
        // on a text field.
        if (!plat::IMEDispatcher::getInstance().isKeyboardShown()) {
            m_failure = step.where + ": " + step.text + ": no text field has the keyboard";
            return StepState::Failed;
        }
        if (m_window)
            m_window->pushText(step.argument);
        else
            plat::IMEDispatcher::getInstance().typeText(step.argument);
        return StepState::Done;
    case Kind::ExpectScreen:
        // The null check matters, since showingScreenId() also answers kNoScreenId when there is
        // no screen at all, and a step asking for that id would then pass.
        if (showingScreen() && showingScreenId() == step.screenId)
            return StepState::Done;
        return waitOrFail(step, "the screen showing is " + screenIdText(showingScreenId()) + " "
                                    + (showingScreen() ? showingScreen()->getTypeName() : "(none)"));
    case Kind::ExpectClass:
        if (showingScreen() && step.argument == showingScreen()->getTypeName())
            return StepState::Done;
        return waitOrFail(step, std::string("the screen showing is ")
                                    + (showingScreen() ? showingScreen()->getTypeName() : "(none)"));
    case Kind::ExpectUnbuilt:
        // Searches everything recorded since the start, so a request made before this step was
        // reached counts too.
        if (askedForUnbuilt(step.argument))
            return StepState::Done;
        return waitOrFail(step, "the game never asked for it");
    case Kind::Screenshot:
        if (!saveScreenshot(step.argument)) {
            m_failure = step.where + ": " + step.text + ": the picture could not be written";
            return StepState::Failed;
        }
        return StepState::Done;
    case Kind::Dump:
        printLine(scene ? plat::SceneInspector::dump(scene) : std::string("(no scene)"));
        return StepState::Done;
    case Kind::Background:
        if (m_window)
            m_window->pushMinimized(true);
        else
            m_app->applicationDidEnterBackground();
        return StepState::Done;
    case Kind::Foreground:
        if (m_window)
            m_window->pushMinimized(false);
        else
            m_app->applicationWillEnterForeground();
        return StepState::Done;
    case Kind::Close:
        if (m_window)
            m_window->pushClose();
        else
            plat::Director::getInstance().end();
        return StepState::Done;
    case Kind::Relogin:
        ChannelLoginHost::postRelogin();
        return StepState::Done;
    }
    // A kind without a case of its own ends up here and counts as done.
    return StepState::Done;
}

void DesktopHost::tapAt(const plat::Point& design)
{
    if (!m_window) {
        plat::TouchInjector().tap(design);
        return;
    }
    // Steps are written in design coordinates, while the window takes its own points, so the same
    // script fits any window size. Press and release are queued together at one point.
    plat::Point at = m_window->windowPointForDesign(design);
    m_window->pushMouseButton(at, true);
    m_window->pushMouseButton(at, false);
}

void DesktopHost::dragFrom(const plat::Point& from, const plat::Point& to)
{
    constexpr int kSteps = 8;
    if (!m_window) {
        plat::TouchInjector().drag(from, to, kSteps);
        return;
    }
    m_window->pushMouseButton(m_window->windowPointForDesign(from), true);
    for (int i = 1; i <= kSteps; ++i) {
        // Runs from 1/8 to 1, so the last movement ends exactly where the button is released: a
        // drag from x 100 to 180 moves to 110, 120 and so on up to 180.
        const float t = static_cast<float>(i) / kSteps;
        const plat::Point at(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        m_window->pushMouseMotion(m_window->windowPointForDesign(at));
    }
    m_window->pushMouseButton(m_window->windowPointForDesign(to), false);
}

// --- Queries ------------------------------------------------------------------------

plat::Node* DesktopHost::showingScreen() const
{
    // SceneMgr makes each scene with the screen as its first child.
    plat::Scene* scene = plat::Director::getInstance().getRunningScene();
    if (!scene)
        return nullptr;
    // Returns on its first pass; the loop only serves to take the first child, or to fall through
    // when there is none.
    for (const auto& child : scene->getChildren())
        return child.get();
    return nullptr;
}

int DesktopHost::showingScreenId() const
{
    plat::Node* screen = showingScreen();
    // The id belongs to the node that trackScreen() recorded. Between a scene change and the next
    // trackScreen() the node is a different one, and the stale id is not given out for it.
    return screen && screen == m_lastScreen.get() ? m_lastScreenId : SceneMgr::kNoScreenId;
}

bool DesktopHost::askedForUnbuilt(const std::string& entry)
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    for (const std::string& asked : m_unbuilt)
        if (asked == entry)
            return true;
    return false;
}

// While a transition runs or a scene waits to be shown, a tap could meet the screen that is
// leaving, so the tap steps hold back until both are over.
bool DesktopHost::inputReady() const
{
    plat::Director& director = plat::Director::getInstance();
    return !director.getTransition() && !director.getPendingScene();
}

bool DesktopHost::saveScreenshot(const std::string& path)
{
    if (m_window) {
        plat::Image image = m_window->capture();
        return plat::Screenshot::writePng(image, path);
    }
    return plat::Screenshot::save(path);
}

void DesktopHost::printLine(const std::string& line)
{
    // m_hostOut is null before setUpLog() and after restoreOutput(), and plain standard output
    // serves then. The flush lets a program reading through a pipe see each line as it is printed.
    std::FILE* out = m_hostOut ? m_hostOut : stdout;
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

// Takes the run apart in order: first the checks, then the network, then the window and the
// application, and the director last.
void DesktopHost::shutDown()
{
    m_checks.reset();
    GameNetConnect* net = GameNetConnect::sharedGameNetConnect();
    // Requests are abandoned before the wait, so the workers need not finish them; the limit keeps
    // a stuck worker from blocking the exit.
    net->abandonRequests();
    net->waitForWorkers(kNetworkWait);
    plat::HttpClient::getInstance().shutdown();
    // The window goes before the application, because its background and foreground handlers call
    // into m_app.
    m_window.reset();
    m_app.reset();
    plat::Director::getInstance().end();
}

}  // namespace desktop
