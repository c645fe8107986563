#pragma once

#include "GameContext.h"

namespace google::protobuf {
class game_boss_block;
class game_pvp_block;
class game_top10_block;
}  // namespace google::protobuf

namespace testserver {

// Bosses, duels and the rankings.
//
// A player sees the bosses that they or their friends found and those they
// fought; a fight costs the boss's BC and lasts at most three rounds, whose
// damage stays on the boss. Beating a boss of level 10 or more awakens a
// stronger one; everyone who fought a beaten boss collects a card of its
// type and a fragment from it once. A duel costs 2 BC, is refused against
// the same opponent within ten minutes, and goes into the opponent's grade
// log. Rankings order every player by the points of an event: 3 PvP, 5
// bosses.
class CombatReplies {
public:
    explicit CombatReplies(GameContext& context)
        : m_context(context)
    {
    }

    Outcome boss(const google::protobuf::game_boss_block& request, google::protobuf::game_boss_block& reply);
    Outcome pvp(const google::protobuf::game_pvp_block& request, google::protobuf::game_pvp_block& reply);
    Outcome top10(const google::protobuf::game_top10_block& request, google::protobuf::game_top10_block& reply);

private:
    GameContext& m_context;
};

}  // namespace testserver
