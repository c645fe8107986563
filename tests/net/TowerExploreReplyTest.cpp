/*
 * Sends tower, chapter, stage and explore replies through the fixture's reply() and checks the
 * stored campaign and tower data, the opened screens and the notices. Small builders produce the
 * messages, and storeCampaign() and storeProgress() bring the client into the state a reply is
 * judged against. That order matters: a stage is filed only under a chapter already in the list,
 * and a tower fight looks at the boss's stored progress. The explore tests share chapter 10001
 * with stage 2, whose card flags, progress and current ids are reset by storing the campaign
 * again.
 */
#include "FightReplyBlocks.h"
#include "FightReplyFixture.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/BehemothDetailData.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/BigBattleInfoData.h"
#include "data/player/CardData.h"
#include "data/player/CardFlagData.h"
#include "data/player/SubBattleInfoData.h"
#include "data/player/TowerBossProgressInfo.h"
#include "data/player/TowerLevelInfo.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;
using replies::card;

// The chapter the tests list and enter. The ids 10009, 10077 and 99999 used elsewhere stand for
// chapters that must not be found or filed under.
constexpr int kChapter = 10001;
// Also the expected find scene of a boss met while exploring.
constexpr int kStage = 2;

// As with the battle builder below, fill must write the sub-message that belongs to type.
game_block towerReply(boss_tower_block::Type type, const std::function<void(boss_tower_block&)>& fill)
{
    return FightReplyFixture::replyOf(game_block::MSG_BOSS_TOWER, &game_block::mutable_mboss_tower_block, type, fill);
}

// Chapter list, chapter entry, explore step and next stage share this one outer block and differ
// only in type.
game_block battleReply(player_battle_block::Type type, const std::function<void(player_battle_block&)>& fill)
{
    return FightReplyFixture::replyOf(game_block::MSG_ENTER_BATTLE, &game_block::mutable_mplayer_battle_block, type, fill);
}

// A closed stage is sent with the same details as an open one, so a test can prove that the client
// ignores them and does not merely receive nothing.
void fillStage(subbattle_detail_block& stage, unsigned subId, bool open, std::vector<unsigned> flags = {})
{
    stage.set_type(open ? subbattle_detail_block::MSG_BIGBATTLE_DETAIL_YES
                        : subbattle_detail_block::MSG_BIGBATTLE_DETAIL_NO);
    stage.set_subid(subId);
    stage.set_progress(40);
    for (unsigned key : flags) {
        subbattle_card_flag_block* flag = stage.mutable_msubbattle_card_visit_block()->add_msubbattle_card_flag_block();
        flag->set_cardtype(key);
        flag->set_status(false);
        // Only the last key is marked rare: with { 9, 26 } that is 26. Calling back() is valid
        // because the loop body does not run for an empty list.
        flag->set_rarity(key == flags.back());
    }
    // Touches the visit block once more so that it is present even when there are no flags.
    stage.mutable_msubbattle_card_visit_block();
    stage.set_name("Ash Road,the gate");
    stage.set_big_id(99999);  // the server's chapter, never used for filing
    stage.set_num(subId);
    stage.set_cost(3);
    stage.set_scene("stage2.png");
    stage.set_is_end(false);
}

// One explore step of the stage, with what `more` adds.
game_block exploreStep(const std::function<void(subbattle_info_block::subbattle_enter_success&)>& more = {})
{
    return battleReply(player_battle_block::MSG_BATTLE_SUB, [&more](player_battle_block& p) {
        subbattle_info_block* step = p.mutable_msubbattle_info_block();
        step->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_SUCCESS);
        step->set_subid(kStage);
        step->set_bigid(kChapter);
        // These are new totals and maxima, not gains; tests set different values beforehand to
        // tell whether the step was applied.
        subbattle_info_block::subbattle_enter_success* success = step->mutable_msubbattle_enter_success();
        success->set_exp_now(510);
        success->set_body_now(18);
        success->set_body_max(45);
        success->set_body_lasttime(1403000500);
        success->set_fight_now(22);
        success->set_fight_max(50);
        success->set_fight_lasttime(1403000600);
        success->set_cash(7100);
        success->set_progress(60);
        success->set_hasbehemoth(true);
        // Runs last, so a caller can add to the step or override a value set above. An empty
        // function tests as false and is skipped.
        if (more)
            more(*success);
    });
}

class TowerExploreReply : public FightReplyFixture {
protected:
    void SetUp() override
    {
        FightReplyFixture::SetUp();
        // A skip or a fatal failure inside the base SetUp() only returns from that function, so
        // without this check the lines below would go on with a user that may not be set.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both pointers are borrowed from the user's battle data and are read again after replies,
        // so they rely on replies changing these objects in place.
        campaign = user->getBattleData()->getBattleInfo();
        tower = user->getBattleData()->getBossTowerInfo();
    }

