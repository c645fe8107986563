#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class GameContent;
class ServerTables;
class World;
struct Player;

// What a feature's replies work on: the world, its tables and design, the
// server time of the request and the player who sent it. Built by the game
// handler for one request, under the world's lock.
struct GameContext {
    World& world;
    const ServerTables& tables;
    const GameContent& content;
    std::uint32_t now;
    Player& player;
};

// How a feature answered: success (its reply is filled), or a failure code
// that the game handler turns into the leaf's failure body.
struct Outcome {
    std::uint32_t code = 0;
    // Further numbers of the failure body, such as the grade log's "bc_cost".
    std::vector<std::pair<std::string, std::uint32_t>> fields;

    [[nodiscard]] bool succeeded() const { return code == 0; }
    static Outcome success() { return {}; }
    static Outcome failure(std::uint32_t code) { return { code, {} }; }
};

}  // namespace testserver
