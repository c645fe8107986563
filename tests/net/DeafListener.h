#pragma once

// A loopback listener that takes connections into its queue and never reads
// from them, with a small receive buffer: a peer that lets nothing through,
// so a large send stalls once the buffers are full.
class DeafListener {
public:
    DeafListener();
    ~DeafListener();
    DeafListener(const DeafListener&) = delete;
    DeafListener& operator=(const DeafListener&) = delete;

    // 0 when the listener could not be set up.
    [[nodiscard]] int getPort() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
};
