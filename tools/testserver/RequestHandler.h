#pragma once

#include "Action.h"
#include "ReceivedRequest.h"

namespace testserver {

// Decides what the server does with each request: request in, action out.
// Called on the connection's own thread, possibly for several connections
// at once.
class RequestHandler {
public:
    virtual ~RequestHandler() = default;
    virtual Action handle(const ReceivedRequest& request) = 0;
};

}  // namespace testserver
