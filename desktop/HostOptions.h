#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// A server the game talks to: a dotted IPv4 address and a port.
struct ServerAddress {
    std::string host;
    int port = 0;
};

// The desktop host's command line.
struct HostOptions {
    // The app package; empty: the generated sample pack of this build.
    std::string packageFolder;
    // The writable folder; empty: a fresh folder under the user's data directory.
    std::string writableFolder;
    // Server overrides for local runs; unset: the build's addresses.
    std::optional<ServerAddress> gateway;
    std::optional<ServerAddress> loginUrl;
    std::optional<ServerAddress> verify;
    // The local test server's ports file; its ports on 127.0.0.1 fill the
    // overrides not given.
    std::string portsFile;
    // How long to run: frames, or seconds of frames; unset: until the script
    // ends (headless, 10 s without a script) or the window closes.
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string scriptFile;
    // Random play: after the script (if any), this many steps picked from
    // the live scene by a player seeded with the seed.
    std::optional<std::uint64_t> randomSeed;
    long randomSteps = 40;
    // Where the steps played go, as a host script that replays the run.
    std::string writeScriptFile;
    // The play checks: a request sent while the loading overlay is up, and
    // 31 s after the last step the overlay or the touch blocker still up.
    // On with random play.
    bool checks = false;
    // A file rewritten with the frame count about once a wall-clock second:
    // how a watchdog sees the frames go on.
    std::string heartbeatFile;
    bool dump = false;
    // What the channel login answers; without a uid it never answers.
    std::string channelUid;
    std::string channelSession;
    bool window = false;
    std::string screenshotFile;
    std::string screenshotFolder;
    // The device's screen in pixels.
    int frameWidth = 640;
    int frameHeight = 960;
    // Where the platform log goes; empty: standard error.
    std::string logFile;
    bool help = false;
};

// Reads the arguments after the program name. False with `error` (naming
// the option) for an unknown option, a missing or bad value.
bool parseHostOptions(const std::vector<std::string>& arguments, HostOptions& options, std::string& error);

// The text of --help.
std::string hostUsage(const std::string& program);

// "HOST:PORT" with a dotted IPv4 host and a port of 1-65535.
bool parseServerAddress(const std::string& text, ServerAddress& address);

// The test server's ports file, {"gateway":N,"game":[N],"login_url":N,"verify":N}:
// fills the gateway, login-URL and verify addresses on 127.0.0.1 that are
// not set yet. False with `error` when the file cannot be read or lacks a port.
bool applyPortsFile(const std::string& path, HostOptions& options, std::string& error);

}  // namespace desktop
