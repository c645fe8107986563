#pragma once

#include "ReplyShape.h"
#include "support/RequestCatalogue.h"

#include "support/LocalServerRun.h"
#include "tools/testserver/WorldState.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

// A local server with the returning profile, prepared for the request
// catalogue, and verbs that read like the exchanges.
class WorldFixture : public WorldTest {
protected:
    void SetUp() override;

    // A copy of the catalogue's request of that name, to send as it is or
    // change first.
    [[nodiscard]] google::protobuf::protocol_block request(const std::string& name) const;
    // Sends to the gateway or the game server, as the request's envelope
    // says; a missing reply fails the test and yields an empty envelope.
    google::protobuf::protocol_block send(const google::protobuf::protocol_block& request);
    google::protobuf::protocol_block send(const std::string& name) { return send(request(name)); }
    // The leaf of the answer to a request.
    ReplyLeaf answer(const google::protobuf::protocol_block& request) { return replyLeaf(send(request)); }
    ReplyLeaf answer(const std::string& name) { return answer(request(name)); }

    // Reads or changes the returning player under the world's lock.
    template <typename Function>
    auto withPlayer(Function function)
    {
        return m_run->world().withWorld([&](testserver::World& world) { return function(*world.find(m_ids.player)); });
    }
    template <typename Function>
    auto withWorld(Function function)
    {
        return m_run->world().withWorld(function);
    }

    std::unique_ptr<testing_support::LocalServerRun> m_run;
    catalogue::Ids m_ids;
    std::map<std::string, google::protobuf::protocol_block> m_requests;
};
