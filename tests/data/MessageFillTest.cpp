// Records filled from the reply messages: exploration, the tower, bosses, PvP,
// compose, the stage modes, friends, mail, talk, rankings, raffle, tasks,
// fragments and the shops.
#include "data/player/BehemothInfoData.h"
#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/CardFlagData.h"
#include "data/player/FragmentComposeInfo.h"
#include "data/player/FragmentsData.h"
#include "data/player/FriendInfoData.h"
#include "data/player/FriendSearchInfoData.h"
#include "data/player/FriendsData.h"
#include "data/player/HurtDetailData.h"
#include "data/player/MailInfoData.h"
#include "data/player/MallItemData.h"
#include "data/player/PVPCardData.h"
#include "data/player/PVPGradeData.h"
#include "data/player/PVPPlayerData.h"
#include "data/player/RaffleInfo.h"
#include "data/player/RankInfoData.h"
#include "data/player/StageRewardData.h"
#include "data/player/TalkInfoData.h"
#include "data/player/TasksInfoData.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserFightData.h"
#include "data/player/UserMailData.h"
#include "data/player/UserMallData.h"
#include "data/player/UserProductData.h"
#include "data/player/UserStageData.h"
#include "data/player/UserTalkData.h"

#include "platform/base/AutoreleasePool.h"

#include "game_block.pb.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace pb = google::protobuf;

// Fixture for the tests below. It takes its setup from WorldTest and adds only the emptying of the
// autorelease pool, so what one test leaves in the pool does not carry over to the next.
class MessageFill : public WorldTest {
protected:
    // Runs after the test body has returned, when its RefPtr locals are already gone. Raw pointers
    // taken inside a test, such as the opponents array in PvpRecords, are therefore used up before
    // the pool is emptied.
    void TearDown() override { plat::AutoreleasePool::getInstance().drain(); }
};

// Gives a std::string, so EXPECT_EQ compares contents and not addresses. A null pointer becomes
// the text "<null>" and shows up as a readable failure instead of a crash. Where null itself is
// the expected result, the tests compare the getter with nullptr directly.
std::string text(const plat::String* value) { return value ? value->getString() : "<null>"; }

// Fills every field in the same way whatever the type. An open and a closed stage then differ only
// in set_type, and any difference between the resulting records must come from how the fill treats
// that type.
pb::subbattle_detail_block stageBlock(pb::subbattle_detail_block::Type type)
{
    pb::subbattle_detail_block block;
    block.set_type(type);
    block.set_subid(4);
    block.set_progress(60);
    // The comma is part of the name and has to reach the record unsplit.
    block.set_name("Ford,East bank");
    block.set_big_id(10001);
    block.set_num(5);
    block.set_cost(3);
    block.set_scene("stage4.png");
    block.set_is_end(true);
    // The mutable_ accessor creates the nested visit block on its first call and returns the same
    // one on the second, so both flags land in a single repeated field.
    pb::subbattle_card_flag_block* card = block.mutable_msubbattle_card_visit_block()->add_msubbattle_card_flag_block();
    // The two cards carry opposite booleans: 9 has status true and rarity false, 12007 the
    // reverse. If the fill swapped the two fields, both the getVisit check on 9 and the getRarity
    // check on 12007 would fail.
    card->set_cardtype(9);
    card->set_status(true);
    card->set_rarity(false);
    pb::subbattle_card_flag_block* fragment = block.mutable_msubbattle_card_visit_block()->add_msubbattle_card_flag_block();
    fragment->set_cardtype(12007);
    fragment->set_status(false);
    fragment->set_rarity(true);
    return block;
}

