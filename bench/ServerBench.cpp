// The local test server under a burst: 100 clients connecting at once, each
// sending a frame header and waiting for the server to close. Beside it a
// bare loopback server (a large listen backlog and a thread per connection
// that reads the header and closes). Counters: `p99_ms`, the 99th
// percentile of a client's wait, and `per_request_us`.
#include "TestServer.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One burst of `clients` connections to the port; each wait in seconds.
std::vector<double> burst(int port, int clients)
{
    // Sized before any thread starts and never resized, so each thread can write its own slot
    // without the lock.
    std::vector<double> waits(static_cast<std::size_t>(clients), 0.0);
    std::mutex mutex;
    std::condition_variable go;
    bool started = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        // The index is copied, since the loop variable moves on; the rest is captured by
        // reference, which holds because the threads are joined before these locals go.
        threads.emplace_back([&, i] {
            {
                std::unique_lock<std::mutex> lock(mutex);
                // Holds the clients back until all threads exist, so that they connect together.
                // The predicate also lets through a thread that gets here after the notification.
                go.wait(lock, [&] { return started; });
            }
            // The wait starts once the gate is open, so thread creation is not part of it; opening
            // the socket, connecting and the server's close are.
            const auto begin = Clock::now();
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                // A negative length: the server refuses the frame and closes.
                const unsigned char header[4] = { 0xff, 0xff, 0xff, 0xff };
                // MSG_NOSIGNAL turns a send to an already closed connection into an error instead
                // of a SIGPIPE, which would end the process.
                [[maybe_unused]] ssize_t sent = ::send(socket, header, sizeof header, MSG_NOSIGNAL);
                char sink[64];
                // Discards whatever arrives until recv returns 0, the server's close, or an error.
                while (::recv(socket, sink, sizeof sink, 0) > 0) {
                }
            }
            ::close(socket);
            waits[static_cast<std::size_t>(i)] = std::chrono::duration<double>(Clock::now() - begin).count();
        });
    }
    {
        // Set under the mutex: otherwise a thread could test the flag, miss the notification and
        // then sleep for good.
        std::lock_guard<std::mutex> lock(mutex);
        started = true;
    }
    go.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    return waits;
}

void report(benchmark::State& state, std::vector<double>& waits, double seconds, int clients)
{
    std::sort(waits.begin(), waits.end());
    // With 100 waits the index is 99, the longest; with 1,000 it is 990, which leaves nine above
    // it. The minimum keeps the index within the vector.
    const std::size_t at = std::min(waits.size() - 1, static_cast<std::size_t>(static_cast<double>(waits.size()) * 0.99));
    state.counters["p99_ms"] = waits.empty() ? 0.0 : waits[at] * 1e3;
    // The length of a burst shared among its clients, not the wait of one, since the clients
    // overlap: 0.005 s for 100 clients gives 50.
    state.counters["per_request_us"] = seconds * 1e6 / static_cast<double>(clients);
}

void ServerBurst(benchmark::State& state)
{
    const int clients = static_cast<int>(state.range(0));
    testserver::TestServer::Config config;
    config.keepRequests = false;
    testserver::TestServer server(config, nullptr);
    if (!server.start()) {
        state.SkipWithError("the server does not start");
        return;
    }
    std::vector<double> all;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        std::vector<double> waits = burst(server.getPort(), clients);
        seconds += std::chrono::duration<double>(Clock::now() - begin).count();
        // Waits of all bursts are pooled, so the percentile is taken over the whole run and not
        // per burst.
        all.insert(all.end(), waits.begin(), waits.end());
    }
    report(state, all, seconds / static_cast<double>(state.iterations()), clients);
}
// Real time, because the work is done in other threads, which the CPU time of the benchmark's
// thread leaves out.
BENCHMARK(ServerBurst)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bare loopback server: backlog 4096, a thread per connection.
class BareServer {
public:
    BareServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The port stays zero, so the system picks a free one at bind; getsockname reads it back
        // for the clients.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4096);
        socklen_t size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        // Started last, when the listener is ready. Clients that connect before the first accept
        // wait in the backlog.
        m_accepting = std::thread([this] {
            for (;;) {
                const int socket = ::accept(m_listener, nullptr, nullptr);
                if (socket < 0)
                    return;
                // Counted before the thread starts, so the destructor can't see zero while a
                // connection is still to be served.
                ++m_live;
                std::thread([this, socket] {
                    char header[4];
                    // Waits for the whole header. Closing with bytes unread could reset the
                    // connection instead of ending it in order.
                    [[maybe_unused]] ssize_t read = ::recv(socket, header, sizeof header, MSG_WAITALL);
                    ::close(socket);
                    // The detached thread's last use of the server, which may be destroyed as soon
                    // as the count is zero.
                    --m_live;
                }).detach();
            }
        });
    }
    // The order matters: shutdown wakes the blocked accept, the join ends the only thread that
    // raises m_live, and the count can then only fall to zero.
    ~BareServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_accepting.join();
        while (m_live > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    [[nodiscard]] int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_live { 0 };
    std::thread m_accepting;
};

void ServerBurst_Baseline(benchmark::State& state)
{
    const int clients = static_cast<int>(state.range(0));
    BareServer server;
    std::vector<double> all;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        std::vector<double> waits = burst(server.port(), clients);
        seconds += std::chrono::duration<double>(Clock::now() - begin).count();
        all.insert(all.end(), waits.begin(), waits.end());
    }
    report(state, all, seconds / static_cast<double>(state.iterations()), clients);
}
BENCHMARK(ServerBurst_Baseline)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
