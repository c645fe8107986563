/*
 * Feeds hand-built server replies about bosses, PvP and the ranking through the reply handling,
 * then checks what they leave in the player state and which screen, notice or hook follows. Small
 * builders assemble the protobuf blocks, reply() from the fixture delivers them, and the journal
 * lists the screens opened since it was last taken. Several tests send replies in a row to the
 * same state, so what one reply stores is the starting point for the next and their order matters.
 */
#include "FightReplyFixture.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/player/BehemothDetailData.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/CardData.h"
#include "data/player/FragmentInfo.h"
#include "data/player/HurtInfoData.h"
#include "data/player/PVPCardData.h"
#include "data/player/PVPGradeData.h"
#include "data/player/PVPPlayerData.h"
#include "data/player/RankInfoData.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "support/PackTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;
using replies::card;

// Wraps a boss block of the given type in the outer game message. The callback has to fill the
// sub-block that belongs to that type, as type alone does not put any content into it.
game_block bossReply(game_boss_block::Type type, const std::function<void(game_boss_block&)>& fill)
{
    return FightReplyFixture::replyOf(game_block::MSG_GAMESERVER_BOSS, &game_block::mutable_mgame_boss_block, type, fill);
}

// The PvP counterpart of bossReply(), with the same demand on the callback.
game_block pvpReply(game_pvp_block::Type type, const std::function<void(game_pvp_block&)>& fill)
{
    return FightReplyFixture::replyOf(game_block::MSG_GAMESERVER_PVP, &game_block::mutable_mgame_pvp_block, type, fill);
}

// Builds a successful boss list, as the reply to entering or to a search, with the bosses in the
// order of uids and each with status 4. Both kinds carry the same base info, so a test can compare
// how they are stored.
game_block bossList(const std::vector<std::string>& uids, bool search = false)
{
    return bossReply(
        search ? game_boss_block::MSG_BOSS_SEARCH : game_boss_block::MSG_BOSS_ENTER, [&](game_boss_block& b) {
            if (search) {
                b.mutable_mboss_search_block()->set_type(boss_search_block::MSG_BOSS_SEARCH_SUCCESS);
                for (const std::string& uid : uids)
                    *b.mutable_mboss_search_block()->mutable_mboss_search_success()->add_mboss_base_info_block()
                        = FightReplyFixture::listedBoss(uid, 4);
                // Asking for the mutable part makes it present in the message. With no uids the
                // loop above never does so, and the reply would claim success without a success
                // part.
                b.mutable_mboss_search_block()->mutable_mboss_search_success();
            } else {
                b.mutable_mboss_enter_block()->set_type(boss_enter_block::MSG_BOSS_ENTER_SUCCESS);
                for (const std::string& uid : uids)
                    *b.mutable_mboss_enter_block()->mutable_mboss_enter_success()->add_mboss_base_info_block()
                        = FightReplyFixture::listedBoss(uid, 4);
                // Needed for bossList({}) in the same way as in the search branch: an empty list
                // must still arrive as a success.
                b.mutable_mboss_enter_block()->mutable_mboss_enter_success();
            }
        });
}

// One entry of a boss's fight log. The builder derives or fixes the remaining fields, so rows
// state only who hit and how hard.
struct Attacker {
    unsigned uid;
    unsigned damage;
};

// Builds a successful details reply. The uid goes into both the outer info block and the base
// info, and the maximum hit points (900) and cost (4) are fixed, so tests can compare them as
// constants. The status sent is 4 in every case, whatever the stored boss has.
game_block bossDetails(const std::string& uid, unsigned hpNow, const std::vector<Attacker>& attackers)
{
    return bossReply(game_boss_block::MSG_BOSS_INFO, [&](game_boss_block& b) {
        boss_info_block* info = b.mutable_mboss_info_block();
        info->set_type(boss_info_block::MSG_BOSS_INFO_SUCCESS);
        info->set_boss_uid(uid);
        boss_detail_info_block* detail = info->mutable_mboss_info_success()->mutable_mboss_detail_info_block();
        *detail->mutable_mboss_base_info_block() = FightReplyFixture::listedBoss(uid, 4);
        // Without attackers the repeated field stays empty, which is the case where a log stored
        // earlier has to survive.
        for (const Attacker& attacker : attackers) {
            boss_fightlog_block* entry = detail->add_mboss_fightlog_block();
            entry->set_uid(attacker.uid);
            // Attacker 7 becomes "P7", which keeps the names distinct without another field in the
            // row.
            entry->set_nickname("P" + std::to_string(attacker.uid));
            entry->set_icon_id(50026);
            entry->set_damage(attacker.damage);
            entry->set_round(2);
        }
        detail->set_hp_now(hpNow);
        detail->set_hp_max(900);
        detail->set_cost(4);
    });
}

