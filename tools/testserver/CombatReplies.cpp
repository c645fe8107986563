/*
 * Answers the boss, duel and ranking requests of one player by reading and changing the shared
 * World and filling a protobuf reply. A fight is checked, the two sides are built by fighters,
 * FightComposer works out the battle, and its result is booked on the players, the boss and the
 * reply. The handlers meet in the stored state: a boss fight leaves an attack entry that later
 * makes the boss visible and its card collectable, while boss fights and won duels add the event
 * points by which top10 sorts. A refused request returns a code instead of a filled success block.
 */
#include "CombatReplies.h"

#include "FightComposer.h"
#include "Fighters.h"
#include "GameContent.h"
#include "RecordFill.h"
#include "ServerClock.h"
#include "ServerTables.h"
#include "WorldState.h"

#include "game_block.pb.h"

#include <algorithm>
#include <cstdlib>

namespace testserver {

namespace pb = google::protobuf;

namespace {

// Refusal codes carried by a failed Outcome. kNotOpen stands for the level gate of the duels and
// also answers an info request whose boss or player is not in the world.
constexpr std::uint32_t kNotOpen = 1;
constexpr std::uint32_t kProtocol = 901;
constexpr std::uint32_t kFriendNone = 1411;
constexpr std::uint32_t kTroopZero = 1511;
constexpr std::uint32_t kBossDead = 1800;
constexpr std::uint32_t kBossLackFight = 1801;
constexpr std::uint32_t kBossNoExist = 1803;
constexpr std::uint32_t kBossEscape = 1804;
constexpr std::uint32_t kBossSearchZero = 1805;
constexpr std::uint32_t kBossGetCardFull = 1806;
constexpr std::uint32_t kBossNoBonus = 1808;
constexpr std::uint32_t kPvpLackFight = 1900;
constexpr std::uint32_t kPvpRepeat = 1901;
constexpr std::uint32_t kPvpNoRank = 1902;
// Seconds that must pass before a player may start another duel with the same opponent, whether
// the last one was won or lost.
constexpr std::uint32_t kDuelPause = 600;

// One of the three ties is enough. The attacks test keeps a boss in the list of a player who
// fought it without being a friend of its finder. HP plays no part, so a beaten boss remains
// visible.
bool visible(const Boss& boss, const Player& player)
{
    return boss.finderUid == player.uid || player.friends.count(boss.finderUid) || boss.attacks.count(player.uid);
}

// A player without an entry for the event has 0 points; the lookup goes through find because
// operator[] would need a mutable player and would add an entry.
int points(const Player& player, int event)
{
    auto found = player.events.find(event);
    return found == player.events.end() ? 0 : found->second;
}

// The end of the PvP period: the next Monday midnight of the server clock.
std::uint32_t periodEnd(std::uint32_t now)
{
    // Weekday 0 is Monday. Day 4 gives (4 + 3) % 7 = 0 and so day 11; day 10 gives 6 and also day
    // 11. On a Monday the result is therefore the following Monday, never the current day.
    int day = ServerClock::dayOf(now);
    int weekday = (day + 3) % 7;
    return static_cast<std::uint32_t>(day - weekday + 7) * static_cast<std::uint32_t>(ServerClock::kDay);
}

}  // namespace

// The reply type is set before any check, so it is present on failures too. A request type without
// a case leaves the switch and is answered with kProtocol.
Outcome CombatReplies::boss(const pb::game_boss_block& request, pb::game_boss_block& reply)
{
    World& world = m_context.world;
    Player& player = m_context.player;
    const ServerTables& tables = m_context.tables;
    const GameContent& content = m_context.content;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());

