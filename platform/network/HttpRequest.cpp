/*
 * Creates pooled requests and moves their completion out, leaving the request without one.
 */
#include "platform/network/HttpRequest.h"

namespace plat {

HttpRequest* HttpRequest::create()
{
    auto* request = new HttpRequest;
    return finishCreate(request, true);
}

void HttpRequest::setResponseCallback(Callback callback)
{
    m_callback = std::move(callback);
    m_target = nullptr;
}

void HttpRequest::takeCallback(Callback& callback, RefPtr<Object>& target)
{
    callback = std::move(m_callback);
    // A moved-from std::function has an unspecified value; this makes it reliably empty.
    m_callback = nullptr;
    target = std::move(m_target);
    m_target = nullptr;
}

}  // namespace plat
