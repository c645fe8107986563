#pragma once

#include "protocol_block.pb.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace testserver {

// One request frame as the server read it.
struct ReceivedRequest {
    // Order of arrival over the server's life, from 0.
    std::size_t index = 0;
    // The listening port it came in on.
    int port = 0;
    // The header's value, as a signed number.
    std::int32_t announcedLength = 0;
    // Every byte read: header and body, still enciphered.
    std::string frame;
    // The body, deciphered.
    std::string body;
    // The whole announced body arrived.
    bool complete = false;
    // The body parsed as a complete protocol_block (into `envelope`).
    bool parsed = false;
    google::protobuf::protocol_block envelope;
};

}  // namespace testserver
