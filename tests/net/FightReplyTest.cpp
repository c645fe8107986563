/*
 * Sends whole fight replies through the fixture and compares the fight model, the player's
 * records, the journal and the screen with what each kind of fight should leave. A parameterised
 * test runs all four kinds through the same checks, with a table describing how they differ. The
 * other tests cover a log the model rejects, a boss awakened by a fight, and won cards and
 * fragments. The fight model is reached through a shared instance, so later replies in a test meet
 * what earlier ones left there, and the checks rely on each reply resetting it.
 */
#include "FightReplyBlocks.h"
#include "FightReplyFixture.h"

#include "app/PopBoxTags.h"
#include "app/ScreenIds.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/CardData.h"
#include "data/player/FragmentInfo.h"
#include "data/player/UserData.h"
#include "data/fight/bossTroop.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The one order every fight reply is handled in: the fight model reset for
// the kind of fight, the reward stored, the player's new values stored (the
// level-up bookkeeping keeps the maxima from before the reply), the fight
// log read, the replay opened.

namespace {

using namespace google::protobuf;
using replies::card;
using fight_blocks::Outcome;

// Decides what the fight model must hold afterwards: a boss and no second player for Behemoth, the
// reverse for the other two. StagePlayer also expects the stage flag to be set.
enum class Opponent { Behemoth, Player, StagePlayer };

// What one kind of fight is expected to do. The rows are filled by position and three of the
// fields are neighbouring bools, so swapped values still compile: a new field needs its value at
// the same place in each row.
struct FightKind {
    const char* name;
    // The rows wrap the builders in lambdas because default arguments are lost through a function
    // pointer, and three builders have defaults after the outcome.
    std::function<game_block(const Outcome&)> build;
    Opponent opponent;
    // The event the reply's points go to; null: the reply carries none.
    const char* eventKey;
    // Read only when eventKey is set and the reply has no points: true expects the event's entry
    // to be removed, false expects it to keep its old points.
    bool dropsEventWhenAbsent;
    // The reply carries the AP and the BC maximum.
    bool storesBars;
    // The result's coins come from the reward (the stage's are always 0).
    bool coinsFromReward;
};

// The duel and the boss row differ in more than the opponent: without points a duel leaves event
// "3" at 7, while a boss fight removes event "5". The tower row has no event, so both entries must
// survive it.
const std::vector<FightKind> kFightKinds = {
    { "Boss", [](const Outcome& o) { return fight_blocks::bossFight(o); }, Opponent::Behemoth, "5", true, true, true },
    { "Duel", [](const Outcome& o) { return fight_blocks::pvpFight(o); }, Opponent::Player, "3", false, true, true },
    { "Tower", [](const Outcome& o) { return fight_blocks::towerFight(o); }, Opponent::Player, nullptr, false, false,
      true },
    { "Stage", [](const Outcome& o) { return fight_blocks::stageFight(o); }, Opponent::StagePlayer, "5", true, true,
      false },
};

class FightOrder : public FightReplyFixture, public testing::WithParamInterface<FightKind> {
protected:
    // The player before the fight: level 10, AP 12 of 40, BC 5 of 30, cost 60,
    // 20 friends at most, events "3" and "5" running.
    void playerBeforeTheFight(bool levelUpShown)
    {
        // AP, BC and their maxima all differ from what the replies send (12 and 20, 40 and 45, 5
        // and 33, 30 and 50), so a value that was not stored shows up as the old number.
        user->setLevel(10);
        user->setStamina(12);
        user->setMaxStamina(40);
        user->setPower(5);
        user->setMaxPower(30);
        user->setMaxCost(60);
        user->getFriendData()->setFriendsMaxNum(20);
        // -1 is no possible maximum, so it tells "not written" apart from a stored value when the
        // reply brings no level-up.
        for (auto set : { &UserData::setBeforeMaxStamina, &UserData::setBeforeMaxPower, &UserData::setBeforeMaxCost,
                          &UserData::setBeforeMaxFriendNum })
            (user->*set)(-1);
        // The caller passes the opposite of what the reply will say, so the flag is right
        // afterwards only if the reply wrote it, to true as well as to false.
        user->setIsLevelUp(levelUpShown);
        // A new dictionary for each pass: the boss and stage passes without points remove event
        // "5", and the next pass needs it back.
        plat::Dictionary* events = plat::Dictionary::create();
        events->setObject(plat::String::create("7"), "3");
        events->setObject(plat::String::create("9"), "5");
        user->getActivityData()->setDtEvent(events);
    }