// Builds both records from equally full blocks. The closed one must ignore data that is really
// there, not merely cope with an empty message.
TEST_F(MessageFill, OpenStageTakesEverythingAndAClosedOneOnlyItsId)
{
    plat::RefPtr<SubBattleInfoData> open = SubBattleInfoData::createWithBlock(stageBlock(pb::subbattle_detail_block::MSG_BIGBATTLE_DETAIL_YES));
    EXPECT_EQ(open->getBattleID(), 4);
    EXPECT_TRUE(open->get_status());
    EXPECT_EQ(open->get_progress(), 60);
    EXPECT_EQ(text(open->get_name()), "Ford,East bank");
    EXPECT_EQ(open->get_BigBattleID(), 10001);
    EXPECT_EQ(open->get_num(), 5);
    EXPECT_EQ(open->get_cost(), 3);
    EXPECT_EQ(text(open->get_scene()), "stage4.png");
    EXPECT_TRUE(open->get_isEnd());
    // Ids are stored as text keys, although the lookups below pass ints. The expected order is
    // that of the block; sorting the keys as text would put "12007" before "9". The assertion is
    // fatal because the next lines dereference the entries.
    ASSERT_EQ(open->getDtCardFlag()->keys(), (std::vector<std::string>{"9", "12007"}));
    EXPECT_TRUE(open->getDtCardFlag()->objectForKeyAs<CardFlagData>(9)->getVisit());
    EXPECT_TRUE(open->getDtCardFlag()->objectForKeyAs<CardFlagData>(12007)->getRarity());

    // This block also holds progress 60, a name, big id 10001 and a scene. The zeros and null
    // strings expected below show that these are skipped unless the type says YES.
    plat::RefPtr<SubBattleInfoData> closed = SubBattleInfoData::createWithBlock(stageBlock(pb::subbattle_detail_block::MSG_BIGBATTLE_DETAIL_NO));
    EXPECT_EQ(closed->getBattleID(), 4);
    EXPECT_FALSE(closed->get_status());
    EXPECT_EQ(closed->get_progress(), 0);
    EXPECT_EQ(closed->get_name(), nullptr);
    EXPECT_EQ(closed->get_BigBattleID(), 0);
    EXPECT_EQ(closed->get_scene(), nullptr);
    EXPECT_FALSE(closed->get_isEnd());
    // The flag dictionary exists even for a closed stage and is merely empty, so it can be used
    // here without a null check.
    EXPECT_TRUE(closed->getDtCardFlag()->empty());
}

// Covers both levels of the campaign: the chapter list is filled first, then one chapter gets its
// stages from a separate message list.
TEST_F(MessageFill, ChapterListAndEntry)
{
    pb::battle_info_block list;
    pb::battle_detail_block* chapter = list.add_mbattle_detail_block();
    // The chapter's status is what the record later returns from get_type, hence the 2 expected
    // there.
    chapter->set_status(2);
    chapter->set_bigid(10002);
    chapter->set_name("Marsh");
    chapter->set_item_id(5009);
    chapter->set_item_num(1);
    chapter->set_activity(true);
    // Adding a second element leaves the chapter pointer valid, because a RepeatedPtrField keeps
    // its elements by pointer. The copy on the next line can therefore still read from it.
    pb::battle_detail_block* tower = list.add_mbattle_detail_block();
    *tower = *chapter;
    tower->set_bigid(10003);
    // Set on this copy alone. The two chapters otherwise differ only in id, so one has a tower
    // name to read and the other leaves the field unset.
    tower->set_tower_name("Spire");

    plat::RefPtr<UserBattleData> battles = UserBattleData::create();
    BattleInfoData* campaign = battles->getBattleInfo();
    campaign->replaceBigBattlesWithBlocks(list.mbattle_detail_block());
    // Must hold before going on, since getBigBattle(10002) and getBigBattle(10003) are
    // dereferenced without a check.
    ASSERT_EQ(campaign->getDtBigBattle()->keys(), (std::vector<std::string>{"10002", "10003"}));
    BigBattleInfoData* marsh = campaign->getBigBattle(10002);
    EXPECT_EQ(marsh->get_type(), 2);
    EXPECT_EQ(text(marsh->get_name()), "Marsh");
    EXPECT_EQ(marsh->getItemID(), 5009);
    EXPECT_TRUE(marsh->getActivity());
    EXPECT_EQ(marsh->getTowerName(), nullptr) << "the tower name only when present";
    EXPECT_EQ(text(campaign->getBigBattle(10003)->getTowerName()), "Spire");

    pb::RepeatedPtrField<pb::subbattle_detail_block> stages;
    *stages.Add() = stageBlock(pb::subbattle_detail_block::MSG_BIGBATTLE_DETAIL_YES);
    // The stage block names 10001 as its big id while marsh is 10002. The stage is still expected
    // under marsh, by its subid 4, so the fill does not sort stages out by big id.
    marsh->replaceSubBattlesWithBlocks(stages);
    ASSERT_NE(marsh->getSubBattle(4), nullptr);
    EXPECT_EQ(marsh->getSubBattle(4)->get_cost(), 3);
}