    // Chapter 10001 holding stage 2 with the collectibles "9" and "12031", the
    // stage being explored.
    void storeCampaign()
    {
        // The list has to come first: a chapter entry for an id that the list does not hold is
        // dropped.
        reply(battleReply(player_battle_block::MSG_BATTLE_MAIN, [](player_battle_block& p) {
            battle_detail_block* chapter = p.mutable_mbattle_info_block()->add_mbattle_detail_block();
            chapter->set_status(0);
            chapter->set_bigid(kChapter);
            chapter->set_name("Vale");
            chapter->set_item_id(0);
            chapter->set_item_num(0);
            chapter->set_activity(false);
        }));
        // Files stage 2 under the chapter, with progress 40 and both flags not yet visited, and
        // makes the chapter the current one.
        reply(battleReply(player_battle_block::MSG_BATTLE_BIG, [](player_battle_block& p) {
            bigbattle_info_block* entry = p.mutable_mbigbattle_info_block();
            entry->set_type(bigbattle_info_block::MSG_BIGBATTLE_ENTER_SUCCESS);
            entry->set_bigid(kChapter);
            fillStage(*entry->mutable_mbigbattle_enter_success()->add_msubbattle_detail_block(), kStage, true,
                      { 9, 12031 });
        }));
        // Entering a chapter does not say which stage is being explored, so it is set by hand.
        campaign->setCurSubID(kStage);
        // Drops the screens opened by the two replies, which would otherwise show up in the test's
        // own comparison.
        takeJournal();
    }

    // Looks the flag up anew each time, since storing the campaign again files new stage data.
    // Nothing is checked for null on the way, so it works only after storeCampaign() and for the
    // keys "9" and "12031".
    CardFlagData* flag(const char* key) const
    {
        return campaign->getSubBattle(kChapter, kStage)->getDtCardFlag()->objectForKeyAs<CardFlagData>(key);
    }

    // Tower progress of boss 4: none, beaten or not.
    void storeProgress(std::optional<bool> won)
    {
        // A new dictionary removes the entry of the row before; without it the case with no
        // progress would still find an old one.
        tower->setDtBoss(plat::Dictionary::create());
        if (won) {
            tower_boss_progress_block block;
            block.set_bossid(4);
            block.set_iswin(*won);
            block.set_tower_lv(2);
            block.set_card_type(26);
            tower->setBossProgress(TowerBossProgressInfo::createWithBlock(block));
        }
        // The current boss is 4 even when no entry is stored, so the rows differ only in what is
        // known about that boss.
        tower->setCurBossID(4);
    }

    // Stay null when the base setup was skipped or failed.
    BattleInfoData* campaign = nullptr;
    BossTowerData* tower = nullptr;
};

// The two entries overlap on boss 2 only, which shows the three effects at once: boss 1 is kept,
// boss 2 goes from not beaten to beaten, and boss 3 is added. The level list grows the same way
// from 1 and 2 to 3.
TEST_F(TowerExploreReply, TowerEntryAddsAndReplacesFloorsAndKeepsTheOnesItDoesNotName)
{
    auto entry = [](unsigned floor, std::vector<std::pair<unsigned, bool>> bosses, std::vector<unsigned> levels) {
        return towerReply(boss_tower_block::MSG_TOWER_ENTER, [&](boss_tower_block& t) {
            tower_enter_block* enter = t.mutable_mtower_enter_block();
            enter->set_type(tower_enter_block::MSG_TOWER_ENTER_SUCCESS);
            tower_enter_block::tower_enter_success* success = enter->mutable_mtower_enter_success();
            success->set_tower_floor(floor);
            for (const auto& [id, won] : bosses) {
                tower_boss_progress_block* boss = success->add_mtower_boss_progress_block();
                boss->set_bossid(id);
                boss->set_iswin(won);
                boss->set_tower_lv(id);
                boss->set_card_type(26);
            }
            for (unsigned level : levels) {
                tower_level_info* info = success->add_mtower_level_info();
                info->set_tower_lv(level);
                info->set_tower_name("Floor " + std::to_string(level));
                info->set_tower_head_icons("26,116");
                info->set_tip_words("Mind the flames");
            }
        });
    };
    reply(entry(2, { { 1, true }, { 2, false } }, { 1, 2 }));
    reply(entry(3, { { 2, true }, { 3, false } }, { 3 }));
    EXPECT_EQ(takeJournal(), (Lines { "open towerMain()", "open towerMain()" }));
    // Unlike the two lists, the floor is a single value and is overwritten, from 2 to 3.
    EXPECT_EQ(tower->getFloor(), 3);
    EXPECT_EQ(tower->getDtBoss()->keys(), (std::vector<std::string> { "1", "2", "3" }));
    EXPECT_TRUE(tower->getDtBoss()->objectForKeyAs<TowerBossProgressInfo>("2")->getIsWin());
    EXPECT_EQ(tower->getDtTowerLevelList()->keys(), (std::vector<std::string> { "1", "2", "3" }));
    EXPECT_STREQ(tower->getDtTowerLevelList()->objectForKeyAs<TowerLevelInfo>("3")->getTowerName()->getCString(),
                 "Floor 3");
}

