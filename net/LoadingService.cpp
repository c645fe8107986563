/*
 * Turns a protobuf block into a socket frame: encodePackData sizes the buffer and writes the plain
 * length header, then pack serializes the block and enciphers it behind that header with the
 * transport's current key.
 */
#include "net/LoadingService.h"

#include "net/GameNetConnect.h"
#include "net/MessageBytes.h"
#include "net/RC4Encrypt.h"

#include "protocol_block.pb.h"

#include <climits>
#include <vector>

std::string LoadingService::encodePackData(const google::protobuf::protocol_block& block)
{
    std::size_t size = block.ByteSizeLong();
    // Leaves room for the header, so both n and n + 4 fit an int.
    if (size > static_cast<std::size_t>(INT_MAX - 4))
        return {};
    int n = static_cast<int>(size);
    std::string frame(static_cast<std::size_t>(n) + 4, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(frame.data());
    encode_header(bytes, n);
    if (!pack(block, n, bytes + 4))
        return {};
    return frame;
}

bool LoadingService::pack(const google::protobuf::protocol_block& block, int n, unsigned char* output)
{
    if (n < 0 || static_cast<std::size_t>(n) != block.ByteSizeLong())
        return false;
    // The spare byte keeps the buffer non-empty when n is 0.
    std::vector<unsigned char> plain(static_cast<std::size_t>(n) + 1);
    if (!serializeMessage(block, plain.data(), static_cast<std::size_t>(n)))
        return false;
    return RC4Encrypt::rc4(GameNetConnect::sharedGameNetConnect()->getCipherKey(), plain.data(), n, output);
}

void LoadingService::encode_header(unsigned char* bytes, int n)
{
    // Unsigned shifts put the highest byte first: 300 becomes 0, 0, 1, 44.
    auto value = static_cast<unsigned>(n);
    bytes[0] = static_cast<unsigned char>(value >> 24);
    bytes[1] = static_cast<unsigned char>(value >> 16);
    bytes[2] = static_cast<unsigned char>(value >> 8);
    bytes[3] = static_cast<unsigned char>(value);
}