    // Copies the event points into a map of plain texts, so that one comparison covers missing,
    // extra and changed entries. The player's event dictionary must not be null.
    std::map<std::string, std::string> events() const
    {
        std::map<std::string, std::string> texts;
        plat::Dictionary* events = user->getActivityData()->getDtEvent();
        for (const std::string& key : events->keys())
            texts[key] = events->objectForKeyAs<plat::String>(key)->getCString();
        return texts;
    }
};

// Runs two passes on one fixture, first a level-up without points, then points without a level-up.
// Between them they reach both sides of each condition in the kind's row. The player is put back
// before each pass, but the fight model is not, so the second pass also shows that its reply
// replaced the first one's result. The order of handling is checked through values that would come
// out differently if two steps were swapped.
TEST_P(FightOrder, ResetsTheModelThenStoresRewardAndValuesAndOpensTheReplay)
{
    const FightKind& kind = GetParam();
    for (bool levelUp : { true, false }) {
        SCOPED_TRACE(levelUp ? "a level-up, no event points" : "event points, no level-up");
        playerBeforeTheFight(!levelUp);
        Outcome outcome;
        outcome.levelUp = levelUp;
        // The negative codes must reach the result unchanged, neither clamped to 0 nor added to
        // the player's coins, which are compared with 80 below.
        outcome.coinAdd = levelUp ? -1 : -2;  // the daily and the total coin limit
        if (!levelUp && kind.eventKey)
            outcome.points = 44;
        reply(kind.build(outcome));

        BattleMgr* fight = BattleMgr::shareBattleMgr();
        // Exactly one of the boss and the second player may be set; the replay's opponent follows
        // from the kind of fight.
        bossTroop* boss = fight->getBoss();
        EXPECT_EQ(boss != nullptr, kind.opponent == Opponent::Behemoth);
        if (boss) {
            EXPECT_EQ(boss->getBossType(), 2);
        }
        EXPECT_EQ(fight->getPlayer2() != nullptr, kind.opponent != Opponent::Behemoth);
        EXPECT_EQ(fight->getIsStage(), kind.opponent == Opponent::StagePlayer);
        EXPECT_EQ(fight->getArLog()->count(), 3u) << "the sample fight's three blocks";

        BattleResultData* result = fight->getResult();
        EXPECT_EQ(result->getExpAdd(), 40);
        EXPECT_EQ(result->getCashAdd(), 300);
        EXPECT_EQ(result->getCoinAdd(), kind.coinsFromReward ? outcome.coinAdd : 0);
        EXPECT_TRUE(result->getIsVictory());
        EXPECT_EQ(result->getIsLevelUp(), levelUp);

        EXPECT_EQ(user->getIsLevelUp(), levelUp);
        EXPECT_EQ(user->getLevel(), levelUp ? 11 : 10) << "one level at a time";
        // Shows the order of two steps. If the reply's values were stored first, a boss fight
        // would record 45 here instead of 40, and the BC maximum below would no longer be 30.
        EXPECT_EQ(user->getBeforeMaxStamina(), levelUp ? 40 : -1) << "the maxima from before the reply";
        EXPECT_EQ(user->getBeforeMaxPower(), levelUp ? 30 : -1);
        EXPECT_EQ(user->getBeforeMaxCost(), levelUp ? 60 : -1);
        EXPECT_EQ(user->getBeforeMaxFriendNum(), levelUp ? 20 : -1);

        EXPECT_EQ(user->getExp(), static_cast<int>(fight_blocks::kExpNow));
        EXPECT_EQ(user->getPower(), static_cast<int>(fight_blocks::kPowerNow));
        EXPECT_EQ(user->getPowerTime(), static_cast<int>(fight_blocks::kPowerStamp));
        // Three outcomes: after a level-up the maximum becomes the 33 BC the reply reports, even
        // where the reply also sends 50. Without one it is 50 for the kinds that send a maximum,
        // and the tower leaves the old 30.
        EXPECT_EQ(user->getMaxPower(),
                  levelUp               ? static_cast<int>(fight_blocks::kPowerNow)
                      : kind.storesBars ? static_cast<int>(fight_blocks::kPowerMax)
                                        : 30)
            << "after a level-up the bar is full";
        // AP gets no such treatment on a level-up: it ends at 20 of 45 in both passes, or stays at
        // 12 of 40 after a tower fight.
        EXPECT_EQ(user->getStamina(), kind.storesBars ? static_cast<int>(fight_blocks::kStaminaNow) : 12);
        EXPECT_EQ(user->getMaxStamina(), kind.storesBars ? static_cast<int>(fight_blocks::kStaminaMax) : 40);
        EXPECT_EQ(user->getProductData()->getCash(), static_cast<int>(fight_blocks::kCashNow));
        EXPECT_EQ(user->getProductData()->getCoin(), static_cast<int>(fight_blocks::kCoinNow));

        // For a boss fight, the pass with points expects "3" at 7 and "5" at 44; the pass without
        // expects "3" alone. A duel expects "3" at 44 with points and both old entries without.
        std::map<std::string, std::string> expected = { { "3", "7" }, { "5", "9" } };
        if (kind.eventKey && outcome.points)
            expected[kind.eventKey] = "44";
        else if (kind.eventKey && kind.dropsEventWhenAbsent)
            expected.erase(kind.eventKey);
        EXPECT_EQ(events(), expected);

        // The whole journal is compared, so a second opening of the replay or another screen
        // before it fails too.
        EXPECT_EQ(takeJournal(), (Lines { "open fightPlayer()" }));
        EXPECT_EQ(currentScreen(), ScreenId::kFightPlayer);
        expectNoPopBox();
        expectOverlayGone();
    }
}

// The row's name becomes the end of the test's name, so it must be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, FightOrder, testing::ValuesIn(kFightKinds),
                         [](const testing::TestParamInfo<FightKind>& info) { return std::string(info.param.name); });

