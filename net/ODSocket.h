#pragma once

#include <string>

// A thin wrapper of one IPv4 TCP socket, used by one thread at a time.
//
// Every blocking operation is bounded by the time-out set with `setTimeout`:
// a connect, a whole `Send` (all the partial sends it takes together), a
// receive call; 0 means no bound. An operation that runs into it fails like
// a broken connection. Servers are dotted IPv4 text: there is no name lookup.
class ODSocket {
public:
    ODSocket() = default;
    ~ODSocket();

    ODSocket(const ODSocket&) = delete;
    ODSocket& operator=(const ODSocket&) = delete;

    // Opens a socket (the transport uses AF_INET, SOCK_STREAM, 0); false when
    // it cannot be opened or one is already open.
    bool Create(int family, int type, int protocol = 0);
    // True when the connection to the dotted IPv4 address and port is made
    // within the time-out; false for a malformed address or a port outside
    // 0..65535.
    bool Connect(const std::string& address, int port);
    // Sends until all bytes are out; -1 when a send call returns 0 or fails
    // or the time-out passes before the last byte is out, else `length`. A
    // peer that has gone away raises no signal.
    int Send(const char* data, int length, int flags = 0);
    // One receive call: its count (0 or less = closed, failed or timed out).
    int Recv(char* buffer, int length, int flags = 0);
    // Closes the descriptor (nothing when none is open).
    void Close();

    // Whether a server named by outside input (a reply, a web service) is one
    // to connect to: dotted IPv4 text of four decimal parts, nothing more, and
    // a port of 1 to 65535.
    [[nodiscard]] static bool isServerAddress(const std::string& address, long long port);

    // Bounds every later blocking call to `milliseconds` (0 = unbounded).
    bool setTimeout(int milliseconds);

    [[nodiscard]] int getDescriptor() const { return m_socket; }
    [[nodiscard]] bool isOpen() const { return m_socket >= 0; }

private:
    int m_socket = -1;
    int m_timeoutMs = 0;
};
