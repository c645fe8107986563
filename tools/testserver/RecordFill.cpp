/*
 * Copies world state into the protobuf blocks that replies carry, and works out a boss's state for
 * one viewer. The fillers read the player, card, equipment or boss they are given and write only
 * to the block, so a caller changes the world first and fills afterwards. Larger records are built
 * from smaller ones: card lists and gained cards go through card(), friend details through
 * equipment(), and both boss records share looksOf() for the fields taken from the card tables.
 * Signed counters are cast to the unsigned fields without a range check, so they must not be
 * negative.
 */
#include "RecordFill.h"

#include "ServerTables.h"
#include "WorldState.h"

#include "game_block.pb.h"

namespace testserver {

// Health is tested before time, so a boss beaten within its time never turns into an escaped one
// later. Having fought means having an entry in boss.attacks; the viewer's damage does not matter.
int bossStatus(const Boss& boss, const Player& viewer, std::uint32_t now)
{
    bool fought = boss.attacks.count(viewer.uid) != 0;
    // Beaten means exactly 0, so code that lowers hpNow has to stop there. A negative value would
    // match neither this test nor bossOpen() and would be reported as escaped.
    if (boss.hpNow == 0) {
        if (!fought)
            return google::protobuf::boss_base_info_block::MSG_BOSS_BASE_SUCCESS_NOLOOT;
        // boss.looted holds the players who have collected, so one fighter's collecting leaves the
        // reward waiting for the others.
        return boss.looted.count(viewer.uid) ? google::protobuf::boss_base_info_block::MSG_BOSS_BASE_SUCCESS_LOOT
                                             : google::protobuf::boss_base_info_block::MSG_BOSS_BASE_SUCCESS_UNLOOT;
    }
    return bossOpen(boss, now) ? google::protobuf::boss_base_info_block::MSG_BOSS_BASE_FIGHTING
                               : google::protobuf::boss_base_info_block::MSG_BOSS_BASE_FAILURE;
}

// The end of the time is exclusive. A boss found at 1000 with 5 rest minutes has the limit 1000 +
// 5 * 60 = 1300: it is open at 1299 and closed at 1300.
bool bossOpen(const Boss& boss, std::uint32_t now)
{
    return boss.hpNow > 0 && now < boss.findTime + static_cast<std::uint32_t>(boss.restMinutes) * 60;
}

namespace fill {

void card(google::protobuf::card_info_block& block, const OwnedCard& card)
{
    block.set_cardid(card.uid);
    block.set_cardtype(static_cast<std::uint32_t>(card.type));
    block.set_level_now(static_cast<std::uint32_t>(card.level));
    block.set_cardexp(static_cast<std::uint32_t>(card.exp));
    block.set_skill_level(static_cast<std::uint32_t>(card.skillLevel));
    block.set_level_max(static_cast<std::uint32_t>(card.levelMax));
    block.set_find_time(card.findTime);
    for (std::uint32_t uid : card.equipment)
        block.add_equipment_uid(uid);
}

// The caller has to find out whether the type was known before it adds the card, because
// afterwards the player's cards already contain that type.
void gainedCard(google::protobuf::card_result_block& block, const OwnedCard& gained, bool typeKnownBefore)
{
    block.set_type(typeKnownBefore ? google::protobuf::card_result_block::MSG_CARD_RESULT_OLD
                                   : google::protobuf::card_result_block::MSG_CARD_RESULT_NEW);
    block.set_card_uid(gained.uid);
    // The parameter is called gained because a parameter named card would hide the function called
    // here.
    card(*block.mutable_mcard_info_block(), gained);
}

void equipment(google::protobuf::euipment_info_block& block, const OwnedEquipment& piece)
{
    block.set_equipment_uid(piece.uid);
    block.set_equipment_id(static_cast<std::uint32_t>(piece.type));
    block.set_equipment_lv(static_cast<std::uint32_t>(piece.level));
    block.set_equipment_time(piece.time);
    // A piece in the bag leaves card_uid unset instead of sending an empty string.
    if (!piece.cardUid.empty())
        block.set_card_uid(piece.cardUid);
}

void playerInfo(google::protobuf::player_info_block& block, const Player& player)
{
    block.set_level(static_cast<std::uint32_t>(player.level));
    // The bars go out as stored, next to their restore stamps below; nothing is advanced to the
    // current time here.
    bars(block, player);
    block.set_iconid(player.iconCard);
    block.set_coin_today(static_cast<std::uint32_t>(player.coinToday));
    block.set_friend_num(static_cast<std::uint32_t>(player.friends.size()));
    block.set_card_now(static_cast<std::uint32_t>(player.cards.size()));
    block.set_card_max(static_cast<std::uint32_t>(player.cardMax));
    block.set_body_lasttime(player.bodyLast);
    block.set_fight_lasttime(player.fightLast);
    block.set_friend_max(static_cast<std::uint32_t>(player.friendMax));
    block.set_honor(player.honor);
    // Integer division raises the equipment limit by one every ten levels: level 9 gives 1, level
    // 10 gives 2, level 32 gives 4.
    block.set_equipment_max_lv(static_cast<std::uint32_t>(1 + player.level / 10));
}

void playerRes(google::protobuf::player_res_block& block, const Player& player)
{
    block.set_cash(player.cash);
    block.set_coin(player.coin);
    block.set_soul(player.soul);
    block.set_soullamp_plus(player.soullampPlus);
    block.set_soullamp(player.soullamp);
    block.set_first_use(player.firstUse);
}

void playerProps(google::protobuf::player_props_block& block, const Player& player)
{
    // Most of these fields are plain item counts looked up by item id; a returning player seeded
    // with three of item 5009 gets body_medica 3. soullamp_effect is the exception and comes from
    // a field of the player.
    auto count = [&](int item) { return static_cast<std::uint32_t>(rules::itemCount(player, item)); };
    block.set_body_medica(count(5009));
    block.set_fight_medica(count(5010));
    block.set_stone(count(5015));
    block.set_skill_rouleau(count(5014));
    block.set_soullamp_effect(player.soullampEffect);
    block.set_month_card(count(5016));
    block.set_tian_ming(count(5017));
    block.set_r1_potu(count(5018));
    block.set_r2_hunyuantu(count(5019));
    block.set_r3_baoyu(count(5020));
    block.set_r4_xinghunyu(count(5021));
    block.set_r5_xuantie(count(5022));
    block.set_r6_butianshi(count(5023));
    block.set_box_raffle_num(count(5999));
}

void cardList(google::protobuf::player_cardlist_block& block, const Player& player)
{
    // The troop is sent as card uids only, in troop order. The full records follow in the next
    // loop, which includes the troop's cards, so a uid can be matched to its record.
    for (const std::string& uid : player.troop)
        block.add_troop(uid);
    for (const auto& entry : player.cards)
        card(*block.add_mcard_info_block(), entry.second);
    block.set_iconid(player.iconCard);
    block.set_card_max(static_cast<std::uint32_t>(player.cardMax));
}

void friendInfo(google::protobuf::friend_info_block& block, const Player& player, bool withInviteCode)
{
    block.set_uid(player.uid);
    block.set_nickname(player.nickname);
    block.set_level(static_cast<std::uint32_t>(player.level));
    block.set_friend_now(static_cast<std::uint32_t>(player.friends.size()));
    // This is the number from rules::iconOf(), while playerInfo() and cardList() send the icon
    // card's uid.
    block.set_icon_id(rules::iconOf(player));
    block.set_lasttime(player.lastLogin);
    block.set_friend_max(static_cast<std::uint32_t>(player.friendMax));
    if (withInviteCode)
        block.set_invite_code(player.codeId);
}

void friendDetail(google::protobuf::friend_detail_block& block, const Player& player)
{
    block.set_level(static_cast<std::uint32_t>(player.level));
    bars(block, player);
    block.set_iconid(rules::iconOf(player));
    block.set_coin_today(static_cast<std::uint32_t>(player.coinToday));
    block.set_friend_num(static_cast<std::uint32_t>(player.friends.size()));
    block.set_card_now(static_cast<std::uint32_t>(player.cards.size()));
    block.set_card_max(static_cast<std::uint32_t>(player.cardMax));
    // Points are summed over every event the player has an entry for: 120 duel points and 80 boss
    // points give 200.
    int points = 0;
    for (const auto& entry : player.events)
        points += entry.second;
    block.set_activity_point(static_cast<std::uint32_t>(points));
    // Both titles are tiers of ten, rounded down: level 32 gives 3, and 7 victories give 0.
    block.set_title1(static_cast<std::uint32_t>(player.level / 10));
    block.set_title2(static_cast<std::uint32_t>(player.victories / 10));
    block.set_friend_max(static_cast<std::uint32_t>(player.friendMax));
    block.set_honor(player.honor);
    block.set_victory_num(static_cast<std::uint32_t>(player.victories));
    block.set_lose_num(static_cast<std::uint32_t>(player.losses));
    block.set_code_id(player.codeId);
    // The pieces that the troop wears.
    auto* worn = block.mutable_mcard_equipment_block();
    for (const auto& entry : player.equipment) {
        if (!entry.second.cardUid.empty())
            equipment(*worn->add_meuipment_info_block(), entry.second);
    }
}

void fragment(google::protobuf::fragment_info_block& block, const GameContent::Fragment& fragment, int count)
{
    block.set_fragment_id(static_cast<std::uint32_t>(fragment.id));
    block.set_fragment_num(static_cast<std::uint32_t>(count));
    block.set_fragment_name(fragment.name);
    block.set_fragment_icon(static_cast<std::uint32_t>(fragment.icon));
}

// Both events are listed in this fixed order even for a player without points. The lookup uses
// find() because the player is const and a missing entry has to read as 0 without being created.
void activities(google::protobuf::RepeatedPtrField<google::protobuf::activity_info_block>& list, const Player& player)
{
    for (int event : { GameContent::kPvpEvent, GameContent::kBossEvent }) {
        auto* entry = list.Add();
        entry->set_event_type(static_cast<std::uint32_t>(event));
        auto found = player.events.find(event);
        entry->set_point_activity(found == player.events.end() ? 0 : static_cast<std::uint32_t>(found->second));
    }
}

// Writes one entry per id in the order given, repeating an id that occurs twice. The amounts are
// totals and not gains, so rewards must be applied to the player before this call.
void holdings(google::protobuf::RepeatedPtrField<google::protobuf::item_block>& list, const Player& player,
              const std::vector<int>& items)
{
    for (int item : items) {
        auto* entry = list.Add();
        entry->set_item_id(static_cast<std::uint32_t>(item));
        entry->set_item_num(rules::holding(player, item));
    }
}

namespace {

struct BossLooks {
    std::string name;
    std::string picture;
    int element = 0;
    int rare = 0;
};

// The picture name joins the card's icon and the picture status for the boss's level: icon 12 with
// status 1 gives "12_1". A type that the tables do not know keeps the defaults, empty strings and
// zeros, so the boss can still be sent.
BossLooks looksOf(const Boss& boss, const ServerTables& tables)
{
    BossLooks looks;
    if (const ServerTables::CardType* card = tables.card(boss.type)) {
        looks.name = card->name;
        looks.picture = std::to_string(card->icon) + "_" + std::to_string(tables.pictureStatus(boss.type, boss.level));
        looks.element = card->element;
        looks.rare = card->rare;
    }
    return looks;
}

}  // namespace

void bossBase(google::protobuf::boss_base_info_block& block, const Boss& boss, World& world,
              const ServerTables& tables, const Player& viewer, std::uint32_t now)
{
    BossLooks looks = looksOf(boss, tables);
    // The finder may not be found in the world; the record then carries an empty name and icon 0.
    const Player* finder = world.find(boss.finderUid);
    block.set_boss_uid(boss.uid);
    block.set_boss_type(static_cast<std::uint32_t>(boss.type));
    block.set_boss_level(static_cast<std::uint32_t>(boss.level));
    block.set_find_time(boss.findTime);
    block.set_find_name(finder ? finder->nickname : std::string());
    // bossStatus() returns a plain int because its header only forward-declares the block, whose
    // nested enum cannot be named there; hence the cast back.
    block.set_status(static_cast<google::protobuf::boss_base_info_block::Status>(bossStatus(boss, viewer, now)));
    block.set_find_icon(finder ? rules::iconOf(*finder) : 0);
    block.set_find_scene(static_cast<std::uint32_t>(boss.findScene));
    block.set_beast_name(looks.name);
    block.set_beast_image_path(looks.picture);
    block.set_elemnt(static_cast<std::uint32_t>(looks.element));
    block.set_rare_lv(static_cast<std::uint32_t>(looks.rare));
    block.set_rest_time(static_cast<std::uint32_t>(boss.restMinutes));
}

// Unlike bossBase(), this record carries health and cost but no status, so it needs neither a
// viewer nor the time and is the same for every player.
void behemoth(google::protobuf::explore_subbattle_behemoth& block, const Boss& boss, World& world,
              const ServerTables& tables)
{
    BossLooks looks = looksOf(boss, tables);
    const Player* finder = world.find(boss.finderUid);
    block.set_behemothid(boss.uid);
    block.set_behemoth_type(static_cast<std::uint32_t>(boss.type));
    block.set_level(static_cast<std::uint32_t>(boss.level));
    block.set_find_time(boss.findTime);
    block.set_hp_now(static_cast<std::uint32_t>(boss.hpNow));
    block.set_hp_max(static_cast<std::uint32_t>(boss.hpMax));
    block.set_cost(static_cast<std::uint32_t>(boss.cost));
    block.set_find_name(finder ? finder->nickname : std::string());
    block.set_beast_name(looks.name);
    block.set_beast_image_path(looks.picture);
    block.set_elemnt(static_cast<std::uint32_t>(looks.element));
    block.set_rare_lv(static_cast<std::uint32_t>(looks.rare));
    block.set_rest_time(static_cast<std::uint32_t>(boss.restMinutes));
}

}  // namespace fill

}  // namespace testserver