// The talk opens only if a progress entry exists, says not beaten, and the fight names a talk.
// Failing one of the three leads straight to the fight player, as the last three rows show one by
// one.
TEST_F(TowerExploreReply, TowerFightTalksFirstOnlyBeforeAFloorBossNotYetBeaten)
{
    struct Row {
        const char* name;
        std::optional<bool> won;  // the boss's progress entry; none when the floor list never named it
        unsigned storyIn;
        Lines journal;
        int screen;
    };
    const std::vector<Row> rows = {
        { "a boss not beaten yet, with a talk", false, 8, { "open towerTalk(8, 1)" }, ScreenId::kTowerTalk },
        { "a boss not beaten yet, without a talk", false, 0, { "open fightPlayer()" }, ScreenId::kFightPlayer },
        { "a beaten boss", true, 8, { "open fightPlayer()" }, ScreenId::kFightPlayer },
        { "a boss without progress gets no talk", std::nullopt, 8, { "open fightPlayer()" }, ScreenId::kFightPlayer },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Must come before the fight, because the reply is compared with the progress stored at
        // that moment.
        storeProgress(row.won);
        reply(fight_blocks::towerFight(fight_blocks::Outcome {}, row.storyIn));
        EXPECT_EQ(takeJournal(), row.journal);
        EXPECT_EQ(currentScreen(), row.screen);
        EXPECT_EQ(tower->getTowerBosinfo()->getStoryIn(), static_cast<int>(row.storyIn));
        // The closing talk is the opening one plus 1, so 8 gives 9, and without an opening talk
        // both are 0. Both are stored even when the talk is not shown.
        EXPECT_EQ(tower->getTowerBosinfo()->getStoryOut(), row.storyIn ? static_cast<int>(row.storyIn) + 1 : 0)
            << "the result screen's talk";
        EXPECT_EQ(BattleMgr::shareBattleMgr()->getArLog()->count(), 3u) << "the log is read before the talk";
        expectNoPopBox();
    }
    UserProductData* product = user->getProductData();
    EXPECT_EQ(product->getSoul(), 12);
    EXPECT_EQ(product->getSoulLamp(), 2);
    EXPECT_EQ(product->getSoulLampPlus(), 6);
    EXPECT_EQ(BattleMgr::shareBattleMgr()->getResult()->getSoulLampAdd(), 0) << "absent reads as 0";
}

TEST_F(TowerExploreReply, TowerBossDetailsOpenTheTowerBossAndReliveIsNoReply)
{
    // Seeds a talk that the details reply does not carry, to see whether filling in the boss wipes
    // it.
    tower->getTowerBosinfo()->setStoryIn(8);
    reply(towerReply(boss_tower_block::MSG_TOWER_INFO, [](boss_tower_block& t) {
        tower_boss_info_block* info = t.mutable_mtower_boss_info_block();
        info->set_type(tower_boss_info_block::MSG_TOWER_BOSS_INFO_SUCCESS);
        // The id is sent twice, here and inside the details, and both must agree for the
        // expectations on boss 6 to mean anything.
        info->set_boss_id(6);
        tower_boss_info* boss = info->mutable_mtower_boss_info_success()->mutable_mtower_boss_info();
        boss->set_boss_id(6);
        boss->set_boss_name("Ash Golem");
        boss->set_boss_card_type(26);
        boss->set_tower_lv(3);
        boss->set_boss_lv(14);
        boss->set_boss_hp(3000);
        boss->set_used_bc(5);
    }));
    EXPECT_EQ(takeJournal(), (Lines { "open bossInfo(\"6\", 1)" }));
    EXPECT_EQ(tower->getCurBossID(), 6);
    TowerBossInfo* boss = tower->getTowerBosinfo();
    EXPECT_STREQ(boss->getBossName()->getCString(), "Ash Golem");
    EXPECT_EQ(boss->getBoss_hp(), 3000);
    EXPECT_EQ(boss->getUsed_bc(), 5);
    EXPECT_EQ(boss->getStoryIn(), 8) << "the talks belong to the fight";

    // Starts from a complete, valid fight and changes only the type, so the refusal below can have
    // no other cause than the relive type.
    game_block relive = fight_blocks::towerFight(fight_blocks::Outcome {});
    relive.mutable_mboss_tower_block()->mutable_mtower_fight_block()->set_type(
        tower_fight_block::MSG_TOWER_FIGHT_RELIVE);
    reply(relive);
    // The unaccepted type opens no screen and ends in the general parse notice instead.
    EXPECT_EQ(takeJournal(), Lines {});
    expectPopBox(text("parseError"), text("parseErrorDesc"), PopBoxTag::kParseNotice);
}

