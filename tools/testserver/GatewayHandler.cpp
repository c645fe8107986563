/*
 * Answers a server-list request with the game servers currently held. The list is shared between
 * setGameServers and handle, so both take one mutex, and a replaced list shows from the next
 * request on.
 */
#include "GatewayHandler.h"

#include <cstdio>
#include <utility>

namespace testserver {

GatewayHandler::GatewayHandler(std::vector<GameServer> gameServers, unsigned gameVersion)
    : m_gameServers(std::move(gameServers))
    , m_gameVersion(gameVersion)
{
}

void GatewayHandler::setGameServers(std::vector<GameServer> gameServers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gameServers = std::move(gameServers);
}

Action GatewayHandler::handle(const ReceivedRequest& request)
{
    using google::protobuf::gateway_block;
    using google::protobuf::protocol_block;
    if (m_verbose) {
        std::printf("request %zu on port %d: %d bytes, envelope type %d\n", request.index, request.port,
                    request.announcedLength, request.parsed ? static_cast<int>(request.envelope.type()) : -1);
        // Flushed per request so the line appears at once even when output goes to a pipe or file,
        // which is block-buffered.
        std::fflush(stdout);
    }
    // An unset gateway block reads as protobuf's default instance, so its type can be tested
    // without a presence check.
    if (!request.parsed || request.envelope.type() != protocol_block::PROTOCOL_TYPE_GATEWAYSERVER
        || request.envelope.mgateway_block().type() != gateway_block::MSG_SERVERLIST)
        return Action::closeAtOnce();

    protocol_block reply;
    reply.set_type(protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    reply.set_game_version(m_gameVersion);
    gateway_block* gateway = reply.mutable_mgateway_block();
    gateway->set_type(gateway_block::MSG_SERVERLIST);
    auto* list = gateway->mutable_mserverlist_block();
    // Held to the return, so a reply never mixes an old and a new list. An empty list still gives
    // a reply, with no servers in it.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& server : m_gameServers) {
        auto* address = list->add_game_servers();
        address->set_uid(server.uid);
        address->set_ip(server.ip);
        address->set_port(server.port);
        address->set_ch_name(server.name);
        address->set_en_name(server.name);
        address->set_type(0);
        address->set_links(server.links);
    }
    return Action::reply(reply);
}

}  // namespace testserver
