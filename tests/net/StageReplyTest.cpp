/*
 * Sends hand-built server replies for the stage mode through the fixture's reply() and checks what
 * they leave in the user's stage record, the product counts, the battle result and the journal of
 * opened screens. The builders at the top wrap entry and line-choice messages into a game_block,
 * while fight replies come from fight_blocks. An entry reply creates the stage record that line
 * choices and fights then update, so tests send one before them. The tests also call takeJournal()
 * to drop lines already written, so that the next comparison sees only what the following reply
 * caused.
 */
#include "FightReplyBlocks.h"
#include "FightReplyFixture.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/StageRewardData.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;

// The type and the sub-message that fill writes are not tied together here, so a caller has to
// choose a matching pair, as stageEntry() does with MSG_GAME_STAGE_ENTER and the enter block.
game_block stageReply(game_stage_block::Type type, const std::function<void(game_stage_block&)>& fill)
{
    return FightReplyFixture::replyOf(game_block::MSG_GAMESERVER_STAGE, &game_block::mutable_mgame_stage_block, type, fill);
}

// The amounts derive from the stage number with different factors, so a mixed-up field or row
// shows in the checks: stage 2 gives 4 life coins, 20 exp and 200 cash.
void addRow(RepeatedPtrField<stage_info_block>* rows, unsigned stage)
{
    stage_info_block* row = rows->Add();
    row->set_progress_num(stage);
    row->set_life_coin_id(5017);
    row->set_life_coin_num(stage * 2);
    row->set_exp_add(stage * 10);
    row->set_cash_add(stage * 100);
}

// The name carries the id, so a stored "Rule 7" proves which reply it came from.
void setRule(stage_rule_block* rule, unsigned id)
{
    rule->set_rule_id(id);
    rule->set_rule_name("Rule " + std::to_string(id));
    rule->set_rule_desc("Only fire cards");
}

// The four progress values differ (2 of 10 for the door line, 4 of 8 for the sky line), so a swap
// of the two lines cannot pass unseen.
game_block stageEntry(unsigned doorRows, unsigned skyRows, std::optional<unsigned> rule)
{
    return stageReply(game_stage_block::MSG_GAME_STAGE_ENTER, [&](game_stage_block& g) {
        stage_enter_block* enter = g.mutable_mstage_enter_block();
        enter->set_type(stage_enter_block::MSG_ENTER_SUCCESS);
        stage_enter_block::stage_enter_success* success = enter->mutable_mstage_enter_success();
        success->set_door_progress(2);
        success->set_door_pro_max(10);
        success->set_sky_progress(4);
        success->set_sky_pro_max(8);
        success->set_fight_num(3);
        // Calling the mutable accessor would already create the rule block, so it is called only
        // when there is a rule; otherwise the reply would carry an empty rule instead of none.
        if (rule)
            setRule(success->mutable_mstage_rule(), *rule);
        // Rows count from 1, so the row at index 1 describes stage 2. A count of 0 leaves the list
        // empty.
        for (unsigned i = 1; i <= doorRows; ++i)
            addRow(success->mutable_mdoor_stage(), i);
        for (unsigned i = 1; i <= skyRows; ++i)
            addRow(success->mutable_msky_stage(), i);
    });
}

// The reply does not say which line it is for: the tests choose that beforehand with
// setStageType(), and progress is applied to the chosen line.
game_block lineChoice(unsigned progress, std::optional<unsigned> rule)
{
    return stageReply(game_stage_block::MSG_GAME_STAGE_BATTLE, [&](game_stage_block& g) {
        stage_battle_block* battle = g.mutable_mstage_battle_block();
        battle->set_type(stage_battle_block::MSG_STAGE_BATTLE_SUCCESS);
        stage_battle_block::stage_battle_success* success = battle->mutable_mstage_battle_success();
        success->set_progress(progress);
        if (rule)
            setRule(success->mutable_mstage_rule(), *rule);
        success->set_element(5);
        success->set_lv(30);
        success->set_name("Gatekeeper");
    });
}

class StageReply : public FightReplyFixture {
protected:
    // Asks the user afresh on every call, because tests clear the record and an entry then makes a
    // new one; a pointer kept in the fixture would go stale.
    UserStageData* stages() const { return user->getStageData(); }
};

