#pragma once

#include "support/ScreenReplies.h"

#include "protocol_block.pb.h"

#include <functional>
#include <string>
#include <vector>

// Requests as the game server receives them, from a player with an id: the
// builders send to the screen fixture's local server (every request answered
// with an empty game login reply, which changes nothing) while a stand-in
// settings screen shows.
class RequestFixture : public ScreenFixture {
public:
    static constexpr unsigned kPlayer = 314;

    // An envelope of game traffic from the player: the game_block of `type`.
    static google::protobuf::protocol_block game(
        google::protobuf::game_block::Type type, const std::function<void(google::protobuf::game_block&)>& fill);
    // Field by field, a field set to its default value counting as present.
    static void expectSame(
        const google::protobuf::protocol_block& sent, const google::protobuf::protocol_block& expected);

protected:
    void SetUp() override;

    // The one request `send` makes, as the server parsed it.
    google::protobuf::protocol_block sentBy(const std::function<void()>& send);

private:
    std::vector<std::string> m_journal;
};
