/*
 * Serves one framed, RC4-enciphered request per connection on loopback ports and carries out the
 * action a handler picks. start fills the listeners and ports, then launches the accept thread,
 * which gives each accepted socket a thread running serve. Counters, recorded requests and the
 * stop flag are shared under m_mutex, and m_changed signals changes to them. The connection list
 * has no lock: the accept thread alone touches it until stop has joined that thread.
 */
#include "TestServer.h"

#include "FrameIO.h"
#include "RequestHandler.h"
#include "ServerCipher.h"

#include <arpa/inet.h>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace testserver {

// One accepted socket's thread. done is set as the thread's last step, so reapFinished can join it
// without waiting for a client.
struct TestServer::Connection {
    std::thread thread;
    std::atomic<bool> done { false };
};

TestServer::TestServer(Config config, std::shared_ptr<RequestHandler> handler)
    : m_config(std::move(config))
    , m_handler(std::move(handler))
{
}

TestServer::~TestServer()
{
    stop();
}

bool TestServer::start(std::string* error)
{
    // The error text is built before stop runs, because the calls in stop may change errno. stop
    // copes with a half-finished start and closes whatever was opened so far.
    auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason + ": " + std::strerror(errno);
        stop();
        return false;
    };
    if (m_running)
        return true;
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return fail("pipe");
    for (int wanted : m_config.ports) {
        int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0)
            return fail("socket");
        // Stored before bind and listen so that a failure in either still has stop close it.
        m_listeners.push_back(listener);
        int on = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(wanted));
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return fail("bind 127.0.0.1:" + std::to_string(wanted));
        if (::listen(listener, kBacklog) != 0)
            return fail("listen");
        // Port 0 makes the kernel choose, so the real number is read back from the socket. m_ports
        // gets it at the same index as its listener, which acceptLoop relies on.
        socklen_t size = sizeof(address);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_ports.push_back(ntohs(address.sin_port));
    }
    m_running = true;
    m_acceptThread = std::thread(&TestServer::acceptLoop, this);
    return true;
}

void TestServer::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so waitForRoom cannot check the flag, miss the notify and then sleep.
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_wake[1] >= 0) {
        // Nothing in this class reads the byte back, so the read end stays readable for the accept
        // loop and for the connections that were given it.
        char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(m_wake[1], &byte, 1);
    }
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    // The accept thread has ended: nobody adds connections any more.
    for (auto& connection : m_connections) {
        if (connection->thread.joinable())
            connection->thread.join();
    }
    m_connections.clear();
    for (int listener : m_listeners)
        ::close(listener);
    m_listeners.clear();
    for (int& end : m_wake) {
        if (end >= 0)
            ::close(end);
        // With -1 in place, a repeated stop neither writes to nor closes a descriptor number that
        // may since belong to something else.
        end = -1;
    }
    m_running = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = false;
}

bool TestServer::waitForRoom()
{
    for (;;) {
        reapFinished();
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopping)
            return false;
        // A configured cap of 0 counts as 1, since otherwise no connection would be accepted.
        if (m_live < std::max<std::size_t>(1, m_config.maxLiveConnections))
            return true;
        // A finishing connection notifies; the timeout only bounds a missed wake.
        m_changed.wait_for(lock, std::chrono::milliseconds(50));
    }
}

