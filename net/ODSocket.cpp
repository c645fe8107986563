/*
 * Runs one TCP connection over POSIX calls, with m_socket at -1 while no descriptor is held.
 * Create must come before Connect, Send and Recv, and Close or the destructor gives the descriptor
 * back. Connect and Send keep to m_timeoutMs through poll, while Recv is bounded by the socket
 * option that setTimeout sets on an open descriptor, so setTimeout belongs after Create.
 */
#include "net/ODSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

ODSocket::~ODSocket()
{
    Close();
}

bool ODSocket::Create(int family, int type, int protocol)
{
    // Overwriting an open descriptor would leak it, so the caller has to Close first.
    if (m_socket >= 0)
        return false;
    m_socket = ::socket(family, type | SOCK_CLOEXEC, protocol);
    return m_socket >= 0;
}

bool ODSocket::isServerAddress(const std::string& address, long long port)
{
    in_addr parsed {};
    // inet_pton stops at the first NUL, so without the find a string with more text after a NUL
    // would pass on its valid beginning.
    return port >= 1 && port <= 65535 && address.find('\0') == std::string::npos
        && ::inet_pton(AF_INET, address.c_str(), &parsed) == 1;
}

bool ODSocket::Connect(const std::string& address, int port)
{
    if (m_socket < 0 || port < 0 || port > 65535)
        return false;
    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1)
        return false;

    // A non-blocking connect bounded by poll, so an unanswered SYN cannot
    // hold the caller for the system's own (minutes long) limit.
    int flags = ::fcntl(m_socket, F_GETFL, 0);
    if (flags < 0 || ::fcntl(m_socket, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    int result = ::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer));
    bool connected = result == 0;
    // EINPROGRESS is the normal answer of a non-blocking connect; any other error is final.
    if (!connected && errno == EINPROGRESS) {
        pollfd waiting { m_socket, POLLOUT, 0 };
        int ready;
        do {
            ready = ::poll(&waiting, 1, m_timeoutMs > 0 ? m_timeoutMs : -1);
        } while (ready < 0 && errno == EINTR);
        if (ready == 1) {
            int error = 0;
            socklen_t size = sizeof(error);
            // Ready for writing means only that the attempt has ended, and a refused connection
            // reports it too. SO_ERROR tells which it was.
            connected = ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
    // Blocking mode is put back whether or not the connection was made, as Recv counts on it. A
    // false return leaves the descriptor open.
    if (::fcntl(m_socket, F_SETFL, flags) < 0)
        return false;
    return connected;
}

int ODSocket::Send(const char* data, int length, int flags)
{
    if (m_socket < 0 || length < 0)
        return -1;
    // One deadline for all the partial sends: a peer that reads slowly would
    // otherwise take a whole time-out for every piece it lets through.
    const bool bounded = m_timeoutMs > 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs);
    int sent = 0;
    while (sent < length) {
        if (bounded) {
            // Rounded up, so that 0.4 ms left waits 1 ms instead of polling with 0 in a busy loop.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return -1;
            pollfd waiting { m_socket, POLLOUT, 0 };
            int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                return -1;
            if (ready == 0)
                continue;  // the deadline check above ends it
        }
        // poll promises some room, not room for all the remaining bytes. MSG_DONTWAIT makes send
        // take what fits and return, so that the deadline is checked again.
        ssize_t count = ::send(m_socket, data + sent, static_cast<std::size_t>(length - sent),
                               flags | MSG_NOSIGNAL | (bounded ? MSG_DONTWAIT : 0));
        if (count < 0 && (errno == EINTR || (bounded && (errno == EAGAIN || errno == EWOULDBLOCK))))
            continue;
        // Part of the data may already be out when this fails, so sending the same message again
        // on this connection would garble the stream.
        if (count <= 0)
            return -1;
        sent += static_cast<int>(count);
    }
    return length;
}

int ODSocket::Recv(char* buffer, int length, int flags)
{
    if (m_socket < 0 || length < 0)
        return -1;
    // Only an interrupted call is repeated. The count may be less than length, and a caller that
    // needs a whole message must call again.
    ssize_t count;
    do {
        count = ::recv(m_socket, buffer, static_cast<std::size_t>(length), flags);
    } while (count < 0 && errno == EINTR);
    return static_cast<int>(count);
}

void ODSocket::Close()
{
    if (m_socket < 0)
        return;
    ::close(m_socket);
    // Makes a second Close, such as the destructor's, do nothing, and lets Create open a new
    // socket.
    m_socket = -1;
}

bool ODSocket::setTimeout(int milliseconds)
{
    if (milliseconds < 0)
        milliseconds = 0;
    m_timeoutMs = milliseconds;
    if (m_socket < 0)
        return true;
    timeval limit {};
    // 2500 ms becomes 2 s and 500000 µs. Both parts at zero switch the limit off.
    limit.tv_sec = milliseconds / 1000;
    limit.tv_usec = (milliseconds % 1000) * 1000;
    return ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit)) == 0
        && ::setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit)) == 0;
}
