/*
 * Builds the plan the server follows for one connection: a static factory picks the kind, then
 * chained setters adjust the details. Nothing is sent here. The setters return the object they
 * were called on, so a chain begun on a factory's temporary must be stored as an Action by value,
 * not by reference.
 */
#include "Action.h"

#include <google/protobuf/message_lite.h>

#include <utility>

namespace testserver {

Action Action::reply(std::string plainBody)
{
    Action action;
    action.kind = Kind::Reply;
    action.body = std::move(plainBody);
    return action;
}

Action Action::reply(const google::protobuf::MessageLite& message)
{
    return reply(message.SerializePartialAsString());
}

Action Action::silence()
{
    Action action;
    action.kind = Kind::Silence;
    return action;
}

Action Action::closeAtOnce()
{
    // A default Action already has Kind::Close, so this relies on that default staying as it is.
    return Action();
}

Action& Action::after(std::chrono::milliseconds wait)
{
    delay = wait;
    return *this;
}

Action& Action::inChunksOf(std::size_t bytes)
{
    chunkSize = bytes;
    return *this;
}

Action& Action::announcing(std::int32_t length)
{
    announcedLength = length;
    return *this;
}

Action& Action::truncatedAfter(std::size_t bodyBytes)
{
    bodyBytesToSend = bodyBytes;
    return *this;
}

Action& Action::followedBy(std::string rawBytes)
{
    trailing = std::move(rawBytes);
    return *this;
}

}  // namespace testserver
