#pragma once

#include "FightComposer.h"

#include <vector>

namespace testserver {

class ServerTables;
struct Player;

// The sides of the server's fights, from the world's cards and the tables.
namespace fighters {

// A card of a type at a level: the table's attack and HP at that level.
[[nodiscard]] FightComposer::Card card(const ServerTables& tables, int type, int level);
// The player's troop in troop order, each card with the attack, defence
// and HP of its worn equipment added; the side's HP is the cards' total.
[[nodiscard]] FightComposer::Side troop(const Player& player, const ServerTables& tables);
// A side of cards of the given types, all at one level.
[[nodiscard]] FightComposer::Side ofTypes(const ServerTables& tables, const std::vector<int>& types, int level);
// The combos whose two card types are both in the side.
[[nodiscard]] std::vector<int> combos(const ServerTables& tables, const std::vector<FightComposer::Card>& cards);

}  // namespace fighters

}  // namespace testserver