class BossPvpReply : public FightReplyFixture {
protected:
    // The stored boss list: the uids with these statuses.
    void storeBosses(const std::vector<std::pair<std::string, unsigned>>& bosses)
    {
        UserBehemothData* record = user->getBehemothData();
        // Empties the list before adding. Tests call this in a loop, and a row that expects only
        // "old" would otherwise still find the "b-2" and "b-1" of the row before it.
        record->replaceWithFoundBehemoth(nullptr);
        for (const auto& [uid, status] : bosses)
            record->addBehemoth(BehemothInfoData::createWithBlock(listedBoss(uid, status)));
    }

    // Returns the uids in the order the list keeps them. No list at all gives nullopt, which a
    // test can tell apart from a list without entries.
    std::optional<std::vector<std::string>> bossUids() const
    {
        plat::Dictionary* list = user->getBehemothData()->getDtBehemothList();
        if (!list)
            return std::nullopt;
        return list->keys();
    }
};

TEST_F(BossPvpReply, BossListIsReplacedWhenItHasBossesAndClearedByItsNoBossCode)
{
    struct Row {
        const char* name;
        game_block reply;
        std::optional<std::vector<std::string>> uids;
        Lines journal;
        // Left out by rows that expect no notice; the loop then checks that there is no popup.
        std::optional<std::string> notice = std::nullopt;
    };
    game_block noBoss = bossReply(game_boss_block::MSG_BOSS_ENTER, [](game_boss_block& b) {
        b.mutable_mboss_enter_block()->set_type(boss_enter_block::MSG_BOSS_ENTER_FAILURE);
        b.mutable_mboss_enter_block()->mutable_mboss_enter_failure()->set_error_code(1805);
    });
    // Carries the same code 1805 as the reply above, but the outcome differs by type: on entering,
    // the list is cleared and opened, while a search leaves it alone and shows a notice.
    game_block searchFindsNone = bossReply(game_boss_block::MSG_BOSS_SEARCH, [](game_boss_block& b) {
        b.mutable_mboss_search_block()->set_type(boss_search_block::MSG_BOSS_SEARCH_FAILURE);
        b.mutable_mboss_search_block()->mutable_mboss_search_failure()->set_error_code(1805);
    });
    const std::vector<Row> rows = {
        { "bosses replace the list, in order",
          bossList({ "b-2", "b-1" }),
          std::vector<std::string> { "b-2", "b-1" },
          { "open bossList()" } },
        { "no bosses keep it", bossList({}), std::vector<std::string> { "old" }, { "open bossList()" } },
        { "no boss found clears it and still opens the list", noBoss, std::nullopt, { "open bossList()" } },
        { "a search replaces it the same way",
          bossList({ "b-3" }, true),
          std::vector<std::string> { "b-3" },
          { "open bossList()" } },
        { "a search that finds none says so",
          searchFindsNone,
          std::vector<std::string> { "old" },
          {},
          text("BossFightNoexist") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from one known boss, so "old" in the result means the list was kept and
        // nullopt means it was dropped.
        storeBosses({ { "old", 2 } });
        reply(row.reply);
        EXPECT_EQ(bossUids(), row.uids);
        EXPECT_EQ(takeJournal(), row.journal);
        if (row.notice) {
            expectPopBox(std::nullopt, *row.notice, PopBoxTag::kParseNotice);
            // The notice is tapped away so that it is not left over for the checks that follow.
            tapAt({ 5, 5 });
            step();
        } else {
            expectNoPopBox();
        }
        expectOverlayGone();
    }
    // The last row left only "old" in the list, so b-3 and its fields have to come from this
    // reply.
    reply(bossList({ "b-3" }));
    BehemothInfoData* boss = user->getBehemothData()->getBehemoth("b-3");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getTypeID(), 116);
    EXPECT_EQ(boss->getFindIconID(), 50026);
    EXPECT_EQ(boss->getDetailData(), nullptr) << "a listed boss has no details yet";
}