TEST_F(StageReply, EntryMakesTheRecordAndRefillsBothLines)
{
    // Removes the record first, so that a non-null one afterwards can only come from the entry
    // reply.
    user->setStageData(nullptr);
    reply(stageEntry(2, 1, 7));
    EXPECT_EQ(takeJournal(), (Lines { "open stageMain()" }));
    ASSERT_NE(stages(), nullptr);
    EXPECT_EQ(stages()->getFightNum(), 3);
    TianMenData* door = stages()->getTianMen();
    TianGongData* sky = stages()->getTianGong();
    EXPECT_EQ(door->getCurProgress(), 2);
    EXPECT_EQ(door->getMaxProgress(), 10);
    ASSERT_EQ(door->getArReward()->count(), 2u);
    // Index 1 is stage 2, so the amounts below are 2 * 2 = 4 life coins, 2 * 100 = 200 cash and 2
    // * 10 = 20 exp.
    StageRewardData* second = door->getArReward()->objectAtIndexAs<StageRewardData>(1);
    EXPECT_EQ(second->getIdx(), 2);
    EXPECT_EQ(second->getLifeCoin(), 4);
    EXPECT_EQ(second->getCash(), 200);
    EXPECT_EQ(second->getExp(), 20);
    EXPECT_EQ(sky->getCurProgress(), 4);
    EXPECT_EQ(sky->getMaxProgress(), 8);
    EXPECT_EQ(sky->getArReward()->count(), 1u);
    EXPECT_EQ(sky->getRuleID(), 7);
    EXPECT_STREQ(sky->getRuleName()->getCString(), "Rule 7");

    // The rows are replaced; a reply without a rule keeps the stored one.
    reply(stageEntry(1, 0, std::nullopt));
    // Both pointers date from the first entry, so seeing the new counts through them (2 to 1 for
    // the door, 1 to 0 for the sky) shows that the same line objects are updated, not exchanged.
    EXPECT_EQ(door->getArReward()->count(), 1u);
    EXPECT_EQ(sky->getArReward()->count(), 0u);
    EXPECT_EQ(sky->getRuleID(), 7);
}

TEST_F(StageReply, LineChoiceMovesTheChosenLineAndNeedsAnEntryFirst)
{
    user->setStageData(nullptr);
    reply(lineChoice(5, 9));
    EXPECT_EQ(takeJournal(), Lines {}) << "before any stage-mode entry: nothing";
    EXPECT_EQ(stages(), nullptr);
    // A reply that is dropped must still end the waiting state, or the player would stay locked
    // behind the overlay.
    expectOverlayGone();

    // Gives the rows below their starting point: door at 2, sky at 4, rule 7.
    reply(stageEntry(0, 0, 7));
    takeJournal();
    struct Row {
        int line;
        std::optional<unsigned> rule;
        int door, sky, ruleId;
    };
    // The rows build on each other and must keep their order. The first moves the door from 2 to 5
    // and ignores rule 9, the second moves the sky from 4 to 5 and takes rule 9, and the third
    // brings no rule, so 9 stays.
    const std::vector<Row> rows = {
        { 0, 9, 5, 4, 7 },  // the door line has no rule
        { 1, 9, 5, 5, 9 },
        { 1, std::nullopt, 5, 5, 9 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Has to be set before the reply, which is applied to the line chosen here: 0 is the door,
        // 1 the sky.
        stages()->setStageType(row.line);
        reply(lineChoice(5, row.rule));
        EXPECT_EQ(takeJournal(), (Lines { "open stageSub()" }));
        EXPECT_EQ(stages()->getTianMen()->getCurProgress(), row.door);
        EXPECT_EQ(stages()->getTianGong()->getCurProgress(), row.sky);
        EXPECT_EQ(stages()->getTianGong()->getRuleID(), row.ruleId);
        EXPECT_EQ(stages()->getElement(), 5);
        EXPECT_EQ(stages()->getLevel(), 30);
        EXPECT_STREQ(stages()->get_Name()->getCString(), "Gatekeeper");
    }
}

// The stored end of the run has three forms: -1 when a win finds the line at its maximum, 0 for a
// win below it, and the line's current progress after a defeat.
TEST_F(StageReply, FightTellsWhereTheRunEnded)
{
    struct Row {
        const char* name;
        int line;
        int progress, maximum;
        bool won;
        int failed;
    };
    const std::vector<Row> rows = {
        { "a won fight that clears the door line", 0, 10, 10, true, -1 },
        { "a won fight below the maximum", 0, 6, 10, true, 0 },
        { "a lost fight on the door line", 0, 6, 10, false, 6 },
        { "a won fight that clears the sky line", 1, 8, 8, true, -1 },
        { "a lost fight on the sky line", 1, 3, 8, false, 3 },
    };
    reply(stageEntry(0, 0, std::nullopt));
    takeJournal();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        stages()->setStageType(row.line);
        // The line not being played gets 1 of 10, so reading the wrong one would show: a defeat at
        // 6 would report 1, and a clearing win would report 0 instead of -1.
        stages()->getTianMen()->setCurProgress(row.line == 0 ? row.progress : 1);
        stages()->getTianMen()->setMaxProgress(row.line == 0 ? row.maximum : 10);
        stages()->getTianGong()->setCurProgress(row.line == 1 ? row.progress : 1);
        stages()->getTianGong()->setMaxProgress(row.line == 1 ? row.maximum : 10);
        // Raised again in each pass, so the false expected below must come from this fight and not
        // from an earlier row.
        stages()->setBeStay(true);
        fight_blocks::Outcome outcome;
        outcome.won = row.won;
        reply(fight_blocks::stageFight(outcome));
        EXPECT_EQ(stages()->getStageFailed(), row.failed);
        EXPECT_FALSE(stages()->getBeStay());
        EXPECT_EQ(BattleMgr::shareBattleMgr()->getResult()->getIsVictory(), row.won);
        EXPECT_EQ(takeJournal(), (Lines { "open fightPlayer()" }));
    }
}