TEST_F(TowerExploreReply, ChaptersAndStagesAreFiledUnderTheChapterTheClientAskedFor)
{
    // A chapter the server no longer sends. Its absence from the keys below shows that the list
    // reply replaces the chapters and does not merge them, unlike a tower entry.
    BigBattleInfoData* stale = BigBattleInfoData::create();
    stale->set_BigBattleID(10009);
    campaign->getDtBigBattle()->setObject(stale, "10009");
    reply(battleReply(player_battle_block::MSG_BATTLE_MAIN, [](player_battle_block& p) {
        for (unsigned id : { kChapter, kChapter + 1 }) {
            battle_detail_block* chapter = p.mutable_mbattle_info_block()->add_mbattle_detail_block();
            chapter->set_status(id == kChapter ? 0 : 1);
            chapter->set_bigid(id);
            chapter->set_name("Vale");
            chapter->set_item_id(5009);
            chapter->set_item_num(2);
            chapter->set_activity(false);
            // Only the second chapter gets a tower name, to show that an absent optional field is
            // stored as null and not as an empty string.
            if (id != kChapter)
                chapter->set_tower_name("through the tower");
        }
    }));
    EXPECT_EQ(takeJournal(), (Lines { "open battleMain()" }));
    EXPECT_EQ(campaign->getDtBigBattle()->keys(), (std::vector<std::string> { "10001", "10002" }));
    EXPECT_EQ(campaign->getBigBattle(kChapter)->getTowerName(), nullptr);
    EXPECT_NE(campaign->getBigBattle(kChapter + 1)->getTowerName(), nullptr);

    // Sends an open stage 1 and a closed stage 2 for the given chapter, so one entry covers both
    // ways of storing a stage.
    auto enter = [](unsigned bigId) {
        return battleReply(player_battle_block::MSG_BATTLE_BIG, [bigId](player_battle_block& p) {
            bigbattle_info_block* entry = p.mutable_mbigbattle_info_block();
            entry->set_type(bigbattle_info_block::MSG_BIGBATTLE_ENTER_SUCCESS);
            entry->set_bigid(bigId);
            auto* success = entry->mutable_mbigbattle_enter_success();
            fillStage(*success->add_msubbattle_detail_block(), 1, true, { 9, 26 });
            fillStage(*success->add_msubbattle_detail_block(), 2, false, { 116 });
        });
    };
    // The id is well formed but was not in the list reply, so there is no chapter to file the
    // stages under.
    reply(enter(10077));
    EXPECT_EQ(takeJournal(), Lines {}) << "a chapter the list does not hold opens nothing";
    expectOverlayGone();

    reply(enter(kChapter));
    EXPECT_EQ(takeJournal(), (Lines { "open bigBattle(10001)" }));
    EXPECT_EQ(campaign->getCurBigID(), kChapter);
    SubBattleInfoData* open = campaign->getSubBattle(kChapter, 1);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->get_status());
    EXPECT_EQ(open->get_progress(), 40);
    EXPECT_EQ(open->getDtCardFlag()->keys(), (std::vector<std::string> { "9", "26" }));
    // 26 is the last of the two keys, hence the rare one.
    EXPECT_TRUE(open->getDtCardFlag()->objectForKeyAs<CardFlagData>("26")->getRarity());
    SubBattleInfoData* closed = campaign->getSubBattle(kChapter, 2);
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(closed->get_status());
    EXPECT_EQ(closed->get_progress(), 0) << "a closed stage keeps only its id";
    EXPECT_EQ(closed->get_name(), nullptr);
    EXPECT_EQ(closed->getDtCardFlag()->count(), 0u);

    // The end of every request takes the boss warning off the explore screen.
    const std::string warningGone = "subBattle: subBattleRemoveBossWarnning()";
    // This reply names no chapter apart from the stage's own big_id of 99999, so the client has to
    // rely on its current chapter.
    auto next = battleReply(player_battle_block::MSG_BATTLE_SUB_NEXT, [](player_battle_block& p) {
        subbattle_next_block* block = p.mutable_msubbattle_next_block();
        block->set_type(subbattle_next_block::MSG_SUBBATTLE_NEXT_SUCCESS);
        fillStage(*block->mutable_msubbattle_next_success()->mutable_msubbattle_detail_block(), 3, true, { 8 });
    });
    reply(next);
    EXPECT_EQ(takeJournal(), (Lines { "open subBattle(10001, 3)", warningGone }));
    ASSERT_NE(campaign->getSubBattle(kChapter, 3), nullptr) << "under the current chapter, not the stage's big_id";
    // Stages 1 and 2 from the entry stay and stage 3 joins them, which makes 3: a next stage adds
    // to the chapter, while its id becomes the current one.
    EXPECT_EQ(campaign->getBigBattle(kChapter)->getDtSubBattle()->count(), 3u);
    EXPECT_EQ(campaign->getCurSubID(), 3);

    // Points the current chapter at an id the list does not hold, then sends the same reply again.
    // It may not open a stage, yet the end of the request still reaches the explore screen.
    campaign->setCurBigID(10077);
    reply(next);
    EXPECT_EQ(takeJournal(), Lines { warningGone }) << "no current chapter: nothing but the end of the request";
}

