#pragma once

#include <cstddef>
#include <string>

namespace google::protobuf {
class MessageLite;
}

// Wire bytes of a protocol message, written with whatever fields it holds.
// Requests are not checked for completeness before they go out: a required
// field the builder left unset is simply absent on the wire, and it is the
// peer's parse that refuses the message. (The runtime's SerializeToArray
// aborts the process on such a message instead.) Received bytes are still
// parsed with ParseFromArray, which fails on any missing required field.

// Replaces `out` with exactly message.ByteSizeLong() bytes. Returns false,
// leaving `out` empty, only for a message too large for the runtime (2 GiB).
bool serializeMessage(const google::protobuf::MessageLite& message, std::string& out);

// Writes the message into `buffer` of `size` bytes, which must be at least
// message.ByteSizeLong(); returns false (writing nothing) when it is smaller.
bool serializeMessage(const google::protobuf::MessageLite& message, void* buffer, std::size_t size);