void TestServer::acceptLoop()
{
    std::vector<pollfd> waiting;
    for (int listener : m_listeners)
        waiting.push_back({ listener, POLLIN, 0 });
    waiting.push_back({ m_wake[0], POLLIN, 0 });
    for (;;) {
        for (auto& entry : waiting)
            entry.revents = 0;
        int ready = ::poll(waiting.data(), waiting.size(), -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || waiting.back().revents)
            return;
        for (std::size_t i = 0; i + 1 < waiting.size(); ++i) {
            if (!waiting[i].revents)
                continue;
            if (!waitForRoom())
                return;
            int socket = ::accept4(waiting[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (socket < 0)
                continue;
            int on = 1;
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
            auto connection = std::make_unique<Connection>();
            Connection* raw = connection.get();
            int port = m_ports[i];
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Counted before the thread exists: serve lowers m_live at its end, and the
                // unsigned count would wrap if that came first.
                ++m_live;
            }
            // raw stays valid for the thread's whole life, because the list owns the Connection
            // and erases it only after a join.
            connection->thread = std::thread([this, socket, port, raw] {
                serve(socket, port);
                raw->done = true;
            });
            m_connections.push_back(std::move(connection));
        }
    }
}

void TestServer::reapFinished()
{
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if ((*it)->done) {
            (*it)->thread.join();
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
}

void TestServer::serve(int socket, int port)
{
    FrameIO io(socket, m_wake[0]);
    ReceivedRequest request;
    request.port = port;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        request.index = m_arrivals++;
    }

    std::string refusal;
    bool readable = io.readExact(request.frame, 4, m_config.readLimit) == FrameIO::Result::Done;
    if (readable) {
        request.announcedLength = FrameIO::parseHeader(request.frame);
        if (request.announcedLength >= 0 && request.announcedLength <= m_config.frameCap) {
            std::string body;
            request.complete = io.readExact(body, static_cast<std::size_t>(request.announcedLength), m_config.readLimit)
                == FrameIO::Result::Done;
            request.frame += body;
            // The bytes that did arrive are deciphered and kept even if the body was cut short;
            // frame holds them as received, after the header.
            request.body = rc4Transform(m_config.cipherKey, body);
            if (request.complete)
                request.parsed = request.envelope.ParseFromString(request.body);
            else
                refusal = "body cut short after " + std::to_string(body.size()) + " of "
                    + std::to_string(request.announcedLength) + " bytes";
        } else {
            refusal = "announced length " + std::to_string(request.announcedLength) + " outside 0 to "
                + std::to_string(m_config.frameCap);
        }
    } else {
        refusal = "no frame header (" + std::to_string(request.frame.size()) + " bytes)";
    }
    if (!refusal.empty() && m_config.log)
        m_config.log("port " + std::to_string(port) + " connection " + std::to_string(request.index)
                     + ": frame refused: " + refusal + ": closed");
    {
        // Refused frames are counted and recorded too. This comes before the handler runs, so
        // waitForRequests may return while the reply is still pending.
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_requestCount;
        if (m_config.keepRequests)
            m_requests.push_back(request);
    }
    m_changed.notify_all();

    // A complete body that failed to parse still reaches the handler, with parsed false; a cut or
    // refused frame never does.
    Action action = request.complete && m_handler ? m_handler->handle(request) : Action::closeAtOnce();
    bool writeFailed = false;
    if (io.pause(action.delay) == FrameIO::Result::Done) {
        if (action.kind == Action::Kind::Reply) {
            std::string body = rc4Transform(m_config.cipherKey, action.body);
            // Cuts only what is sent. Unless overridden, the header still announces the full size:
            // a 100-byte body with bodyBytesToSend 40 goes out as a header saying 100 and 40
            // bytes.
            if (action.bodyBytesToSend && *action.bodyBytesToSend < body.size())
                body.resize(*action.bodyBytesToSend);
            auto announced = action.announcedLength.value_or(static_cast<std::int32_t>(action.body.size()));
            std::string bytes = FrameIO::header(announced) + body + action.trailing;
            // Chunk size 0 sends all in one write; with 4, ten bytes go out as 4, 4 and 2.
            std::size_t chunk = action.chunkSize ? action.chunkSize : bytes.size();
            for (std::size_t at = 0; at < bytes.size() && !writeFailed; at += chunk) {
                writeFailed = io.writeAll(bytes.substr(at, chunk)) != FrameIO::Result::Done;
                // A short pause between pieces so they reach the client as
                // separate segments.
                if (action.chunkSize && io.pause(std::chrono::milliseconds(1)) != FrameIO::Result::Done)
                    break;
            }
            if (!writeFailed)
                ::shutdown(socket, SHUT_WR);
        } else if (action.kind == Action::Kind::Silence) {
            io.waitForPeerClose(m_config.silenceLimit);
        }
    }
    ::close(socket);
    {
        // Comes after close, so waitForFinished returning true means those sockets are closed. The
        // lower m_live also lets waitForRoom go on after the notify.
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_finished;
        --m_live;
        if (writeFailed)
            ++m_failedWrites;
    }
    m_changed.notify_all();
}

std::vector<ReceivedRequest> TestServer::getRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::size_t TestServer::getRequestCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requestCount;
}

// The count runs from construction, not from this call, so requests already read satisfy it at
// once. False means the limit passed first.
bool TestServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_requestCount >= count; });
}

bool TestServer::waitForFinished(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_finished >= count; });
}

std::size_t TestServer::getFailedWrites() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failedWrites;
}

}  // namespace testserver
