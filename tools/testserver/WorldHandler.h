#pragma once

#include "RequestHandler.h"

#include <atomic>
#include <functional>
#include <string>

namespace testserver {

class GameWorld;

// Answers the socket requests from the game world: requests that came in
// on the gateway port as gateway traffic, all others as game traffic. A
// body that does not parse as a request closes its connection; every
// request writes one line to the log.
class WorldHandler : public RequestHandler {
public:
    using Log = std::function<void(const std::string&)>;

    WorldHandler(GameWorld& world, Log log);

    // The gateway's port, known once the server has bound it.
    void setGatewayPort(int port) { m_gatewayPort = port; }

    Action handle(const ReceivedRequest& request) override;

private:
    GameWorld& m_world;
    Log m_log;
    std::atomic<int> m_gatewayPort { -1 };
};

}  // namespace testserver
