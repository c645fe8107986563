#pragma once

// Complete messages filled the way the client and the servers fill them,
// shared by the round-trip, completeness and bad-input tests.

#include "game_block.pb.h"
#include "gateway_block.pb.h"
#include "protocol_block.pb.h"

#include <string>

namespace samples {

// Requests, as the client builds them.
google::protobuf::protocol_block namedLoginRequest();
google::protobuf::protocol_block deviceLoginRequest();
google::protobuf::protocol_block serverListRequest();
google::protobuf::protocol_block registrationRequest();
google::protobuf::protocol_block loginGameRequest();

// Replies, with every field the server may send.
google::protobuf::protocol_block loginSuccessReply();
google::protobuf::protocol_block loginFailureReply(unsigned errorCode);
google::protobuf::protocol_block serverListReply();
google::protobuf::protocol_block registrationSuccessReply();
google::protobuf::protocol_block registrationFailureReply(unsigned errorCode);
google::protobuf::protocol_block loginGameReply();

// Shared records that the login reply does not carry.
google::protobuf::card_result_block cardResult();
google::protobuf::friend_detail_block friendDetail();
google::protobuf::item_block item();
google::protobuf::fragment_info_block fragment();

// The wire bytes of a message (required fields or not).
std::string bytesOf(const google::protobuf::MessageLite& message);

}  // namespace samples
