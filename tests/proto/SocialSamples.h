#pragma once
// Sample social and economy exchanges as the client and a server build them,
// and the byte helpers the protocol tests share.

#include "game_block.pb.h"
#include "protocol_block.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace socialsamples {

namespace pb = google::protobuf;

using Fill = std::function<void(pb::game_block&)>;

// One operation of a feature: what the client sends and the two replies a
// server may answer with. `failure` is empty for a feature without one.
struct Exchange {
    const char* name;
    pb::game_block::Type type;
    int field;  // game_block field that carries the feature block
    Fill request;
    Fill success;
    Fill failure;
};

// One exchange per social and economy feature.
const std::vector<Exchange>& exchanges();

// A game_block of `type` for the player, filled by `fill`.
pb::game_block gameBlock(pb::game_block::Type type, const Fill& fill);

// The same game_block in a game-traffic envelope.
pb::protocol_block envelope(pb::game_block::Type type, const Fill& fill);

// The bytes of a message; required fields are not checked.
std::string bytesOf(const pb::MessageLite& message);

// Replaces field 1 (`type`) of `message` by a raw varint `number`, as a peer
// that sends a number the enumeration does not declare would.
void setRawType(pb::Message& message, int number);

// Complete records with plausible values.
void fillFriend(pb::friend_info_block& entry, uint32_t uid);
void fillTalk(pb::talk_msg_block& talk, uint32_t id);
void fillRank(pb::rank_info_block& row, uint32_t rank);
void fillOffer(pb::mall_info_block& offer, uint32_t slot);
void fillMallData(pb::mall_data_block& data, uint32_t mallType);
void fillMail(pb::mail_info_block& mail, const char* id);
void fillFormula(pb::fragment_compose_block& formula, uint32_t id);

}  // namespace socialsamples
