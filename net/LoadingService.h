#pragma once

#include <string>

namespace google::protobuf {
class protocol_block;
}

// The request builders: static functions, one per request the game sends.
// Here: the framing that every builder ends with. The cipher key is the
// transport's (GameNetConnect::getCipherKey).
class LoadingService {
public:
    // The frame of an envelope: 4-byte big-endian length n, then the n bytes
    // of the serialized block, enciphered. A required field left unset is
    // simply absent. Empty when the block cannot be serialized or enciphered.
    [[nodiscard]] static std::string encodePackData(const google::protobuf::protocol_block& block);
    // Serializes the block into n bytes and enciphers them into output (n
    // bytes); false when n is not the block's size or the cipher fails.
    static bool pack(const google::protobuf::protocol_block& block, int n, unsigned char* output);
    // Writes n as 4 big-endian bytes.
    static void encode_header(unsigned char* bytes, int n);
};