TEST_F(StageReply, FightRewardItemsAreGainsAndTheResultListsTheItemsGained)
{
    reply(stageEntry(0, 0, std::nullopt));
    UserProductData* product = user->getProductData();
    product->setSoul(10);
    product->setSkillRouleau(3);
    product->setItemCount(5014, 3);
    product->setLevelStone(1);
    product->setItemCount(5020, 1);
    // Soul, skill rouleau and level stone are checked through their own getters, the other counts
    // by id. With the starting values above, 5003 takes soul from 10 to 14 and 5005 takes the
    // rouleau from 3 to 5.
    const std::map<unsigned, unsigned> gains
        = { { 5001, 50 }, { 5002, 9 }, { 5003, 4 }, { 5005, 2 }, { 5014, 2 }, { 5015, 1 }, { 5020, 3 }, { 5021, 1 } };
    reply(fight_blocks::stageFight(fight_blocks::Outcome {}, [&gains](stage_fight_block::stage_fight_success& s) {
        stage_fight_reward_block* reward = s.mutable_mstage_fight_reward_block();
        reward->set_life_coin(5);
        for (const auto& [id, gain] : gains) {
            item_block* item = reward->add_mitem_block();
            item->set_item_id(id);
            item->set_item_num(gain);
        }
    }));
    EXPECT_EQ(product->getSoul(), 14) << "added";
    EXPECT_EQ(product->getSkillRouleau(), 5);
    EXPECT_EQ(product->getItemCount(5014), 5);
    EXPECT_EQ(product->getLevelStone(), 2);
    EXPECT_EQ(product->getItemCount(5020), 4);
    // No count was set for 5021 beforehand, so a first gain has to create the entry.
    EXPECT_EQ(product->getItemCount(5021), 1);
    // The fight's cash is a total that replaces whatever the item gains did before it; applied in
    // the other order, the gains would be counted on top.
    EXPECT_EQ(product->getCash(), static_cast<int>(fight_blocks::kCashNow))
        << "the fight's totals come after the gains";
    EXPECT_EQ(product->getCoin(), static_cast<int>(fight_blocks::kCoinNow));
    EXPECT_EQ(product->getSoulLampPlus(), 6);
    EXPECT_EQ(stages()->getTianMingReward(), 5);

    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    // Copied into a std::map so that the comparison does not depend on the order of the
    // dictionary's keys.
    std::map<std::string, int> listed;
    for (const std::string& id : result->getDtItemLists()->keys())
        listed[id] = result->getDtItemLists()->objectForKeyAs<plat::Integer>(id)->intValue();
    EXPECT_EQ(listed, (std::map<std::string, int> { { "5014", 2 }, { "5015", 1 }, { "5020", 3 }, { "5021", 1 } }))
        << "the gains, not the totals; currencies are not listed";
    EXPECT_EQ(result->getCoinAdd(), 0);
    EXPECT_EQ(result->getSoulLampAdd(), 0);
    EXPECT_EQ(result->getActivePointAdd(), 0);
    EXPECT_EQ(result->getDtFragLists()->count(), 0u);

    // A second fight without a reward must start from an empty result; the four ids listed by the
    // first one may not linger.
    reply(fight_blocks::stageFight(fight_blocks::Outcome {}));
    EXPECT_EQ(stages()->getTianMingReward(), 0) << "no life coins: 0";
    EXPECT_EQ(BattleMgr::shareBattleMgr()->getResult()->getDtItemLists()->count(), 0u);
}