// The first two records are built straight from a block. The third is created empty and then
// filled, which makes it possible to check what a fill leaves untouched.
TEST_F(MessageFill, TowerRecords)
{
    pb::tower_boss_progress_block progress;
    progress.set_bossid(301);
    progress.set_iswin(true);
    progress.set_tower_lv(2);
    progress.set_card_type(88);
    plat::RefPtr<TowerBossProgressInfo> boss = TowerBossProgressInfo::createWithBlock(progress);
    EXPECT_EQ(boss->getBossId(), 301);
    EXPECT_TRUE(boss->getIsWin());
    EXPECT_EQ(boss->getTower_lv(), 2);
    EXPECT_EQ(boss->getCardType(), 88);

    pb::tower_level_info level;
    level.set_tower_lv(2);
    level.set_tower_name("Second");
    level.set_tower_head_icons("1,2");
    level.set_tip_words("Beware");
    plat::RefPtr<TowerLevelInfo> texts = TowerLevelInfo::createWithBlock(level);
    EXPECT_EQ(text(texts->getTowerName()), "Second");
    EXPECT_EQ(text(texts->getTowerHeadIcons()), "1,2");
    EXPECT_EQ(text(texts->getTipWords()), "Beware");

    // The story ids are set before the fill and the block has no values for them. Had
    // fillWithBlock reset the whole record, 7 and 8 would be lost.
    plat::RefPtr<TowerBossInfo> info = TowerBossInfo::create();
    info->setStoryIn(7);
    info->setStoryOut(8);
    pb::tower_boss_info details;
    details.set_boss_id(301);
    details.set_boss_name("Warden");
    details.set_boss_card_type(88);
    details.set_tower_lv(2);
    details.set_boss_lv(40);
    details.set_boss_hp(9000);
    details.set_used_bc(12);
    info->fillWithBlock(details);
    EXPECT_EQ(info->getBossId(), 301);
    EXPECT_EQ(text(info->getBossName()), "Warden");
    EXPECT_EQ(info->getBoss_lv(), 40);
    EXPECT_EQ(info->getBoss_hp(), 9000);
    EXPECT_EQ(info->getUsed_bc(), 12);
    EXPECT_EQ(info->getStoryIn(), 7) << "the talks are left alone";
    EXPECT_EQ(info->getStoryOut(), 8);
}

// Sets neither a scene nor a finder icon. Those two values reach the record through the other
// arguments of createWithFoundBlock, the scene number and the leader card.
pb::explore_subbattle_behemoth foundBlock()
{
    pb::explore_subbattle_behemoth block;
    block.set_behemothid("b-77");
    block.set_behemoth_type(140);
    block.set_level(25);
    block.set_find_time(1400000000);
    block.set_hp_now(800);
    block.set_hp_max(1000);
    block.set_cost(5);
    block.set_find_name("Ann");
    block.set_beast_name("Wyrm");
    block.set_beast_image_path("wyrm.png");
    block.set_elemnt(3);
    block.set_rare_lv(4);
    block.set_rest_time(3600);
    return block;
}

