#pragma once

#include "RequestHandler.h"

#include <mutex>
#include <string>
#include <vector>

namespace testserver {

// The answers of a minimal gateway: a server-list request gets the list of
// game servers it was given; anything else is closed without a reply.
class GatewayHandler : public RequestHandler {
public:
    struct GameServer {
        int uid = 0;
        std::string ip = "127.0.0.1";
        int port = 0;
        std::string name;
        // Load: 0, 1 or 2 (full, cannot be chosen).
        int links = 0;
    };

    GatewayHandler(std::vector<GameServer> gameServers, unsigned gameVersion);

    // Replaces the list (ports picked at start are known only afterwards).
    void setGameServers(std::vector<GameServer> gameServers);
    // Also prints one line per request to standard output.
    void setVerbose(bool verbose) { m_verbose = verbose; }

    Action handle(const ReceivedRequest& request) override;

private:
    std::mutex m_mutex;
    std::vector<GameServer> m_gameServers;
    unsigned m_gameVersion;
    bool m_verbose = false;
};

}  // namespace testserver
