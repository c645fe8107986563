/*
 * Answers HTTP requests on a background thread, so that a test can see what a client sent and
 * choose what it gets back. The constructor opens the listening socket and the stop pipe, then
 * starts serve, which accepts a connection and passes it to handle; that reads one request through
 * readRequest, stores it and writes the reply. The test's thread and the server thread share
 * m_reply and m_requests under m_mutex, and m_changed wakes waitForRequests. A byte in the stop
 * pipe ends any wait in poll, which lets the destructor join the thread.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

std::string lower(std::string text)
{
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char above 0x7f can have.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

int bindLoopback(int& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

std::string LoopbackHttpServer::Request::header(const std::string& lowerName) const
{
    auto found = headers.find(lowerName);
    return found == headers.end() ? std::string() : found->second;
}

LoopbackHttpServer::LoopbackHttpServer()
{
    m_listener = bindLoopback(m_port);
    if (::listen(m_listener, 16) != 0 || ::pipe(m_stopPipe) != 0)
        throw std::runtime_error("listen failed");
    // Started last, because serve uses the listener and the pipe at once.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    char byte = 1;
    (void)!::write(m_stopPipe[1], &byte, 1);
    // The descriptors may be closed only after the join, since the thread polls them until it
    // ends. After it, m_silentConnections can be read here without a lock.
    m_thread.join();
    for (int fd : m_silentConnections)
        ::close(fd);
    ::close(m_listener);
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackHttpServer::setReply(const Reply& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reply = reply;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is tested before the first wait, so requests that came in before this call
    // count too.
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

int LoopbackHttpServer::unusedPort()
{
    int port = 0;
    int fd = bindLoopback(port);
    ::close(fd);  // bound but never listening: connections are refused
    return port;
}

void LoopbackHttpServer::serve()
{
    for (;;) {
        pollfd fds[2] = { { m_listener, POLLIN, 0 }, { m_stopPipe[0], POLLIN, 0 } };
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Checked before the listener, so a stop wins over a connection that is ready at the same
        // time.
        if (fds[1].revents)
            return;
        if (fds[0].revents & POLLIN) {
            int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection >= 0)
                handle(connection);
        }
    }
}

bool LoopbackHttpServer::readRequest(int connection, Request& request)
{
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    for (;;) {
        // The body may arrive over several reads. With headerEnd 40 and a Content-Length of 10,
        // the loop goes on until 40 + 4 + 10 = 54 bytes are there.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd fds[2] = { { connection, POLLIN, 0 }, { m_stopPipe[0], POLLIN, 0 } };
        // The 5 seconds limit each wait for data, not the whole request. On a time-out or a stop,
        // handle closes the connection and records nothing.
        if (::poll(fds, 2, 5000) <= 0 || fds[1].revents)
            return false;
        char buffer[4096];
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        data.append(buffer, static_cast<std::size_t>(got));
        // Searches everything received so far, so a blank line split between two reads is still
        // found; once it is, the headers are not parsed again.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::size_t lineEnd = data.find("\r\n");
            const std::string requestLine = data.substr(0, lineEnd);
            const auto space1 = requestLine.find(' ');
            const auto space2 = requestLine.find(' ', space1 + 1);
            request.method = requestLine.substr(0, space1);
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2
            // characters from position 4: "/a".
            request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
            std::size_t at = lineEnd + 2;
            while (at < headerEnd) {
                const std::size_t end = data.find("\r\n", at);
                const std::string line = data.substr(at, end - at);
                const auto colon = line.find(':');
                if (colon != std::string::npos)
                    request.headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
                at = end + 2;
            }
            // Without the header the text is empty, strtoul gives 0 and no body is waited for.
            contentLength = static_cast<std::size_t>(std::strtoul(request.header("content-length").c_str(), nullptr, 10));
        }
    }
    request.body = data.substr(headerEnd + 4, contentLength);
    return true;
}

void LoopbackHttpServer::handle(int connection)
{
    Request request;
    if (!readRequest(connection, request)) {
        ::close(connection);
        return;
    }
    Reply reply;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        // Copied under the same lock that records the request, so a setReply made after a test has
        // seen this request affects later ones only.
        reply = m_reply;
    }
    m_changed.notify_all();
    if (reply.silent) {
        m_silentConnections.push_back(connection);
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n"
        + "Content-Type: " + reply.contentType + "\r\n"
        + "Content-Length: " + std::to_string(reply.body.size()) + "\r\n"
        + "Connection: close\r\n\r\n" + reply.body;
    std::size_t sent = 0;
    while (sent < out.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a client that
        // has hung up an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(connection, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(connection);
}

}  // namespace testsupport