// A boss record can start from a list entry, which has no detail, or from a discovery, which
// brings its detail along. The last part puts a listed boss into UserBehemothData and adds the
// detail afterwards.
TEST_F(MessageFill, BossRecords)
{
    pb::boss_base_info_block base;
    base.set_boss_uid("b-1");
    base.set_boss_type(120);
    base.set_boss_level(30);
    base.set_find_time(1400000001);
    base.set_find_name("Bo");
    base.set_status(pb::boss_base_info_block::MSG_BOSS_BASE_SUCCESS_UNLOOT);
    base.set_find_icon(300026);
    base.set_find_scene(4);
    base.set_beast_name("Golem");
    base.set_beast_image_path("golem.png");
    base.set_elemnt(2);
    base.set_rare_lv(5);
    base.set_rest_time(60);
    plat::RefPtr<BehemothInfoData> listed = BehemothInfoData::createWithBlock(base);
    EXPECT_EQ(text(listed->getUID()), "b-1");
    EXPECT_EQ(listed->getTypeID(), 120);
    EXPECT_EQ(listed->getLevel(), 30);
    EXPECT_EQ(listed->getTimeleft(), 1400000001) << "holds the find time";
    EXPECT_EQ(listed->getStatus(), BehemothInfoData::kStatusWonUnlooted);
    EXPECT_EQ(listed->getFindIconID(), 300026);
    EXPECT_EQ(listed->getFindScene(), 4);
    EXPECT_EQ(text(listed->getBeast_image_path()), "golem.png");
    // The rest time has its own getter, so the 60 here must not be mixed up with getTimeleft,
    // which returns the moment of discovery.
    EXPECT_EQ(listed->getRestTime(), 60);
    EXPECT_EQ(listed->getDetailData(), nullptr);

    plat::RefPtr<CardData> leader = CardData::create();
    leader->setTypeID(26);
    leader->setLevel(12);
    // The status is not in the block: a boss built this way is expected to be in the fighting
    // state from the start.
    plat::RefPtr<BehemothInfoData> found = BehemothInfoData::createWithFoundBlock(foundBlock(), 3, leader);
    EXPECT_EQ(text(found->getUID()), "b-77");
    EXPECT_EQ(found->getStatus(), BehemothInfoData::kStatusFighting);
    EXPECT_EQ(found->getFindScene(), 3);
    // Worked through for this leader: level 12 gives 12 x 10000 = 120000, and adding card type 26
    // makes 120026.
    EXPECT_EQ(found->getFindIconID(), 120026) << "leader card type + 10000 x its level";
    ASSERT_NE(found->getDetailData(), nullptr);
    EXPECT_EQ(found->getDetailData()->getCurHP(), 800);
    EXPECT_EQ(found->getDetailData()->getMaxHP(), 1000);
    // The block's cost of 5 is what the detail returns as power.
    EXPECT_EQ(found->getDetailData()->getPower(), 5);
    // A discovery brings hit points and cost but no fight log, so the hurt data stays null until a
    // detail message supplies one.
    EXPECT_EQ(found->getDetailData()->getHurtData(), nullptr);
    // With no leader card the icon id is 0. The RefPtr around the result holds the temporary
    // record until the getter has been read.
    EXPECT_EQ(plat::RefPtr<BehemothInfoData>(BehemothInfoData::createWithFoundBlock(foundBlock(), 3, nullptr))->getFindIconID(), 0);
    // A leader's level from the server too high for an icon id: the nearest int.
    leader->setLevel(2147483647);
    // 2147483647 x 10000 is far beyond a 32-bit int, and signed overflow is undefined in C++. The
    // result has to stop at the largest int rather than wrap to some other icon id.
    EXPECT_EQ(plat::RefPtr<BehemothInfoData>(BehemothInfoData::createWithFoundBlock(foundBlock(), 3, leader))->getFindIconID(),
              2147483647);

    plat::RefPtr<UserBehemothData> record = UserBehemothData::create();
    pb::boss_enter_block::boss_enter_success success;
    *success.add_mboss_base_info_block() = base;
    // The list has to be filled before the detail arrives, because updateDetailWithBlock is given
    // the uid "b-1" and updates the entry listed under it.
    record->replaceBehemothListWithBlocks(success.mboss_base_info_block());
    pb::boss_detail_info_block detail;
    *detail.mutable_mboss_base_info_block() = base;
    detail.set_hp_now(10);
    detail.set_hp_max(20);
    detail.set_cost(6);
    pb::boss_fightlog_block* hit = detail.add_mboss_fightlog_block();
    hit->set_uid(55);
    hit->set_nickname("Cy");
    hit->set_icon_id(10009);
    // Damage 444 and round 3 are kept apart on purpose: the round becomes getAttackNum and the
    // damage becomes getAttackTotal.
    hit->set_damage(444);
    hit->set_round(3);
    ASSERT_TRUE(record->updateDetailWithBlock("b-1", detail));
    // Kept as a raw pointer so that the end of the test can compare addresses and tell whether the
    // same log object is still in place.
    HurtInfoData* log = record->getBehemoth("b-1")->getDetailData()->getHurtData();
    ASSERT_NE(log, nullptr);
    auto* attacker = log->getArHurt()->objectAtIndexAs<HurtDetailData>(0);
    ASSERT_NE(attacker, nullptr);
    EXPECT_EQ(attacker->getUID(), 55u);
    EXPECT_EQ(text(attacker->get_Name()), "Cy");
    EXPECT_EQ(attacker->getIconID(), 10009);
    EXPECT_EQ(attacker->getAttackNum(), 3);
    EXPECT_EQ(attacker->getAttackTotal(), 444);

    // Clears only the repeated log; the hit points, cost and base block stay set. The second
    // update is thus the same message without hits.
    detail.clear_mboss_fightlog_block();
    ASSERT_TRUE(record->updateDetailWithBlock("b-1", detail));
    EXPECT_EQ(record->getBehemoth("b-1")->getDetailData()->getHurtData(), log) << "an empty log keeps the old one";
}