// With the boss stored as status 4 and 500 hit points left, the info opens. Zero hit points, or a
// stored status of 2 even with 200 hit points left, leads to the log instead. A uid that is not in
// the list goes to the info.
TEST_F(BossPvpReply, BossDetailsOpenTheInfoWhileTheFightGoesOnAndTheLogOnceItIsOver)
{
    struct Row {
        const char* name;
        // Written to the stored boss before the reply. As the reply itself says 4 in every row,
        // the beaten boss shows that the stored status decides.
        unsigned storedStatus;
        std::string uid;
        unsigned hpNow;
        std::vector<Attacker> attackers;
        Lines journal;
        std::size_t hurtEntries;  // in the stored boss's log afterwards
    };
    const std::vector<Row> rows = {
        { "a boss still fought", 4, "b-1", 500, { { 7, 300 }, { 8, 100 } }, { "open bossInfo(\"b-1\", 2)" }, 2 },
        { "no log entries keep the stored log", 4, "b-1", 400, {}, { "open bossInfo(\"b-1\", 2)" }, 2 },
        { "a fought boss without hit points shows its log",
          4,
          "b-1",
          0,
          { { 9, 400 } },
          { "open bossLog(\"b-1\")" },
          1 },
        { "a beaten boss shows its log", 2, "b-1", 200, {}, { "open bossLog(\"b-1\")" }, 1 },
        { "a boss the list does not hold opens its info, storing nothing",
          4,
          "b-gone",
          100,
          { { 7, 1 } },
          { "open bossInfo(\"b-gone\", 2)" },
          1 },
    };
    // Stored once, outside the loop, because the rows build on each other. The first leaves 2 log
    // entries, the second sends none and keeps those 2, the third replaces them with 1, and the
    // last two leave that 1 in place. Reordering the rows changes the expected counts.
    storeBosses({ { "b-1", 4 } });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BehemothInfoData* stored = user->getBehemothData()->getBehemoth("b-1");
        stored->setStatus(static_cast<int>(row.storedStatus));
        // Cleared for each row, so the uid read back below has to be set by this reply and not by
        // the one before.
        user->getBehemothData()->setCurFightUID(nullptr);
        reply(bossDetails(row.uid, row.hpNow, row.attackers));
        EXPECT_EQ(takeJournal(), row.journal);
        EXPECT_EQ(bossUids(), (std::vector<std::string> { "b-1" }));
        ASSERT_NE(stored->getDetailData(), nullptr);
        // The reply about b-gone must not touch b-1, whose hit points then still are the 200 of
        // the row before, so the numbers are compared only when the reply is about b-1.
        if (row.uid == "b-1") {
            EXPECT_EQ(stored->getDetailData()->getCurHP(), static_cast<int>(row.hpNow));
            EXPECT_EQ(stored->getDetailData()->getMaxHP(), 900);
            EXPECT_EQ(stored->getDetailData()->getPower(), 4);
        }
        ASSERT_NE(stored->getDetailData()->getHurtData(), nullptr);
        // Checked for b-gone as well: its one attacker must not be added to the log of b-1.
        EXPECT_EQ(stored->getDetailData()->getHurtData()->getArHurt()->count(), row.hurtEntries);
        plat::String* current = user->getBehemothData()->getCurFightUID();
        ASSERT_NE(current, nullptr) << "the log and the info screen both name the boss";
        EXPECT_EQ(current->getCString(), row.uid);
        expectNoPopBox();
    }
}

