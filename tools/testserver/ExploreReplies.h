#pragma once

#include "GameContext.h"

namespace google::protobuf {
class boss_tower_block;
class game_stage_block;
class player_battle_block;
}  // namespace google::protobuf

namespace testserver {

// The campaign: the chapter list, entering a chapter, exploring a stage
// step by step (AP, rewards, the one bonus, the finishing reward by mail),
// moving on; the tower floors and their fights; the two stage-challenge
// lines. Each operation fills the reply wrapper or returns a failure code.
//
// Exploring: a stage opens when the stage before it in its chapter is
// cleared (the first stage when its chapter opens); a step costs the
// stage's AP cost, brings 25 % of progress, 10 cash and 5 experience per AP,
// and a bonus by the player's step count: a card (the stage's unfound card
// first), event points (event chapters; elsewhere a tip), a stranger, 2 AP,
// 1 BC, a fragment, a boss (when the player has none open) and a tip, in
// turn.
class ExploreReplies {
public:
    explicit ExploreReplies(GameContext& context)
        : m_context(context)
    {
    }

    Outcome battle(const google::protobuf::player_battle_block& request, google::protobuf::player_battle_block& reply);
    Outcome tower(const google::protobuf::boss_tower_block& request, google::protobuf::boss_tower_block& reply);
    Outcome stage(const google::protobuf::game_stage_block& request, google::protobuf::game_stage_block& reply);

private:
    GameContext& m_context;
};

}  // namespace testserver