    switch (request.type()) {
    case pb::game_boss_block::MSG_BOSS_ENTER:
    case pb::game_boss_block::MSG_BOSS_SEARCH: {
        bool search = request.type() == pb::game_boss_block::MSG_BOSS_SEARCH;
        std::vector<const Boss*> found;
        for (const auto& entry : world.bosses) {
            const Boss& boss = entry.second;
            // Entering and searching give lists that cannot overlap: a search offers bosses the
            // player has no tie to yet, and only while they are open, whereas entering shows the
            // bosses already tied to the player, open or not.
            if (search ? !visible(boss, player) && bossOpen(boss, now) : visible(boss, player))
                found.push_back(&boss);
        }
        if (found.empty())
            return Outcome::failure(kBossSearchZero);
        // Both replies carry the same kind of list in different blocks, so only the pointer to the
        // list is chosen here and one loop fills it.
        pb::RepeatedPtrField<pb::boss_base_info_block>* list = nullptr;
        if (search) {
            auto* out = reply.mutable_mboss_search_block();
            out->set_type(pb::boss_search_block::MSG_BOSS_SEARCH_SUCCESS);
            list = out->mutable_mboss_search_success()->mutable_mboss_base_info_block();
        } else {
            auto* out = reply.mutable_mboss_enter_block();
            out->set_type(pb::boss_enter_block::MSG_BOSS_ENTER_SUCCESS);
            list = out->mutable_mboss_enter_success()->mutable_mboss_base_info_block();
        }
        for (const Boss* boss : found)
            fill::bossBase(*list->Add(), *boss, world, tables, player, now);
        return Outcome::success();
    }
    case pb::game_boss_block::MSG_BOSS_INFO: {
        const pb::boss_info_block& info = request.mboss_info_block();
        auto found = world.bosses.find(info.boss_uid());
        if (found == world.bosses.end())
            return Outcome::failure(kNotOpen);
        const Boss& boss = found->second;
        auto* out = reply.mutable_mboss_info_block();
        out->set_type(pb::boss_info_block::MSG_BOSS_INFO_SUCCESS);
        out->set_boss_uid(info.boss_uid());
        auto* detail = out->mutable_mboss_info_success()->mutable_mboss_detail_info_block();
        fill::bossBase(*detail->mutable_mboss_base_info_block(), boss, world, tables, player, now);
        for (const auto& [uid, attack] : boss.attacks) {
            // The attack entries hold only uids, so the name and icon are looked up now. A fighter
            // who cannot be found keeps the line with its damage and rounds, with an empty name
            // and icon 0.
            const Player* fighter = world.find(uid);
            auto* line = detail->add_mboss_fightlog_block();
            line->set_uid(uid);
            line->set_nickname(fighter ? fighter->nickname : std::string());
            line->set_icon_id(fighter ? rules::iconOf(*fighter) : 0);
            line->set_damage(static_cast<std::uint32_t>(attack.damage));
            line->set_round(static_cast<std::uint32_t>(attack.rounds));
        }
        detail->set_hp_now(static_cast<std::uint32_t>(boss.hpNow));
        detail->set_hp_max(static_cast<std::uint32_t>(boss.hpMax));
        detail->set_cost(static_cast<std::uint32_t>(boss.cost));
        return Outcome::success();
    }
    case pb::game_boss_block::MSG_BOSS_FIGHT: {
        const pb::boss_fight_block& fight = request.mboss_fight_block();
        auto found = world.bosses.find(fight.boss_uid());
        if (found == world.bosses.end())
            return Outcome::failure(kBossNoExist);
        Boss& boss = found->second;
        // This test comes before bossOpen so that a beaten boss is reported as dead and not as
        // escaped.
        if (boss.hpNow == 0)
            return Outcome::failure(kBossDead);
        if (!bossOpen(boss, now))
            return Outcome::failure(kBossEscape);
        // A mult of 0 counts as 1, so a fight cannot be had for nothing that way. A boss cost of 3
        // with mult 2 takes 6 BC.
        int cost = boss.cost * static_cast<int>(std::max(1u, fight.mult()));
        if (!rules::spendBc(player, cost, now))
            return Outcome::failure(kBossLackFight);
        // The BC is already spent at this point, which is why an empty troop has to hand back the
        // same amount before the request is refused.
        FightComposer::Side side = fighters::troop(player, tables);
        if (side.cards.empty()) {
            rules::addBc(player, cost, now);
            return Outcome::failure(kTroopZero);
        }
        // The boss fights as a side made from its own type and level. Its HP is then replaced with
        // what earlier fights left, so that damage by different players adds up. The picture code
        // joins both values: level 12 and type 3 give 120003.
        FightComposer::Side opponent = fighters::ofTypes(tables, { boss.type }, boss.level);
        opponent.pictureCode = boss.level * 10000 + boss.type;
        opponent.hp = boss.hpNow;
        opponent.maxHp = boss.hpMax;
        FightComposer::Result result = FightComposer::compose(side, opponent, FightComposer::Kind::Boss, 3);
        // The remaining HP goes back to the stored boss, and operator[] creates the player's
        // attack entry on the first fight. That entry is needed later: visible and MSG_BOSS_GET
        // both look for it.
        boss.hpNow = result.hp2;
        Boss::Attack& attack = boss.attacks[player.uid];
        attack.damage += result.damageDealt;
        attack.rounds += result.attacks;

        auto* out = reply.mutable_mboss_fight_block();
        out->set_type(pb::boss_fight_block::MSG_BOSS_FIGHT_SUCCESS);
        out->set_boss_uid(fight.boss_uid());
        out->set_mult(fight.mult());
        auto* success = out->mutable_mboss_fight_success();
        success->set_cleanup(result.won);
        success->mutable_mboss_fight_detaillog_block()->set_fight_log(result.log);
        auto* reward = success->mutable_mboss_fight_reward_block();
        // Cash, experience and points are paid for a lost fight too. At level 10 the fight gives
        // 40 cash and 40 experience. Points use whole hundreds of damage: 1234 damage gives 12, or
        // 62 when the boss is beaten.
        int cash = 20 + 2 * boss.level;
        int exp = 4 * boss.level;
        int eventPoints = result.damageDealt / 100 + (result.won ? 50 : 0);
        player.cash += static_cast<std::uint32_t>(cash);
        player.events[GameContent::kBossEvent] = points(player, GameContent::kBossEvent) + eventPoints;
        reward->set_cash_add(static_cast<std::uint32_t>(cash));
        reward->set_exp_add(static_cast<std::uint32_t>(exp));
        // The reply takes the amount that winCoins returns, not the amount asked for, so the two
        // may differ without the reply going wrong.
        reward->set_coin_add(rules::winCoins(player, 10 * boss.level, now));
        reward->set_point_activity_add(static_cast<std::uint32_t>(eventPoints));
        if (result.won) {
            // The content has to define fragment 6002, because the pointer is used without a test;
            // the same holds for 6003 in MSG_BOSS_GET.
            const GameContent::Fragment* fragment = content.fragment(6002);
            player.fragments[fragment->id] += 1;
            fill::fragment(*reward->add_mfragment_info_block(), *fragment, 1);
            // A boss awakens at most one successor, and the upper bound ends the chain: level 38
            // still awakens one of level 43, which awakens none.
            if (boss.level >= 10 && boss.level < 40 && !boss.awakened) {
                // The beaten boss awakens a stronger one for its finder.
                boss.awakened = true;
                // The type moves on by one and wraps after 8, so 3 becomes 4 and 8 becomes 1. The
                // new boss belongs to the old one's finder, who need not be the player who won.
                Boss& stored = rules::addBoss(world, tables, boss.finderUid, boss.type % 8 + 1, boss.level + 5,
                                              boss.findScene, now, 6 * 60);
                fill::behemoth(*success->mutable_mexplore_subbattle_behemoth(), stored, world, tables);
            }
        }
        // Experience and restoring come before afterAction, so the block filled from the player
        // describes the state after the whole fight.
        reward->set_levelup(rules::gainExp(player, exp, now));
        rules::restore(player, now);
        fill::afterAction(*success, player);
        success->set_coin(player.coin);
        success->set_point_activity(static_cast<std::uint32_t>(points(player, GameContent::kBossEvent)));
        return Outcome::success();
    }
    case pb::game_boss_block::MSG_BOSS_GET: {
        std::vector<Boss*> pending;
        for (auto& entry : world.bosses) {
            Boss& boss = entry.second;
            // The looted set is what makes the collection happen once per player and boss. Other
            // fighters of the same boss keep their own claim.
            if (boss.hpNow == 0 && boss.attacks.count(player.uid) && !boss.looted.count(player.uid))
                pending.push_back(&boss);
        }
        if (pending.empty())
            return Outcome::failure(kBossNoBonus);
        // Room is needed for all pending cards together. With 58 of 60 places taken and 3 bosses
        // pending the request is refused, and since nothing has been marked as looted, all three
        // can be collected later.
        if (static_cast<int>(player.cards.size() + pending.size()) > player.cardMax)
            return Outcome::failure(kBossGetCardFull);
        auto* out = reply.mutable_mboss_get_block();
        out->set_type(pb::boss_get_block::MSG_BOSS_GET_SUCCESS);
        auto* success = out->mutable_mboss_get_success();
        const GameContent::Fragment* fragment = content.fragment(6003);
        for (Boss* boss : pending) {
            boss->looted.insert(player.uid);
            fill::card(*success->add_mcard_info_block(), rules::addCard(world, player, tables, boss->type, 1, now));
            success->add_boss_list(boss->uid);
            player.fragments[fragment->id] += 1;
        }
        // The loop adds one fragment per boss; the reply reports them as a single record with the
        // total.
        fill::fragment(*success->add_mfragment_info_block(), *fragment, static_cast<int>(pending.size()));
        success->set_boss_get(false);
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

// Entering, listing and fighting need the player to have reached kPvpLevel. The grade log and the
// player details are answered without looking at the level.
Outcome CombatReplies::pvp(const pb::game_pvp_block& request, pb::game_pvp_block& reply)
{
    World& world = m_context.world;
    Player& player = m_context.player;
    const ServerTables& tables = m_context.tables;
    const GameContent& content = m_context.content;
    std::uint32_t now = m_context.now;
    reply.set_type(request.type());
    bool open = player.level >= GameContent::kPvpLevel;

    switch (request.type()) {
    case pb::game_pvp_block::MSG_PVP_ENTER: {
        if (!open)
            return Outcome::failure(kNotOpen);
        // Restoring first brings the fight points up to the present before they are copied into
        // the reply.
        rules::restore(player, now);
        auto* out = reply.mutable_mpvp_enter_block();
        out->set_type(pb::pvp_enter_block::MSG_PVP_ENTER_SUCCESS);
        auto* success = out->mutable_mpvp_enter_success();
        success->set_soullamp(player.soullamp);
        success->set_soullamp_effect(player.soullampEffect);
        success->set_soullamp_plus(player.soullampPlus);
        success->set_point_activity(static_cast<std::uint32_t>(points(player, GameContent::kPvpEvent)));
        success->set_point_victory(static_cast<std::uint32_t>(player.victories));
        success->set_point_lose(static_cast<std::uint32_t>(player.losses));
        success->set_fight_now(static_cast<std::uint32_t>(player.fightNow));
        success->set_fight_max(static_cast<std::uint32_t>(player.fightMax));
        success->set_fight_lasttime(player.fightLast);
        success->set_end_time(periodEnd(now));
        for (int type : content.pvpCards()) {
            auto* card = success->add_card_list();
            card->set_card_type(static_cast<std::uint32_t>(type));
            card->set_is_has(rules::cardsOwnedOfType(player, type) > 0);
        }
        success->set_bc_cost(GameContent::kPvpCost);
        return Outcome::success();
    }
    case pb::game_pvp_block::MSG_PVP_LIST: {
        if (!open)
            return Outcome::failure(kNotOpen);
        std::vector<const Player*> opponents;
        for (const auto& [uid, other] : world.players) {
            // Players with an empty troop are left out because MSG_PVP_FIGHT refuses them as
            // opponents.
            if (uid != player.uid && !other.troop.empty())
                opponents.push_back(&other);
        }
        // The nearest levels come first, and the stable sort keeps equally distant players in the
        // order of world.players. For a player of level 20, levels 18 and 22 tie and both come
        // before 25.
        std::stable_sort(opponents.begin(), opponents.end(), [&](const Player* a, const Player* b) {
            return std::abs(a->level - player.level) < std::abs(b->level - player.level);
        });
        if (opponents.size() > 5)
            opponents.resize(5);
        auto* out = reply.mutable_mpvp_list_block();
        out->set_type(pb::pvp_list_block::MSG_PVP_LIST_SUCCESS);
        auto* success = out->mutable_mpvp_list_success();
        for (const Player* other : opponents) {
            auto* entry = success->add_pvp_player();
            entry->set_player_uid(other->uid);
            entry->set_nickname(other->nickname);
            entry->set_level(static_cast<std::uint32_t>(other->level));
            entry->set_friend_now(static_cast<std::uint32_t>(other->friends.size()));
            entry->set_icon_id(rules::iconOf(*other));
            entry->set_friend_max(static_cast<std::uint32_t>(other->friendMax));
            entry->set_card_now(static_cast<std::uint32_t>(other->cards.size()));
            entry->set_card_max(static_cast<std::uint32_t>(other->cardMax));
        }
        return Outcome::success();
    }
    case pb::game_pvp_block::MSG_PVP_FIGHT: {
        std::uint32_t opponentUid = request.mpvp_fight_block().mpvp_fight_request().player_id();
        Player* opponent = world.find(opponentUid);
        if (!opponent || opponentUid == player.uid || opponent->troop.empty())
            return Outcome::failure(kProtocol);
        if (!open)
            return Outcome::failure(kNotOpen);
        // With a duel at time 1000 the next one is refused up to 1599 and accepted from 1600.
        auto last = player.lastDuel.find(opponentUid);
        if (last != player.lastDuel.end() && now < last->second + kDuelPause)
            return Outcome::failure(kPvpRepeat);
        // The troop is checked before the BC is spent, so unlike in the boss fight no refusal has
        // to give anything back.
        FightComposer::Side side = fighters::troop(player, tables);
        if (side.cards.empty())
            return Outcome::failure(kTroopZero);
        if (!rules::spendBc(player, GameContent::kPvpCost, now))
            return Outcome::failure(kPvpLackFight);
        FightComposer::Result result =
            FightComposer::compose(side, fighters::troop(*opponent, tables), FightComposer::Kind::Duel, 10);
        player.lastDuel[opponentUid] = now;
        // The entry is written from the opponent's point of view, hence the negated result. The
        // challenger gets none, so a player's grade log lists the duels that others started.
        opponent->grades.push_back({ player.uid, now, !result.won });

        auto* out = reply.mutable_mpvp_fight_block();
        out->set_type(pb::pvp_fight_block::MSG_PVP_FIGHT_SUCCESS);
        auto* success = out->mutable_mpvp_fight_success();
        auto* reward = success->mutable_mpvp_fight_reward_block();
        // Beating an opponent of level 12 gives 17 experience and 60 cash; a loss gives 2
        // experience and no cash, coins or points.
        int exp = result.won ? 5 + opponent->level : 2;
        reward->set_exp_add(static_cast<std::uint32_t>(exp));
        if (result.won) {
            ++player.victories;
            ++opponent->losses;
            int cash = 5 * opponent->level;
            player.cash += static_cast<std::uint32_t>(cash);
            ++player.soullampPlus;
            player.events[GameContent::kPvpEvent] = points(player, GameContent::kPvpEvent) + 10;
            reward->set_cash_add(static_cast<std::uint32_t>(cash));
            reward->set_coin_add(rules::winCoins(player, 50, now));
            reward->set_soullamp_add(1);
            reward->set_point_activity_add(10);
        } else {
            ++player.losses;
            ++opponent->victories;
        }
        reward->set_level_up(rules::gainExp(player, exp, now));
        rules::restore(player, now);
        fill::afterDuel(*success, player, result.won, result.log);
        success->set_point_activity(static_cast<std::uint32_t>(points(player, GameContent::kPvpEvent)));
        return Outcome::success();
    }
    case pb::game_pvp_block::MSG_PVP_GRADE: {
        // The refusal carries bc_cost as a parameter, so the cost of a duel reaches the client
        // even with an empty log.
        if (player.grades.empty())
            return { kFriendNone, { { "bc_cost", GameContent::kPvpCost } } };
        auto* out = reply.mutable_mpvp_grade_block();
        out->set_type(pb::pvp_grade_block::MSG_PVP_GRADE_SUCCESS);
        auto* success = out->mutable_mpvp_grade_success();
        for (const GradeEntry& entry : player.grades) {
            // Name, level and card counts are those of the opponent today, only the time and
            // result come from the log. Entries whose player cannot be found are skipped.
            const Player* other = world.find(entry.opponentUid);
            if (!other)
                continue;
            auto* line = success->add_pvp_grade();
            line->set_uid(other->uid);
            line->set_nickname(other->nickname);
            line->set_level(static_cast<std::uint32_t>(other->level));
            line->set_icon_id(rules::iconOf(*other));
            line->set_lasttime(entry.time);
            line->set_pvp_result(entry.won);
            line->set_friend_now(static_cast<std::uint32_t>(other->friends.size()));
            line->set_friend_max(static_cast<std::uint32_t>(other->friendMax));
            line->set_card_now(static_cast<std::uint32_t>(other->cards.size()));
            line->set_card_max(static_cast<std::uint32_t>(other->cardMax));
        }
        success->set_bc_cost(GameContent::kPvpCost);
        return Outcome::success();
    }
    case pb::game_pvp_block::MSG_PVP_INFO: {
        const pb::pvp_get_info_block& info = request.mpvp_get_info_block();
        const Player* other = world.find(info.player_uid());
        if (!other)
            return Outcome::failure(kNotOpen);
        auto* out = reply.mutable_mpvp_get_info_block();
        out->set_type(pb::pvp_get_info_block::MSG_PVP_GET_INFO_SUCCESS);
        out->set_player_uid(info.player_uid());
        fill::friendDetail(*out->mutable_mpvp_get_info_success()->mutable_mfriend_detail_block(), *other);
        return Outcome::success();
    }
    }
    return Outcome::failure(kProtocol);
}

// Sorts all players anew for each request, copies a page of up to ten, and finds the caller's own
// rank in the full order. Nothing in the world is changed.
Outcome CombatReplies::top10(const pb::game_top10_block& request, pb::game_top10_block& reply)
{
    World& world = m_context.world;
    Player& player = m_context.player;
    int event = static_cast<int>(request.rank_type());
    if (event != GameContent::kPvpEvent && event != GameContent::kBossEvent)
        return Outcome::failure(kPvpNoRank);
    std::vector<const Player*> ranked;
    for (const auto& entry : world.players)
        ranked.push_back(&entry.second);
    // Players without points take part with 0. Equal points keep the order of world.players, and
    // each still gets a rank number of its own.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](const Player* a, const Player* b) { return points(*a, event) > points(*b, event); });
    // base_num counts from 1, and 0 is treated like 1. A base_num of 11 starts at index 10 and
    // yields ranks 11 to 20; one beyond the last player is refused.
    std::size_t first = request.base_num() > 1 ? request.base_num() - 1 : 0;
    if (first >= ranked.size())
        return Outcome::failure(kPvpNoRank);
    reply.set_type(pb::game_top10_block::MSG_TOP10_SUCCESS);
    reply.set_base_num(request.base_num());
    reply.set_rank_type(request.rank_type());
    auto* success = reply.mutable_mgame_top10_success();
    for (std::size_t i = first; i < ranked.size() && i < first + 10; ++i) {
        const Player& row = *ranked[i];
        auto* line = success->add_rank_list();
        line->set_player_uid(row.uid);
        line->set_nickname(row.nickname);
        line->set_level(static_cast<std::uint32_t>(row.level));
        line->set_friend_now(static_cast<std::uint32_t>(row.friends.size()));
        line->set_icon_id(rules::iconOf(row));
        line->set_friend_max(static_cast<std::uint32_t>(row.friendMax));
        line->set_victory_num(static_cast<std::uint32_t>(row.victories));
        line->set_activity_point(static_cast<std::uint32_t>(points(row, event)));
        line->set_rank_num(static_cast<std::uint32_t>(i + 1));
    }
    // The search covers the whole ranking because the player may stand outside the requested page.
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i]->uid == player.uid)
            reply.set_my_rank(static_cast<std::uint32_t>(i + 1));
    }
    return Outcome::success();
}

}  // namespace testserver
