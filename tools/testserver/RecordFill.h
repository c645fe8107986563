#pragma once

#include "GameContent.h"
#include "WorldState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace google::protobuf {
class activity_info_block;
class boss_base_info_block;
class card_info_block;
class card_result_block;
class euipment_info_block;
class explore_subbattle_behemoth;
class fragment_info_block;
class friend_detail_block;
class friend_info_block;
class item_block;
class player_cardlist_block;
class player_info_block;
class player_props_block;
class player_res_block;
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace testserver {

class ServerTables;

// The shared records of the replies, filled from the world's state the same
// way wherever a reply carries them.
namespace fill {

// Experience, AP and BC, in any block that names them exp_now, body_now,
// body_max, fight_now and fight_max.
template <typename Block>
void bars(Block& block, const Player& player)
{
    block.set_exp_now(static_cast<std::uint32_t>(player.exp));
    block.set_body_now(static_cast<std::uint32_t>(player.bodyNow));
    block.set_body_max(static_cast<std::uint32_t>(player.bodyMax));
    block.set_fight_now(static_cast<std::uint32_t>(player.fightNow));
    block.set_fight_max(static_cast<std::uint32_t>(player.fightMax));
}

// The bars with their restore stamps and the cash: the player's values
// after an exploration step or a fight.
template <typename Body>
void afterAction(Body& body, const Player& player)
{
    bars(body, player);
    body.set_body_lasttime(player.bodyLast);
    body.set_fight_lasttime(player.fightLast);
    body.set_cash(player.cash);
}

// The body of a won or lost duel or stage fight, but for its reward and
// event points.
template <typename Body>
void afterDuel(Body& body, const Player& player, bool won, const std::string& log)
{
    afterAction(body, player);
    body.set_issuccess(won);
    body.set_soullamp(player.soullamp);
    body.set_fight_log(log);
    body.set_soullamp_effect(player.soullampEffect);
    body.set_soullamp_plus(player.soullampPlus);
    body.set_coin(player.coin);
}

void card(google::protobuf::card_info_block& block, const OwnedCard& card);
// A card that an action gained: new when its type was never owned before,
// else an old one.
void gainedCard(google::protobuf::card_result_block& block, const OwnedCard& card, bool typeKnownBefore);
void equipment(google::protobuf::euipment_info_block& block, const OwnedEquipment& piece);
void playerInfo(google::protobuf::player_info_block& block, const Player& player);
void playerRes(google::protobuf::player_res_block& block, const Player& player);
void playerProps(google::protobuf::player_props_block& block, const Player& player);
// The troop, every card and the card limit.
void cardList(google::protobuf::player_cardlist_block& block, const Player& player);
void friendInfo(google::protobuf::friend_info_block& block, const Player& player, bool withInviteCode);
void friendDetail(google::protobuf::friend_detail_block& block, const Player& player);
void fragment(google::protobuf::fragment_info_block& block, const GameContent::Fragment& fragment, int count);
// One entry per running activity event, with the player's points in it.
void activities(google::protobuf::RepeatedPtrField<google::protobuf::activity_info_block>& list, const Player& player);
// The player's new amounts of `items` (reward ids: currencies or item counts).
void holdings(google::protobuf::RepeatedPtrField<google::protobuf::item_block>& list, const Player& player,
              const std::vector<int>& items);

// A boss as a player sees it in a list: its state for that player.
void bossBase(google::protobuf::boss_base_info_block& block, const Boss& boss, World& world,
              const ServerTables& tables, const Player& viewer, std::uint32_t now);
void behemoth(google::protobuf::explore_subbattle_behemoth& block, const Boss& boss, World& world,
              const ServerTables& tables);

}  // namespace fill

// The state of a boss for one player: 4 open to fights, 2 beaten with a
// reward to collect, 1 collected, 3 escaped, 5 beaten without this player.
int bossStatus(const Boss& boss, const Player& viewer, std::uint32_t now);
[[nodiscard]] bool bossOpen(const Boss& boss, std::uint32_t now);

}  // namespace testserver
