/*
 * Moves bytes over one socket under time limits, with m_wake as a second descriptor that cuts a
 * wait short. readExact and waitForPeerClose wait through waitFor before each recv, while pause
 * watches m_wake alone. header and parseHeader convert a length to and from its four bytes.
 */
#include "FrameIO.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace testserver {

FrameIO::Result FrameIO::waitFor(short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // Recomputed on each pass, so a poll interrupted by a signal doesn't start the limit
        // again.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return Result::TimedOut;
        pollfd waiting[2] = { { m_socket, events, 0 }, { m_wake, POLLIN, 0 } };
        int ready = ::poll(waiting, 2, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Result::Closed;
        // Tested before the socket, so a stop wins even when data is ready too.
        if (waiting[1].revents)
            return Result::Stopped;
        // poll also reports hang-ups and errors here, so Done only means that the socket call
        // won't wait; the following recv finds the closure.
        if (waiting[0].revents)
            return Result::Done;
    }
}

// The limit covers the whole count, not each piece. On a time-out, stop or closure the bytes
// already read stay in `into`.
FrameIO::Result FrameIO::readExact(std::string& into, std::size_t count, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    while (count > 0) {
        Result ready = waitFor(POLLIN, deadline);
        if (ready != Result::Done)
            return ready;
        // Never asks for more than is due, so bytes of a following frame stay in the socket; 5000
        // bytes are read as at most 4096, then the rest.
        std::size_t want = count < sizeof(buffer) ? count : sizeof(buffer);
        ssize_t got = ::recv(m_socket, buffer, want, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return Result::Closed;
        into.append(buffer, static_cast<std::size_t>(got));
        count -= static_cast<std::size_t>(got);
    }
    return Result::Done;
}

FrameIO::Result FrameIO::writeAll(const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a closed connection an error return instead of a SIGPIPE that could
        // end the process. send may take only part, hence the loop.
        ssize_t count = ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return Result::Closed;
        sent += static_cast<std::size_t>(count);
    }
    return Result::Done;
}

FrameIO::Result FrameIO::waitForPeerClose(std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[256];
    for (;;) {
        Result ready = waitFor(POLLIN, deadline);
        if (ready != Result::Done)
            return ready;
        ssize_t got = ::recv(m_socket, buffer, sizeof(buffer), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return Result::Closed;
        // Anything more the client sends is ignored.
    }
}

// Done means the full time passed, where waitFor would say TimedOut; a limit of 0 returns without
// looking at m_wake.
FrameIO::Result FrameIO::pause(std::chrono::milliseconds limit)
{
    if (limit.count() <= 0)
        return Result::Done;
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return Result::Done;
        pollfd waiting { m_wake, POLLIN, 0 };
        int ready = ::poll(&waiting, 1, static_cast<int>(left));
        if (ready > 0)
            return Result::Stopped;
    }
}

std::string FrameIO::header(std::int32_t length)
{
    // Most significant byte first: 258 becomes 0, 0, 1, 2.
    auto value = static_cast<std::uint32_t>(length);
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

std::int32_t FrameIO::parseHeader(const std::string& bytes)
{
    // The cast to an unsigned byte keeps values above 127 from sign-extending over the bytes
    // before them. A set top bit gives a negative length.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return static_cast<std::int32_t>(value);
}

}  // namespace testserver
