#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace testserver {

// Socket reads and writes of the server, each of which gives up when the
// server's wake descriptor turns readable (the server is stopping).
class FrameIO {
public:
    FrameIO(int socket, int wakeDescriptor)
        : m_socket(socket)
        , m_wake(wakeDescriptor)
    {
    }

    enum class Result { Done, Closed, TimedOut, Stopped };

    // Appends exactly `count` bytes to `into`, or fewer on failure.
    Result readExact(std::string& into, std::size_t count, std::chrono::milliseconds limit);
    // Writes all of `bytes`; Closed when the peer is gone.
    Result writeAll(const std::string& bytes);
    // Waits until the peer closes, the limit passes or the server stops.
    Result waitForPeerClose(std::chrono::milliseconds limit);
    // Waits out `limit` unless the server stops first.
    Result pause(std::chrono::milliseconds limit);

    static std::string header(std::int32_t length);
    static std::int32_t parseHeader(const std::string& bytes);

private:
    // Polls the socket for `events` and the wake descriptor.
    Result waitFor(short events, std::chrono::steady_clock::time_point deadline);

    int m_socket;
    int m_wake;
};

}  // namespace testserver
