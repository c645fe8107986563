// Every fight log the server writes is one that the client's fight-log
// model reads: for each kind of fight, from the world's own replies, and
// from the composer for the shapes of sides that matter.
#include "WorldFixture.h"

#include "data/fight/BattleMgr.h"
#include "data/fight/aniBlock.h"
#include "data/fight/bossTroop.h"
#include "data/fight/logData.h"
#include "data/fight/playerTroop.h"
#include "tools/testserver/FightComposer.h"

#include <functional>

namespace {

namespace pb = google::protobuf;
using testserver::FightComposer;

std::size_t recordsOf(const std::string& log)
{
    std::string rounds = log.substr(log.find("##") + 2);
    return static_cast<std::size_t>(std::count(rounds.begin(), rounds.end(), '|')) + 1;
}

// The last action's HP of both sides, as the model reads them.
std::pair<int, int> lastHp(BattleMgr& battle)
{
    plat::Array* blocks = battle.getArLog();
    auto* last = blocks->objectAtIndexAs<aniBlock>(blocks->count() - 1);
    logData* action = last->getLog2() ? last->getLog2() : last->getLog1();
    return { action->getHp1(), action->getHp2() };
}

struct Fight {
    const char* request;
    std::function<void(BattleMgr&)> init;
    std::function<std::string(const pb::game_block&)> log;
    std::function<bool(const pb::game_block&)> won;
};

using FightLog = WorldFixture;

TEST_F(FightLog, EveryKindOfFightIsReadByTheFightLogModel)
{
    const std::vector<Fight> fights = {
        { "tower_fight", [](BattleMgr& b) { b.initForPlayer(); },
          [](const pb::game_block& g) {
              return g.mboss_tower_block().mtower_fight_block().mtower_fight_success().mtower_fight_detail_block().fight_log();
          },
          [](const pb::game_block& g) { return g.mboss_tower_block().mtower_fight_block().mtower_fight_success().issuccess(); } },
        { "boss_fight", [](BattleMgr& b) { b.initForBehemoth(); },
          [](const pb::game_block& g) {
              return g.mgame_boss_block().mboss_fight_block().mboss_fight_success().mboss_fight_detaillog_block().fight_log();
          },
          [](const pb::game_block& g) { return g.mgame_boss_block().mboss_fight_block().mboss_fight_success().cleanup(); } },
        { "pvp_fight", [](BattleMgr& b) { b.initForPlayer(); },
          [](const pb::game_block& g) { return g.mgame_pvp_block().mpvp_fight_block().mpvp_fight_success().fight_log(); },
          [](const pb::game_block& g) { return g.mgame_pvp_block().mpvp_fight_block().mpvp_fight_success().issuccess(); } },
        { "stage_fight", [](BattleMgr& b) { b.initForStage(); },
          [](const pb::game_block& g) { return g.mgame_stage_block().mstage_fight_block().mstage_fight_success().fight_log(); },
          [](const pb::game_block& g) { return g.mgame_stage_block().mstage_fight_block().mstage_fight_success().issuccess(); } },
    };
    ASSERT_TRUE(answer("stage_battle").succeeded());
    BattleMgr& battle = *BattleMgr::shareBattleMgr();
    for (const Fight& fight : fights) {
        SCOPED_TRACE(fight.request);
        pb::protocol_block reply = send(fight.request);
        ASSERT_TRUE(replyLeaf(reply).succeeded()) << replyLeaf(reply).errorCode;
        std::string log = fight.log(reply.mgame_block());
        fight.init(battle);
        ASSERT_TRUE(battle.parseLog(log)) << log;
        EXPECT_EQ(battle.getArLog()->count(), (recordsOf(log) + 1) / 2);
        EXPECT_EQ(battle.getPlayer1()->getArCards()->count(), m_ids.troop.size());
        // The outcome the reply reports is the one the log shows: a side
        // at 0, or at the round limit the larger share of HP left (a boss
        // only falls at 0).
        auto [hp1, hp2] = lastHp(battle);
        int begin1 = 0;
        int max1 = 0;
        int begin2 = 0;
        int max2 = 0;
        battle.player1BeginHP(begin1, max1);
        battle.player2BeginHP(begin2, max2);
        bool shown = hp2 == 0 || (hp1 > 0 && static_cast<long long>(hp1) * max2 > static_cast<long long>(hp2) * max1);
        if (battle.getBoss())
            shown = hp2 == 0;
        EXPECT_EQ(fight.won(reply.mgame_block()), shown) << log;
    }
    battle.clearData();
}

TEST_F(FightLog, BossFightLogCarriesTheBossHpBeforeTheFight)
{
    pb::protocol_block info = send("boss_info");
    const auto& detail = info.mgame_block().mgame_boss_block().mboss_info_block().mboss_info_success().mboss_detail_info_block();
    pb::protocol_block reply = send("boss_fight");
    const auto& success = reply.mgame_block().mgame_boss_block().mboss_fight_block().mboss_fight_success();
    BattleMgr& battle = *BattleMgr::shareBattleMgr();
    battle.initForBehemoth();
    ASSERT_TRUE(battle.parseLog(success.mboss_fight_detaillog_block().fight_log()));
    int begin = 0;
    int max = 0;
    battle.player2BeginHP(begin, max);
    EXPECT_EQ(begin, static_cast<int>(detail.hp_now()));
    EXPECT_EQ(max, static_cast<int>(detail.hp_max()));
    // The damage in the log is the damage that stays on the boss.
    pb::protocol_block after = send("boss_info");
    EXPECT_EQ(after.mgame_block().mgame_boss_block().mboss_info_block().mboss_info_success().mboss_detail_info_block().hp_now(),
              static_cast<unsigned>(lastHp(battle).second));
    battle.clearData();
}

FightComposer::Card fighter(int type, int atk, int hp, int element, int def = 0)
{
    FightComposer::Card card;
    card.type = type;
    card.level = 5;
    card.atk = atk;
    card.def = def;
    card.hp = hp;
    card.element = element;
    card.skill = 1;
    return card;
}

FightComposer::Side side(std::vector<FightComposer::Card> cards, std::vector<int> combos = {})
{
    FightComposer::Side side;
    side.cards = std::move(cards);
    for (const FightComposer::Card& card : side.cards)
        side.hp += card.hp;
    side.maxHp = side.hp;
    side.pictureCode = 50000 + side.cards.front().type;
    side.combos = std::move(combos);
    return side;
}

TEST(FightComposer, SidesOfEveryShapeGiveLogsTheModelReads)
{
    struct Row {
        const char* what;
        FightComposer::Side player;
        FightComposer::Side opponent;
        FightComposer::Kind kind;
        int rounds;
        bool won;
    };
    std::vector<FightComposer::Card> six;
    for (int type = 1; type <= 6; ++type)
        six.push_back(fighter(type, 100 * type, 500, type));
    std::vector<FightComposer::Card> seven = six;
    seven.push_back(fighter(7, 9999, 9999, 1));
    FightComposer::Side weakBoss = side({ fighter(5, 10, 1, 5) });
    weakBoss.maxHp = 5000;
    const std::vector<Row> rows = {
        { "one card each, the stronger wins", side({ fighter(1, 300, 900, 1) }), side({ fighter(2, 100, 500, 2) }),
          FightComposer::Kind::Duel, 30, true },
        { "six cards with combos against one", side(six, { 1, 3 }), side({ fighter(26, 50, 2000, 1) }),
          FightComposer::Kind::Duel, 30, true },
        { "only six of seven cards fight", side(seven), side(six), FightComposer::Kind::Duel, 30, true },
        { "a boss beaten with the first blow", side({ fighter(1, 300, 900, 1) }), weakBoss, FightComposer::Kind::Boss, 3,
          true },
        { "a boss left standing at the round limit", side({ fighter(1, 10, 900, 1) }), side({ fighter(5, 10, 9000, 5) }),
          FightComposer::Kind::Boss, 3, false },
        { "a stage fight with absolute values", side(six), side({ fighter(8, 50, 200, 3, 40) }),
          FightComposer::Kind::Stage, 10, true },
        { "the defender keeps a tie at the limit", side({ fighter(1, 1, 1000, 4) }), side({ fighter(2, 1, 1000, 4) }),
          FightComposer::Kind::Duel, 2, false },
    };
    BattleMgr& battle = *BattleMgr::shareBattleMgr();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FightComposer::Result result = FightComposer::compose(row.player, row.opponent, row.kind, row.rounds);
        EXPECT_EQ(result.won, row.won) << result.log;
        if (row.kind == FightComposer::Kind::Boss)
            battle.initForBehemoth();
        else if (row.kind == FightComposer::Kind::Stage)
            battle.initForStage();
        else
            battle.initForPlayer();
        ASSERT_TRUE(battle.parseLog(result.log)) << result.log;
        EXPECT_EQ(battle.getArLog()->count(), (recordsOf(result.log) + 1) / 2);
        auto [hp1, hp2] = lastHp(battle);
        EXPECT_EQ(hp1, result.hp1);
        EXPECT_EQ(hp2, result.hp2);
        EXPECT_LE(battle.getPlayer1()->getArCards()->count(), 6u);
    }
    battle.clearData();
}

