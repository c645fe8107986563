/*
 * Turns each parsed request into the action the server carries out, by asking the game world and
 * logging its line. A body that did not parse never reaches the world; it is logged and its
 * connection closed.
 */
#include "WorldHandler.h"

#include "GameWorld.h"

#include <utility>

namespace testserver {

WorldHandler::WorldHandler(GameWorld& world, Log log)
    : m_world(world)
    , m_log(std::move(log))
{
}

Action WorldHandler::handle(const ReceivedRequest& request)
{
    std::string where = "port " + std::to_string(request.port) + " connection " + std::to_string(request.index) + ": ";
    if (!request.parsed) {
        if (m_log)
            m_log(where + "a body of " + std::to_string(request.body.size()) + " bytes that is no request: closed");
        return Action::closeAtOnce();
    }
    // Until setGatewayPort is called m_gatewayPort is -1, which no bound port equals, so requests
    // count as game traffic.
    GameWorld::Listener listener = request.port == m_gatewayPort ? GameWorld::Listener::Gateway : GameWorld::Listener::Game;
    GameWorld::Answer answer = m_world.answer(request.envelope, listener);
    if (m_log)
        m_log(where + answer.log);
    switch (answer.kind) {
    case GameWorld::Answer::Kind::Reply:
        return Action::reply(answer.reply);
    case GameWorld::Answer::Kind::Transport:
        return answer.action;
    case GameWorld::Answer::Kind::Close:
        break;
    }
    return Action::closeAtOnce();
}

}  // namespace testserver
