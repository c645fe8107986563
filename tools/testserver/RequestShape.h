#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace google::protobuf {
class protocol_block;
}

namespace testserver {

// What a request is, read from its message tree alone.
//
// Every request is a path of blocks: the envelope, then a gateway_block or
// a game_block, then the feature wrapper that the game_block's type names
// (its field follows the type table), then in each wrapper the sub-block
// that its type names (the n-th message field for type n), down to the
// leaf: the block that declares a failure body. The request's name is the
// leaf's message name without "game_" and "_block" ("boss_fight",
// "friend_requ_accept", "card_compose_enter"); the requests without a leaf
// are "serverlist", "login_game", "illustration", "mainui" and
// "battle_list"; the friend search is "friend_search".
struct RequestShape {
    std::string name;
    // Empty when the request is well formed: the path's blocks are there, no
    // other block is, the leaf has its request type and, where the leaf
    // declares one, its request body.
    std::string problem;

    [[nodiscard]] bool wellFormed() const { return problem.empty(); }
};

[[nodiscard]] RequestShape describeRequest(const google::protobuf::protocol_block& request);

// Turns `reply`, a copy of a well-formed request, into the failure answer
// with `code`: the leaf's type becomes its failure value, its request and
// success bodies go, its failure body gets the code and `fields` (other
// numbers of the failure body, such as "bc_cost"; required numbers not
// named are 0). The parameters that the leaf carries outside its bodies
// stay, as every reply must echo them. False, reply untouched, when the
// request has no failure body (the requests without a leaf).
bool makeFailureReply(google::protobuf::protocol_block& reply, std::uint32_t code,
                      const std::vector<std::pair<std::string, std::uint32_t>>& fields = {});

}  // namespace testserver
