/*
 * Serves two loopback HTTP listeners from one background thread. start binds them and launches the
 * thread; acceptLoop waits on both and on a wake pipe, and passes each connection to serve, which
 * reads the request, has respond choose status and body, and writes the answer. Connections are
 * handled one after another, so a slow client holds up the next until its time limits pass. stop
 * wakes and joins the thread before it closes the descriptors that the thread polls.
 */
#include "HttpEndpoints.h"

#include "FaultScript.h"
#include "GameWorld.h"

#include <json/value.h>
#include <json/writer.h>

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <utility>

namespace testserver {

namespace {

constexpr std::size_t kHeaderLimit = 16 * 1024;
constexpr std::size_t kBodyLimit = 64 * 1024;
// Applies to each readUntil call, so headers and body get three seconds each.
constexpr int kReadLimitMs = 3000;
constexpr int kDrainLimitMs = 500;

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    default: return "Error";
    }
}

// Reads from the socket until `done` holds for the bytes so far, the peer
// closes, the limit passes or `cap` bytes have come.
bool readUntil(int socket, std::string& bytes, std::size_t cap, const std::function<bool()>& done, int limitMs = kReadLimitMs)
{
    // One deadline covers the whole call, so a peer that trickles bytes cannot stretch it. Each
    // poll gets only the time still left.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    char buffer[4096];
    while (!done()) {
        if (bytes.size() >= cap)
            return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // A negative timeout would make poll wait for ever, so a passed deadline has to end the
        // loop here.
        if (left <= 0)
            return false;
        pollfd waiting { socket, POLLIN, 0 };
        int ready = ::poll(&waiting, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the peer's orderly close. `done` has already seen all the bytes so far, so
        // nothing more can satisfy it.
        if (got <= 0)
            return false;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// On false the request may be partly filled, and the caller must not use it.
bool readRequest(int socket, HttpEndpoints::Request& request)
{
    std::string bytes;
    std::size_t end = std::string::npos;
    // The test also stores where the blank line starts. Bytes after it that came in the same read
    // are the start of the body.
    if (!readUntil(socket, bytes, kHeaderLimit, [&] { return (end = bytes.find("\r\n\r\n")) != std::string::npos; }))
        return false;
    std::string head = bytes.substr(0, end);
    std::string rest = bytes.substr(end + 4);
    std::size_t lineEnd = head.find("\r\n");
    std::string line = head.substr(0, lineEnd);
    std::size_t first = line.find(' ');
    std::size_t second = line.find(' ', first + 1);
    // "POST /a?b=1 HTTP/1.1" passes and gives the method "POST" and the path "/a"; the query is
    // cut off below. With no space at all, first + 1 wraps to 0 and the second search fails as
    // well.
    if (first == std::string::npos || second == std::string::npos || line.compare(second + 1, 5, "HTTP/") != 0)
        return false;
    request.method = line.substr(0, first);
    request.path = line.substr(first + 1, second - first - 1);
    request.path = request.path.substr(0, request.path.find('?'));
    std::size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
        std::size_t next = head.find("\r\n", at);
        std::string header = head.substr(at, next == std::string::npos ? std::string::npos : next - at);
        at = next == std::string::npos ? head.size() : next + 2;
        std::size_t colon = header.find(':');
        if (colon == std::string::npos)
            return false;
        std::string name = header.substr(0, colon);
        // Header names are case-insensitive in HTTP, and the lookups below use lower case. The
        // cast matters because tolower is undefined for negative char values.
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = header.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        // A repeated header keeps its last value.
        request.headers[name] = value;
    }
    std::size_t length = 0;
    auto declared = request.headers.find("content-length");
    if (declared != request.headers.end()) {
        char* stop = nullptr;
        unsigned long value = std::strtoul(declared->second.c_str(), &stop, 10);
        // "12x" stops before the end and is refused. A number too large for the type comes back as
        // the maximum, so the limit catches it too.
        if (declared->second.empty() || *stop != '\0' || value > kBodyLimit)
            return false;
        length = value;
    } else if (request.headers.count("transfer-encoding")) {
        // Chunked bodies are not decoded, so their length would be unknown. With neither header,
        // the length stays 0 and the body is empty.
        return false;
    }
    // The length is at most kBodyLimit, so `done` holds before the cap is reached; only the
    // deadline, a close or a socket error can fail this read.
    if (!readUntil(socket, rest, kBodyLimit + 1, [&] { return rest.size() >= length; }))
        return false;
    request.body = rest.substr(0, length);
    return true;
}

void writeAll(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE and by default
        // end the process. send may take only part of the bytes, hence the loop.
        ssize_t count = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        sent += static_cast<std::size_t>(count);
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string decoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%26" gives 2 * 16 + 6 = 38, the character '&'. A broken escape such as "%zz" or a
            // final "%2" is copied unchanged.
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string json(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

}  // namespace

// Both callbacks run on the accept thread once start has succeeded, so they must be callable from
// there and must not call stop, which joins that thread.
HttpEndpoints::HttpEndpoints(GameWorld& world, std::function<int()> gatewayPort, Log log)
    : m_world(world)
    , m_gatewayPort(std::move(gatewayPort))
    , m_log(std::move(log))
{
}

HttpEndpoints::~HttpEndpoints()
{
    // Destroying a joinable std::thread would terminate the process.
    stop();
}

std::map<std::string, std::string> HttpEndpoints::formFields(const std::string& body)
{
    std::map<std::string, std::string> fields;
    std::size_t at = 0;
    // Pairs are split before decoding, so an escaped '&' stays inside its value. After a trailing
    // '&' the position equals the size, which gives an empty pair that is skipped.
    while (at <= body.size()) {
        std::size_t next = body.find('&', at);
        std::string pair = body.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (!pair.empty()) {
            std::size_t equals = pair.find('=');
            // A name without '=' gets an empty value, and a repeated name keeps its last one.
            fields[decoded(pair.substr(0, equals))] = equals == std::string::npos ? std::string() : decoded(pair.substr(equals + 1));
        }
        if (next == std::string::npos)
            break;
        at = next + 1;
    }
    return fields;
}

bool HttpEndpoints::start(int loginPort, int verifyPort, std::string* error)
{
    // The message is built before stop, whose system calls can change errno. stop then releases
    // whatever was opened so far.
    auto fail = [&](const std::string& what) {
        if (error)
            *error = what + ": " + std::strerror(errno);
        stop();
        return false;
    };
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return fail("pipe");
    int wanted[2] = { loginPort, verifyPort };
    for (int i = 0; i < 2; ++i) {
        m_listeners[i] = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listeners[i] < 0)
            return fail("socket");
        // Lets a restarted server bind a port that still has old connections in TIME_WAIT.
        int on = 1;
        ::setsockopt(m_listeners[i], SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(wanted[i]));
        if (::bind(m_listeners[i], reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return fail("bind 127.0.0.1:" + std::to_string(wanted[i]));
        if (::listen(m_listeners[i], 16) != 0)
            return fail("listen");
        // For port 0 the system picks the number at bind, so the real one is read back for
        // loginPort and verifyPort.
        socklen_t size = sizeof(address);
        ::getsockname(m_listeners[i], reinterpret_cast<sockaddr*>(&address), &size);
        m_ports[i] = ntohs(address.sin_port);
    }
    // Started last, when the descriptors and ports are set, so the thread reads them without a
    // lock.
    m_thread = std::thread(&HttpEndpoints::acceptLoop, this);
    return true;
}

// Can be called repeatedly or after a failed start: closed descriptors are -1 and are skipped. The
// join waits for a connection in progress to finish.
void HttpEndpoints::stop()
{
    if (m_wake[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(m_wake[1], &byte, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    for (int& listener : m_listeners) {
        if (listener >= 0)
            ::close(listener);
        listener = -1;
    }
    for (int& end : m_wake) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void HttpEndpoints::acceptLoop()
{
    for (;;) {
        pollfd waiting[3] = { { m_listeners[0], POLLIN, 0 }, { m_listeners[1], POLLIN, 0 }, { m_wake[0], POLLIN, 0 } };
        int ready = ::poll(waiting, 3, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        // The wake byte is never read, so the pipe stays readable. It is tested before the
        // listeners, so no further connection is accepted once stop has signalled.
        if (ready < 0 || waiting[2].revents)
            return;
        for (int i = 0; i < 2; ++i) {
            if (!waiting[i].revents)
                continue;
            int socket = ::accept4(m_listeners[i], nullptr, nullptr, SOCK_CLOEXEC);
            if (socket < 0)
                continue;
            serve(socket, i);
            ::close(socket);
        }
    }
}

void HttpEndpoints::serve(int socket, int which)
{
    Request request;
    // Stands, with an empty body, when the request cannot be read.
    int status = 400;
    std::string body;
    std::string what = which == 0 ? "login_url" : "verify";
    if (readRequest(socket, request)) {
        body = respond(request, which, status);
    } else if (m_log) {
        m_log("http " + what + ": unreadable request: 400");
    }
    std::string response = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
    response += "Content-Type: " + std::string(status == 200 ? "application/json" : "text/plain") + "\r\n";
    response += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    writeAll(socket, response);
    ::shutdown(socket, SHUT_WR);
    // Closing with unread bytes would reset the connection and could take
    // the answer with it (a body over the limit): read to the peer's end.
    std::string rest;
    // The test never holds, so draining ends when the peer closes, on a socket error, after about
    // 256 KiB or after 500 ms. The result does not matter by then.
    readUntil(socket, rest, kBodyLimit * 4, [] { return false; }, kDrainLimitMs);
}

// The path is checked before the method, so a GET on an unknown path gets 404, not 405.
std::string HttpEndpoints::respond(const Request& request, int which, int& status)
{
    const char* path = which == 0 ? "/Login/LoginURLServlet" : "/verify/QuorvelCheckSession";
    std::string what = which == 0 ? "http.login_url" : "http.verify";
    auto logged = [&](const std::string& line) {
        if (m_log)
            m_log(what + ": " + line);
    };
    if (request.path != path) {
        status = 404;
        logged("unknown path " + request.path + ": 404");
        return "not found\n";
    }
    if (request.method != "POST") {
        status = 405;
        logged(request.method + ": 405");
        return "POST only\n";
    }
    std::map<std::string, std::string> fields = formFields(request.body);
    Json::Value reply(Json::objectValue);
    if (which == 0) {
        // A rule of any other kind leaves the normal answer in place.
        if (std::optional<FaultScript::Rule> rule = m_world.faults().take(what);
            rule && rule->kind == FaultScript::Kind::Failure) {
            // A scripted 503 is sent as it is, while 7 or 200 becomes 500, so a scripted failure
            // cannot look like success.
            status = rule->code >= 400 && rule->code <= 599 ? static_cast<int>(rule->code) : 500;
            logged("scripted status " + std::to_string(status));
            return "scripted failure\n";
        }
        reply["LoginURL"] = "127.0.0.1";
        // Asked for on each request, so the answer follows the gateway's current port.
        reply["LoginPort"] = m_gatewayPort();
        logged("zone " + fields["serverZone"] + ": gateway 127.0.0.1:" + std::to_string(m_gatewayPort()));
    } else {
        // A missing field is passed as an empty string. A rejected session still gets HTTP status
        // 200; the verdict is only in error_code.
        int code = m_world.checkSession(fields["uid"], fields["sessionid"]);
        reply["error_code"] = code;
        reply["error_msg"] = code == 0 ? "ok" : "session invalid";
        logged("uid \"" + fields["uid"] + "\": error_code " + std::to_string(code));
    }
    status = 200;
    return json(reply);
}

}  // namespace testserver
