#include "net/ODSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ODSocket::~ODSocket()
{
    Close();
}

bool ODSocket::Create(int family, int type, int protocol)
{
    if (m_socket >= 0)
        return false;
    m_socket = ::socket(family, type | SOCK_CLOEXEC, protocol);
    return m_socket >= 0;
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
    if (!connected && errno == EINPROGRESS) {
        pollfd waiting { m_socket, POLLOUT, 0 };
        int ready;
        do {
            ready = ::poll(&waiting, 1, m_timeoutMs > 0 ? m_timeoutMs : -1);
        } while (ready < 0 && errno == EINTR);
        if (ready == 1) {
            int error = 0;
            socklen_t size = sizeof(error);
            connected = ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
    if (::fcntl(m_socket, F_SETFL, flags) < 0)
        return false;
    return connected;
}

int ODSocket::Send(const char* data, int length, int flags)
{
    if (m_socket < 0 || length < 0)
        return -1;
    int sent = 0;
    while (sent < length) {
        ssize_t count = ::send(m_socket, data + sent, static_cast<std::size_t>(length - sent), flags | MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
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
    limit.tv_sec = milliseconds / 1000;
    limit.tv_usec = (milliseconds % 1000) * 1000;
    return ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit)) == 0
        && ::setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit)) == 0;
}