// Sends two collect replies to the same state. The first adds cards and a fragment and marks one
// boss, the second shows what a reply without fragments does to the collected ones.
TEST_F(BossPvpReply, CollectingAllRewardsAddsTheCardsMarksTheBossesAndTellsTheList)
{
    testing_support::PackTables tables;
    std::string error;
    ASSERT_TRUE(tables.load(error)) << error;
    storeBosses({ { "b-1", 2 }, { "b-2", 2 } });
    // There is no card list at first, so the two keys expected later are exactly the cards of the
    // reply.
    user->getPicData()->setDtCards(nullptr);
    // Fragment 9 is there before the reply, so that adding to the collected fragments can be told
    // from replacing them.
    user->getDtGetFragmentData()->setObject(FragmentInfo::createWithBlock(replies::fragment(9, 1, "Shard 9")), "9");
    std::vector<std::string> shown;
    // Takes the place of the boss list's update hook and notes the names it is given. They are
    // only appended, so they are compared before the second reply is sent.
    ScreenRegistry::shared().bossListUpdateUI = [&shown](plat::Node*, plat::Array* names) {
        for (std::size_t i = 0; i < names->count(); ++i)
            shown.push_back(names->objectAtIndexAs<plat::String>(i)->getCString());
        return true;
    };
    // The boss list is the current screen when the reply arrives, and the test expects to be on it
    // still afterwards.
    onScreen([] { SceneMgr::goBossListUI(); });

    // The replies built here share their cards and boss uids and differ only in the fragments.
    auto collect = [](std::vector<fragment_info_block> fragments) {
        return bossReply(game_boss_block::MSG_BOSS_GET, [&fragments](game_boss_block& b) {
            boss_get_block* get = b.mutable_mboss_get_block();
            get->set_type(boss_get_block::MSG_BOSS_GET_SUCCESS);
            boss_get_block::boss_get_success* success = get->mutable_mboss_get_success();
            *success->add_mcard_info_block() = card("c-1", 26, 5);
            *success->add_mcard_info_block() = card("c-2", 116, 2);
            success->add_boss_list("b-1");
            // Not among the stored bosses; the keys compared later show that such a uid is passed
            // over and does not create an entry.
            success->add_boss_list("b-missing");
            success->set_boss_get(false);
            for (const fragment_info_block& piece : fragments)
                *success->add_mfragment_info_block() = piece;
        });
    };
    // Starts as true, so the false carried by the reply is visible as a change.
    user->setIsBossCanGet(true);
    reply(collect({ replies::fragment(30, 2, "Shard 30") }));
    EXPECT_EQ(shown, (std::vector<std::string> { "Fire Knight", "Reef Guard" }));
    EXPECT_EQ(user->getPicData()->getDtCards()->keys(), (std::vector<std::string> { "c-1", "c-2" }));
    EXPECT_EQ(user->getBehemothData()->getBehemoth("b-1")->getStatus(), BehemothInfoData::kStatusLooted);
    // The reply does not name b-2, so it keeps the status it was stored with.
    EXPECT_EQ(user->getBehemothData()->getBehemoth("b-2")->getStatus(), BehemothInfoData::kStatusWonUnlooted);
    EXPECT_EQ(bossUids(), (std::vector<std::string> { "b-1", "b-2" })) << "an unknown uid adds no boss";
    EXPECT_FALSE(user->getIsBossCanGet());
    EXPECT_EQ(user->getDtGetFragmentData()->keys(), (std::vector<std::string> { "9", "30" })) << "added, not replaced";
    FragmentInfo* piece = user->getDtGetFragmentData()->objectForKeyAs<FragmentInfo>("30");
    EXPECT_EQ(piece->fragmentNum, 2);
    EXPECT_EQ(piece->fragmentIcon, 30);
    EXPECT_EQ(currentScreen(), ScreenId::kBossList);
    expectOverlayGone();

    // An empty fragment list does not mean "nothing to add": both 9 and 30 are gone after it.
    reply(collect({}));
    EXPECT_EQ(user->getDtGetFragmentData()->count(), 0u) << "no fragments empty the collected ones";
}

// Sends the hub reply three times: in full, then without event and targets, then to a player state
// that has no PvP record. The first fills the values that the second has to remove.
TEST_F(BossPvpReply, PvpHubStoresTheSeasonAndItsEventAndOpensTheHub)
{
    // The two parameters cover the optional parts, the event and the target cards; the other
    // values are the same in each reply.
    auto hub = [](bool withEvent, std::vector<std::pair<unsigned, bool>> targets) {
        return pvpReply(game_pvp_block::MSG_PVP_ENTER, [&](game_pvp_block& p) {
            pvp_enter_block* enter = p.mutable_mpvp_enter_block();
            enter->set_type(pvp_enter_block::MSG_PVP_ENTER_SUCCESS);
            pvp_enter_block::pvp_enter_success* success = enter->mutable_mpvp_enter_success();
            success->set_soullamp(3);
            success->set_soullamp_effect(1403200000);
            success->set_soullamp_plus(4);
            // Without an event the field is left unset, not set to zero, and the stored event is
            // then expected to disappear.
            if (withEvent)
                success->set_point_activity(61);
            success->set_point_victory(12);
            success->set_point_lose(5);
            success->set_fight_now(17);
            success->set_fight_max(40);
            success->set_fight_lasttime(1403000300);
            // Fits the unsigned 32-bit range but not the signed one, where it would wrap to
            // -294967296. The getter is compared with a 64-bit constant for that reason.
            success->set_end_time(4000000000u);
            for (const auto& [type, has] : targets) {
                pvp_card_block* target = success->add_card_list();
                target->set_card_type(type);
                target->set_is_has(has);
            }
            success->set_bc_cost(6);
        });
    };
    // An entry of 8 under key 3 exists already, so the 61 read back below shows that the hub
    // overwrites it.
    user->getActivityData()->setEventPoints(3, 8);
    reply(hub(true, { { 26, true }, { 116, false } }));
    EXPECT_EQ(takeJournal(), (Lines { "open pvpInfo()" }));
    UserProductData* product = user->getProductData();
    EXPECT_EQ(product->getSoulLamp(), 3);
    EXPECT_EQ(product->getSoulLampEffect(), 1403200000);
    EXPECT_EQ(product->getSoulLampPlus(), 4);
    EXPECT_STREQ(user->getActivityData()->getDtEvent()->objectForKeyAs<plat::String>("3")->getCString(), "61");
    EXPECT_EQ(user->getPower(), 17);
    EXPECT_EQ(user->getMaxPower(), 40);
    EXPECT_EQ(user->getPowerTime(), 1403000300);
    // This pointer is used again after the second reply, so the test relies on the hub updating
    // the record in place.
    UserFightData* pvp = user->getFightData();
    EXPECT_EQ(pvp->getVictoryNum(), 12);
    EXPECT_EQ(pvp->getLoseNum(), 5);
    EXPECT_EQ(pvp->getEndTime(), 4000000000LL) << "a season end beyond 2^31 stays whole";
    EXPECT_EQ(pvp->getBcCost(), 6);
    ASSERT_NE(pvp->getArPic(), nullptr);
    ASSERT_EQ(pvp->getArPic()->count(), 2u);
    // Index 1 is the second target, { 116, false }, so this checks the order as well as the
    // values.
    EXPECT_EQ(pvp->getArPic()->objectAtIndexAs<PVPCardData>(1)->getType(), 116);
    EXPECT_FALSE(pvp->getArPic()->objectAtIndexAs<PVPCardData>(1)->getIsHas());

    // Without an event the hub removes it; without targets there are none.
    reply(hub(false, {}));
    EXPECT_EQ(user->getActivityData()->getDtEvent()->objectForKey("3"), nullptr);
    EXPECT_EQ(pvp->getArPic(), nullptr);

    // A player state without a PvP record gets one.
    user->setFightData(nullptr);
    reply(hub(false, {}));
    // The record is fetched anew, as the earlier pointer belongs to the one that was just removed.
    ASSERT_NE(user->getFightData(), nullptr);
    EXPECT_EQ(user->getFightData()->getBcCost(), 6);
}

