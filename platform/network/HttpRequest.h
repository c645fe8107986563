#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace plat {

class HttpClient;
class HttpResponse;

// One HTTP POST for HttpClient: the URL, the body bytes, extra header lines
// ("Name: value") and the completion.
//
// The completion is either an object and one of its member functions or a
// callable. An object target is retained from setResponseCallback until the
// completion has run or the request is cancelled (then the request lets go of
// it), so a target cannot die while its request is in flight. A callable is
// not looked into: whoever captures raw pointers in it cancels the request
// before they go.
class HttpRequest : public Object {
public:
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    // An empty request in the autorelease pool.
    static HttpRequest* create();

    void setUrl(const std::string& url) { m_url = url; }
    [[nodiscard]] const std::string& getUrl() const { return m_url; }

    // The body, sent as given; by default with the content type
    // "application/x-www-form-urlencoded".
    void setRequestData(const char* data, std::size_t length) { m_body.assign(data, length); }
    void setRequestData(const std::string& body) { m_body = body; }
    [[nodiscard]] const std::string& getRequestData() const { return m_body; }

    // Extra header lines; a "Content-Type: ..." line replaces the default.
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    [[nodiscard]] const std::vector<std::string>& getHeaders() const { return m_headers; }

    // A free text for the requester (e.g. to tell its requests apart).
    void setTag(const std::string& tag) { m_tag = tag; }
    [[nodiscard]] const std::string& getTag() const { return m_tag; }

    template <class Target>
    void setResponseCallback(Target* target, void (Target::*callback)(HttpClient*, HttpResponse*))
    {
        if (!target || !callback) {
            setResponseCallback(Callback());
            return;
        }
        m_callback = [target, callback](HttpClient* client, HttpResponse* response) {
            (target->*callback)(client, response);
        };
        m_target = target;
    }
    void setResponseCallback(Callback callback);

    // The retained target, while the request keeps one.
    [[nodiscard]] Object* getTarget() const { return m_target.get(); }
    [[nodiscard]] bool hasResponseCallback() const { return static_cast<bool>(m_callback); }

private:
    friend class HttpClient;
    HttpRequest() = default;
    // Hands the completion and the target reference to the client, once.
    void takeCallback(Callback& callback, RefPtr<Object>& target);

    std::string m_url;
    std::string m_body;
    std::vector<std::string> m_headers;
    std::string m_tag;
    Callback m_callback;
    RefPtr<Object> m_target;
};

}  // namespace plat