// Code 2904 depends on the screen, not on the message: the stage main and stage sub screens are
// each told to show their own time-out box, and elsewhere nothing appears. The other codes give a
// notice with a title and a text.
TEST_F(StageReply, EachFailureHasItsNoticeOrTheExpiredPeriodBox)
{
    // A leaf other than enter or battle builds a fight failure, so only the three stage leaves
    // used below make sense here.
    auto failure = [](game_stage_block::Type leaf, unsigned code) {
        return stageReply(leaf, [leaf, code](game_stage_block& g) {
            if (leaf == game_stage_block::MSG_GAME_STAGE_ENTER) {
                g.mutable_mstage_enter_block()->set_type(stage_enter_block::MSG_ENTER_FAILURE);
                g.mutable_mstage_enter_block()->mutable_mstage_enter_failure()->set_error_code(code);
            } else if (leaf == game_stage_block::MSG_GAME_STAGE_BATTLE) {
                g.mutable_mstage_battle_block()->set_type(stage_battle_block::MSG_STAGE_BATTLE_FAILURE);
                g.mutable_mstage_battle_block()->mutable_mstage_battle_failure()->set_error_code(code);
            } else {
                g.mutable_mstage_fight_block()->set_type(stage_fight_block::MSG_STAGE_FIGHT_FAILURE);
                g.mutable_mstage_fight_block()->mutable_mstage_fight_failure()->set_error_code(code);
            }
        });
    };
    const std::string notice = text("parseError");
    // A row names the case, the screen to open first (null for none), the reply, the expected
    // title and text, and optionally the journal. An empty title means that no notice may appear.
    const std::vector<FailureRow> rows = {
        { "level too low", nullptr, failure(game_stage_block::MSG_GAME_STAGE_ENTER, 2901), notice,
          text("stageLevelUnenough") },
        { "no attempts left", nullptr, failure(game_stage_block::MSG_GAME_STAGE_BATTLE, 2902), notice,
          text("stageTimeUnenough") },
        { "troop breaks the rule", nullptr, failure(game_stage_block::MSG_GAME_STAGE_FIGHT, 2903), notice,
          text("stageRuleNotSupported") },
        { "period over on the stage modes",
          [] { SceneMgr::goStageMainUI(); },
          failure(game_stage_block::MSG_GAME_STAGE_BATTLE, 2904),
          std::nullopt,
          "",
          { "stageMain: stageMainShowStageTimeOut()" } },
        { "period over on the stage run",
          [] { SceneMgr::goStageSubUI(); },
          failure(game_stage_block::MSG_GAME_STAGE_FIGHT, 2904),
          std::nullopt,
          "",
          { "stageSub: stageSubShowStageTimeOut()" } },
        { "period over elsewhere shows nothing", nullptr, failure(game_stage_block::MSG_GAME_STAGE_ENTER, 2904),
          std::nullopt, "" },
        { "a common code", nullptr, failure(game_stage_block::MSG_GAME_STAGE_FIGHT, 952),
          text("commonErrorTitle") + "952", text("commonErrorServer") },
    };
    // Stores one door row first, so the check below has something a failure could wrongly change.
    reply(stageEntry(1, 1, 3));
    expectFailures(
        rows, [&] { EXPECT_EQ(stages()->getTianMen()->getArReward()->count(), 1u) << "a failure changes no record"; });
}

}  // namespace
