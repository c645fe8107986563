#pragma once

#include "protocol_block.pb.h"

#include <string>

// The type of a reply's leaf (the block that declares a failure body), as
// the name of its enumeration value ("MSG_BOSS_FIGHT_SUCCESS"); empty when
// the reply has none. The error code when the leaf is a failure.
struct ReplyLeaf {
    std::string type;
    std::uint32_t errorCode = 0;

    [[nodiscard]] bool succeeded() const;
};

ReplyLeaf replyLeaf(const google::protobuf::protocol_block& reply);