TEST_F(TowerExploreReply, ExploreStepStoresTheBarsProgressAndEventThenHandsTheReplyToTheScreen)
{
    storeCampaign();
    std::optional<unsigned> handedProgress;
    // Stands in for the explore screen's own handler and keeps the progress it is given. A null
    // reply, which is what a failed step hands over, would leave the value empty.
    ScreenRegistry::shared().subBattleExploreResultWithSuccess
        = [&handedProgress](plat::Node*, const ScreenRegistry::ExploreReply* r) {
              handedProgress = r ? std::optional<unsigned>(r->progress()) : std::nullopt;
              return true;
          };
    // The explore screen has to be the current one, since the step is passed to a hook of that
    // screen.
    onScreen([] { SceneMgr::goSubBattleUIWithBigID(kChapter, kStage); });
    // Starting values for the before-and-after checks: level 7 and maxima of 40 and 30, against
    // the step's 45 and 50.
    user->setLevel(7);
    user->setMaxStamina(40);
    user->setMaxPower(30);
    // Event 5 starts at 9 points, so the 13 read later can only come from the step.
    user->getActivityData()->setEventPoints(5, 9);

    reply(exploreStep([](subbattle_info_block::subbattle_enter_success& s) {
        explore_subbattle_reward* reward = s.mutable_mexplore_subbattle_reward();
        reward->set_cash(100);
        reward->set_exp(10);
        // The step sends no level number, only this flag, so the client raises its own level by
        // one, from 7 to 8.
        reward->set_levelup(true);
        s.set_point_activity(13);
    }));
    EXPECT_EQ(handedProgress, 60u);
    EXPECT_EQ(user->getLevel(), 8);
    EXPECT_EQ(user->getBeforeMaxStamina(), 40) << "taken before the step's maxima";
    EXPECT_EQ(user->getBeforeMaxPower(), 30);
    EXPECT_EQ(user->getMaxStamina(), 45);
    EXPECT_EQ(user->getMaxPower(), 50) << "no fight: the maximum is the reply's";
    EXPECT_EQ(user->getStamina(), 18);
    EXPECT_EQ(user->getPower(), 22);
    EXPECT_EQ(user->getExp(), 510);
    // The reward's 100 is for display; adding it to the total would give 7200.
    EXPECT_EQ(user->getProductData()->getCash(), 7100) << "the step's total, not the reward's cash";
    EXPECT_TRUE(user->getIsHasBehemoth());
    EXPECT_EQ(campaign->getSubBattle(kChapter, kStage)->get_progress(), 60);
    EXPECT_STREQ(user->getActivityData()->getDtEvent()->objectForKeyAs<plat::String>("5")->getCString(), "13");
    EXPECT_EQ(currentScreen(), ScreenId::kSubBattle) << "the screen presents the step itself";

    // Without a reward nothing levels up; without points the event stays.
    reply(exploreStep());
    // The second step carries neither reward nor points, so the level may not rise to 9 and the
    // event keeps its 13.
    EXPECT_EQ(user->getLevel(), 8);
    EXPECT_STREQ(user->getActivityData()->getDtEvent()->objectForKeyAs<plat::String>("5")->getCString(), "13");
}

