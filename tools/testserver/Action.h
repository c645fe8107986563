#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace google::protobuf {
class MessageLite;
}

namespace testserver {

// What the server does with one connection after it has read the request.
//
//     Action::reply(body)                          // one frame, one write
//     Action::reply(envelope)                      // a protocol_block
//     Action::reply(body).after(50ms)              // a late reply
//     Action::reply(body).inChunksOf(7)            // many small writes
//     Action::reply(body).announcing(0)            // a bad length header
//     Action::reply(body).truncatedAfter(0)        // close after the header
//     Action::reply(body).followedBy("extra")      // more bytes than announced
//     Action::silence()                            // hold the line, say nothing
//     Action::closeAtOnce()
struct Action {
    enum class Kind { Reply, Silence, Close };

    Kind kind = Kind::Close;
    // Plain body; enciphered with the server's key when it is sent.
    std::string body;
    // Header value to send instead of the body's length.
    std::optional<std::int32_t> announcedLength;
    // Body bytes to send before closing (all when unset).
    std::optional<std::size_t> bodyBytesToSend;
    // Raw bytes written after the body, as they are.
    std::string trailing;
    std::chrono::milliseconds delay { 0 };
    // 0: the whole frame in one write; else writes of this many bytes.
    std::size_t chunkSize = 0;

    static Action reply(std::string plainBody);
    // The message serialized as it is, required fields or not.
    static Action reply(const google::protobuf::MessageLite& message);
    static Action silence();
    static Action closeAtOnce();

    Action& after(std::chrono::milliseconds wait);
    Action& inChunksOf(std::size_t bytes);
    Action& announcing(std::int32_t length);
    Action& truncatedAfter(std::size_t bodyBytes);
    Action& followedBy(std::string rawBytes);
};

}  // namespace testserver
