/*
 * Wires one game world to its socket listeners and HTTP endpoints and runs them as a unit. The
 * constructor builds the world and the handler over it; start() loads saved state, binds the
 * sockets, passes the bound ports to the handler and the world, then opens HTTP. A configured port
 * of 0 becomes a real number only once bound, which fixes that order. stop() closes HTTP, then the
 * sockets, and saves last.
 */
#include "LocalServer.h"

#include <fstream>
#include <utility>

namespace testserver {

std::string LocalServer::Ports::json() const
{
    std::string text = "{\"gateway\":" + std::to_string(gateway) + ",\"game\":[";
    for (std::size_t i = 0; i < game.size(); ++i)
        text += (i ? "," : "") + std::to_string(game[i]);
    return text + "],\"login_url\":" + std::to_string(loginUrl) + ",\"verify\":" + std::to_string(verify) + "}";
}

LocalServer::LocalServer(Config config)
    : m_config(std::move(config))
{
    GameWorld::Config world;
    world.clock = ServerClock(m_config.clock);
    world.profile = m_config.profile;
    world.devicePassword = m_config.devicePassword;
    world.gameVersion = m_config.gameVersion;
    m_world = std::make_unique<GameWorld>(std::move(world));
    m_handler = std::make_shared<WorldHandler>(*m_world, m_config.log);
}

LocalServer::~LocalServer()
{
    stop();
}

bool LocalServer::start(std::string* error)
{
    if (m_running)
        return true;
    m_stateRefused = false;
    // Being able to open the file stands for its existence, so a first run with a path but no file
    // starts from the constructor's world.
    if (!m_config.statePath.empty() && std::ifstream(m_config.statePath).good()
        && !m_world->loadState(m_config.statePath, error)) {
        m_stateRefused = true;
        return false;
    }

    TestServer::Config sockets;
    sockets.cipherKey = m_config.cipherKey;
    sockets.ports = { m_config.gatewayPort };
    // The gateway must stay first: the bound ports are read back by position below.
    sockets.ports.insert(sockets.ports.end(), m_config.gamePorts.begin(), m_config.gamePorts.end());
    sockets.frameCap = m_config.frameCap;
    sockets.log = m_config.log;
    // The world answers; nobody reads the requests back.
    sockets.keepRequests = false;
    m_sockets = std::make_unique<TestServer>(sockets, m_handler);
    if (!m_sockets->start(error))
        return false;
    std::vector<int> bound = m_sockets->getPorts();
    m_ports.gateway = bound.front();
    m_ports.game.assign(bound.begin() + 1, bound.end());
    m_handler->setGatewayPort(m_ports.gateway);

    std::vector<GameWorld::GameServer> servers;
    for (int port : m_ports.game) {
        GameWorld::GameServer server;
        server.uid = static_cast<int>(servers.size()) + 1;
        server.port = port;
        server.name = "server " + std::to_string(server.uid);
        servers.push_back(server);
    }
    m_world->setGameServers(std::move(servers));

    int gateway = m_ports.gateway;
    m_http = std::make_unique<HttpEndpoints>(*m_world, [gateway] { return gateway; }, m_config.log);
    if (!m_http->start(m_config.loginPort, m_config.verifyPort, error)) {
        // The sockets already listen here, and stop() would return early because m_running is
        // still false, so they are closed directly.
        m_sockets->stop();
        return false;
    }
    m_ports.loginUrl = m_http->loginPort();
    m_ports.verify = m_http->verifyPort();
    m_running = true;
    return true;
}

bool LocalServer::stop(std::string* error)
{
    if (!m_running)
        return true;
    // Cleared before the save, so a failed save is not tried again by a second stop() or the
    // destructor.
    m_running = false;
    m_http->stop();
    m_sockets->stop();
    if (!m_config.statePath.empty())
        return m_world->saveState(m_config.statePath, error);
    return true;
}

}  // namespace testserver
