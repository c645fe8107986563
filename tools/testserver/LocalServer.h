#pragma once

#include "GameWorld.h"
#include "HttpEndpoints.h"
#include "Profiles.h"
#include "ServerClock.h"
#include "TestServer.h"
#include "WorldHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testserver {

// The whole local server side on 127.0.0.1: the gateway and game servers
// (the socket protocol, with the server's own cipher and framing) and the
// two HTTP endpoints, over one game world.
//
//     LocalServer::Config config;
//     config.cipherKey = key;
//     config.profile = Profile::Returning;
//     LocalServer server(config);
//     server.start(&error);          // every port 0: free ones are picked
//     server.ports().gateway ...
class LocalServer {
public:
    using Log = std::function<void(const std::string&)>;

    struct Config {
        std::string cipherKey;
        int gatewayPort = 0;
        // One game server per port ("server 1", "server 2", ...), all over
        // the same world; logins go to the first.
        std::vector<int> gamePorts { 0 };
        int loginPort = 0;
        int verifyPort = 0;
        Profile profile = Profile::New;
        std::string devicePassword;
        unsigned gameVersion = 20140618;
        // UTC seconds; the system clock when empty.
        ServerClock::UtcSource clock;
        // Loaded at start when the file exists, saved at stop; none when empty.
        std::string statePath;
        // Largest request body read; a longer announced length closes the
        // connection with a log line.
        std::int32_t frameCap = 1024 * 1024;
        Log log;
    };

    struct Ports {
        int gateway = 0;
        std::vector<int> game;
        int loginUrl = 0;
        int verify = 0;

        // {"gateway":N,"game":[N,...],"login_url":N,"verify":N}
        [[nodiscard]] std::string json() const;
    };

    explicit LocalServer(Config config);
    ~LocalServer();

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Loads the state file (when it exists), binds every port and starts
    // serving; false with a reason when a port cannot be taken or the state
    // file cannot be read. A refused state file is left as it is.
    bool start(std::string* error);
    // The last start failed on the state file.
    [[nodiscard]] bool stateRefused() const { return m_stateRefused; }
    // Stops every listener and saves the state file; false with a reason
    // when the state cannot be saved. Stopping twice saves once.
    bool stop(std::string* error = nullptr);

    [[nodiscard]] Ports ports() const { return m_ports; }
    [[nodiscard]] GameWorld& world() { return *m_world; }
    // The socket listeners; they count the requests and keep none.
    [[nodiscard]] TestServer& sockets() { return *m_sockets; }

private:
    Config m_config;
    std::unique_ptr<GameWorld> m_world;
    std::shared_ptr<WorldHandler> m_handler;
    std::unique_ptr<TestServer> m_sockets;
    std::unique_ptr<HttpEndpoints> m_http;
    Ports m_ports;
    bool m_running = false;
    bool m_stateRefused = false;
};

}  // namespace testserver
