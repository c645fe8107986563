/*
 * Runs the test server inside the test process and speaks its protocol over loopback sockets.
 * start wires the server's clock and log to the run object and gives null if the server does not
 * come up. A request from the `requests` builders goes through exchangeFrame, which frames and
 * encrypts it, lets sendBytes carry it over a fresh connection, and decodes the answer. The run
 * object must outlive the server's activity, because the server calls back into it.
 */
#include "LocalServerRun.h"

#include "tools/testserver/FrameIO.h"
#include "tools/testserver/ServerCipher.h"
#include "tools/testserver/ServerDigest.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <sstream>

namespace testing_support {

namespace pb = google::protobuf;

// The other options keep their defaults, including no state path and the build's cipher key.
std::unique_ptr<LocalServerRun> LocalServerRun::start(testserver::Profile profile)
{
    Options options;
    options.profile = profile;
    return start(options);
}

std::unique_ptr<LocalServerRun> LocalServerRun::start(const Options& options)
{
    std::unique_ptr<LocalServerRun> run(new LocalServerRun());
    // The callbacks keep this plain pointer. It stays good when the unique_ptr is handed to the
    // caller, since the object itself does not move.
    LocalServerRun* raw = run.get();
    testserver::LocalServer::Config config;
    // Kept so that exchange uses the server's key even when a test chose its own.
    run->m_cipherKey = options.cipherKey;
    config.cipherKey = options.cipherKey;
    config.profile = options.profile;
    config.devicePassword = kDevicePassword;
    config.gameVersion = kGameVersion;
    config.statePath = options.statePath;
    config.frameCap = options.frameCap;
    config.clock = [raw] { return raw->m_utc.load(); };
    config.log = [raw](const std::string& line) {
        // Pairs with the lock in logLines, so that a test can read the log while the server is
        // writing to it.
        std::lock_guard<std::mutex> lock(raw->m_logMutex);
        raw->m_log.push_back(line);
    };
    run->m_server = std::make_unique<testserver::LocalServer>(config);
    std::string error;
    if (!run->m_server->start(&error)) {
        ADD_FAILURE() << "the local server did not start: " << error;
        return nullptr;
    }
    return run;
}

// Stops the server while the log, its mutex and the clock still exist. This also runs after a
// failed start, because m_server is set before start is tried.
LocalServerRun::~LocalServerRun()
{
    if (m_server)
        m_server->stop();
}

std::string LocalServerRun::sendRaw(const std::string& bytes, int port)
{
    return sendBytes(bytes, port);
}

std::optional<pb::protocol_block> LocalServerRun::exchange(const pb::protocol_block& request, int port)
{
    return exchangeFrame(request, port, m_cipherKey);
}

// Opens one connection per call. An empty result can mean no socket, a refused connection or a
// server that closed without answering.
std::string sendBytes(const std::string& bytes, int port)
{
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return std::string();
    // Bounds a broken exchange; an answered one ends when the server closes.
    timeval limit { 10, 0 };
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    std::string received;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // connection closed by the server into an error return instead of a SIGPIPE that would
            // end the test program.
            ssize_t count = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            // Gives up sending but still goes on to read, so an answer that came before the
            // failure is not lost.
            if (count <= 0)
                break;
            sent += static_cast<std::size_t>(count);
        }
        // Nothing more comes from this side: a frame cut short ends here.
        ::shutdown(socket, SHUT_WR);
        char buffer[4096];
        for (;;) {
            ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
            // Zero means the server closed; a negative count is an error or ten seconds without
            // data. The limit holds for each recv, not for the whole exchange, and the bytes
            // received so far are still returned.
            if (got <= 0)
                break;
            received.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(socket);
    return received;
}

std::optional<pb::protocol_block> exchangeFrame(const pb::protocol_block& request, int port, const std::string& key)
{
    // Partial serialization skips the check for required fields, so a test can send an incomplete
    // request on purpose.
    std::string body = request.SerializePartialAsString();
    // Only the body is encrypted; the length header goes in front in plain form. RC4 keeps the
    // length, so the size of the plain body is also the size on the wire.
    std::string frame = testserver::FrameIO::header(static_cast<std::int32_t>(body.size())) + testserver::rc4Transform(key, body);
    std::string received = sendBytes(frame, port);
    if (received.size() < 4)
        return std::nullopt;
    std::int32_t length = testserver::FrameIO::parseHeader(received);
    // Accepts exactly one frame: a header that says 10 needs 14 bytes in all, and both a short
    // reply and extra bytes give nullopt. The sign is tested first, as a negative length would
    // wrap in the cast.
    if (length < 0 || received.size() != 4 + static_cast<std::size_t>(length))
        return std::nullopt;
    pb::protocol_block reply;
    // RC4 undoes itself with the same key. A complete frame that does not parse fails the test,
    // whereas a missing one is left for the caller to judge, since a closed connection may be the
    // expected result.
    if (!reply.ParseFromString(testserver::rc4Transform(key, received.substr(4)))) {
        ADD_FAILURE() << "the reply does not parse as a whole protocol_block";
        return std::nullopt;
    }
    return reply;
}

// Returns a copy made under the lock, so the caller can walk it while new lines arrive.
std::vector<std::string> LocalServerRun::logLines() const
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_log;
}

