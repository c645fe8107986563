#pragma once

#include <string>

namespace google::protobuf {
class MessageLite;
}

// The request builders: static functions, one per request the game sends.
// Here: the framing that every builder ends with. The cipher key is the
// transport's (GameNetConnect::getCipherKey).
class LoadingService {
public:
    // The frame of a block: 4-byte big-endian length n, then the n bytes of
    // the serialized block, enciphered. Empty when the block cannot be
    // serialized or enciphered.
    [[nodiscard]] static std::string encodePackData(const google::protobuf::MessageLite& block);
    // Serializes the block into n bytes and enciphers them into output (n
    // bytes); false when n is not the block's size or the cipher fails.
    static bool pack(const google::protobuf::MessageLite& block, int n, unsigned char* output);
    // Writes n as 4 big-endian bytes.
    static void encode_header(unsigned char* bytes, int n);
};
