#pragma once

#include "protocol_block.pb.h"

#include <functional>

// The common shape of every request, shared by the LoadingService builders:
//
//     RequestEnvelope request = RequestEnvelope::game(game_block::MSG_BOSS_TOWER);
//     request.game().mutable_mboss_tower_block()->set_type(boss_tower_block::MSG_TOWER_ENTER);
//     ...
//     request.send();
//
// Game traffic: a protocol_block of type 2 with the protocol version of the
// build settings, its game_block of the feature's type carrying the player's
// account_uid (UserData::getUserID). Gateway traffic: type 1 with its
// gateway_block. `send` shows the loading overlay (unless told not to),
// frames the envelope, points a gateway request at the gateway and hands
// the frame to the transport.
class RequestEnvelope {
public:
    enum class Loading { Shown, NotShown };

    static RequestEnvelope game(google::protobuf::game_block::Type type);
    // Without account_uid (the registration).
    static RequestEnvelope gameWithoutAccount(google::protobuf::game_block::Type type);
    static RequestEnvelope gateway(google::protobuf::gateway_block::Type type);

    [[nodiscard]] google::protobuf::protocol_block& envelope() { return m_envelope; }
    [[nodiscard]] google::protobuf::game_block& game() { return *m_envelope.mutable_mgame_block(); }
    [[nodiscard]] google::protobuf::gateway_block& gateway() { return *m_envelope.mutable_mgateway_block(); }

    void send(Loading loading = Loading::Shown);

    // Sees every envelope `send` is given, before the loading overlay goes
    // up: for tools that watch the requests (the desktop host's checks).
    // Null removes it.
    using SendObserver = std::function<void(const google::protobuf::protocol_block& envelope)>;
    static void setSendObserver(SendObserver observer);

private:
    RequestEnvelope();

    google::protobuf::protocol_block m_envelope;
};

// A block of a request with its type set (a feature wrapper's selector or a
// leaf's request type), for chaining into the block it carries.
template <class Block>
Block* withType(Block* block, typename Block::Type type)
{
    block->set_type(type);
    return block;
}
