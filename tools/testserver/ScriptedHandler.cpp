/*
 * Hands out queued actions first in, first out, and asks the fallback once the queue is empty; one
 * mutex guards both.
 */
#include "ScriptedHandler.h"

#include <utility>

namespace testserver {

void ScriptedHandler::push(Action action)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script.push_back(std::move(action));
}

void ScriptedHandler::setFallback(Fallback fallback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fallback = std::move(fallback);
}

std::size_t ScriptedHandler::remaining() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_script.size();
}

Action ScriptedHandler::handle(const ReceivedRequest& request)
{
    Fallback fallback;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_script.empty()) {
            Action next = std::move(m_script.front());
            m_script.pop_front();
            return next;
        }
        // Copied under the lock but called after its release, so a fallback may call push() or
        // remaining() without deadlock.
        fallback = m_fallback;
    }
    return fallback ? fallback(request) : Action::closeAtOnce();
}

}  // namespace testserver