// What a fight reply could change beyond the records digest, as text.
std::string recordsOf(UserData* user)
{
    // Returns one line of text, so a caller compares everything at once and a failure prints both
    // states side by side. The item and event dictionaries must exist; the cards, the bosses and
    // the stage data may be null.
    std::ostringstream out;
    out << "level " << user->getLevel() << " exp " << user->getExp() << " AP " << user->getStamina() << "/"
        << user->getMaxStamina() << " BC " << user->getPower() << "/" << user->getMaxPower() << " stamps "
        << user->getStaminaTime() << "," << user->getPowerTime() << " level-up " << user->getIsLevelUp() << " before "
        << user->getBeforeMaxStamina() << "," << user->getBeforeMaxPower() << "," << user->getBeforeMaxCost() << ","
        << user->getBeforeMaxFriendNum();
    UserProductData* product = user->getProductData();
    out << " cash " << product->getCash() << " coin " << product->getCoin() << " soul " << product->getSoul()
        << " lamp " << product->getSoulLamp() << "," << product->getSoulLampEffect() << ","
        << product->getSoulLampPlus() << " scrolls " << product->getSkillRouleau() << " items "
        << product->getDtItems()->count();
    // A null collection and an empty one both read 0, so a reply that merely created an empty one
    // would not show here.
    out << " cards " << (user->getPicData()->getDtCards() ? user->getPicData()->getDtCards()->count() : 0);
    plat::Dictionary* bosses = user->getBehemothData()->getDtBehemothList();
    out << " bosses " << (bosses ? bosses->count() : 0);
    out << " events";
    plat::Dictionary* events = user->getActivityData()->getDtEvent();
    for (const std::string& key : events->keys())
        out << " " << key << "=" << events->objectForKeyAs<plat::String>(key)->getCString();
    if (UserStageData* stage = user->getStageData())
        out << " stage " << stage->getTianMingReward() << "," << stage->getBeStay() << "," << stage->getStageFailed();
    TowerBossInfo* tower = user->getBattleData()->getBossTowerInfo()->getTowerBosinfo();
    out << " talks " << tower->getStoryIn() << "," << tower->getStoryOut();
    return out.str();
}