TEST(FightComposer, AnElementThatBeatsTheTargetHitsHalfAsHardAgain)
{
    struct Row {
        int attacker;
        int defender;
        int damage;
    };
    const std::vector<Row> rows = { { 1, 3, 150 }, { 3, 2, 150 }, { 2, 1, 150 }, { 5, 6, 150 }, { 6, 5, 150 },
                                    { 3, 1, 100 }, { 4, 4, 100 }, { 1, 1, 100 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.attacker) + " against " + std::to_string(row.defender));
        FightComposer::Result result = FightComposer::compose(side({ fighter(1, 100, 5000, row.attacker) }),
                                                              side({ fighter(2, 1, 5000, row.defender) }),
                                                              FightComposer::Kind::Duel, 1);
        EXPECT_EQ(result.damageDealt, row.damage);
    }
}

TEST(FightComposer, EveryFifthActionOfASkilledCardHealsUpToItsMaximum)
{
    FightComposer::Side healer = side({ fighter(1, 90, 5000, 4) });
    healer.cards.front().skill = 7;
    healer.hp = 4000;
    healer.maxHp = 4020;
    FightComposer::Side wall = side({ fighter(2, 100, 50000, 4) });
    FightComposer::Result result = FightComposer::compose(healer, wall, FightComposer::Kind::Duel, 10);
    BattleMgr& battle = *BattleMgr::shareBattleMgr();
    battle.initForPlayer();
    ASSERT_TRUE(battle.parseLog(result.log)) << result.log;
    std::vector<int> heals;
    for (int r = 0; r < static_cast<int>(battle.getArLog()->count()); ++r) {
        int heal = 0;
        int hp = 0;
        int max = 0;
        battle.player1RestoreHP(heal, hp, max, r);
        if (heal > 0) {
            heals.push_back(r);
            EXPECT_LE(hp, max);
            EXPECT_EQ(battle.getSkillOfPlayer1CardAtRound(r), 7);
        }
    }
    // Actions 5 and 10: blocks 4 and 9.
    EXPECT_EQ(heals, (std::vector<int> { 4, 9 })) << result.log;
    battle.clearData();
}

}  // namespace