// Each of the three lists gets a filled reply and then an empty one. What is read afterwards must
// come from the first, while single values beside the list, such as the cost, follow the latest
// reply that has them.
TEST_F(BossPvpReply, OpponentsFightRecordAndRankingKeepTheStoredListWhenTheReplyHasNone)
{
    auto opponents = [](std::vector<unsigned> uids) {
        return pvpReply(game_pvp_block::MSG_PVP_LIST, [&uids](game_pvp_block& p) {
            p.mutable_mpvp_list_block()->set_type(pvp_list_block::MSG_PVP_LIST_SUCCESS);
            // Taken before the loop, so the success part is present even when there are no
            // opponents.
            auto* success = p.mutable_mpvp_list_block()->mutable_mpvp_list_success();
            for (unsigned uid : uids) {
                pvp_player_info_block* player = success->add_pvp_player();
                player->set_player_uid(uid);
                player->set_nickname("Rival");
                player->set_level(9);
                player->set_friend_now(3);
                player->set_icon_id(90026);
                player->set_friend_max(20);
                player->set_card_now(30);
                player->set_card_max(60);
            }
        });
    };
    auto grades = [](std::vector<unsigned> uids, unsigned cost) {
        return pvpReply(game_pvp_block::MSG_PVP_GRADE, [&uids, cost](game_pvp_block& p) {
            p.mutable_mpvp_grade_block()->set_type(pvp_grade_block::MSG_PVP_GRADE_SUCCESS);
            auto* success = p.mutable_mpvp_grade_block()->mutable_mpvp_grade_success();
            for (unsigned uid : uids) {
                pvp_grade_log* entry = success->add_pvp_grade();
                entry->set_uid(uid);
                entry->set_nickname("Rival");
                entry->set_level(9);
                entry->set_icon_id(90026);
                entry->set_lasttime(1403000400);
                entry->set_pvp_result(true);
                entry->set_friend_now(3);
                entry->set_friend_max(20);
                entry->set_card_now(30);
                entry->set_card_max(60);
            }
            // Set outside the loop, so a record without fights still carries a cost.
            success->set_bc_cost(cost);
        });
    };
    auto ranking = [](std::vector<unsigned> uids, std::optional<unsigned> mine) {
        // The ranking has an outer message type of its own, so neither bossReply() nor pvpReply()
        // fits and the block is built by hand.
        game_block block;
        block.set_type(game_block::MSG_GAMESERVER_TOP10);
        game_top10_block* top10 = block.mutable_mgame_top10_block();
        top10->set_type(game_top10_block::MSG_TOP10_SUCCESS);
        top10->set_base_num(1);
        top10->set_rank_type(3);  // not read: the page asked for counts
        auto* success = top10->mutable_mgame_top10_success();
        for (unsigned uid : uids) {
            rank_info_block* row = success->add_rank_list();
            row->set_player_uid(uid);
            row->set_nickname("Top");
            row->set_level(40);
            row->set_friend_now(10);
            row->set_icon_id(400026);
            row->set_friend_max(30);
            row->set_victory_num(99);
            row->set_activity_point(321);
            // The rank follows from the uid: 101 is first and 102 second. A uid of 100 or less
            // would not give a usable rank.
            row->set_rank_num(uid - 100);
        }
        // Left unset without a value, so the handler sees a missing rank and not a rank of 0.
        if (mine)
            top10->set_my_rank(*mine);
        return block;
    };
    UserFightData* pvp = user->getFightData();

    reply(opponents({ 900002, 900001 }));
    reply(opponents({}));
    // The keys stand in the order of the reply, with 900002 first, and are not sorted.
    EXPECT_EQ(pvp->getDtPVPList()->keys(), (std::vector<std::string> { "900002", "900001" }));
    EXPECT_EQ(pvp->getDtPVPList()->objectForKeyAs<PVPPlayerData>("900001")->getCardMax(), 60);
    EXPECT_EQ(takeJournal(), (Lines { "open pvpList()", "open pvpList()" }));

    reply(grades({ 900003 }, 6));
    // Sends 7 where the reply before sent 6, so one pair of replies shows that the fights are kept
    // while the cost changes.
    reply(grades({}, 7));
    ASSERT_EQ(pvp->getArGrade()->count(), 1u);
    PVPGradeData* grade = pvp->getArGrade()->objectAtIndexAs<PVPGradeData>(0);
    EXPECT_EQ(grade->getUid(), 900003u);
    EXPECT_TRUE(grade->getFightResult());
    EXPECT_EQ(grade->getFightTime(), 1403000400);
    EXPECT_EQ(pvp->getBcCost(), 7) << "the cost of every reply";
    EXPECT_EQ(takeJournal(), (Lines { "open pvpGrade()", "open pvpGrade()" }));

    // The page is chosen here, before the replies. They name rank type 3, yet the list is expected
    // to open as 5.
    pvp->setrankCurType(5);
    // Starts at 0, so the 17 checked later must come from the first reply and survive the second,
    // which has no rank.
    pvp->setMyRank(0);
    reply(ranking({ 101, 102 }, 17));
    reply(ranking({}, std::nullopt));
    ASSERT_EQ(pvp->getArRank()->count(), 2u);
    RankInfoData* first = pvp->getArRank()->objectAtIndexAs<RankInfoData>(0);
    EXPECT_EQ(first->getRank(), 1);
    EXPECT_EQ(first->getActivityNum(), 321);
    EXPECT_EQ(pvp->getMyRank(), 17) << "a reply without it keeps it";
    EXPECT_EQ(takeJournal(), (Lines { "open rankList(5)", "open rankList(5)" }));
    EXPECT_TRUE(logHas("CurType------>5"));
}

