#pragma once

#include "protocol_block.pb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testserver {
class GameWorld;
}

// Every request the client sends, built as its request builder builds it,
// with parameters that the returning player of the returning profile can
// use, in an order in which each succeeds against a fresh world prepared by
// `prepareReturningWorld`.
namespace catalogue {

struct Ids {
    std::uint32_t player = 0;
    std::vector<std::string> troop;
    std::string leader;
    // Cards outside the troop: a spare to sell, a material of the leader's
    // element to feed, and one of each of the first formula's source types.
    std::string spare;
    std::string material;
    std::vector<std::string> formulaCards;
    std::uint32_t codeOfStranger = 0;
    std::string ownBoss;
    std::string firstMail;
    std::uint32_t firstTalk = 0;
    std::uint32_t wornWeapon = 0;
    std::uint32_t freeTrinket = 0;
    std::uint32_t freeSpear = 0;
    std::string thirdTroopCard;
};

struct Entry {
    // The request's name as the server's log names it.
    std::string name;
    google::protobuf::protocol_block request;
};

// Adds what the catalogue needs beyond the profile (two formula cards, two
// more friend requests, an outgoing one) and reads the ids.
Ids prepareReturningWorld(testserver::GameWorld& world);

std::vector<Entry> everyRequest(const Ids& ids);

}  // namespace catalogue
