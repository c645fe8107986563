/*
 * Serializes a protobuf message into a string or a caller's buffer and reports failure through the
 * return value.
 */
#include "net/MessageBytes.h"

#include <google/protobuf/message_lite.h>

#include <climits>

bool serializeMessage(const google::protobuf::MessageLite& message, std::string& out)
{
    out.clear();
    const std::size_t size = message.ByteSizeLong();
    if (size > static_cast<std::size_t>(INT_MAX))
        return false;
    // The string needs its full size first, because the call writes into existing storage. A
    // message of size 0 succeeds with an empty string, so only the return value tells failure.
    out.resize(size);
    if (!message.SerializePartialToArray(out.data(), static_cast<int>(size))) {
        out.clear();
        return false;
    }
    return true;
}

bool serializeMessage(const google::protobuf::MessageLite& message, void* buffer, std::size_t size)
{
    // The runtime takes an int size; anything larger than the message is enough.
    const int limit = size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
    return message.SerializePartialToArray(buffer, limit);
}
