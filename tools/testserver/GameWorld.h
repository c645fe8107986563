#pragma once

#include "Action.h"
#include "FaultScript.h"
#include "GameContent.h"
#include "Profiles.h"
#include "ServerClock.h"
#include "ServerTables.h"
#include "WorldState.h"

#include "protocol_block.pb.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace testserver {

struct GameContext;
struct Outcome;

// The stand-in for the whole server side's game logic: the gateway (login,
// server list), the game servers (registration, the game login, the home
// refresh and every feature request) and the channel session check, over
// one world kept in memory. Requests may arrive on several connection
// threads at once; each is answered whole under the world's lock.
class GameWorld {
public:
    struct Config {
        ServerClock clock;
        Profile profile = Profile::New;
        // The fixed password of device-bound accounts.
        std::string devicePassword;
        unsigned gameVersion = 20140618;
    };

    struct GameServer {
        int uid = 1;
        std::string ip = "127.0.0.1";
        int port = 0;
        std::string name;
        // 0, 1 or 2 (full: the server list does not let it be chosen).
        int links = 0;
    };

    // Which listener a request came in on.
    enum class Listener { Gateway, Game };

    struct Answer {
        enum class Kind { Reply, Close, Transport };
        Kind kind = Kind::Close;
        google::protobuf::protocol_block reply;
        // For Kind::Transport.
        Action action;
        // One line for the log: the request's name, who sent it and how it
        // was answered. Never a password or session id.
        std::string log;
    };

    explicit GameWorld(Config config);

    // Answers one request envelope that came in on `listener`.
    Answer answer(const google::protobuf::protocol_block& request, Listener listener);

    // The game servers that the server list names and the gateway login
    // sends players to (the first one).
    void setGameServers(std::vector<GameServer> servers);

    // The channel session check: 0 when `session` is a session that the
    // channel issued for `uid` (a registered one, or any non-empty one for a
    // uid without a registered session), else 1; a scripted "http.verify"
    // failure answers its code.
    int checkSession(const std::string& uid, const std::string& session);
    void registerChannelSession(const std::string& uid, const std::string& session);

    [[nodiscard]] FaultScript& faults() { return m_faults; }
    [[nodiscard]] const ServerTables& tables() const { return m_tables; }
    [[nodiscard]] const GameContent& content() const { return m_content; }
    [[nodiscard]] std::uint32_t now() const { return m_config.clock.now(); }
    [[nodiscard]] unsigned gameVersion() const { return m_config.gameVersion; }

    bool saveState(const std::string& path, std::string* error) const;
    // Replaces the world by the file's.
    bool loadState(const std::string& path, std::string* error);

    // Runs `inspect` on the world under its lock (tests and tools).
    template <typename Function>
    auto withWorld(Function inspect)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return inspect(m_world);
    }

private:
    Answer answerGateway(const google::protobuf::protocol_block& request);
    Answer answerGame(const google::protobuf::protocol_block& request, const std::string& name);
    Answer scripted(const google::protobuf::protocol_block& request, const FaultScript::Rule& rule);

    Outcome serverList(google::protobuf::gateway_block& reply);
    Outcome login(const google::protobuf::login_block& request, google::protobuf::login_block& reply, std::string& who);
    Outcome registerPlayer(const google::protobuf::new_player_block& request, google::protobuf::new_player_block& reply,
                           bool& versionError, std::string& who);
    void loginGame(GameContext& context, const google::protobuf::game_block& request,
                   google::protobuf::game_block& reply);
    void homeRefresh(GameContext& context, google::protobuf::game_block& reply);
    // The day's sign-in: true on the first call of a server day, which moves
    // the calendar on and hands out the day's reward.
    bool signIn(GameContext& context);

    google::protobuf::protocol_block envelope(google::protobuf::protocol_block::Type type) const;

    Config m_config;
    ServerTables m_tables;
    GameContent m_content;
    FaultScript m_faults;

    mutable std::mutex m_mutex;
    World m_world;
    std::vector<GameServer> m_servers;
};

}  // namespace testserver