TEST_F(BossPvpReply, OpponentDetailsOpenThePlayerInfoFromTheOpponentList)
{
    auto details = pvpReply(game_pvp_block::MSG_PVP_INFO, [](game_pvp_block& p) {
        pvp_get_info_block* info = p.mutable_mpvp_get_info_block();
        info->set_type(pvp_get_info_block::MSG_PVP_GET_INFO_SUCCESS);
        // The uid stands beside the success part, not inside it, and is the one the player info is
        // opened with.
        info->set_player_uid(900002);
        *info->mutable_mpvp_get_info_success()->mutable_mfriend_detail_block() = replies::detailPage(7);
    });
    // The opponent list has to be on screen before the reply. Its own opening is not expected in
    // the journal compared below, which holds the player info alone.
    onScreen([] { SceneMgr::goPVPListUI(); });
    reply(details);
    EXPECT_EQ(takeJournal(), (Lines { "open userInfo(4, 900002, object)" }));
    EXPECT_EQ(currentScreen(), ScreenId::kUserInfo);
}

// Runs one table of failure replies and checks for each the popup or the journal line it leads to.
// The stored boss list must come through unchanged.
TEST_F(BossPvpReply, EachFailureHasItsNoticeOrHook)
{
    // Each reply type has its own sub-block with its own failure part, so the switch fills the one
    // that matches. A type without a case would leave the reply without a code. Details and fight
    // replies also name the boss they are about.
    auto bossFailure = [](game_boss_block::Type type, unsigned code) {
        return bossReply(type, [type, code](game_boss_block& b) {
            switch (type) {
            case game_boss_block::MSG_BOSS_ENTER:
                b.mutable_mboss_enter_block()->set_type(boss_enter_block::MSG_BOSS_ENTER_FAILURE);
                b.mutable_mboss_enter_block()->mutable_mboss_enter_failure()->set_error_code(code);
                break;
            case game_boss_block::MSG_BOSS_INFO:
                b.mutable_mboss_info_block()->set_type(boss_info_block::MSG_BOSS_INFO_FAILURE);
                b.mutable_mboss_info_block()->set_boss_uid("b-1");
                b.mutable_mboss_info_block()->mutable_mboss_info_failure()->set_error_code(code);
                break;
            case game_boss_block::MSG_BOSS_FIGHT:
                b.mutable_mboss_fight_block()->set_type(boss_fight_block::MSG_BOSS_FIGHT_FAILURE);
                b.mutable_mboss_fight_block()->set_boss_uid("b-1");
                b.mutable_mboss_fight_block()->set_mult(1);
                b.mutable_mboss_fight_block()->mutable_mboss_fight_failure()->set_error_code(code);
                break;
            case game_boss_block::MSG_BOSS_SEARCH:
                b.mutable_mboss_search_block()->set_type(boss_search_block::MSG_BOSS_SEARCH_FAILURE);
                b.mutable_mboss_search_block()->mutable_mboss_search_failure()->set_error_code(code);
                break;
            case game_boss_block::MSG_BOSS_GET:
                b.mutable_mboss_get_block()->set_type(boss_get_block::MSG_BOSS_GET_FAILURE);
                b.mutable_mboss_get_block()->mutable_mboss_get_failure()->set_error_code(code);
                break;
            }
        });
    };
    // Does the same for the PvP replies; the details failure also names the player, and the fight
    // record's failure carries a cost.
    auto pvpFailure = [](game_pvp_block::Type type, unsigned code) {
        return pvpReply(type, [type, code](game_pvp_block& p) {
            switch (type) {
            case game_pvp_block::MSG_PVP_ENTER:
                p.mutable_mpvp_enter_block()->set_type(pvp_enter_block::MSG_PVP_ENTER_FAILURE);
                p.mutable_mpvp_enter_block()->mutable_mpvp_enter_failure()->set_error_code(code);
                break;
            case game_pvp_block::MSG_PVP_LIST:
                p.mutable_mpvp_list_block()->set_type(pvp_list_block::MSG_PVP_LIST_FAILURE);
                p.mutable_mpvp_list_block()->mutable_mpvp_list_failure()->set_error_code(code);
                break;
            case game_pvp_block::MSG_PVP_FIGHT:
                p.mutable_mpvp_fight_block()->set_type(pvp_fight_block::MSG_PVP_FIGHT_FAILURE);
                p.mutable_mpvp_fight_block()->mutable_mpvp_fight_failure()->set_error_code(code);
                break;
            case game_pvp_block::MSG_PVP_GRADE:
                p.mutable_mpvp_grade_block()->set_type(pvp_grade_block::MSG_PVP_GRADE_FAILURE);
                p.mutable_mpvp_grade_block()->mutable_mpvp_grade_failure()->set_error_code(code);
                // Both fight record rows pass through here, and the value is read back once after
                // all rows have run.
                p.mutable_mpvp_grade_block()->mutable_mpvp_grade_failure()->set_bc_cost(9);
                break;
            case game_pvp_block::MSG_PVP_INFO:
                p.mutable_mpvp_get_info_block()->set_type(pvp_get_info_block::MSG_PVP_GET_INFO_FAILURE);
                p.mutable_mpvp_get_info_block()->set_player_uid(900002);
                p.mutable_mpvp_get_info_block()->mutable_mpvp_get_info_failure()->set_error_code(code);
                break;
            }
        });
    };
    // Built by hand like the successful ranking, and with a rank type and base number also on a
    // failure.
    auto rankingFailure = [](unsigned code) {
        game_block block;
        block.set_type(game_block::MSG_GAMESERVER_TOP10);
        game_top10_block* top10 = block.mutable_mgame_top10_block();
        top10->set_type(game_top10_block::MSG_TOP10_FAILURE);
        top10->set_base_num(1);
        top10->set_rank_type(3);
        top10->mutable_mgame_top10_failure()->set_error_code(code);
        return block;
    };
    // Gives the title that ends in the code, so 950 yields the common title followed by "950".
    // Rows with nullopt in its place expect a notice without such a title, or none at all.
    auto coded = [](unsigned code) { return text("commonErrorTitle") + std::to_string(code); };
    // Opens the behemoth info for b-1 before the reply. The same code 1801 is sent again without
    // this screen, and then no hook line is expected.
    auto behemothInfo = [] { SceneMgr::goBossInfoUIwithBossID("b-1", 2); };
    // A code is read together with the type of its reply. 1805 has its own text after a search,
    // but gets the general one for boss details and collecting; 1901 has its own text after a duel
    // and the general one for the ranking. A change to the handling of one type should therefore
    // leave the rows of the others alone.
    const std::vector<FailureRow> rows = {
        { "boss list, a common code", nullptr, bossFailure(game_boss_block::MSG_BOSS_ENTER, 950), coded(950),
          text("commonErrorServer") },
        { "boss details 1", nullptr, bossFailure(game_boss_block::MSG_BOSS_INFO, 1), coded(1), text("BossClose") },
        { "boss details, a code of another feature", nullptr, bossFailure(game_boss_block::MSG_BOSS_INFO, 1805),
          coded(1805), text("parseErrorDesc") },
        { "boss fight 1800", nullptr, bossFailure(game_boss_block::MSG_BOSS_FIGHT, 1800), std::nullopt,
          text("BossFightDead") },
        { "boss fight 1801 offers BC on the behemoth info",
          behemothInfo,
          bossFailure(game_boss_block::MSG_BOSS_FIGHT, 1801),
          std::nullopt,
          "",
          { "bossInfo: bossInfoShowUseBCView()" } },
        { "boss fight 1801 elsewhere", nullptr, bossFailure(game_boss_block::MSG_BOSS_FIGHT, 1801), std::nullopt, "" },
        { "boss fight 1802", nullptr, bossFailure(game_boss_block::MSG_BOSS_FIGHT, 1802), std::nullopt,
          text("BossFightCardFull") },
        { "boss fight 1803", nullptr, bossFailure(game_boss_block::MSG_BOSS_FIGHT, 1803), std::nullopt,
          text("BossFightNoexist") },
        { "boss fight 1804", nullptr, bossFailure(game_boss_block::MSG_BOSS_FIGHT, 1804), std::nullopt,
          text("BossFightEscape") },
        { "boss fight, cash", nullptr, bossFailure(game_boss_block::MSG_BOSS_FIGHT, 953), coded(953),
          text("cashNotenough") },
        { "boss search 1805", nullptr, bossFailure(game_boss_block::MSG_BOSS_SEARCH, 1805), std::nullopt,
          text("BossFightNoexist") },
        { "collect-all 1806", nullptr, bossFailure(game_boss_block::MSG_BOSS_GET, 1806), std::nullopt,
          text("BossFightCardFull") },
        { "collect-all 1808", nullptr, bossFailure(game_boss_block::MSG_BOSS_GET, 1808), std::nullopt,
          text("BossDropBonusNoexist") },
        { "collect-all, a common code", nullptr, bossFailure(game_boss_block::MSG_BOSS_GET, 1805), coded(1805),
          text("parseErrorDesc") },
        { "PvP hub 1", nullptr, pvpFailure(game_pvp_block::MSG_PVP_ENTER, 1), coded(1), text("PVPnotOpen") },
        { "opponent list 1", nullptr, pvpFailure(game_pvp_block::MSG_PVP_LIST, 1), coded(1), text("PVPnotOpen") },
        { "opponent details 1", nullptr, pvpFailure(game_pvp_block::MSG_PVP_INFO, 1), coded(1), text("PVPnotOpen") },
        { "opponent details, a common code", nullptr, pvpFailure(game_pvp_block::MSG_PVP_INFO, 900), coded(900),
          text("commonErrorServer") },
        { "duel 1801 offers BC on the opponent list",
          [] { SceneMgr::goPVPListUI(); },
          pvpFailure(game_pvp_block::MSG_PVP_FIGHT, 1801),
          std::nullopt,
          "",
          { "pvpList: pvpListShowUseBCView()" } },
        { "duel 1900 offers BC on the fight record",
          [] { SceneMgr::goPVPGradeUI(); },
          pvpFailure(game_pvp_block::MSG_PVP_FIGHT, 1900),
          std::nullopt,
          "",
          { "pvpGrade: pvpGradeShowUseBCView()" } },
        { "duel 1901", nullptr, pvpFailure(game_pvp_block::MSG_PVP_FIGHT, 1901), std::nullopt, text("PvpRepeat") },
        { "fight record without fights opens the record",
          nullptr,
          pvpFailure(game_pvp_block::MSG_PVP_GRADE, 1411),
          std::nullopt,
          "",
          { "open pvpGrade()" } },
        { "fight record, a common code", nullptr, pvpFailure(game_pvp_block::MSG_PVP_GRADE, 1902), coded(1902),
          text("parseErrorDesc") },
        { "ranking 1902", nullptr, rankingFailure(1902), coded(1902), text("PvpNoRank") },
        { "ranking, a common code", nullptr, rankingFailure(1901), coded(1901), text("parseErrorDesc") },
    };
    // The one boss that the check passed with the rows expects to find, and the one that the
    // details and fight failures name.
    storeBosses({ { "b-1", 4 } });
    expectFailures(rows,
                   [&] { EXPECT_EQ(bossUids(), (std::vector<std::string> { "b-1" })) << "a failure changes nothing"; });
    EXPECT_EQ(user->getFightData()->getBcCost(), 9) << "the record's failure carries the cost";
}

}  // namespace