// A parse error is recorded without ending the test, so the caller still gets a value back.
Json::Value jsonOf(const std::string& text)
{
    Json::Value value;
    std::istringstream stream(text);
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, stream, &value, &errors)) << text;
    return value;
}

namespace requests {

// Fills only the envelope; for a login, the caller adds the inner block that matches `type`.
pb::protocol_block gateway(pb::gateway_block::Type type)
{
    pb::protocol_block request;
    request.set_type(pb::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    request.set_game_version(LocalServerRun::kGameVersion);
    request.mutable_mgateway_block()->set_type(type);
    return request;
}

namespace {

// Shared by both kinds of login and sends `password` exactly as given, so any hashing is up to the
// caller.
pb::protocol_block login(const std::string& account, int type, const std::string& password)
{
    pb::protocol_block request = gateway(pb::gateway_block::MSG_LOGIN);
    auto* block = request.mutable_mgateway_block()->mutable_mlogin_block();
    block->set_type(pb::login_block::MSG_LOGIN_REQUEST);
    auto* body = block->mutable_mlogin_request();
    body->set_account_cpid(25);
    body->set_account_id(account);
    body->set_password(password);
    body->set_version(LocalServerRun::kGameVersion);
    body->set_account_type(static_cast<std::uint32_t>(type));
    return request;
}

}  // namespace

// Account type 1 carries the MD5 of the password as hex text, not the password itself.
pb::protocol_block namedLogin(const std::string& account, const std::string& password)
{
    return login(account, 1, testserver::md5Hex(password));
}

// Account type 2 carries the device password unhashed.
pb::protocol_block deviceLogin(const std::string& account, const std::string& devicePassword)
{
    return login(account, 2, devicePassword);
}

pb::protocol_block game(pb::game_block::Type type, std::uint32_t accountUid)
{
    pb::protocol_block request;
    request.set_type(pb::protocol_block::PROTOCOL_TYPE_GAMESERVER);
    request.set_game_version(LocalServerRun::kGameVersion);
    request.mutable_mgame_block()->set_type(type);
    // A new player has no account uid yet, so the field stays unset and the argument is ignored;
    // registration passes 0.
    if (type != pb::game_block::MSG_NEW_PLAYER)
        request.mutable_mgame_block()->set_account_uid(accountUid);
    return request;
}

// Unlike namedLogin, this does not hash the password: to log in by name afterwards with the same
// plain password, consider which form the account was registered with.
pb::protocol_block registration(const std::string& account, int accountType, const std::string& password,
                                const std::string& nickname, std::uint32_t codeId)
{
    pb::protocol_block request = game(pb::game_block::MSG_NEW_PLAYER, 0);
    auto* block = request.mutable_mgame_block()->mutable_mnew_player_block();
    block->set_type(pb::new_player_block::MSG_NEW_PLAYER_REQUEST);
    auto* body = block->mutable_mnew_player_request();
    body->set_account_id(account);
    body->set_account_type(static_cast<std::uint32_t>(accountType));
    body->set_password(password);
    body->set_version(LocalServerRun::kGameVersion);
    body->set_nickname(nickname);
    body->set_code_id(codeId);
    body->set_account_cpid(25);
    return request;
}

}  // namespace requests

}  // namespace testing_support
