#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include <string>

namespace plat {

class HttpRequest;

// The outcome of one HttpRequest, handed to its completion on the main
// thread. It succeeded only when the transfer completed and the status is
// 2xx; a transport error (no connection, time-out, reply too large) has the
// status the server sent before the error, usually 0, and a text in the
// error buffer. The body holds whatever bytes arrived, also on failure.
class HttpResponse : public Object {
public:
    static HttpResponse* create(HttpRequest* request, bool succeeded, long responseCode,
        std::string body, std::string error);

    [[nodiscard]] HttpRequest* getHttpRequest() const { return m_request.get(); }
    [[nodiscard]] bool isSucceed() const { return m_succeeded; }
    [[nodiscard]] long getResponseCode() const { return m_responseCode; }
    [[nodiscard]] const std::string& getResponseData() const { return m_body; }
    [[nodiscard]] const std::string& getErrorBuffer() const { return m_error; }

private:
    HttpResponse() = default;

    RefPtr<HttpRequest> m_request;
    bool m_succeeded = false;
    long m_responseCode = 0;
    std::string m_body;
    std::string m_error;
};

}  // namespace plat