TEST_F(MessageFill, PvpRecords)
{
    pb::pvp_player_info_block player;
    // Larger than 2147483647, the top of a signed 32-bit int. Passed through an int anywhere on
    // the way, it would typically turn into -294967296.
    player.set_player_uid(4000000000u);
    player.set_nickname("Dee");
    player.set_level(17);
    player.set_friend_now(3);
    player.set_icon_id(80012);
    player.set_friend_max(20);
    player.set_card_now(40);
    player.set_card_max(60);
    plat::RefPtr<PVPPlayerData> opponent = PVPPlayerData::createWithBlock(player);
    EXPECT_EQ(opponent->getUid(), 4000000000u);
    EXPECT_EQ(text(opponent->getNickname()), "Dee");
    EXPECT_EQ(opponent->getlevel(), 17);
    EXPECT_EQ(opponent->getFriendNum(), 3);
    EXPECT_EQ(opponent->getIconID(), 80012);
    EXPECT_EQ(opponent->getCardMax(), 60);

    plat::RefPtr<UserFightData> fight = UserFightData::create();
    plat::Array* opponents = plat::Array::create();
    opponents->addObject(opponent);
    fight->replacePVPList(opponents);
    // The list is keyed by the uid written as unsigned decimal text, so the large id must not
    // appear with a minus sign.
    EXPECT_EQ(fight->getDtPVPList()->keys(), (std::vector<std::string>{"4000000000"}));

    pb::pvp_grade_log log;
    log.set_uid(9);
    log.set_nickname("Eve");
    log.set_level(5);
    log.set_icon_id(1);
    log.set_lasttime(1400000002);
    log.set_friend_now(1);
    log.set_friend_max(2);
    log.set_card_now(3);
    log.set_card_max(4);
    // One log block serves both rounds with only the result changed, which ties the 1 for a win
    // and the 0 for a loss to that field alone.
    for (bool won : {true, false}) {
        log.set_pvp_result(won);
        plat::RefPtr<PVPGradeData> grade = PVPGradeData::createWithBlock(log);
        EXPECT_EQ(grade->getFightResult(), won ? 1 : 0);
        EXPECT_EQ(grade->getFightTime(), 1400000002);
        EXPECT_EQ(grade->getCardNow(), 3);
    }

    pb::pvp_card_block target;
    target.set_card_type(140);
    target.set_is_has(true);
    plat::RefPtr<PVPCardData> card = PVPCardData::createWithBlock(target);
    EXPECT_EQ(card->getType(), 140);
    EXPECT_TRUE(card->getIsHas());
}

TEST_F(MessageFill, ComposeFormulaAndStageRewards)
{
    pb::card_compose_fig_block figure;
    figure.set_compose_type(12);
    // Card 5 appears twice. The formula keeps the list as plain text, so repeats and order survive
    // as sent.
    figure.set_src_cards("3,5,5");
    figure.set_des_card(140);
    figure.set_cost_cash(100);
    figure.set_cost_coin(7);
    plat::RefPtr<CardComposeData> formula = CardComposeData::createWithBlock(figure);
    EXPECT_EQ(formula->getMixID(), 12);
    EXPECT_EQ(text(formula->getMix_src()), "3,5,5");
    EXPECT_EQ(formula->getmix_des(), 140);
    EXPECT_EQ(formula->getcash_cost(), 100);
    EXPECT_EQ(formula->getcoin_cost(), 7);

    pb::RepeatedPtrField<pb::stage_info_block> rows;
    pb::stage_info_block* row = rows.Add();
    // The progress number becomes the reward's index. This row sits at array position 0 yet has
    // index 3, so the two must not be used for one another.
    row->set_progress_num(3);
    row->set_life_coin_id(5017);
    // getLifeCoin returns this amount, 2, and not the coin id 5017 set just above.
    row->set_life_coin_num(2);
    row->set_exp_add(40);
    row->set_cash_add(500);
    plat::RefPtr<UserStageData> stages = UserStageData::create();
    stages->getTianGong()->replaceRewardsWithBlocks(rows);
    auto* reward = stages->getTianGong()->getArReward()->objectAtIndexAs<StageRewardData>(0);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getIdx(), 3);
    EXPECT_EQ(reward->getLifeCoin(), 2);
    EXPECT_EQ(reward->getExp(), 40);
    EXPECT_EQ(reward->getCash(), 500);
    // Replacing with no rows gives an empty array, not null. The friend requisitions behave
    // differently: there an empty list leaves a null array.
    stages->getTianMen()->replaceRewardsWithBlocks(pb::RepeatedPtrField<pb::stage_info_block>());
    EXPECT_TRUE(stages->getTianMen()->getArReward()->empty());

    pb::stage_rule_block rule;
    rule.set_rule_id(2);
    rule.set_rule_name("Fire only");
    rule.set_rule_desc("Cards of element 1");
    // The rule goes into the same TianGong record that already holds the rewards, through a call
    // separate from the reward fill.
    stages->getTianGong()->setRuleWithBlock(rule);
    EXPECT_EQ(stages->getTianGong()->getRuleID(), 2);
    EXPECT_EQ(text(stages->getTianGong()->getRuleName()), "Fire only");
    EXPECT_EQ(text(stages->getTianGong()->getRuleDesc()), "Cards of element 1");
}

