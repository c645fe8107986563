// gw_testserver: the local stand-in for the whole server side of the game.
//
//     gw_testserver [--gateway-port N] [--game-port N]... [--login-port N]
//                   [--verify-port N] [--ports-file FILE] [--key KEY]
//                   [--profile new|returning] [--state FILE]
//                   [--time-limit SECONDS] [--fail NAME=ANSWER]...
//
// Serves on 127.0.0.1 only. A port of 0 picks a free one; the defaults are
// the build's gateway port, the next port for one game server, and the
// build's login-URL and verify ports. --ports-file gets the ports as one
// JSON line, written whole under another name and renamed. The cipher key
// and the device-account password default to the build's. The server stops
// on SIGINT or SIGTERM, or by itself after --time-limit seconds, and then
// saves the state file. One line per request goes to standard output;
// passwords and session ids never do. Exit status: 0 stopped, 1 a port or
// the state could not be written, 2 a bad option or a state file that does
// not load (left untouched).
#include "FaultScript.h"
#include "LocalServer.h"
#include "Profiles.h"
#include "StateFile.h"

#include "BuildConfig.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include <pthread.h>

namespace {

int usage(const std::string& problem)
{
    std::fprintf(stderr, "gw_testserver: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: gw_testserver [--gateway-port N] [--game-port N]... [--login-port N] [--verify-port N]\n"
                 "                     [--ports-file FILE] [--key KEY] [--profile new|returning] [--state FILE]\n"
                 "                     [--time-limit SECONDS] [--fail NAME=CODE[xN]|NAME=version|server|timeout]...\n");
    return 2;
}

std::optional<long> number(const std::string& text, long low, long high)
{
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    testserver::LocalServer::Config config;
    config.cipherKey = BuildConfig::kCipherKey;
    config.devicePassword = BuildConfig::kDevicePassword;
    config.gameVersion = BuildConfig::kGameVersion;
    config.gatewayPort = BuildConfig::kGatewayPort;
    config.gamePorts.clear();
    config.loginPort = BuildConfig::kLoginUrlPort;
    config.verifyPort = BuildConfig::kVerifyPort;
    std::string portsFile;
    long timeLimit = 0;
    std::vector<testserver::FaultScript::Rule> faults;

    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc)
            return usage("missing value after " + option);
        std::string value = argv[++i];
        auto port = [&](int& into) {
            std::optional<long> parsed = number(value, 0, 65535);
            if (parsed)
                into = static_cast<int>(*parsed);
            return parsed.has_value();
        };
        if (option == "--gateway-port") {
            if (!port(config.gatewayPort))
                return usage("not a port: " + value);
        } else if (option == "--game-port") {
            int game = 0;
            if (!port(game))
                return usage("not a port: " + value);
            config.gamePorts.push_back(game);
        } else if (option == "--login-port") {
            if (!port(config.loginPort))
                return usage("not a port: " + value);
        } else if (option == "--verify-port") {
            if (!port(config.verifyPort))
                return usage("not a port: " + value);
        } else if (option == "--ports-file") {
            portsFile = value;
        } else if (option == "--key") {
            config.cipherKey = value;
        } else if (option == "--profile") {
            std::optional<testserver::Profile> profile = testserver::profiles::parse(value);
            if (!profile)
                return usage("not a profile: " + value + " (new or returning)");
            config.profile = *profile;
        } else if (option == "--state") {
            config.statePath = value;
        } else if (option == "--time-limit") {
            std::optional<long> seconds = number(value, 1, 7 * 24 * 3600);
            if (!seconds)
                return usage("not a number of seconds: " + value);
            timeLimit = *seconds;
        } else if (option == "--fail") {
            std::string problem;
            std::optional<testserver::FaultScript::Rule> rule = testserver::FaultScript::parse(value, &problem);
            if (!rule)
                return usage(problem);
            faults.push_back(*rule);
        } else {
            return usage("unknown option " + option);
        }
    }
    if (config.gamePorts.empty())
        config.gamePorts.push_back(config.gatewayPort == 0 ? 0 : config.gatewayPort + 1);

    std::mutex outputMutex;
    config.log = [&outputMutex](const std::string& line) {
        std::lock_guard<std::mutex> lock(outputMutex);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };

    // Signals are taken by sigtimedwait below; the server's threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    testserver::LocalServer server(config);
    for (const testserver::FaultScript::Rule& rule : faults)
        server.world().faults().add(rule);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "gw_testserver: %s\n", error.c_str());
        return server.stateRefused() ? 2 : 1;
    }
    // The ports file is there by the time the first line is.
    testserver::LocalServer::Ports ports = server.ports();
    if (!portsFile.empty() && !testserver::writeFileAtomically(portsFile, ports.json() + "\n", &error)) {
        std::fprintf(stderr, "gw_testserver: %s\n", error.c_str());
        server.stop();
        return 1;
    }
    config.log("profile " + std::string(testserver::profiles::nameOf(config.profile)) + ", listening on 127.0.0.1: "
               + ports.json());

    if (timeLimit > 0) {
        timespec limit { static_cast<std::time_t>(timeLimit), 0 };
        if (sigtimedwait(&stopSignals, nullptr, &limit) < 0)
            config.log("time limit of " + std::to_string(timeLimit) + " s reached");
    } else {
        int signal = 0;
        sigwait(&stopSignals, &signal);
    }
    if (!server.stop(&error)) {
        std::fprintf(stderr, "gw_testserver: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
