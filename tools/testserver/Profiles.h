#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace testserver {

class GameContent;
class ServerTables;
class World;
struct Player;

// The starting worlds. Both hold five computer-played rivals (opponents,
// friends, strangers and ranking rows); "returning" also holds a player who
// has played a while: a named account and a channel account, each with
// cards, a troop, equipment, items, cleared stages, tower floors, friends,
// mail, messages, fragments and bosses. New accounts register as new
// players: level 1, the two tutorial cards (types 26 and 116), the tutorial
// not yet done.
enum class Profile { New, Returning };

namespace profiles {

// The returning player's accounts. The named account's password is test
// data; the server keeps only its digest.
constexpr const char* kReturningAccount = "veteran";
constexpr const char* kReturningPassword = "veteran-pass";
constexpr const char* kReturningChannelUid = "qv-veteran";

[[nodiscard]] std::optional<Profile> parse(const std::string& name);
[[nodiscard]] const char* nameOf(Profile profile);

// Fills an empty world with the profile's players and bosses.
void seedWorld(World& world, const ServerTables& tables, const GameContent& content, Profile profile,
               std::uint32_t now);

// A new player registered under an account.
Player& registerPlayer(World& world, const ServerTables& tables, const std::string& account, int accountType,
                       const std::string& passwordDigest, const std::string& nickname, std::uint32_t now);

}  // namespace profiles

}  // namespace testserver
