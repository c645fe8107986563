#pragma once

#include "RequestHandler.h"

#include <deque>
#include <functional>
#include <mutex>

namespace testserver {

// Answers requests from a script: the queued actions in arrival order, then
// the fallback (a function of the request; closing at once by default).
class ScriptedHandler : public RequestHandler {
public:
    using Fallback = std::function<Action(const ReceivedRequest&)>;

    void push(Action action);
    void setFallback(Fallback fallback);
    [[nodiscard]] std::size_t remaining() const;

    Action handle(const ReceivedRequest& request) override;

private:
    mutable std::mutex m_mutex;
    std::deque<Action> m_script;
    Fallback m_fallback;
};

}  // namespace testserver
