#pragma once

#include "protocol_block.pb.h"

#include <functional>
#include <optional>
#include <string>

// Successful fight replies of the four kinds, every required field set. The
// player's values after each fight are the same: experience 500, AP 20 of 45,
// BC 33 of 50 (the tower sends no maxima and no AP), cash 7000, coin 80, AP
// stamp 1403000100, BC stamp 1403000200.
namespace fight_blocks {

constexpr unsigned kExpNow = 500;
constexpr unsigned kStaminaNow = 20;
constexpr unsigned kStaminaMax = 45;
constexpr unsigned kPowerNow = 33;
constexpr unsigned kPowerMax = 50;
constexpr unsigned kCashNow = 7000;
constexpr unsigned kCoinNow = 80;
constexpr unsigned kStaminaStamp = 1403000100;
constexpr unsigned kPowerStamp = 1403000200;

struct Outcome {
    bool won = true;
    bool levelUp = false;
    // The event points the reply carries (none of the tower's).
    std::optional<unsigned> points;
    // The reward's coins: -1 and -2 are the daily and total limits (the stage reward has none).
    int coinAdd = 15;
    std::string log;  // the sample fight when empty
};

using game_block = google::protobuf::game_block;

game_block bossFight(const Outcome& outcome,
                     const std::function<void(google::protobuf::boss_fight_block::boss_fight_success&)>& more = {});
game_block pvpFight(const Outcome& outcome);
game_block towerFight(const Outcome& outcome, unsigned storyIn = 0,
                      const std::function<void(google::protobuf::tower_fight_block::tower_fight_success&)>& more = {});
game_block stageFight(const Outcome& outcome,
                      const std::function<void(google::protobuf::stage_fight_block::stage_fight_success&)>& more = {});

}  // namespace fight_blocks
