#pragma once

#include "tools/testserver/LocalServer.h"
#include "tools/testserver/Profiles.h"

#include "BuildConfig.h"
#include <json/value.h>
#include "protocol_block.pb.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The local server side for one test: the gateway, one game server and the
// two HTTP endpoints on free ports of 127.0.0.1, over a world of the chosen
// profile, on a clock that only the test moves.
//
//     auto run = LocalServerRun::start(testserver::Profile::Returning);
//     run->ports().gateway / .game[0] / .loginUrl / .verify
//     net->setServerPort(run->ports().gateway);         // the client side
//     run->advance(std::chrono::seconds(180));          // one AP point later
//
// `exchange` sends a hand-built request through the server's own framing
// and cipher, for tests that do not go through the client's transport.
class LocalServerRun {
public:
    // The build's values, which the client's code uses too.
    static constexpr const char* kCipherKey = BuildConfig::kCipherKey;
    static constexpr const char* kDevicePassword = BuildConfig::kDevicePassword;
    static constexpr unsigned kGameVersion = BuildConfig::kGameVersion;
    // 2014-06-18 10:00:00 UTC, 18:00 at the servers.
    static constexpr std::int64_t kStartUtc = 1403085600;

    struct Options {
        testserver::Profile profile = testserver::Profile::New;
        // Loaded at start when it exists, saved at stop.
        std::string statePath;
        std::int32_t frameCap = 1024 * 1024;
        std::string cipherKey = kCipherKey;
    };

    // A started server; the test fails (and the result is null) when it
    // cannot start.
    static std::unique_ptr<LocalServerRun> start(testserver::Profile profile);
    static std::unique_ptr<LocalServerRun> start(const Options& options);
    ~LocalServerRun();

    [[nodiscard]] testserver::LocalServer::Ports ports() const { return m_server->ports(); }
    [[nodiscard]] const std::string& cipherKey() const { return m_cipherKey; }
    [[nodiscard]] testserver::LocalServer& server() { return *m_server; }
    [[nodiscard]] testserver::GameWorld& world() { return m_server->world(); }

    void advance(std::chrono::seconds step) { m_utc += step.count(); }
    [[nodiscard]] std::int64_t utc() const { return m_utc; }
    // The server stamp now (UTC+8).
    [[nodiscard]] std::uint32_t serverNow() const { return static_cast<std::uint32_t>(m_utc + 28800); }

    // One request, one reply: nullopt when the server closed the connection
    // without a whole reply frame.
    std::optional<google::protobuf::protocol_block> exchange(const google::protobuf::protocol_block& request, int port);
    std::optional<google::protobuf::protocol_block> toGateway(const google::protobuf::protocol_block& request)
    {
        return exchange(request, ports().gateway);
    }
    std::optional<google::protobuf::protocol_block> toGame(const google::protobuf::protocol_block& request)
    {
        return exchange(request, ports().game.at(0));
    }
    // Raw bytes to a port (then the sending side is shut); the bytes that
    // came back before the server closed.
    std::string sendRaw(const std::string& bytes, int port);

    // The lines the server has logged so far.
    [[nodiscard]] std::vector<std::string> logLines() const;

private:
    LocalServerRun() = default;

    std::atomic<std::int64_t> m_utc { kStartUtc };
    std::string m_cipherKey;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
    std::unique_ptr<testserver::LocalServer> m_server;
};

// One request through the server's framing and cipher with `key`; nullopt
// when the server closed the connection without a whole reply frame.
std::optional<google::protobuf::protocol_block> exchangeFrame(const google::protobuf::protocol_block& request, int port,
                                                              const std::string& key);
// Raw bytes to a port of 127.0.0.1 (then the sending side is shut); the
// bytes that came back before the server closed.
std::string sendBytes(const std::string& bytes, int port);

// A JSON text (the HTTP endpoints' answers, the ports and state files) as
// a value; the test fails when it does not parse.
Json::Value jsonOf(const std::string& text);

// Request envelopes as the client builds them.
namespace requests {

google::protobuf::protocol_block gateway(google::protobuf::gateway_block::Type type);
google::protobuf::protocol_block namedLogin(const std::string& account, const std::string& password);
google::protobuf::protocol_block deviceLogin(const std::string& account, const std::string& devicePassword);
google::protobuf::protocol_block game(google::protobuf::game_block::Type type, std::uint32_t accountUid);
google::protobuf::protocol_block registration(const std::string& account, int accountType, const std::string& password,
                                              const std::string& nickname, std::uint32_t codeId = 0);

}  // namespace requests

}  // namespace testing_support