// A result of the new-card kind with its full record. The record has to be there for the card to
// enter the collection, so a reward stored too early would change the card count in recordsOf.
card_result_block wonCard(const std::string& uid)
{
    card_result_block result;
    result.set_type(card_result_block::MSG_CARD_RESULT_NEW);
    result.set_card_uid(uid);
    *result.mutable_mcard_info_block() = replies::card(uid, 26, 1);
    return result;
}

using FightReplyTest = FightReplyFixture;

// The replay divides by the sides' maxima: a log the fight model rejects
// must never reach it, and the reply's rewards must not be half stored.
TEST_F(FightReplyTest, LogTheModelRejectsOpensNoReplayAndChangesNoRecord)
{
    struct Row {
        const char* name;
        game_block reply;
    };
    // A level-up and points on top of each broken log give a premature store something to change:
    // the level, the maxima from before, and the event points.
    Outcome rich;
    rich.levelUp = true;
    rich.points = 44;
    // Works on a copy, so each row differs from rich in its log alone.
    auto withLog = [rich](const char* log) {
        Outcome outcome = rich;
        outcome.log = log;
        return outcome;
    };
    // One row for each kind of fight, each with a different defect in its log, from plain words to
    // separators with nothing between them. Beyond the shared outcome, three of the replies bring
    // gains of their own, such as cards, fragments or items, since those are stored by separate
    // steps.
    const std::vector<Row> rows = {
        { "boss fight that wins cards, fragments and an awakened boss",
          fight_blocks::bossFight(withLog("not a fight"),
                                  [](boss_fight_block::boss_fight_success& s) {
                                      *s.mutable_mboss_fight_reward_block()->add_mcard_result_block() = wonCard("c-9");
                                      *s.mutable_mboss_fight_reward_block()->add_mfragment_info_block()
                                          = replies::fragment(3, 1, "Shard 3");
                                      *s.mutable_mexplore_subbattle_behemoth() = foundBoss("b-woken");
                                  }) },
        { "duel without a rounds part",
          fight_blocks::pvpFight(withLog("1,50026,5348,5348|26,5,0,0,0,0,0,0,0,0,0,0|"
                                         "2,50026,4285,4285|26,5,0,0,0,0,0,0,0,0,0,0")) },
        { "tower fight with a card won and a talk",
          fight_blocks::towerFight(withLog("1,50026|26,5##1,1,26,26,0,2324,5348,1961"), 8,
                                   [](tower_fight_block::tower_fight_success& s) {
                                       *s.mutable_mtower_fight_reward_block()->add_mcard_result_block()
                                           = wonCard("c-8");
                                   }) },
        { "stage fight with item gains and life coins",
          fight_blocks::stageFight(withLog("##||,,##"),
                                   [](stage_fight_block::stage_fight_success& s) {
                                       stage_fight_reward_block* reward = s.mutable_mstage_fight_reward_block();
                                       reward->set_life_coin(5);
                                       // Items and life coins are rewards that only the stage row
                                       // carries here; the item and soul counts in recordsOf are
                                       // read to catch such gains.
                                       item_block* item = reward->add_mitem_block();
                                       item->set_item_id(5014);
                                       item->set_item_num(2);
                                   }) },
    };
    // recordsOf leaves the stage part out when there is no stage data, so without this a change to
    // it would go unnoticed.
    user->setStageData(UserStageData::create());
    user->getStageData()->setBeStay(true);
    user->getStageData()->setStageFailed(4);
    // Starts at 9, which differs from the 44 in the replies, so storing their points would alter
    // the text.
    user->getActivityData()->setEventPoints(5, 9);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken afresh for each row, so a row is measured against its own starting point and one
        // failure does not spread to the rows after it.
        const std::string before = recordsDigest() + recordsOf(user);
        reply(row.reply);
        EXPECT_EQ(recordsDigest() + recordsOf(user), before);
        EXPECT_EQ(takeJournal(), Lines {}) << "no replay, no talk";
        EXPECT_EQ(currentScreen(), ScreenId::kMainMenu);
        expectPopBox(text("parseError"), text("parseErrorDesc"), PopBoxTag::kParseNotice);
        expectOverlayGone();
        // The rejected log must not stay behind half read: the model holds no blocks at all, where
        // the sample fight leaves three.
        EXPECT_EQ(BattleMgr::shareBattleMgr()->getArLog()->count(), 0u);
        // Closes the notice and lets a frame pass, so the next row starts on the home screen
        // without a box.
        tapAt({ 5, 5 });
        step();
    }
}

