/*
 * Builds the sides that FightComposer fights with, from a player's troop or from a bare list of
 * card types. troop and ofTypes both start each fighter with card, sum its HP into the side's pool
 * and look up the combos once the cards are complete. Both leave the side at full HP.
 */
#include "Fighters.h"

#include "ServerTables.h"
#include "WorldState.h"

#include <algorithm>

namespace testserver::fighters {

FightComposer::Card card(const ServerTables& tables, int type, int level)
{
    FightComposer::Card fighter;
    fighter.type = type;
    fighter.level = level;
    ServerTables::Stats stats = tables.statsAt(type, level);
    fighter.atk = stats.atk;
    fighter.hp = stats.hp;
    // Without a table row element and skill stay 0, so the card gets no element bonus and never
    // uses a skill or heals.
    if (const ServerTables::CardType* row = tables.card(type)) {
        fighter.element = row->element;
        fighter.skill = row->skill;
    }
    return fighter;
}

std::vector<int> combos(const ServerTables& tables, const std::vector<FightComposer::Card>& cards)
{
    auto has = [&](int type) {
        return std::any_of(cards.begin(), cards.end(), [&](const FightComposer::Card& c) { return c.type == type; });
    };
    std::vector<int> found;
    for (const ServerTables::Combo& combo : tables.combos()) {
        if (has(combo.first) && has(combo.second))
            found.push_back(combo.id);
    }
    return found;
}

FightComposer::Side troop(const Player& player, const ServerTables& tables)
{
    FightComposer::Side side;
    for (const std::string& uid : player.troop) {
        auto owned = player.cards.find(uid);
        // A uid the player doesn't own takes no slot; the next card moves up.
        if (owned == player.cards.end() || side.cards.size() >= FightComposer::kMaxCards)
            continue;
        FightComposer::Card fighter = card(tables, owned->second.type, owned->second.level);
        for (std::uint32_t worn : owned->second.equipment) {
            auto piece = player.equipment.find(worn);
            if (piece == player.equipment.end())
                continue;
            if (const ServerTables::EquipmentType* row = tables.equipment(piece->second.type)) {
                // Level 1 gives the base values; a piece with attack 10 and 3 per level adds 10 +
                // 3 * 3 = 19 at level 4.
                int above = piece->second.level - 1;
                fighter.atk += row->atk + above * row->atkUp;
                fighter.def += row->def + above * row->defUp;
                fighter.hp += row->hp + above * row->hpUp;
            }
        }
        // Summed after the equipment loop, so the pool includes the HP of worn pieces.
        side.hp += fighter.hp;
        side.cards.push_back(fighter);
    }
    side.maxHp = side.hp;
    side.pictureCode = static_cast<int>(rules::iconOf(player));
    side.combos = combos(tables, side.cards);
    return side;
}

FightComposer::Side ofTypes(const ServerTables& tables, const std::vector<int>& types, int level)
{
    FightComposer::Side side;
    for (int type : types) {
        FightComposer::Card fighter = card(tables, type, level);
        side.hp += fighter.hp;
        side.cards.push_back(fighter);
    }
    side.maxHp = side.hp;
    // Level 5 with first type 12 gives 50012; an empty list has no front and keeps 0.
    if (!types.empty())
        side.pictureCode = level * 10000 + types.front();
    side.combos = combos(tables, side.cards);
    return side;
}

}  // namespace testserver::fighters
