// gw_testserver: the local stand-in for the gateway and game servers.
//
//     gw_testserver [--key KEY] [--port N]...
//
// Listens on 127.0.0.1 at each port given (0 = any free port; the default
// is the gateway port of the build), prints "listening on 127.0.0.1:N" for
// each, and serves until interrupted. The key defaults to the build's. The
// first port is the gateway: it answers the server-list request with the
// other ports as game servers ("server 1", "server 2", ...).
#include "GatewayHandler.h"
#include "TestServer.h"

#include "BuildConfig.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <pthread.h>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: gw_testserver [--key KEY] [--port N]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    testserver::TestServer::Config config;
    config.cipherKey = BuildConfig::kCipherKey;
    config.ports.clear();
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc)
            return usage();
        std::string value = argv[++i];
        if (option == "--key") {
            config.cipherKey = value;
        } else if (option == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535)
                return usage();
            config.ports.push_back(static_cast<int>(port));
        } else {
            return usage();
        }
    }
    if (config.ports.empty())
        config.ports.push_back(BuildConfig::kGatewayPort);

    auto handler = std::make_shared<testserver::GatewayHandler>(
        std::vector<testserver::GatewayHandler::GameServer> {}, BuildConfig::kGameVersion);
    handler->setVerbose(true);

    // Signals are taken by sigwait below; the server's threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    testserver::TestServer server(config, handler);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "gw_testserver: %s\n", error.c_str());
        return 1;
    }
    std::vector<testserver::GatewayHandler::GameServer> gameServers;
    for (int port : server.getPorts()) {
        std::printf("listening on 127.0.0.1:%d\n", port);
        if (port == server.getPort(0))
            continue;
        testserver::GatewayHandler::GameServer game;
        game.uid = static_cast<int>(gameServers.size()) + 1;
        game.port = port;
        game.name = "server " + std::to_string(game.uid);
        gameServers.push_back(game);
    }
    handler->setGameServers(std::move(gameServers));
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