// The awakened boss comes as a bare record without finder data. The test prepares the player's
// side of it (leader card, current scene, known bosses) and then checks that the stored boss
// combines both.
TEST_F(FightReplyTest, BossFightThatAwakensABossStoresItBeforeTheReplay)
{
    plat::Dictionary* owned = plat::Dictionary::create();
    user->getPicData()->setDtCards(owned);
    // The leader's level 23 and the player's level 31 differ on purpose of the icon check below:
    // built from the player's level, the icon would be 310116 instead of 230116.
    user->getPicData()->addCardWithBlock(card("lead", 116, 23));
    user->setIconID(plat::String::create("lead"));
    user->setLevel(31);
    // Becomes the scene where the awakened boss was found, as the reply names none.
    user->getBattleData()->getBattleInfo()->setCurSubID(6);
    // The count of 2 further down holds only if no other boss is listed when "b-1" is added.
    user->getBehemothData()->replaceWithFoundBehemoth(nullptr);
    // "b-1" is the uid bossFight puts in its reply, so this is the boss being fought, and the
    // awakened one must be added beside it instead of replacing it.
    user->getBehemothData()->addBehemoth(BehemothInfoData::createWithBlock(listedBoss("b-1", 4)));

    reply(fight_blocks::bossFight(Outcome {}, [](boss_fight_block::boss_fight_success& s) {
        *s.mutable_mexplore_subbattle_behemoth() = foundBoss("b-woken", 850);
    }));

    EXPECT_EQ(takeJournal(), (Lines { "open fightPlayer()" }));
    BattleResultData* result = BattleMgr::shareBattleMgr()->getResult();
    ASSERT_NE(result->getBossWakeUID(), nullptr);
    EXPECT_STREQ(result->getBossWakeUID()->getCString(), "b-woken");
    UserBehemothData* bosses = user->getBehemothData();
    EXPECT_EQ(bosses->getDtBehemothList()->count(), 2u) << "the fought boss stays";
    BehemothInfoData* woken = bosses->getBehemoth("b-woken");
    ASSERT_NE(woken, nullptr);
    EXPECT_EQ(woken->getStatus(), BehemothInfoData::kStatusFighting);
    EXPECT_EQ(woken->getFindScene(), 6);
    EXPECT_EQ(woken->getFindIconID(), 23 * 10000 + 116) << "the leader card's level, as exploring finds it";
    ASSERT_NE(woken->getDetailData(), nullptr);
    // 850 of 900 rather than a full bar, so current and maximum HP cannot be mixed up unnoticed.
    EXPECT_EQ(woken->getDetailData()->getCurHP(), 850);
    EXPECT_EQ(woken->getDetailData()->getMaxHP(), 900);
    EXPECT_EQ(woken->getDetailData()->getPower(), 3);

    // Without one the result names none.
    reply(fight_blocks::bossFight(Outcome {}));
    // The uid from the first reply must be gone, or a later fight would announce a boss that it
    // did not awaken.
    EXPECT_EQ(BattleMgr::shareBattleMgr()->getResult()->getBossWakeUID(), nullptr);
}