// Derives the nickname from the uid, so 12 becomes "F12" and entries in a list can be told apart.
// It leaves the invite code unset, and a test that needs one adds it to its own copy.
pb::friend_info_block friendBlock(unsigned uid)
{
    pb::friend_info_block block;
    block.set_uid(uid);
    block.set_nickname("F" + std::to_string(uid));
    block.set_level(8);
    block.set_friend_now(2);
    block.set_icon_id(90009);
    block.set_lasttime(1400000003);
    block.set_friend_max(30);
    return block;
}

TEST_F(MessageFill, FriendsAndSearchResults)
{
    plat::RefPtr<FriendInfoData> info = FriendInfoData::createWithBlock(friendBlock(12));
    EXPECT_EQ(info->getUID(), 12);
    EXPECT_EQ(text(info->getName()), "F12");
    EXPECT_EQ(info->getLevel(), 8);
    EXPECT_EQ(info->getFriendNow(), 2);
    EXPECT_EQ(info->getFriendMax(), 30);
    EXPECT_EQ(info->getIconID(), 90009);
    EXPECT_EQ(info->getLastTime(), 1400000003);

    pb::friend_info_block withCode = friendBlock(13);
    withCode.set_invite_code(0);  // present, even as 0
    plat::RefPtr<FriendSearchInfoData> coded = FriendSearchInfoData::createWithBlock(withCode);
    EXPECT_TRUE(coded->getHasInviteCode());
    EXPECT_EQ(coded->getInviteCode(), 0);
    withCode.set_invite_code(777);
    EXPECT_EQ(plat::RefPtr<FriendSearchInfoData>(FriendSearchInfoData::createWithBlock(withCode))->getInviteCode(), 777);
    // Without the field the code also reads as 0, exactly like the first coded record. Only
    // getHasInviteCode separates a code of 0 from no code.
    plat::RefPtr<FriendSearchInfoData> plain = FriendSearchInfoData::createWithBlock(friendBlock(14));
    EXPECT_FALSE(plain->getHasInviteCode());
    EXPECT_EQ(plain->getInviteCode(), 0);
    EXPECT_EQ(plain->getSearchUID(), 14);
    EXPECT_EQ(text(plain->getSearchname()), "F14");
    EXPECT_EQ(plain->getSearchLevel(), 8);
    EXPECT_EQ(plain->getfriendMax(), 30);

    pb::RepeatedPtrField<pb::friend_info_block> list;
    *list.Add() = friendBlock(1);
    *list.Add() = friendBlock(2);
    plat::RefPtr<FriendsData> friends = FriendsData::create();
    friends->replaceFriendsWithBlocks(list);
    EXPECT_EQ(friends->getDtFriendsList()->keys(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(friends->getFriendsNum(), 2);
    // The same blocks now fill the search list, which holds FriendSearchInfoData records in a
    // dictionary of its own.
    friends->replaceSearchResultsWithBlocks(list);
    EXPECT_NE(friends->getDtFriendsSearchList()->objectForKeyAs<FriendSearchInfoData>(2), nullptr);
    friends->replaceRequisitionsWithBlocks(pb::RepeatedPtrField<pb::friend_info_block>());
    EXPECT_EQ(friends->getArRequisition(), nullptr);
}

TEST_F(MessageFill, MailTalkRankRaffleTaskAndRecipes)
{
    pb::RepeatedPtrField<pb::mail_info_block> mails;
    // Both mails get the id "m1" and differ only in title, so the title that remains shows which
    // one won.
    for (const char* title : {"first", "second"}) {
        pb::mail_info_block* mail = mails.Add();
        mail->set_mail_id("m1");
        mail->set_title(title);
        mail->set_desc("d");
        mail->set_item_id(5009);
        mail->set_item_num(2);
        mail->set_mail_time(1400000004);
    }
    plat::RefPtr<UserMailData> mailbox = UserMailData::create();
    mailbox->replaceMailsWithBlocks(mails);
    ASSERT_EQ(mailbox->getDtMailList()->count(), 1u) << "two mails with one id leave one";
    auto* mail = mailbox->getDtMailList()->objectForKeyAs<MailInfoData>("m1");
    // The later mail replaces the earlier one under the shared id.
    EXPECT_EQ(text(mail->getTitle()), "second");
    EXPECT_EQ(mail->itemID, 5009);
    EXPECT_EQ(mail->itemNum, 2);
    EXPECT_EQ(mail->mailTime, 1400000004);
    // The block carries no read state here, and a freshly filled mail starts as unread. The same
    // holds for the talk message below.
    EXPECT_FALSE(mail->isRead);

    pb::RepeatedPtrField<pb::talk_msg_block> talks;
    pb::talk_msg_block* talk = talks.Add();
    talk->set_talk_id(31);
    talk->set_nickname("Gus");
    talk->set_talk_desc("hello");
    talk->set_talk_time(1400000005);
    // The flag is expected to come through unchanged.
    talk->set_talk_flag(120026);
    plat::RefPtr<UserTalkData> messages = UserTalkData::create();
    messages->replaceTalksWithBlocks(talks);
    auto* message = messages->getDtTalkList()->objectForKeyAs<TalkInfoData>(31);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(text(message->getNickName()), "Gus");
    EXPECT_EQ(text(message->getTalkDesc()), "hello");
    EXPECT_EQ(message->talkTime, 1400000005);
    EXPECT_EQ(message->talkFlag, 120026);
    EXPECT_FALSE(message->isRead);

    pb::rank_info_block rank;
    rank.set_player_uid(5);
    rank.set_nickname("Hal");
    rank.set_level(44);
    rank.set_friend_now(1);
    rank.set_icon_id(2);
    rank.set_friend_max(3);
    // Victories 60, activity points 70 and rank 1 all differ, so a getter wired to the wrong field
    // would be noticed.
    rank.set_victory_num(60);
    rank.set_activity_point(70);
    rank.set_rank_num(1);
    plat::RefPtr<RankInfoData> entry = RankInfoData::createWithBlock(rank);
    EXPECT_EQ(entry->getUid(), 5u);
    EXPECT_EQ(entry->getlevel(), 44);
    EXPECT_EQ(entry->getVictoryNum(), 60);
    EXPECT_EQ(entry->getActivityNum(), 70);
    EXPECT_EQ(entry->getRank(), 1);

    pb::raffle_info_block pot;
    pot.set_raffle_id(2);
    pot.set_button_words("Draw");
    pot.set_button_icon("b2.png");
    plat::RefPtr<RaffleInfo> raffle = RaffleInfo::createWithBlock(pot);
    EXPECT_EQ(raffle->getRaffleId(), 2);
    EXPECT_EQ(text(raffle->getButtonWords()), "Draw");
    EXPECT_EQ(text(raffle->getButtonIcon()), "b2.png");

    pb::task_status_block::task_status_success status;
    status.set_task_id(8);
    status.set_task_name("Explore");
    status.set_task_desc("Explore once");
    status.set_bonus_desc("100 coins");
    status.set_task_status(1);
    plat::RefPtr<TasksInfoData> task = TasksInfoData::createWithBlock(status);
    EXPECT_EQ(task->getTaskId(), 8);
    EXPECT_EQ(text(task->getTaskName()), "Explore");
    EXPECT_EQ(text(task->getTaskDesc()), "Explore once");
    EXPECT_EQ(text(task->getBonusDesc()), "100 coins");
    EXPECT_EQ(task->getTaskStatus(), 1);

    pb::RepeatedPtrField<pb::fragment_compose_block> recipes;
    pb::fragment_compose_block* recipe = recipes.Add();
    recipe->set_compose_id(4);
    recipe->set_card_type(140);
    recipe->set_fragment_id(6012);
    recipe->set_fragment_num(30);
    plat::RefPtr<FragmentsData> fragments = FragmentsData::create();
    fragments->replaceComposesWithBlocks(recipes);
    // Recipes are looked up by compose id 4, not by the card type or the fragment id they contain.
    auto* compose = fragments->getdtFragmentComposesList()->objectForKeyAs<FragmentComposeInfo>(4);
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->cardType, 140);
    EXPECT_EQ(compose->fragmentId, 6012);
    EXPECT_EQ(compose->fragmentNum, 30);
}

// Three fills run one after another on the same mall and product. Each check depends on what the
// previous fill left behind, so the order of the steps matters.
TEST_F(MessageFill, ShopData)
{
    pb::mall_data_block shop;
    shop.set_mall_type(2);
    pb::mall_info_block* article = shop.add_mall_info();
    article->set_shop_idx(1);
    article->set_item_id(20005);
    article->set_item_num(1);
    article->set_price_type(5003);
    article->set_item_price(900);
    shop.set_next_time(1400003600);
    shop.set_refresh_num(2);
    // The soul total ends up in the product record, while the soul cost of a refresh, 50, stays
    // with the mall. This is why the fill takes both objects.
    shop.set_soul(321);
    shop.set_consume_soul(50);
    shop.set_refresh_flag(true);
    shop.set_bulletin("Sale!");

    plat::RefPtr<UserMallData> mall = UserMallData::create();
    plat::RefPtr<UserProductData> product = UserProductData::create();
    mall->fillWithDataBlock(shop, product);
    EXPECT_EQ(mall->getMallType(), 2);
    ASSERT_EQ(mall->getArMallItemList()->count(), 1u);
    auto* item = mall->getArMallItemList()->objectAtIndexAs<MallItemData>(0);
    EXPECT_EQ(item->itemID, 20005);
    EXPECT_EQ(item->itemPrice, 900);
    EXPECT_EQ(item->getPriceType(), 5003);
    EXPECT_EQ(item->getItemNum(), 1);
    EXPECT_EQ(item->getShopIdx(), 1);
    EXPECT_EQ(mall->getNextTime(), 1400003600);
    EXPECT_EQ(mall->getRefreshNum(), 2);
    EXPECT_EQ(mall->getConsumeSoul(), 50);
    EXPECT_TRUE(mall->getRefreshFlag());
    EXPECT_EQ(text(mall->getBulletin()), "Sale!");
    EXPECT_EQ(product->getSoul(), 321);

    // Only the type is set. Since every mall value checked below was non-zero or non-null after
    // the first fill, the zeros and nulls prove that a full fill resets fields the block does not
    // carry.
    pb::mall_data_block bare;
    bare.set_mall_type(0);
    mall->fillWithDataBlock(bare, product);
    EXPECT_EQ(mall->getMallType(), 0);
    EXPECT_EQ(mall->getArMallItemList(), nullptr) << "a shop without goods leaves no list";
    EXPECT_EQ(mall->getNextTime(), 0);
    EXPECT_EQ(mall->getRefreshNum(), 0);
    EXPECT_EQ(mall->getConsumeSoul(), 0);
    EXPECT_FALSE(mall->getRefreshFlag());
    EXPECT_EQ(mall->getBulletin(), nullptr) << "a shop without a bulletin clears it";
    EXPECT_EQ(product->getSoul(), 321) << "no soul in the block, no change";

    // Restores the full shop, because the purchase step needs goods, a bulletin and a type of 2
    // that it could wrongly overwrite.
    mall->fillWithDataBlock(shop, product);
    pb::mall_data_block purchase = bare;
    // Type 3 differs from the stored 2, so the type check would fail if the refresh fill copied
    // it.
    purchase.set_mall_type(3);
    purchase.set_refresh_num(1);
    // Null is passed for the product, and this block has no soul to store.
    mall->fillRefreshWithDataBlock(purchase, nullptr);
    EXPECT_EQ(mall->getMallType(), 2) << "a purchase leaves the type, goods and bulletin";
    EXPECT_EQ(mall->getArMallItemList()->count(), 1u);
    EXPECT_EQ(text(mall->getBulletin()), "Sale!");
    EXPECT_EQ(mall->getRefreshNum(), 1);
    // Unlike the goods and bulletin, the next time and the refresh flag do follow the block:
    // leaving them out turns 1400003600 into 0 and true into false.
    EXPECT_EQ(mall->getNextTime(), 0);
    EXPECT_FALSE(mall->getRefreshFlag());
}

}  // namespace