TEST_F(TowerExploreReply, ExploreBonusStoresWhatItFound)
{
    storeCampaign();
    // Makes the card "lead" the leader, whose level and type go into the icon of a found boss.
    user->setIconID(plat::String::create("lead"));
    // Setting the type creates the bonus block, so a bonus without further content still arrives
    // with its type. The fill function is optional.
    auto bonusOf = [](explore_subbattle_reward_plus::Type type,
                      const std::function<void(explore_subbattle_reward_plus&)>& fill) {
        return exploreStep([type, fill](subbattle_info_block::subbattle_enter_success& s) {
            s.mutable_mexplore_subbattle_reward_plus()->set_type(type);
            if (fill)
                fill(*s.mutable_mexplore_subbattle_reward_plus());
        });
    };
    // The card's uid goes into the result block as well as into the card itself, and taking both
    // from one card keeps them equal.
    auto cardFound = [&bonusOf](card_result_block::Type result, card_info_block card) {
        return bonusOf(explore_subbattle_reward_plus::MSG_RES_CARD, [result, card](explore_subbattle_reward_plus& b) {
            b.mutable_mcard_result_block()->set_type(result);
            b.mutable_mcard_result_block()->set_card_uid(card.cardid());
            *b.mutable_mcard_result_block()->mutable_mcard_info_block() = card;
        });
    };
    // The same uid as the card stored at level 3 in the loop, now at level 5 and with two pieces
    // of equipment, so the state before and after the feeding differ in two ways.
    card_info_block grown = card("own", 9, 5);
    grown.add_equipment_uid(21);
    grown.add_equipment_uid(22);
    struct Row {
        const char* name;
        game_block reply;
        std::function<void()> check;
    };
    // The checks rely on the state the loop sets up for each row: cards "own" and "lead" at level
    // 3, boss "b-old", unvisited flags, and leftovers in the feeding data that a card result has
    // to clear.
    const std::vector<Row> rows = {
        { "a new card joins the collection and its flag is found",
          cardFound(card_result_block::MSG_CARD_RESULT_NEW, card("c-new", 9, 1)),
          [this] {
              EXPECT_NE(user->getPicData()->getCardByUid("c-new"), nullptr);
              EXPECT_TRUE(flag("9")->getVisit());
              // The loop put one card in this list and set the index to 4, so 0 and -1 show that a
              // plain card result clears what an earlier feeding left.
              EXPECT_EQ(user->getPicData()->getArCardAnnexBeforeForGacha()->count(), 0u) << "no card was fed";
              EXPECT_EQ(user->getPicData()->getTempCardIndex(), -1);
          } },
        { "an old card is stored the same way", cardFound(card_result_block::MSG_CARD_RESULT_OLD, card("own", 9, 4)),
          [this] {
              EXPECT_EQ(user->getPicData()->getCardByUid("own")->getLevel(), 4);
              EXPECT_TRUE(flag("9")->getVisit());
          } },
        { "a card fed into an owned one keeps the owned one as it was",
          cardFound(card_result_block::MSG_CARD_RESULT_ANNEX, grown),
          [this] {
              // The list must hold a separate copy taken before the update. Had it held the owned
              // card itself, the level here would read 5 and the equipment would not be null.
              plat::Array* before = user->getPicData()->getArCardAnnexBeforeForGacha();
              ASSERT_EQ(before->count(), 1u);
              EXPECT_EQ(before->objectAtIndexAs<CardData>(0)->getLevel(), 3);
              EXPECT_EQ(before->objectAtIndexAs<CardData>(0)->getArEquipments(), nullptr);
              CardData* owned = user->getPicData()->getCardByUid("own");
              EXPECT_EQ(owned->getLevel(), 5);
              ASSERT_NE(owned->getArEquipments(), nullptr);
              EXPECT_EQ(owned->getArEquipments()->count(), 2u);
              EXPECT_STREQ(owned->getArEquipments()->objectAtIndexAs<plat::String>(1)->getCString(), "22");
          } },
        { "a fed card not owned is added", cardFound(card_result_block::MSG_CARD_RESULT_ANNEX, card("c-fed", 9, 2)),
          [this] {
              EXPECT_NE(user->getPicData()->getCardByUid("c-fed"), nullptr);
              // With no owned card of that uid there is no earlier state to keep, so the list ends
              // empty although the result type is the feeding one.
              EXPECT_EQ(user->getPicData()->getArCardAnnexBeforeForGacha()->count(), 0u);
          } },
        { "a boss replaces the whole list",
          bonusOf(explore_subbattle_reward_plus::MSG_RES_BEHEMOTH,
                  [](explore_subbattle_reward_plus& b) {
                      *b.mutable_mexplore_subbattle_behemoth() = foundBoss("b-new", 700);
                  }),
          [this] {
              // Only "b-new" remains: the "b-old" stored by the loop is dropped, not kept beside
              // it.
              EXPECT_EQ(user->getBehemothData()->getDtBehemothList()->keys(), (std::vector<std::string> { "b-new" }));
              BehemothInfoData* boss = user->getBehemothData()->getBehemoth("b-new");
              EXPECT_EQ(boss->getStatus(), BehemothInfoData::kStatusFighting);
              EXPECT_EQ(boss->getFindScene(), kStage);
              // The leader is stored at level 3 with type 116, which gives 3 * 10000 + 116 =
              // 30116.
              EXPECT_EQ(boss->getFindIconID(), 3 * 10000 + 116) << "the leader's level and type";
              EXPECT_EQ(boss->getDetailData()->getCurHP(), 700);
          } },
        { "a fragment marks its collection entry and asks for the hint",
          bonusOf(explore_subbattle_reward_plus::MSG_RES_FRAGMENT,
                  [](explore_subbattle_reward_plus& b) { *b.mutable_mfragment_info_block() = replies::fragment(31, 1, "Shard 31"); }),
          [this] {
              // Fragment 31 is found under the key "12031"; the card flag "9" of the same stage
              // must stay unvisited.
              EXPECT_TRUE(flag("12031")->getVisit());
              EXPECT_FALSE(flag("9")->getVisit());
              EXPECT_TRUE(user->getIsNeedFragmentTutorial());
          } },
        { "event points, strangers, AP, BC and tips are the screen's",
          bonusOf(explore_subbattle_reward_plus::MSG_RES_BODY_ADD,
                  [](explore_subbattle_reward_plus& b) { b.set_body_add(5); }),
          [this] {
              // This bonus belongs to the screen, so cards, bosses, flags and the hint must be
              // just as the loop left them.
              EXPECT_EQ(user->getPicData()->getDtCards()->keys(), (std::vector<std::string> { "own", "lead" }));
              EXPECT_EQ(user->getBehemothData()->getDtBehemothList()->keys(), (std::vector<std::string> { "b-old" }));
              EXPECT_FALSE(flag("9")->getVisit());
              EXPECT_FALSE(user->getIsNeedFragmentTutorial());
          } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Run again for each row, because a visited flag from the row before would make the next
        // check pass or fail for the wrong reason.
        storeCampaign();
        // Clears the cards before adding the two, so those gained in earlier rows are gone and the
        // key list can be compared exactly.
        user->getPicData()->setDtCards(nullptr);
        user->getPicData()->addCardWithBlock(card("own", 9, 3));
        user->getPicData()->addCardWithBlock(card("lead", 116, 3));
        user->getPicData()->resetAnnexBefore();
        // Plants a leftover card after the reset, and an index of 4 below; the order matters, as a
        // later reset would remove them and the rows would prove nothing.
        user->getPicData()->getArCardAnnexBeforeForGacha()->addObject(CardData::create());
        user->getPicData()->setTempCardIndex(4);
        user->getBehemothData()->replaceWithFoundBehemoth(BehemothInfoData::createWithBlock(listedBoss("b-old", 4)));
        user->setIsNeedFragmentTutorial(false);
        // The check has to follow at once, since the next pass overwrites the state it reads.
        reply(row.reply);
        row.check();
        expectNoPopBox();
        expectOverlayGone();
    }
}

TEST_F(TowerExploreReply, EachFailureHasItsNoticeOrHook)
{
    // A type other than enter or fight builds a boss details failure. The fight and details
    // failures also name boss 4, whereas an entry failure has no boss.
    auto towerFailure = [](boss_tower_block::Type type, unsigned code) {
        return towerReply(type, [type, code](boss_tower_block& t) {
            if (type == boss_tower_block::MSG_TOWER_ENTER) {
                t.mutable_mtower_enter_block()->set_type(tower_enter_block::MSG_TOWER_ENTER_FAILURE);
                t.mutable_mtower_enter_block()->mutable_mtower_enter_failure()->set_error_code(code);
            } else if (type == boss_tower_block::MSG_TOWER_FIGHT) {
                t.mutable_mtower_fight_block()->set_type(tower_fight_block::MSG_TOWER_FIGHT_FAILURE);
                t.mutable_mtower_fight_block()->set_bossid(4);
                t.mutable_mtower_fight_block()->mutable_mtower_fight_failure()->set_error_code(code);
            } else {
                t.mutable_mtower_boss_info_block()->set_type(tower_boss_info_block::MSG_TOWER_BOSS_INFO_FAILURE);
                t.mutable_mtower_boss_info_block()->set_boss_id(4);
                t.mutable_mtower_boss_info_block()->mutable_mtower_boss_info_failure()->set_error_code(code);
            }
        });
    };
    // Chapter and explore failures repeat the ids of the request, while a next-stage failure
    // carries only its code. A type other than the first two is built as next stage.
    auto battleFailure = [](player_battle_block::Type type, unsigned code) {
        return battleReply(type, [type, code](player_battle_block& p) {
            if (type == player_battle_block::MSG_BATTLE_BIG) {
                p.mutable_mbigbattle_info_block()->set_type(bigbattle_info_block::MSG_BIGBATTLE_ENTER_FAILURE);
                p.mutable_mbigbattle_info_block()->set_bigid(kChapter);
                p.mutable_mbigbattle_info_block()->mutable_mbigbattle_enter_failure()->set_error_code(code);
            } else if (type == player_battle_block::MSG_BATTLE_SUB) {
                p.mutable_msubbattle_info_block()->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_FAILURE);
                p.mutable_msubbattle_info_block()->set_subid(kStage);
                p.mutable_msubbattle_info_block()->set_bigid(kChapter);
                p.mutable_msubbattle_info_block()->mutable_msubbattle_enter_failure()->set_error_code(code);
            } else {
                p.mutable_msubbattle_next_block()->set_type(subbattle_next_block::MSG_SUBBATTLE_NEXT_FAILURE);
                p.mutable_msubbattle_next_block()->mutable_msubbattle_next_failure()->set_error_code(code);
            }
        });
    };
    // The title of a coded notice is the common prefix followed by the number, so code 901 ends in
    // "901".
    auto coded = [](unsigned code) { return text("commonErrorTitle") + std::to_string(code); };
    const std::string tipTitle = textOf("font/setting_strings.xml", "TipError");
    const std::string stageClosed = textOf("font/setting_strings.xml", "TipErrorDsc01");
    auto explore = [] { SceneMgr::goSubBattleUIWithBigID(kChapter, kStage); };
    auto towerBoss = [] { SceneMgr::goBossInfoUIwithBossID("4", 1); };
    // A failed step still calls the explore hook, with null, so that the waiting screen is
    // released. It has to come first, before the offer or alert that the code asks for.
    const std::string released = "subBattle: subBattleExploreResultWithSuccess(null)";
    const std::string warningGone = "subBattle: subBattleRemoveBossWarnning()";
    // The same code can mean different things by reply: 1203 opens the full-box alert when
    // exploring but gives a coded notice for the next stage, and 1205 is coded for a chapter entry
    // but a closed stage for the other two. Fight codes 1303 and 1304 are expected to show
    // nothing. Rows with the explore screen open also end with the boss warning being removed.
    const std::vector<FailureRow> rows = {
        { "tower entry 1302", nullptr, towerFailure(boss_tower_block::MSG_TOWER_ENTER, 1302), coded(1302),
          text("ErrorTowerNo") },
        { "tower entry, a common code", nullptr, towerFailure(boss_tower_block::MSG_TOWER_ENTER, 901), coded(901),
          text("commonErrorServer") },
        { "tower fight 1300 offers BC on the tower boss",
          towerBoss,
          towerFailure(boss_tower_block::MSG_TOWER_FIGHT, 1300),
          std::nullopt,
          "",
          { "bossInfo: bossInfoShowUseBCView()" } },
        { "tower fight 1301",
          nullptr,
          towerFailure(boss_tower_block::MSG_TOWER_FIGHT, 1301),
          std::nullopt,
          "",
          { "open cardFullAlert()" } },
        { "tower fight 1302", nullptr, towerFailure(boss_tower_block::MSG_TOWER_FIGHT, 1302), coded(1302),
          text("ErrorTowerNo") },
        { "tower fight 1303", nullptr, towerFailure(boss_tower_block::MSG_TOWER_FIGHT, 1303), std::nullopt, "" },
        { "tower fight 1304", nullptr, towerFailure(boss_tower_block::MSG_TOWER_FIGHT, 1304), std::nullopt, "" },
        { "tower fight, a common code", nullptr, towerFailure(boss_tower_block::MSG_TOWER_FIGHT, 953), coded(953),
          text("cashNotenough") },
        { "tower boss, any code", nullptr, towerFailure(boss_tower_block::MSG_TOWER_INFO, 1302), coded(1302),
          text("parseErrorDesc") },
        { "chapter entry 1200", nullptr, battleFailure(player_battle_block::MSG_BATTLE_BIG, 1200), coded(1200),
          text("BigbattleNo") },
        { "chapter entry 1201", nullptr, battleFailure(player_battle_block::MSG_BATTLE_BIG, 1201), coded(1201),
          text("BigbattleBoss") },
        { "chapter entry, a common code", nullptr, battleFailure(player_battle_block::MSG_BATTLE_BIG, 1205),
          coded(1205), text("parseErrorDesc") },
        { "explore 1202 releases the screen, then offers AP",
          explore,
          battleFailure(player_battle_block::MSG_BATTLE_SUB, 1202),
          std::nullopt,
          "",
          { released, "subBattle: subBattleShowUseAPView()", warningGone } },
        { "explore 1203 releases the screen, then the card box is full",
          explore,
          battleFailure(player_battle_block::MSG_BATTLE_SUB, 1203),
          std::nullopt,
          "",
          { released, "open cardFullAlert()", warningGone } },
        { "explore 1205",
          explore,
          battleFailure(player_battle_block::MSG_BATTLE_SUB, 1205),
          tipTitle,
          stageClosed,
          { released, warningGone } },
        { "explore, a common code",
          explore,
          battleFailure(player_battle_block::MSG_BATTLE_SUB, 950),
          coded(950),
          text("commonErrorServer"),
          { released, warningGone } },
        { "next stage 1204", nullptr, battleFailure(player_battle_block::MSG_BATTLE_SUB_NEXT, 1204), tipTitle,
          stageClosed },
        { "next stage 1205", nullptr, battleFailure(player_battle_block::MSG_BATTLE_SUB_NEXT, 1205), tipTitle,
          stageClosed },
        { "next stage, a common code", nullptr, battleFailure(player_battle_block::MSG_BATTLE_SUB_NEXT, 1203),
          coded(1203), text("parseErrorDesc") },
    };
    // The explore rows open stage 2 of the chapter, so it has to be stored first; its progress of
    // 40 is the value the final check compares with.
    storeCampaign();
    expectFailures(rows, [&] {
        EXPECT_EQ(campaign->getSubBattle(kChapter, kStage)->get_progress(), 40) << "a failure changes nothing";
    });
}

}  // namespace