// The result lists each won card by its type, whether or not a record came with it. The collection
// takes a card only when its type is new or old and its record is present. The four results below
// cover these cases, and boss and tower replies must treat them alike.
TEST_F(FightReplyTest, WonCardsAndFragmentsGoToTheResultAndNewOrOwnedCardsToTheCollection)
{
    user->getPicData()->setDtCards(nullptr);
    // A block without a record still has its uid and type, which is enough for the result but not
    // for the collection.
    auto result = [](card_result_block::Type type, const std::string& uid, bool withRecord) {
        card_result_block block;
        block.set_type(type);
        block.set_card_uid(uid);
        if (withRecord)
            *block.mutable_mcard_info_block() = replies::card(uid, 9, 3);
        return block;
    };
    // "fed" has a record but the wrong type for the collection, and "bare" has the right type but
    // no record, so each of the two conditions is tested on its own.
    const std::vector<card_result_block> won = {
        result(card_result_block::MSG_CARD_RESULT_NEW, "new", true),
        result(card_result_block::MSG_CARD_RESULT_ANNEX, "fed", true),
        result(card_result_block::MSG_CARD_RESULT_OLD, "old", true),
        result(card_result_block::MSG_CARD_RESULT_NEW, "bare", false),
    };
    struct Row {
        const char* name;
        game_block reply;
    };
    const std::vector<Row> rows = {
        { "boss",
          fight_blocks::bossFight(Outcome {},
                                  [&won](boss_fight_block::boss_fight_success& s) {
                                      // won is captured by reference, which works because the
                                      // builder runs the callback before it returns, while the row
                                      // is being made.
                                      for (const card_result_block& block : won)
                                          *s.mutable_mboss_fight_reward_block()->add_mcard_result_block() = block;
                                      *s.mutable_mboss_fight_reward_block()->add_mfragment_info_block()
                                          = replies::fragment(12, 3, "Shard 12");
                                      *s.mutable_mboss_fight_reward_block()->add_mfragment_info_block()
                                          = replies::fragment(5, 1, "Shard 5");
                                  }) },
        { "tower",
          fight_blocks::towerFight(Outcome {}, 0,
                                   [&won](tower_fight_block::tower_fight_success& s) {
                                       for (const card_result_block& block : won)
                                           *s.mutable_mtower_fight_reward_block()->add_mcard_result_block() = block;
                                       *s.mutable_mtower_fight_reward_block()->add_mfragment_info_block()
                                           = replies::fragment(12, 3, "Shard 12");
                                       *s.mutable_mtower_fight_reward_block()->add_mfragment_info_block()
                                           = replies::fragment(5, 1, "Shard 5");
                                   }) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from null, the reply has to create the collection itself. It also keeps the
        // cards stored by the boss row from satisfying the tower row.
        user->getPicData()->setDtCards(nullptr);
        reply(row.reply);
        plat::Dictionary* results = BattleMgr::shareBattleMgr()->getResult()->getDtCards();
        // Gathers the type stored for each uid: 1 for new, 2 for annex and 3 for old. "bare"
        // appears here with 1 although it has no record.
        std::map<std::string, int> types;
        for (const std::string& uid : results->keys())
            types[uid] = results->objectForKeyAs<plat::Integer>(uid)->intValue();
        EXPECT_EQ(types, (std::map<std::string, int> { { "bare", 1 }, { "fed", 2 }, { "new", 1 }, { "old", 3 } }));
        plat::Dictionary* owned = user->getPicData()->getDtCards();
        // Fatal, because the next check would dereference the null pointer.
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(owned->keys(), (std::vector<std::string> { "new", "old" }))
            << "a fed card adds none, nor does a result without its record";
        EXPECT_TRUE(logHas("UID----->new"));
        // Fragments are keyed by their id as text, and the count is kept in the entry: id 12 with
        // 3 pieces is found under "12".
        plat::Dictionary* fragments = BattleMgr::shareBattleMgr()->getResult()->getDtFragLists();
        EXPECT_EQ(fragments->keys(), (std::vector<std::string> { "12", "5" }));
        EXPECT_EQ(fragments->objectForKeyAs<FragmentInfo>("12")->fragmentNum, 3);
        // Neither reply brings items, so the list must exist and be empty, with no fragments
        // counted among them.
        EXPECT_EQ(BattleMgr::shareBattleMgr()->getResult()->getDtItemLists()->count(), 0u);
        // The level comes from the record in the reply, so an old card is stored with its current
        // values and not just its uid.
        EXPECT_EQ(user->getPicData()->getCardByUid("old")->getLevel(), 3);
        EXPECT_EQ(takeJournal(), (Lines { "open fightPlayer()" }));
    }
}

}  // namespace
