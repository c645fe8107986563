// Per feature family: what a success does to the world, and one refusal
// that leaves the world as it was.
#include "WorldFixture.h"

#include "tools/testserver/GameContent.h"

namespace {

namespace pb = google::protobuf;
using testserver::Player;

using Features = WorldFixture;

TEST_F(Features, ExploringSpendsTheStagesApAndMovesItsProgress)
{
    auto before = withPlayer([](Player& p) { return std::make_pair(p.bodyNow, p.stages[4].progress); });
    pb::protocol_block reply = send("subbattle_info");
    const auto& step = reply.mgame_block().mplayer_battle_block().msubbattle_info_block().msubbattle_enter_success();
    EXPECT_EQ(static_cast<int>(step.body_now()), before.first - 2);
    EXPECT_EQ(static_cast<int>(step.progress()), before.second + 10);

    // With less AP than the stage costs the step is refused and nothing moves.
    withPlayer([](Player& p) { return p.bodyNow = 1; });
    ReplyLeaf refused = answer("subbattle_info");
    EXPECT_EQ(refused.errorCode, 1202u);
    EXPECT_EQ(withPlayer([](Player& p) { return p.stages[4].progress; }), before.second + 10);
    // A stage of a chapter that is not open yet does not exist for the player.
    pb::protocol_block closed = request("subbattle_info");
    closed.mutable_mgame_block()->mutable_mplayer_battle_block()->mutable_msubbattle_info_block()->set_subid(5);
    EXPECT_EQ(answer(closed).errorCode, 1205u);
}

TEST_F(Features, ClearingAStageMailsItsFinishingReward)
{
    withPlayer([](Player& p) { return p.stages[4].progress = 90; });
    std::size_t mails = withPlayer([](Player& p) { return p.mail.size(); });
    pb::protocol_block reply = send("subbattle_info");
    const auto& step = reply.mgame_block().mplayer_battle_block().msubbattle_info_block().msubbattle_enter_success();
    EXPECT_EQ(step.progress(), 100u);
    ASSERT_TRUE(step.has_mfinish_subbattle_block());
    std::string mailId = step.mfinish_subbattle_block().mail_id();
    EXPECT_EQ(withPlayer([](Player& p) { return p.mail.size(); }), mails + 1);
    EXPECT_EQ(withPlayer([](Player& p) { return p.mail.back().id; }), mailId);
    // The next stage of the chapter is now open.
    pb::protocol_block next = request("subbattle_next");
    next.mutable_mgame_block()->mutable_mplayer_battle_block()->mutable_msubbattle_next_block()->mutable_msubbattle_next_request()->set_subid(4);
    pb::protocol_block moved = send(next);
    const auto& stage = moved.mgame_block().mplayer_battle_block().msubbattle_next_block().msubbattle_next_success().msubbattle_detail_block();
    EXPECT_EQ(stage.subid(), 5u);
    EXPECT_EQ(stage.type(), pb::subbattle_detail_block::MSG_BIGBATTLE_DETAIL_YES);
}

TEST_F(Features, TheReturningPlayersStageShowsEveryBonusALevelUpAndItsClear)
{
    using Plus = pb::explore_subbattle_reward_plus;
    const std::vector<Plus::Type> expected = {
        Plus::MSG_RES_CARD,     Plus::MSG_RES_ACTIVITY, Plus::MSG_RES_STRANGER, Plus::MSG_RES_BODY_ADD,
        Plus::MSG_RES_FIGHT_ADD, Plus::MSG_RES_FRAGMENT, Plus::MSG_RES_BEHEMOTH, Plus::MSG_RES_TIPS,
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        pb::protocol_block reply = send("subbattle_info");
        const auto& step = reply.mgame_block().mplayer_battle_block().msubbattle_info_block().msubbattle_enter_success();
        EXPECT_EQ(step.mexplore_subbattle_reward_plus().type(), expected[i]);
        EXPECT_EQ(step.mexplore_subbattle_reward().levelup(), i == 3) << "the fourth step levels up";
        EXPECT_EQ(step.has_mfinish_subbattle_block(), i == 7) << "the eighth step clears the stage";
        EXPECT_EQ(step.progress(), i == 7 ? 100u : 30u + 10u * i);
    }
}

TEST_F(Features, ApComesBackOnePointPerThreeMinutesOfServerTime)
{
    withPlayer([&](Player& p) {
        p.bodyNow = 10;
        p.bodyLast = m_run->serverNow();
        return 0;
    });
    m_run->advance(std::chrono::seconds(3 * 180 + 179));
    pb::protocol_block reply = send("mainui");
    const auto& info = reply.mgame_block().mgame_mainui_block().mplayer_info_block();
    EXPECT_EQ(info.body_now(), 13u);
    // The stamp moves on by the time used, so the part-way point is kept.
    EXPECT_EQ(info.body_lasttime(), m_run->serverNow() - 179);
}

TEST_F(Features, TheTowerOpensTheNextFloorOnAFirstWin)
{
    pb::protocol_block reply = send("tower_fight");
    const auto& fight = reply.mgame_block().mboss_tower_block().mtower_fight_block().mtower_fight_success();
    ASSERT_TRUE(fight.issuccess());
    EXPECT_GT(fight.mtower_fight_detail_block().story_in(), 0u);
    EXPECT_EQ(fight.mtower_fight_reward_block().mcard_result_block_size(), 1);
    EXPECT_EQ(withPlayer([](Player& p) { return p.towerFloor; }), 4);
    // A second win of the floor tells no story and gives no card.
    pb::protocol_block again = send("tower_fight");
    const auto& second = again.mgame_block().mboss_tower_block().mtower_fight_block().mtower_fight_success();
    EXPECT_EQ(second.mtower_fight_detail_block().story_in(), 0u);
    EXPECT_EQ(second.mtower_fight_reward_block().mcard_result_block_size(), 0);

    pb::protocol_block locked = request("tower_fight");
    locked.mutable_mgame_block()->mutable_mboss_tower_block()->mutable_mtower_fight_block()->set_bossid(9);
    EXPECT_EQ(answer(locked).errorCode, 1302u);
}

TEST_F(Features, StageChallengeSpendsAnAttemptAndKnowsItsLevelGate)
{
    ASSERT_TRUE(answer("stage_battle").succeeded());
    int attempts = withPlayer([](Player& p) { return p.stageAttempts; });
    ASSERT_TRUE(answer("stage_fight").succeeded());
    EXPECT_EQ(withPlayer([](Player& p) { return p.stageAttempts; }), attempts - 1);
    withPlayer([](Player& p) { return p.stageAttempts = 0; });
    EXPECT_EQ(answer("stage_fight").errorCode, 2902u);
    // The next server day brings the attempts back.
    m_run->advance(std::chrono::hours(24));
    EXPECT_TRUE(answer("stage_fight").succeeded());

    withPlayer([](Player& p) { return p.level = 12; });
    EXPECT_EQ(answer("stage_enter").errorCode, 2901u);
}

TEST_F(Features, ABossFightCostsItsBcAndItsDamageStays)
{
    int bc = withPlayer([](Player& p) { return p.fightNow; });
    pb::protocol_block reply = send("boss_fight");
    const auto& fight = reply.mgame_block().mgame_boss_block().mboss_fight_block().mboss_fight_success();
    EXPECT_EQ(static_cast<int>(fight.fight_now()), bc - 3);
    pb::protocol_block info = send("boss_info");
    const auto& detail = info.mgame_block().mgame_boss_block().mboss_info_block().mboss_info_success().mboss_detail_info_block();
    EXPECT_LT(detail.hp_now(), detail.hp_max());
    // The player's own boss was fought by SwiftRook first: every line's
    // damage adds up to the HP lost, and the player's line is there.
    ASSERT_EQ(detail.mboss_fightlog_block_size(), 2);
    std::uint32_t damage = 0;
    bool own = false;
    for (const auto& line : detail.mboss_fightlog_block()) {
        damage += line.damage();
        own = own || line.uid() == m_ids.player;
    }
    EXPECT_TRUE(own);
    EXPECT_EQ(damage, detail.hp_max() - detail.hp_now());

    pb::protocol_block unknown = request("boss_fight");
    unknown.mutable_mgame_block()->mutable_mgame_boss_block()->mutable_mboss_fight_block()->set_boss_uid("b99");
    EXPECT_EQ(answer(unknown).errorCode, 1803u);
    // The fight beat it (it had 1 HP left): it takes no more fights.
    EXPECT_EQ(detail.hp_now(), 0u);
    EXPECT_EQ(answer("boss_fight").errorCode, 1800u);
    // Without BC a boss still standing refuses too.
    withPlayer([](Player& p) { return p.fightNow = 0; });
    pb::protocol_block standing = request("boss_fight");
    standing.mutable_mgame_block()->mutable_mgame_boss_block()->mutable_mboss_fight_block()->set_boss_uid(
        withWorld([](testserver::World& world) {
            for (const auto& [uid, boss] : world.bosses) {
                if (boss.hpNow > 0)
                    return uid;
            }
            return std::string();
        }));
    EXPECT_EQ(answer(standing).errorCode, 1801u);
}

TEST_F(Features, BeatingABossAwakensAnotherAndItsRewardIsCollectedOnce)
{
    withWorld([&](testserver::World& world) { return world.bosses[m_ids.ownBoss].hpNow = 1; });
    pb::protocol_block reply = send("boss_fight");
    const auto& fight = reply.mgame_block().mgame_boss_block().mboss_fight_block().mboss_fight_success();
    ASSERT_TRUE(fight.cleanup());
    ASSERT_TRUE(fight.has_mexplore_subbattle_behemoth());
    EXPECT_EQ(fight.mexplore_subbattle_behemoth().level(), 15u);
    EXPECT_EQ(answer("boss_fight").errorCode, 1800u);

    pb::protocol_block collected = send("boss_get");
    const auto& got = collected.mgame_block().mgame_boss_block().mboss_get_block().mboss_get_success();
    EXPECT_EQ(got.boss_list_size(), 2) << "the profile's beaten boss and this one";
    EXPECT_EQ(got.mcard_info_block_size(), 2);
    EXPECT_EQ(answer("boss_get").errorCode, 1808u);
}

TEST_F(Features, DuelsGoIntoTheOpponentsGradeLogAndAreNotRepeatedAtOnce)
{
    ASSERT_TRUE(answer("pvp_fight").succeeded());
    EXPECT_EQ(withWorld([&](testserver::World& world) { return world.find(900003)->grades.back().opponentUid; }), m_ids.player);
    EXPECT_EQ(answer("pvp_fight").errorCode, 1901u);
    m_run->advance(std::chrono::minutes(10));
    EXPECT_TRUE(answer("pvp_fight").succeeded());

    // An empty grade log is answered as the friend list's "no friends",
    // with the BC cost.
    withPlayer([](Player& p) {
        p.grades.clear();
        return 0;
    });
    pb::protocol_block empty = send("pvp_grade");
    const auto& failure = empty.mgame_block().mgame_pvp_block().mpvp_grade_block().mpvp_grade_failure();
    EXPECT_EQ(failure.error_code(), 1411u);
    EXPECT_EQ(failure.bc_cost(), static_cast<unsigned>(testserver::GameContent::kPvpCost));
}

TEST_F(Features, CardsOfTheTroopCannotBeSoldFedOrComposed)
{
    pb::protocol_block sale = request("card_sale");
    sale.mutable_mgame_block()->mutable_mgame_card_block()->mutable_mcard_sale_block()->mutable_mcard_sale_request()->set_sale_card(0, m_ids.troop[1]);
    EXPECT_EQ(answer(sale).errorCode, 1512u);
    pb::protocol_block annex = request("card_annex");
    annex.mutable_mgame_block()->mutable_mgame_card_block()->mutable_mcard_annex_block()->mutable_mcard_annex_request()->set_annex_card(0, m_ids.troop[1]);
    EXPECT_EQ(answer(annex).errorCode, 1519u);
    pb::protocol_block compose = request("card_compose");
    auto* cards = compose.mutable_mgame_block()->mutable_mgame_card_block()->mutable_mcard_compose_block()->mutable_mcard_compose_request();
    cards->set_card_list(0, m_ids.troop[2]);
    EXPECT_EQ(answer(compose).errorCode, 1520u);
    EXPECT_EQ(withPlayer([&](Player& p) { return p.cards.count(m_ids.troop[1]) + p.cards.count(m_ids.troop[2]); }), 2u);

    // A troop over the cost limit is refused; a valid one is kept.
    withPlayer([](Player& p) { return p.costMax = 5; });
    EXPECT_EQ(answer("card_troop").errorCode, 1502u);
}

TEST_F(Features, FeedingCostsTheTablesPriceAndTrainsTheSkill)
{
    std::uint32_t cash = withPlayer([](Player& p) { return p.cash; });
    pb::protocol_block reply = send("card_annex");
    const auto& annex = reply.mgame_block().mgame_card_block().mcard_annex_block().mcard_annex_success();
    // A level-1 material costs the table's 50.
    EXPECT_EQ(annex.cash(), cash - 50);
    for (const auto& card : annex.mcard_info_block()) {
        EXPECT_NE(card.cardid(), m_ids.material) << "the material is gone";
        if (card.cardid() == m_ids.leader) {
            EXPECT_EQ(card.skill_level(), 2u);
        }
    }
}

TEST_F(Features, EquipmentIsWornOnceAndWornEquipmentIsNotSold)
{
    pb::protocol_block worn = request("equipment_sale");
    worn.mutable_mgame_block()->mutable_mgame_equipment_block()->mutable_mequipment_sale_block()->mutable_mequipment_sale_request()->set_equip_uid(0, m_ids.wornWeapon);
    EXPECT_EQ(answer(worn).errorCode, 2706u);

    // The weapon another card wears cannot be put on this one.
    pb::protocol_block attach = request("equipment_attach");
    attach.mutable_mgame_block()->mutable_mgame_equipment_block()->mutable_mequipment_attach_block()->mutable_mequipment_attach_request()->add_equip_uid(m_ids.wornWeapon);
    EXPECT_EQ(answer(attach).errorCode, 2707u);

    ASSERT_TRUE(answer("equipment_attach").succeeded());
    EXPECT_EQ(withPlayer([&](Player& p) { return p.equipment[m_ids.freeTrinket].cardUid; }), m_ids.thirdTroopCard);
    // Taking everything off frees the trinket again.
    pb::protocol_block bare = request("equipment_attach");
    bare.mutable_mgame_block()->mutable_mgame_equipment_block()->mutable_mequipment_attach_block()->mutable_mequipment_attach_request()->clear_equip_uid();
    ASSERT_TRUE(answer(bare).succeeded());
    EXPECT_EQ(withPlayer([&](Player& p) { return p.equipment[m_ids.freeTrinket].cardUid; }), "");
}

TEST_F(Features, APieceLeftOnACardSoldSinceCanBeWornAgain)
{
    const std::uint32_t orphan = withPlayer([](Player& p) {
        for (const auto& [uid, piece] : p.equipment) {
            if (!piece.cardUid.empty() && !p.cards.count(piece.cardUid))
                return uid;
        }
        return 0u;
    });
    ASSERT_NE(orphan, 0u);
    pb::protocol_block attach = request("equipment_attach");
    auto* body = attach.mutable_mgame_block()->mutable_mgame_equipment_block()->mutable_mequipment_attach_block()->mutable_mequipment_attach_request();
    body->clear_equip_uid();
    body->add_equip_uid(orphan);
    ASSERT_TRUE(answer(attach).succeeded());
    EXPECT_EQ(withPlayer([&](Player& p) { return p.equipment[orphan].cardUid; }), body->card_uid());
}

TEST_F(Features, AnUpgradeCostsWhatTheUpgradeDataSaid)
{
    pb::protocol_block data = send("equipment_upgrade_data");
    const auto& cost = data.mgame_block().mgame_equipment_block().mequipment_upgrade_data_block().mequipment_upgrade_data_success();
    auto before = withPlayer([](Player& p) { return std::make_pair(p.cash, testserver::rules::itemCount(p, 5015)); });
    pb::protocol_block reply = send("equipment_upgrade");
    const auto& upgraded = reply.mgame_block().mgame_equipment_block().mequipment_upgrade_block().mequipment_upgrade_success();
    EXPECT_EQ(upgraded.cash(), before.first - cost.cash());
    ASSERT_EQ(upgraded.mitem_block_size(), 1);
    EXPECT_EQ(static_cast<int>(upgraded.mitem_block(0).item_num()), before.second - static_cast<int>(cost.mitem_block(0).item_num()));
    EXPECT_EQ(upgraded.meuipment_info_block().equipment_lv(), 3u);

    withPlayer([](Player& p) { return p.cash = 0; });
    EXPECT_EQ(answer("equipment_upgrade").errorCode, 2702u);
}

TEST_F(Features, FriendsByCodeAndTheirRefusals)
{
    ASSERT_TRUE(answer("friend_add").succeeded());
    EXPECT_TRUE(withPlayer([](Player& p) { return p.friends.count(900001) == 1; }));
    struct Row {
        const char* what;
        std::uint32_t code;
        std::uint32_t error;
    };
    std::uint32_t own = withPlayer([](Player& p) { return p.codeId; });
    std::uint32_t refusing = withWorld([](testserver::World& world) { return world.find(900005)->codeId; });
    // The prepared world's request to the refusing rival is withdrawn.
    withPlayer([](Player& p) { return p.requestsOut.erase(900005); });
    const std::vector<Row> rows = {
        { "the same friend again", m_ids.codeOfStranger, 1400 },
        { "a code nobody has", 1, 1401 },
        { "one's own code", own, 1404 },
        { "a rival who refuses", refusing, 1403 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        pb::protocol_block add = request("friend_add");
        add.mutable_mgame_block()->mutable_mgame_friend_block()->mutable_mfriend_add_block()->set_friend_codeid(row.code);
        EXPECT_EQ(answer(add).errorCode, row.error);
    }
    // One removal per server day.
    ASSERT_TRUE(answer("friend_del").succeeded());
    pb::protocol_block second = request("friend_del");
    second.mutable_mgame_block()->mutable_mgame_friend_block()->mutable_mfriend_del_block()->set_friend_uid(900002);
    EXPECT_EQ(answer(second).errorCode, 1412u);
}

TEST_F(Features, AFriendRequestToAPlayerWaitsForTheirAnswer)
{
    std::uint32_t wandererCode = withWorld([](testserver::World& world) { return world.find(10002)->codeId; });
    pb::protocol_block add = request("friend_add");
    add.mutable_mgame_block()->mutable_mgame_friend_block()->mutable_mfriend_add_block()->set_friend_codeid(wandererCode);
    ASSERT_TRUE(answer(add).succeeded());
    EXPECT_FALSE(withPlayer([](Player& p) { return p.friends.count(10002) == 1; }));
    EXPECT_TRUE(withWorld([&](testserver::World& world) { return world.find(10002)->requestsIn.count(m_ids.player) == 1; }));
    EXPECT_EQ(answer(add).errorCode, 1405u);
}

TEST_F(Features, MessagesReachTheFriendOnly)
{
    ASSERT_TRUE(answer("talk_send").succeeded());
    EXPECT_EQ(withWorld([](testserver::World& world) { return world.find(900002)->talk.back().text; }), "See you at the boss");
    pb::protocol_block stranger = request("talk_send");
    stranger.mutable_mgame_block()->mutable_mgame_talk_block()->mutable_mtalk_send_block()->mutable_mtalk_send_request()->set_friend_uid(900005);
    EXPECT_EQ(answer(stranger).errorCode, 2203u);

    withPlayer([](Player& p) {
        p.talk.clear();
        return 0;
    });
    EXPECT_EQ(answer("talk_list").errorCode, 2202u);
}

TEST_F(Features, TakingAMailHandsOutItsAttachmentOnce)
{
    std::uint32_t cash = withPlayer([](Player& p) { return p.cash; });
    pb::protocol_block reply = send("mail_get");
    EXPECT_EQ(reply.mgame_block().mgame_mail_block().mmail_get_block().mmail_get_success().mplayer_res_block().cash(), cash + 200);
    EXPECT_EQ(answer("mail_get").errorCode, 1601u);

    withPlayer([](Player& p) { return p.cardMax = static_cast<int>(p.cards.size()); });
    pb::protocol_block all = send("mail_get_all");
    // The card mail waits; the mails before it were taken.
    EXPECT_EQ(replyLeaf(all).errorCode, 1602u);
}

TEST_F(Features, RaffleRefusalsAskForTheRightCurrency)
{
    struct Row {
        std::uint32_t raffle;
        std::function<void(Player&)> empty;
        std::uint32_t code;
    };
    const std::vector<Row> rows = {
        { 1, [](Player& p) { p.coin = 0; }, 1700 },
        { 6, [](Player& p) { p.soul = 0; }, 1701 },
        { 4, [](Player& p) { p.soullampPlus = 0; }, 1702 },
        { 7, [](Player& p) { p.items.erase(5999); }, 1704 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.raffle);
        withPlayer([&](Player& p) {
            row.empty(p);
            return 0;
        });
        pb::protocol_block gacha = request("raffle_gacha");
        gacha.mutable_mgame_block()->mutable_mgame_raffle_block()->mutable_mraffle_gacha_block()->set_raffle_id(row.raffle);
        EXPECT_EQ(answer(gacha).errorCode, row.code);
    }
    EXPECT_EQ(withPlayer([](Player& p) { return p.raffleDraws; }), 0);
}

TEST_F(Features, MedicinesFillTheirBarOnlyWhenItIsNotFull)
{
    pb::protocol_block reply = send("props_body_med");
    const auto& used = reply.mgame_block().mgame_props_block().mprops_body_med_block().mprops_body_med_success();
    EXPECT_EQ(static_cast<int>(used.body_now()), withPlayer([](Player& p) { return p.bodyMax; }));
    EXPECT_EQ(used.body_medica(), 2u);
    EXPECT_EQ(answer("props_body_med").errorCode, 2002u);
}

TEST_F(Features, AStoreSellsEachOfferOnceUntilItsGoodsAreRefreshed)
{
    ASSERT_TRUE(answer("mall_equip_buy").succeeded());
    EXPECT_EQ(answer("mall_equip_buy").errorCode, 2806u);
    pb::protocol_block refresh = request("mall_enter");
    refresh.mutable_mgame_block()->mutable_mgame_mall_block()->mutable_mmall_enter_block()->mutable_mmall_enter_request()->set_req_type(1);
    std::uint32_t soul = withPlayer([](Player& p) { return p.soul; });
    ASSERT_TRUE(answer(refresh).succeeded());
    EXPECT_EQ(withPlayer([](Player& p) { return p.soul; }), soul - 10);
    EXPECT_TRUE(answer("mall_equip_buy").succeeded());
}

// Each store says when its goods come back (store 3: when its stock ends)
// and carries a record for every fragment it offers, owned or not.
TEST_F(Features, AStoreSendsItsRestockTimeAndTheRecordsOfItsFragmentGoods)
{
    struct Row {
        std::uint32_t store;
        std::uint32_t nextTime;
        std::uint32_t fragment;
        std::uint32_t owned;
    };
    const std::vector<Row> rows = {
        { 1, 0, 6001, 8 },
        { 2, 18 * 3600, 6002, 12 },
        { 3, 86400, 6003, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.store);
        pb::protocol_block enter = request("mall_enter");
        enter.mutable_mgame_block()->mutable_mgame_mall_block()->mutable_mmall_enter_block()->mutable_mmall_enter_request()->set_mall_type(row.store);
        pb::protocol_block reply = send(enter);
        const auto& success = reply.mgame_block().mgame_mall_block().mmall_enter_block().mmall_enter_success();
        EXPECT_EQ(success.mmall_data_block().next_time(), row.nextTime);
        const auto& fragments = success.mfragment_info_block();
        auto found = std::find_if(fragments.begin(), fragments.end(),
                                  [&](const pb::fragment_info_block& f) { return f.fragment_id() == row.fragment; });
        ASSERT_NE(found, fragments.end());
        EXPECT_EQ(found->fragment_num(), row.owned);
        EXPECT_FALSE(found->fragment_name().empty());
    }
}

TEST_F(Features, AStoreRestocksAtItsOwnTimeOfDay)
{
    // From 17:00 at the server: store 2 (18:00) restocks an hour later,
    // store 1 (midnight) only the next day.
    const std::uint32_t now = m_run->serverNow();
    m_run->advance(std::chrono::seconds((17 * 3600 - static_cast<int>(now % 86400) + 86400) % 86400));
    auto buy = [&](std::uint32_t store, std::uint32_t slot) {
        pb::protocol_block request = this->request("mall_equip_buy");
        auto* body = request.mutable_mgame_block()->mutable_mgame_mall_block()->mutable_mmall_equip_buy_block()->mutable_mmall_equip_buy_request();
        body->set_shop_type(store);
        body->set_shop_idx(slot);
        return answer(request);
    };
    withPlayer([](Player& p) { return p.soul = 1000; });
    ASSERT_TRUE(buy(1, 4).succeeded());
    ASSERT_TRUE(buy(2, 3).succeeded());
    m_run->advance(std::chrono::seconds(3600 + 60));
    EXPECT_EQ(buy(1, 4).errorCode, 2806u) << "store 1 keeps its day until midnight";
    EXPECT_TRUE(buy(2, 3).succeeded()) << "store 2 restocked at 18:00";
}

// The chapter lists the stages reached; the next one comes with the move on.
TEST_F(Features, AChapterListsOnlyTheStagesThePlayerHasReached)
{
    pb::protocol_block reply = send("bigbattle_info");
    const auto& stages = reply.mgame_block().mplayer_battle_block().mbigbattle_info_block().mbigbattle_enter_success();
    ASSERT_EQ(stages.msubbattle_detail_block_size(), 1);
    EXPECT_EQ(stages.msubbattle_detail_block(0).subid(), 4u);
    EXPECT_EQ(stages.msubbattle_detail_block(0).type(), pb::subbattle_detail_block::MSG_BIGBATTLE_DETAIL_YES);
    withPlayer([](Player& p) { return p.stages[4].progress = 100; });
    pb::protocol_block after = send("bigbattle_info");
    EXPECT_EQ(after.mgame_block().mplayer_battle_block().mbigbattle_info_block().mbigbattle_enter_success().msubbattle_detail_block_size(),
              2);
}

TEST_F(Features, TasksAreClaimedOnceWithTheirRewardByMail)
{
    std::size_t mails = withPlayer([](Player& p) { return p.mail.size(); });
    ASSERT_TRUE(answer("task_achieve").succeeded());
    EXPECT_EQ(withPlayer([](Player& p) { return p.mail.size(); }), mails + 1);
    EXPECT_EQ(answer("task_achieve").errorCode, 2403u);
    // The next task is not achieved yet.
    pb::protocol_block status = send("task_status");
    const auto& next = status.mgame_block().mgame_task_block().mtask_status_block().mtask_status_success();
    EXPECT_EQ(next.task_id(), 2u);
    pb::protocol_block early = request("task_achieve");
    early.mutable_mgame_block()->mutable_mgame_task_block()->mutable_mtask_achieve_block()->set_task_id(next.task_id());
    EXPECT_EQ(answer(early).errorCode, next.task_status() ? 0u : 2401u);
}

TEST_F(Features, ExchangeCodesGiveTheirRewardOncePerPlayer)
{
    ASSERT_TRUE(answer("exchange_code").succeeded());
    EXPECT_EQ(withPlayer([](Player& p) { return p.mail.back().itemNum; }), 100);
    EXPECT_EQ(answer("exchange_code").errorCode, 2302u);
    pb::protocol_block unknown = request("exchange_code");
    unknown.mutable_mgame_block()->mutable_mexchange_code_block()->mutable_mexchange_code_request()->set_exchange_code("NOPE");
    EXPECT_EQ(answer(unknown).errorCode, 2301u);
}

TEST_F(Features, UniversalFragmentsMakeUpWhatIsMissingOnlyWhenAskedTo)
{
    pb::protocol_block without = request("fragment_compose");
    without.mutable_mgame_block()->mutable_mgame_fragment_block()->mutable_mgame_fragment_compose_block()->set_common_fragment_flag(false);
    EXPECT_EQ(answer(without).errorCode, 2601u);
    ASSERT_TRUE(answer("fragment_compose").succeeded());
    auto left = withPlayer([](Player& p) { return std::make_pair(p.fragments[6001], p.fragments[6000]); });
    EXPECT_EQ(left.first, 0);
    EXPECT_EQ(left.second, 1) << "8 of its own and 2 of the 3 universal ones";
}

TEST_F(Features, RankingsOrderThePlayersByTheEventsPoints)
{
    pb::protocol_block reply = send("top10");
    const auto& top = reply.mgame_block().mgame_top10_block();
    ASSERT_GT(top.mgame_top10_success().rank_list_size(), 1);
    for (int i = 1; i < top.mgame_top10_success().rank_list_size(); ++i) {
        EXPECT_GE(top.mgame_top10_success().rank_list(i - 1).activity_point(), top.mgame_top10_success().rank_list(i).activity_point());
        EXPECT_EQ(top.mgame_top10_success().rank_list(i).rank_num(), static_cast<unsigned>(i + 1));
    }
    EXPECT_GT(top.my_rank(), 0u);
    pb::protocol_block beyond = request("top10");
    beyond.mutable_mgame_block()->mutable_mgame_top10_block()->set_base_num(100);
    EXPECT_EQ(answer(beyond).errorCode, 1902u);
}

}  // namespace
