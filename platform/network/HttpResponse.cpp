/*
 * Packs one transfer's outcome into a pooled response; success is decided by the caller and not
 * checked against the status.
 */
#include "platform/network/HttpResponse.h"

#include "platform/network/HttpRequest.h"

namespace plat {

HttpResponse* HttpResponse::create(HttpRequest* request, bool succeeded, long responseCode,
    std::string body, std::string error)
{
    auto* response = new HttpResponse;
    // Retains the request while the response lives.
    response->m_request = request;
    response->m_succeeded = succeeded;
    response->m_responseCode = responseCode;
    response->m_body = std::move(body);
    response->m_error = std::move(error);
    return finishCreate(response, true);
}

}  // namespace plat
