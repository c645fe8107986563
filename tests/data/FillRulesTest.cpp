// The rules by which replies fill the records: which reply empties a
// container first, which replaces one entry and which keeps the old contents
// when it brings nothing.
#include "data/player/BehemothInfoData.h"
#include "data/player/CardData.h"
#include "data/player/CardFlagData.h"
#include "data/player/CardGachaData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/FragmentComposeInfo.h"
#include "data/player/FragmentInfo.h"
#include "data/player/FriendDetailBlockData.h"
#include "data/player/FriendInfoData.h"
#include "data/player/FriendSearchInfoData.h"
#include "data/player/FriendsData.h"
#include "data/player/HurtDetailData.h"
#include "data/player/MailInfoData.h"
#include "data/player/MallItemData.h"
#include "data/player/PVPCardData.h"
#include "data/player/PVPGradeData.h"
#include "data/player/PVPPlayerData.h"
#include "data/player/RankInfoData.h"
#include "data/player/ServerDetailData.h"
#include "data/player/StageRewardData.h"
#include "data/player/TalkInfoData.h"
#include "data/player/UserData.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Integer.h"

#include "game_block.pb.h"
#include "gateway_block.pb.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;
using Keys = std::optional<std::vector<std::string>>;  // nullopt: no container

// The records that tests hold in local RefPtrs are released when the test body ends, before
// TearDown runs. Draining the pool here then keeps temporary objects of one test from piling up
// into the next. The raw pointers returned by the helpers below are used only inside a test body,
// before this drain.
class FillRules : public WorldTest {
protected:
    void TearDown() override { plat::AutoreleasePool::getInstance().drain(); }
};

// Keeps two outcomes apart that the rules treat differently: no dictionary gives nullopt, while an
// empty dictionary gives an empty vector. Comparing two Keys also compares the order, so the
// expected lists below name the keys in the order in which the dictionary reports them.
Keys keysOf(const plat::Dictionary* dictionary)
{
    if (!dictionary)
        return std::nullopt;
    return dictionary->keys();
}

// Lets a missing string appear in a comparison as "<null>" instead of being dereferenced, and
// keeps it distinct from a string that is present but empty.
std::string text(const plat::String* value) { return value ? value->getString() : "<null>"; }

// Sets just the fields that these tests need in every card. The multi fields and the equipment
// uids stay unset, so a test can add them itself or use the plain block to see what happens when
// they are missing.
pb::card_info_block cardBlock(const std::string& uid, unsigned level = 1)
{
    pb::card_info_block block;
    block.set_cardid(uid);
    block.set_cardtype(26);
    block.set_level_now(level);
    block.set_cardexp(0);
    block.set_skill_level(1);
    block.set_level_max(30);
    block.set_find_time(1400000000);
    return block;
}

// All blocks of one call share a level, which marks their origin. The collection is seeded at
// level 1 and the reply comes at level 9, so the level of a card tells afterwards which of the two
// wrote it last.
pb::RepeatedPtrField<pb::card_info_block> cardBlocks(const std::vector<std::string>& uids, unsigned level)
{
    pb::RepeatedPtrField<pb::card_info_block> blocks;
    for (const std::string& uid : uids)
        *blocks.Add() = cardBlock(uid, level);
    return blocks;
}

// Makes a dictionary of cards at level 1 under the given uids (none for nullopt).
void seedCards(UserPictureData* pictures, const Keys& uids)
{
    // Clearing first makes the nullopt start independent of what create() sets up. A present but
    // empty uid list would also end without a dictionary, because adding no blocks does not make
    // one.
    pictures->setDtCards(nullptr);
    if (uids)
        pictures->addCardsWithBlocks(cardBlocks(*uids, 1));
}

// ------------------------------------------------------------------- cards

enum class CardReply { PlayerList, WholeCollection };

// One row of the table in CardCollection. Cards named in `after` but not in `atLevel9` must still
// have level 1, which proves that the reply left them alone.
struct CardCase {
    const char* name;
    Keys before;
    CardReply reply;
    std::vector<std::string> replyUids;  // cards of the reply, at level 9
    Keys after;
    std::vector<std::string> atLevel9;
};

// Runs both ways of storing cards against the same kinds of start. With a and b stored, a player
// list of b and c leaves a at level 1 and puts b and c at level 9. A whole collection of c and a
// drops b and reports c before a, which shows that the old entries were removed first.
TEST_F(FillRules, CardCollection)
{
    const std::vector<CardCase> cases = {
        {"player reply without cards makes no dictionary", std::nullopt, CardReply::PlayerList, {}, std::nullopt, {}},
        {"player reply makes the dictionary", std::nullopt, CardReply::PlayerList, {"a"}, Keys({"a"}), {"a"}},
        {"player reply adds and replaces, keeps the rest", Keys({"a", "b"}), CardReply::PlayerList, {"b", "c"},
         Keys({"a", "b", "c"}), {"b", "c"}},
        {"player reply without cards keeps the collection", Keys({"a"}), CardReply::PlayerList, {}, Keys({"a"}), {}},
        {"whole collection replaces", Keys({"a", "b"}), CardReply::WholeCollection, {"c", "a"}, Keys({"c", "a"}),
         {"c", "a"}},
        {"whole collection without cards leaves none", Keys({"a"}), CardReply::WholeCollection, {}, std::nullopt, {}},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::RefPtr<UserPictureData> pictures = UserPictureData::create();
        seedCards(pictures, c.before);
        const auto blocks = cardBlocks(c.replyUids, 9);
        // The same blocks go to both methods, so a difference in the outcome comes from the method
        // and not from the input.
        if (c.reply == CardReply::PlayerList)
            pictures->addCardsWithBlocks(blocks);
        else
            pictures->replaceCardsWithBlocks(blocks);
        EXPECT_EQ(keysOf(pictures->getDtCards()), c.after);
        // Without a dictionary there are no cards to look up, and reading *c.after from an empty
        // optional would be undefined.
        if (!c.after)
            continue;
        for (const std::string& uid : *c.after) {
            const bool replaced = std::find(c.atLevel9.begin(), c.atLevel9.end(), uid) != c.atLevel9.end();
            // ASSERT ends the test here when the card is missing. An EXPECT would go on and call
            // getLevel() through a null pointer on the next line.
            ASSERT_NE(pictures->getCardByUid(uid), nullptr) << uid;
            EXPECT_EQ(pictures->getCardByUid(uid)->getLevel(), replaced ? 9 : 1) << uid;
        }
    }
}

// Fills one card twice. The first block carries every optional part and the second has none of
// them, so a value that survives the second fill would be a leftover from the first.
TEST_F(FillRules, CardFillOverwritesEveryFieldAndDropsWhatTheBlockLacks)
{
    plat::RefPtr<CardData> card = CardData::create();
    pb::card_info_block full = cardBlock("77", 12);
    full.set_multi_num(2);
    full.set_multi_start_time(100);
    full.set_multi_end_time(200);
    full.add_equipment_uid(5);
    // 3000000000 is above 2147483647, the highest 32-bit signed value. The expected text
    // "3000000000" therefore holds only if the uid stays unsigned all the way into the string.
    full.add_equipment_uid(3000000000u);
    card->fillWithBlock(full);
    EXPECT_EQ(text(card->getUiD()), "77");
    EXPECT_EQ(card->getTypeID(), 26);
    EXPECT_EQ(card->getLevel(), 12);
    EXPECT_EQ(card->getMaxLevel(), 30);
    EXPECT_EQ(card->getFindTime(), 1400000000);
    EXPECT_EQ(card->getMulti_Num(), 2);
    EXPECT_EQ(card->getStartTime(), 100);
    EXPECT_EQ(card->getEndTime(), 200);
    ASSERT_NE(card->getArEquipments(), nullptr);
    ASSERT_EQ(card->getArEquipments()->count(), 2u);
    EXPECT_EQ(text(card->getArEquipments()->objectAtIndexAs<plat::String>(0)), "5");
    EXPECT_EQ(text(card->getArEquipments()->objectAtIndexAs<plat::String>(1)), "3000000000");

    // Same uid and no optional fields. The numbers must fall back to 0, and the equipment array
    // must become null instead of staying as an empty array or keeping 5 and 3000000000.
    card->fillWithBlock(cardBlock("77", 13));
    EXPECT_EQ(card->getMulti_Num(), 0);
    EXPECT_EQ(card->getStartTime(), 0);
    EXPECT_EQ(card->getEndTime(), 0);
    EXPECT_EQ(card->getArEquipments(), nullptr);
}

// Merging a card does two things in one call: it keeps a copy of the owned card as it was, and it
// overwrites the owned card itself. The test follows both through the level (3 to 4) and the
// equipment uid (41 to 42).
TEST_F(FillRules, AnnexMergeKeepsTheCardAsItWasAndUpdatesTheOwnedOne)
{
    plat::RefPtr<UserPictureData> pictures = UserPictureData::create();
    pb::card_info_block owned = cardBlock("5", 3);
    owned.add_equipment_uid(41);
    pictures->addCardWithBlock(owned);
    // Kept to compare addresses later. Pointers to an owned card must stay valid across a merge,
    // so the merge has to write into this object and not put another one in its place.
    CardData* before = pictures->getCardByUid("5");

    pictures->resetGachaLists();
    pb::card_info_block merged = cardBlock("5", 4);
    merged.add_equipment_uid(42);
    EXPECT_EQ(pictures->mergeAnnexCardWithBlock(merged), before) << "overwritten in place";
    EXPECT_EQ(before->getLevel(), 4);
    EXPECT_EQ(text(before->getArEquipments()->objectAtIndexAs<plat::String>(0)), "42");
    ASSERT_EQ(pictures->getArCardAnnexBeforeForGacha()->count(), 1u);
    // The copy must be a separate object with its own equipment. If it shared the array of the
    // live card, it would show 42 here instead of 41.
    auto* old = pictures->getArCardAnnexBeforeForGacha()->objectAtIndexAs<CardData>(0);
    ASSERT_NE(old, nullptr);
    EXPECT_NE(old, before);
    EXPECT_EQ(old->getLevel(), 3);
    EXPECT_EQ(text(old->getArEquipments()->objectAtIndexAs<plat::String>(0)), "41");

    // Uid 6 is not in the collection, so there is no earlier state to copy. The card is stored and
    // returned, and the list of earlier cards stays at the one entry for card 5.
    CardData* added = pictures->mergeAnnexCardWithBlock(cardBlock("6", 2));
    EXPECT_EQ(pictures->getCardByUid("6"), added);
    EXPECT_EQ(pictures->getArCardAnnexBeforeForGacha()->count(), 1u) << "a card not owned leaves no copy";

    // Puts an entry into the gacha list, so that both lists hold something when the reset runs.
    // Otherwise the check on this list would pass without the reset doing anything.
    pictures->appendCardGacha("6", CardGachaData::kStatusNew);
    pictures->resetGachaLists();
    EXPECT_TRUE(pictures->getArCardGacha()->empty());
    EXPECT_TRUE(pictures->getArCardAnnexBeforeForGacha()->empty());
}

// Covers three kinds of short-lived choices in the picture record: the troop, the picks made for a
// formula, and the sale and sub selections. Each part sets a non-null value first, so that
// clearing it can be seen.
TEST_F(FillRules, TroopFormulaAndSelections)
{
    plat::RefPtr<UserPictureData> pictures = UserPictureData::create();
    // The RefPtr keeps the old array alive after the record has moved on to another one, so its
    // content can still be checked below.
    plat::RefPtr<plat::Array> oldTroop = plat::Array::create();
    oldTroop->addObject(plat::String::create("1"));
    pictures->setArTroop(oldTroop);
    // The empty uid is kept as an entry of its own: the new troop has two entries and the second
    // is "". Dropping it would shift the positions of any entries after it.
    pictures->replaceTroop({"4", ""});
    EXPECT_TRUE(oldTroop->empty()) << "the old troop array is emptied";
    ASSERT_EQ(pictures->getArTroop()->count(), 2u);
    EXPECT_EQ(text(pictures->getArTroop()->objectAtIndexAs<plat::String>(1)), "");
    // An empty list leaves no troop array at all, unlike a list that contains an empty uid.
    pictures->replaceTroop({});
    EXPECT_EQ(pictures->getArTroop(), nullptr);

    pictures->setArCompose(plat::Array::create());
    pictures->setTempComposeIndex(2);
    // A new record starts with formula 0, so passing 0 is no change and both the picks and the
    // index 2 must survive.
    pictures->updateFormulaID(0);
    EXPECT_NE(pictures->getArCompose(), nullptr) << "the same formula keeps its picks";
    EXPECT_EQ(pictures->getTempComposeIndex(), 2);
    // Going from 0 to 7 is a change. The picks belong to the previous formula, so they are
    // dropped, and the index goes to -1 and not to 0, which would be a valid position.
    pictures->updateFormulaID(7);
    EXPECT_EQ(pictures->getArCompose(), nullptr);
    EXPECT_EQ(pictures->getTempFormulaID(), 7);
    EXPECT_EQ(pictures->getTempComposeIndex(), -1);

    pictures->setArAnnexSale(plat::Array::create());
    pictures->setArAnnexSub(plat::Array::create());
    pictures->dropSelections();
    EXPECT_EQ(pictures->getArAnnexSale(), nullptr);
    EXPECT_EQ(pictures->getArAnnexSub(), nullptr);
}

// ------------------------------------------------------ exploration, tower

plat::Array* chapters(const std::vector<int>& ids)
{
    plat::Array* list = plat::Array::create();
    for (int id : ids) {
        BigBattleInfoData* chapter = BigBattleInfoData::create();
        chapter->set_BigBattleID(id);
        list->addObject(chapter);
    }
    return list;
}

// Gives all stages of one call the same progress, so a later check can tell which call an entry
// came from.
plat::Array* stages(const std::vector<int>& ids, int progress)
{
    plat::Array* list = plat::Array::create();
    for (int id : ids) {
        SubBattleInfoData* stage = SubBattleInfoData::create();
        stage->setBattleID(id);
        stage->set_progress(progress);
        list->addObject(stage);
    }
    return list;
}

// Walks through the campaign and then the tower. Chapter and stage lists are emptied before they
// are filled, while single stages and tower entries are stored one at a time and leave their
// neighbours in place. The steps build on each other, so their order matters.
TEST_F(FillRules, ChaptersStagesAndTower)
{
    plat::RefPtr<UserBattleData> battles = UserBattleData::create();
    BattleInfoData* campaign = battles->getBattleInfo();

    campaign->replaceBigBattles(chapters({10001, 10002}));
    // Chapter 10001 is in both lists and 10002 only in the first. A merge would keep 10002, so the
    // expected keys 10003 and 10001 show that the old list was emptied.
    campaign->replaceBigBattles(chapters({10003, 10001}));
    EXPECT_EQ(keysOf(campaign->getDtBigBattle()), Keys({"10003", "10001"})) << "the chapter list empties first";
    // A null list still empties the dictionary but does not remove it, hence the empty vector in
    // the check and not nullopt.
    campaign->replaceBigBattles(nullptr);
    EXPECT_EQ(keysOf(campaign->getDtBigBattle()), Keys(std::vector<std::string>{}));

    // The null list above removed all chapters, so one has to be stored again before its stages
    // can be tested.
    campaign->replaceBigBattles(chapters({10001}));
    BigBattleInfoData* chapter = campaign->getBigBattle(10001);
    ASSERT_NE(chapter, nullptr);
    chapter->replaceSubBattles(stages({1, 2, 3}, 0));
    chapter->replaceSubBattles(stages({2, 4}, 10));
    EXPECT_EQ(keysOf(chapter->getDtSubBattle()), Keys({"2", "4"})) << "the chapter entry empties first";
    // Stage 4 is already stored with progress 10 and is replaced by one with 50. Stage 5 is new
    // and is added. Stage 2 is in neither call and must remain.
    chapter->setSubBattle(stages({4}, 50)->objectAtIndexAs<SubBattleInfoData>(0));
    chapter->setSubBattle(stages({5}, 0)->objectAtIndexAs<SubBattleInfoData>(0));
    EXPECT_EQ(keysOf(chapter->getDtSubBattle()), Keys({"2", "4", "5"})) << "the next stage replaces one entry";
    EXPECT_EQ(chapter->getSubBattle(4)->get_progress(), 50);

    // The current stage is found through both ids, first the chapter and then the stage within it,
    // so both must be set before the lookup.
    campaign->setCurBigID(10001);
    campaign->setCurSubID(2);
    SubBattleInfoData* stage = campaign->getCurrentSubBattle();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getBattleID(), 2);
    // The flag is stored under an int, 12000 + 7, and read back below under the text "12007". Both
    // forms must lead to the same entry.
    stage->setCardFlag(12000 + 7, CardFlagData::create());
    EXPECT_TRUE(stage->markCardFound(12007));
    EXPECT_TRUE(stage->getDtCardFlag()->objectForKeyAs<CardFlagData>("12007")->getVisit());
    EXPECT_FALSE(stage->markCardFound(9)) << "a flag the stage lacks is not made";
    // Chapter 10009 is not stored. The lookup must stop there and return null without looking for
    // stage 1 in a missing chapter.
    EXPECT_EQ(campaign->getSubBattle(10009, 1), nullptr);

    BossTowerData* tower = battles->getBossTowerInfo();
    for (int id : {1, 2, 3}) {
        TowerBossProgressInfo* boss = TowerBossProgressInfo::create();
        boss->setBossId(id);
        tower->setBossProgress(boss);
    }
    // Only boss 2 arrives this time. Its entry is exchanged for this object, while 1 and 3 remain,
    // and the key order stays 1, 2, 3.
    TowerBossProgressInfo* won = TowerBossProgressInfo::create();
    won->setBossId(2);
    won->setIsWin(true);
    tower->setBossProgress(won);
    EXPECT_EQ(keysOf(tower->getDtBoss()), Keys({"1", "2", "3"})) << "a shorter tower entry keeps the others";
    tower->setCurBossID(2);
    // Compares addresses: the record hands back the very object that was stored, so the win set
    // above is part of the current boss.
    EXPECT_EQ(tower->getCurrentBossProgress(), won);
    TowerLevelInfo* level = TowerLevelInfo::create();
    level->setTower_lv(3);
    tower->setTowerLevel(level);
    EXPECT_EQ(keysOf(tower->getDtTowerLevelList()), Keys({"3"}));
}

// ------------------------------------------------------------------ bosses

plat::Array* bosses(const std::vector<std::string>& uids)
{
    plat::Array* list = plat::Array::create();
    for (const std::string& uid : uids) {
        BehemothInfoData* boss = BehemothInfoData::create();
        // Boss uids are text, unlike the numeric ids of stages and tower bosses, so the test uids
        // such as "b1" need no conversion to serve as keys.
        boss->setUID(plat::String::create(uid));
        boss->setStatus(BehemothInfoData::kStatusFighting);
        list->addObject(boss);
    }
    return list;
}

// Selects which method of UserBehemothData receives the reply. List passes the whole array on, and
// the other two take just its first boss.
enum class BossReply { List, Found, Awakened };

struct BossCase {
    const char* name;
    Keys before;
    BossReply reply;
    std::vector<std::string> uids;
    Keys after;
};

// Compares three ways in which bosses arrive. A list replaces the stored one unless it is empty, a
// found boss throws out the others, and an awakened boss joins them. With b1 stored, b8 as an
// awakened boss gives b1 and b8. As a found boss it would leave b8 alone.
TEST_F(FillRules, BossList)
{
    const std::vector<BossCase> cases = {
        {"first list", std::nullopt, BossReply::List, {"b1", "b2"}, Keys({"b1", "b2"})},
        {"a list replaces", Keys({"b1", "b2"}), BossReply::List, {"b3"}, Keys({"b3"})},
        {"an empty list keeps the stored one", Keys({"b1"}), BossReply::List, {}, Keys({"b1"})},
        {"an empty first list leaves none", std::nullopt, BossReply::List, {}, std::nullopt},
        {"a boss found while exploring is then the only one", Keys({"b1", "b2"}), BossReply::Found, {"b9"},
         Keys({"b9"})},
        {"an awakened boss is added", Keys({"b1"}), BossReply::Awakened, {"b8"}, Keys({"b1", "b8"})},
        {"an awakened boss makes the list", std::nullopt, BossReply::Awakened, {"b8"}, Keys({"b8"})},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so nothing carries over. If `before` is nullopt, seeding is
        // skipped and the record has no list yet, which is the start that the "first" cases need.
        plat::RefPtr<UserBehemothData> record = UserBehemothData::create();
        if (c.before)
            record->replaceBehemothList(bosses(*c.before));
        plat::Array* reply = bosses(c.uids);
        switch (c.reply) {
        case BossReply::List:
            record->replaceBehemothList(reply);
            break;
        case BossReply::Found:
            // Takes the first entry of the reply, so a Found or Awakened case must name at least
            // one uid.
            record->replaceWithFoundBehemoth(reply->objectAtIndexAs<BehemothInfoData>(0));
            break;
        case BossReply::Awakened:
            record->addBehemoth(reply->objectAtIndexAs<BehemothInfoData>(0));
            break;
        }
        EXPECT_EQ(keysOf(record->getDtBehemothList()), c.after);
    }
}

plat::Array* hurts(const std::vector<unsigned>& uids)
{
    plat::Array* list = plat::Array::create();
    for (unsigned uid : uids) {
        HurtDetailData* hurt = HurtDetailData::create();
        hurt->setUID(uid);
        list->addObject(hurt);
    }
    return list;
}

// Details are attached to a boss that is already in the list, found by its uid. The test follows
// one detail record through several updates and checks by address which objects are reused and
// which are new.
TEST_F(FillRules, BossDetails)
{
    plat::RefPtr<UserBehemothData> record = UserBehemothData::create();
    record->replaceBehemothList(bosses({"b1"}));
    // The uid b7 is not stored, so the update reports false. It must neither create a boss nor
    // write the numbers to b1.
    EXPECT_FALSE(record->updateDetail("b7", 1, 2, 3, hurts({1})));
    EXPECT_EQ(record->getBehemoth("b1")->getDetailData(), nullptr) << "an unknown uid changes no record";

    // The first update makes the detail record. ASSERT is used because the lines below dereference
    // it.
    ASSERT_TRUE(record->updateDetail("b1", 50, 100, 8, hurts({11, 12})));
    BehemothDetailData* detail = record->getBehemoth("b1")->getDetailData();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getCurHP(), 50);
    EXPECT_EQ(detail->getMaxHP(), 100);
    EXPECT_EQ(detail->getPower(), 8);
    HurtInfoData* log = detail->getHurtData();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->getArHurt()->count(), 2u);
    EXPECT_EQ(log->getArHurt()->objectAtIndexAs<HurtDetailData>(1)->getUID(), 12u);

    // Current HP 0 is a real value and must be stored. The empty hurt list is treated differently:
    // it means nothing new, so the earlier log stays attached.
    ASSERT_TRUE(record->updateDetail("b1", 0, 100, 8, hurts({})));
    EXPECT_EQ(record->getBehemoth("b1")->getDetailData(), detail) << "the detail record is reused";
    EXPECT_EQ(detail->getCurHP(), 0);
    EXPECT_EQ(detail->getHurtData(), log) << "an empty fight log keeps the previous one";

    // A list with entries brings a new log object and does not refill the old one. Code that still
    // holds the old log keeps seeing its two entries.
    ASSERT_TRUE(record->updateDetail("b1", 0, 100, 8, hurts({13})));
    EXPECT_NE(detail->getHurtData(), log);
    EXPECT_EQ(log->getArHurt()->count(), 2u) << "a new log, the old one untouched";

    // Looting changes just the status and leaves the boss in the list, so it can still be fetched
    // by uid. An unknown uid gives false.
    EXPECT_TRUE(record->markLooted("b1"));
    EXPECT_EQ(record->getBehemoth("b1")->getStatus(), BehemothInfoData::kStatusLooted);
    EXPECT_FALSE(record->markLooted("b7"));
}

// -------------------------------------------------------------- PvP, ranks

template <class Record>
plat::Array* entries(int count)
{
    // A template, because the three record types share setUid() but are otherwise used as separate
    // types. The uids run from 100 upwards without repeats, so a dictionary keyed by uid ends up
    // with exactly `count` entries.
    plat::Array* list = plat::Array::create();
    for (int i = 0; i < count; ++i) {
        Record* entry = Record::create();
        entry->setUid(static_cast<unsigned>(100 + i));
        list->addObject(entry);
    }
    return list;
}

plat::Array* pvpCards(int count)
{
    // Collection targets are kept in an array and merely counted, so these cards get no uid.
    plat::Array* list = plat::Array::create();
    for (int i = 0; i < count; ++i)
        list->addObject(PVPCardData::create());
    return list;
}

// Names the four containers under test. Three of them keep their contents when a reply is empty,
// and Targets does not.
enum class PvpList { Opponents, Grades, Ranks, Targets };

// The lists are compared by size, so the sizes before and after have to differ wherever a
// replacement is expected. For example, 3 stored opponents and 2 new ones must give 2, where
// adding would give 5.
struct PvpCase {
    const char* name;
    PvpList list;
    int before;                      // -1: none stored
    int reply;
    std::optional<std::size_t> after;  // nullopt: none
};

// The two overloads let a dictionary and an array be checked in the same way. A missing container
// gives nullopt, which is not equal to a size of 0.
std::optional<std::size_t> countOf(const plat::Dictionary* d) { return d ? std::optional<std::size_t>(d->count()) : std::nullopt; }
std::optional<std::size_t> countOf(const plat::Array* a) { return a ? std::optional<std::size_t>(a->count()) : std::nullopt; }

// Sends the earlier contents and the reply through the same method, then compares the size left in
// the container. An empty reply keeps what was there for opponents, grades and ranks, but removes
// the targets: 2 before and 0 in the reply leave no array.
TEST_F(FillRules, PvpAndRankingLists)
{
    const std::vector<PvpCase> cases = {
        {"opponents replace", PvpList::Opponents, 3, 2, 2u},
        {"no opponents keep the stored ones", PvpList::Opponents, 3, 0, 3u},
        {"no opponents at first leave none", PvpList::Opponents, -1, 0, std::nullopt},
        {"fight record replaces", PvpList::Grades, 1, 4, 4u},
        {"an empty fight record keeps the old", PvpList::Grades, 2, 0, 2u},
        {"ranking page replaces", PvpList::Ranks, 5, 1, 1u},
        {"an empty ranking page keeps the old", PvpList::Ranks, 5, 0, 5u},
        {"collection targets replace", PvpList::Targets, 1, 3, 3u},
        {"no collection targets leave none", PvpList::Targets, 2, 0, std::nullopt},
    };
    for (const PvpCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::RefPtr<UserFightData> fight = UserFightData::create();
        // Used for both the earlier contents and the reply, so the start state comes about as it
        // would from an earlier reply.
        auto apply = [&](int count) {
            switch (c.list) {
            case PvpList::Opponents: fight->replacePVPList(entries<PVPPlayerData>(count)); break;
            case PvpList::Grades: fight->replaceGrades(entries<PVPGradeData>(count)); break;
            case PvpList::Ranks: fight->replaceRanks(entries<RankInfoData>(count)); break;
            case PvpList::Targets: fight->replacePic(pvpCards(count)); break;
            }
        };
        // The value -1 skips seeding, so the reply meets a new record. A 0 here would be a
        // different start, namely one where an empty reply has already been applied.
        if (c.before >= 0)
            apply(c.before);
        apply(c.reply);
        std::optional<std::size_t> after;
        switch (c.list) {
        case PvpList::Opponents: after = countOf(fight->getDtPVPList()); break;
        case PvpList::Grades: after = countOf(fight->getArGrade()); break;
        case PvpList::Ranks: after = countOf(fight->getArRank()); break;
        case PvpList::Targets: after = countOf(fight->getArPic()); break;
        }
        EXPECT_EQ(after, c.after);
    }

    // The sizes above say nothing about the keys. This checks that uids 100 and 101 become the
    // texts "100" and "101".
    plat::RefPtr<UserFightData> fight = UserFightData::create();
    fight->replacePVPList(entries<PVPPlayerData>(2));
    EXPECT_EQ(keysOf(fight->getDtPVPList()), Keys({"100", "101"})) << "opponents by decimal uid";
}

// ---------------------------------------------------- friends, mail, talk

plat::Array* friendList(const std::vector<int>& uids)
{
    plat::Array* list = plat::Array::create();
    for (int uid : uids) {
        FriendInfoData* info = FriendInfoData::create();
        info->setUID(uid);
        list->addObject(info);
    }
    return list;
}

// Takes pairs and not a map, so that a test can pass the same id twice with different titles.
plat::Array* mails(const std::vector<std::pair<std::string, std::string>>& idsAndTitles)
{
    plat::Array* list = plat::Array::create();
    for (const auto& [id, title] : idsAndTitles) {
        MailInfoData* mail = MailInfoData::create();
        mail->setUID(plat::String::create(id));
        mail->setTitle(plat::String::create(title));
        list->addObject(mail);
    }
    return list;
}

// Chooses the container of a case. The five lists live in three different records, and each has
// its own entry type.
enum class SocialList { Friends, Requests, Search, Mail, Talk };

struct SocialCase {
    const char* name;
    SocialList list;
    std::vector<int> before;
    std::vector<int> reply;
    Keys after;
    int friendsNum;  // FriendsNum afterwards (starts at 9)
};

// All five lists follow one rule here: a reply with entries replaces the list, and a reply without
// entries leaves no list. They differ in the friend count, which changes only when a friend list
// with entries arrives. With 9 set and friends 4 and 2 in the reply, the count becomes 2. With no
// friends in the reply it stays 9.
TEST_F(FillRules, FriendMailAndTalkLists)
{
    const std::vector<SocialCase> cases = {
        {"friends replace and are counted", SocialList::Friends, {1, 2, 3}, {4, 2}, Keys({"4", "2"}), 2},
        {"no friends leave none and keep the count", SocialList::Friends, {1}, {}, std::nullopt, 9},
        {"requests replace", SocialList::Requests, {1, 2}, {3}, Keys({"3"}), 9},
        {"no requests leave none", SocialList::Requests, {1}, {}, std::nullopt, 9},
        {"search results replace", SocialList::Search, {1}, {5, 6}, Keys({"5", "6"}), 9},
        {"a search without results leaves none", SocialList::Search, {1}, {}, std::nullopt, 9},
        {"mail replaces", SocialList::Mail, {1, 2}, {3}, Keys({"3"}), 9},
        {"no mail leaves none", SocialList::Mail, {1}, {}, std::nullopt, 9},
        {"messages replace", SocialList::Talk, {1}, {7, 8}, Keys({"7", "8"}), 9},
        {"no messages leave none", SocialList::Talk, {1}, {}, std::nullopt, 9},
    };
    for (const SocialCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::RefPtr<FriendsData> friends = FriendsData::create();
        plat::RefPtr<UserMailData> mail = UserMailData::create();
        plat::RefPtr<UserTalkData> talk = UserTalkData::create();
        friends->setFriendsNum(9);
        // Turns plain ids into the entry type of the chosen list, stores them and returns the
        // keys. This lets one table of int ids serve all five lists.
        auto apply = [&](const std::vector<int>& ids) -> Keys {
            switch (c.list) {
            case SocialList::Friends:
                friends->replaceFriends(friendList(ids));
                return keysOf(friends->getDtFriendsList());
            case SocialList::Requests:
                friends->replaceRequisitions(friendList(ids));
                return keysOf(friends->getArRequisition());
            case SocialList::Search: {
                plat::Array* found = plat::Array::create();
                for (int id : ids) {
                    FriendSearchInfoData* info = FriendSearchInfoData::create();
                    // Search results carry their id in a separate field, so they cannot share the
                    // friendList helper.
                    info->setSearchUID(id);
                    found->addObject(info);
                }
                friends->replaceSearchResults(found);
                return keysOf(friends->getDtFriendsSearchList());
            }
            case SocialList::Mail: {
                std::vector<std::pair<std::string, std::string>> list;
                // Mail ids are text, so the numbers are converted. The title has no role in this
                // test and is the same for each mail.
                for (int id : ids)
                    list.emplace_back(std::to_string(id), "t");
                mail->replaceMails(mails(list));
                return keysOf(mail->getDtMailList());
            }
            case SocialList::Talk: {
                plat::Array* list = plat::Array::create();
                for (int id : ids) {
                    TalkInfoData* message = TalkInfoData::create();
                    message->talkID = id;
                    list->addObject(message);
                }
                talk->replaceTalks(list);
                return keysOf(talk->getDtTalkList());
            }
            }
            // Each enumerator returns inside the switch. This line gives the lambda a result for a
            // value outside the enum.
            return std::nullopt;
        };
        if (c.list == SocialList::Friends)
            friends->replaceFriends(friendList(c.before));  // sets the count of the earlier list
        else
            apply(c.before);
        // Seeding a friend list has already changed the count, for example to 3 for {1, 2, 3}.
        // Setting 9 again makes the final count show the effect of the reply alone.
        friends->setFriendsNum(9);
        EXPECT_EQ(apply(c.reply), c.after);
        EXPECT_EQ(friends->getFriendsNum(), c.friendsNum);
    }
}

// Covers what the table of lists leaves out: repeated ids, marking an entry as read, and clearing
// the friends.
TEST_F(FillRules, MailAndTalkDetails)
{
    plat::RefPtr<UserMailData> mail = UserMailData::create();
    // Three mails with two different ids give two entries. The second m1 overwrites the first but
    // keeps its place, so the keys stay m1, m2.
    mail->replaceMails(mails({{"m1", "first"}, {"m2", "other"}, {"m1", "second"}}));
    EXPECT_EQ(keysOf(mail->getDtMailList()), Keys({"m1", "m2"}));
    EXPECT_EQ(text(mail->getDtMailList()->objectForKeyAs<MailInfoData>("m1")->getTitle()), "second")
        << "of two mails with one id the later stays";
    // Marking works on the stored mail, so the flag is read back through the list. An id that is
    // not stored gives false.
    EXPECT_TRUE(mail->markRead("m2"));
    EXPECT_TRUE(mail->getDtMailList()->objectForKeyAs<MailInfoData>("m2")->isRead);
    EXPECT_FALSE(mail->markRead("m9"));

    plat::RefPtr<UserTalkData> talk = UserTalkData::create();
    // Nothing was stored in this record, so the call must cope with a missing dictionary and
    // report false.
    EXPECT_FALSE(talk->markRead(1)) << "no list yet";

    plat::RefPtr<FriendsData> friends = FriendsData::create();
    friends->replaceFriends(friendList({1, 2}));
    // Clearing also sets the count to 0. Replacing with an empty friend list removes the list too
    // but keeps the count, so the two are not interchangeable.
    friends->clearFriends();
    EXPECT_EQ(friends->getDtFriendsList(), nullptr);
    EXPECT_EQ(friends->getFriendsNum(), 0);
}

// Both records are built from a message in a single call, and the checks compare field by field.
// The friend block is used twice, first without and then with equipment.
TEST_F(FillRules, FriendDetailsAndServerAddress)
{
    pb::friend_detail_block block;
    block.set_level(31);
    block.set_body_max(60);
    block.set_iconid(10026);
    block.set_code_id(4242);
    // The honor is text, and its leading zero must survive. Read as a number, it would come back
    // as 101.
    block.set_honor("0101");
    plat::RefPtr<FriendDetailBlockData> plain = FriendDetailBlockData::createWithBlock(block);
    EXPECT_EQ(plain->getLevel(), 31u);
    EXPECT_EQ(plain->getbodyMax(), 60u);
    EXPECT_EQ(plain->getIconID(), 10026u);
    EXPECT_EQ(plain->getCodeID(), 4242u);
    EXPECT_EQ(text(plain->getHonor()), "0101");
    EXPECT_EQ(plain->getDtEquipments(), nullptr) << "no equipment block, no dictionary";

    // The mutable accessor makes the nested equipment block present in the message. It must run
    // after `plain` has been built, because `plain` stands for a block without equipment.
    pb::euipment_info_block* item = block.mutable_mcard_equipment_block()->add_meuipment_info_block();
    item->set_equipment_uid(90);
    item->set_equipment_id(20001);
    item->set_equipment_lv(3);
    item->set_equipment_time(5);
    plat::RefPtr<FriendDetailBlockData> equipped = FriendDetailBlockData::createWithBlock(block);
    // The key is the uid 90 of the piece and not its id 20001, so two pieces with the same id can
    // be stored side by side.
    ASSERT_EQ(keysOf(equipped->getDtEquipments()), Keys({"90"}));
    EXPECT_EQ(equipped->getDtEquipments()->objectForKeyAs<EquipmentInfoData>(90)->getLevel(), 3);

    pb::server_address address;
    address.set_uid(3);
    address.set_ip("10.0.0.8");
    address.set_port(20202);
    address.set_ch_name("one");
    address.set_en_name("One");
    address.set_type(1);
    address.set_links(2);
    plat::RefPtr<ServerDetailData> server = ServerDetailData::createWithAddress(address);
    EXPECT_EQ(server->get_Uid(), 3);
    EXPECT_EQ(text(server->get_IP()), "10.0.0.8");
    EXPECT_EQ(server->get_Port(), 20202);
    EXPECT_EQ(text(server->get_Ch_Name()), "one");
    EXPECT_EQ(text(server->get_En_Name()), "One");
    EXPECT_EQ(server->get_Type(), 1);
    EXPECT_EQ(server->get_Links(), 2);
}

// ---------------------------------------------------------------- economy

struct ItemCase {
    const char* name;
    int itemId;
    int count;
    // Afterwards (each starts at 1): cash, coin, soul, soul lamp plus, skill
    // scrolls, level stones; and the item count under the id (-1: absent).
    int cash, coin, soul, lampPlus, scrolls, stones, itemCount;
};

// Stores a count for one item in a record whose totals are all 1. The value 70 shows that the
// total is set, since adding would give 71, and the totals left at 1 show that nothing else was
// touched. Items 5014 and 5015 are kept in two places, a field and an item count, and both must
// change together.
TEST_F(FillRules, ItemCountStoreSetsTotals)
{
    const std::vector<ItemCase> cases = {
        {"cash", 5001, 70, 70, 1, 1, 1, 1, 1, -1},
        {"coin", 5002, 70, 1, 70, 1, 1, 1, 1, -1},
        {"soul", 5003, 70, 1, 1, 70, 1, 1, 1, -1},
        {"soul lamp plus", 5005, 70, 1, 1, 1, 70, 1, 1, -1},
        {"skill scrolls: field and item count", 5014, 70, 1, 1, 1, 1, 70, 1, 70},
        {"level stones: field and item count", 5015, 70, 1, 1, 1, 1, 1, 70, 70},
        {"stamina medicine: item count only", 5009, 70, 1, 1, 1, 1, 1, 1, 70},
        {"any other item", 5999, 0, 1, 1, 1, 1, 1, 1, 0},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::RefPtr<UserProductData> product = UserProductData::create();
        product->setCash(1);
        product->setCoin(1);
        product->setSoul(1);
        product->setSoulLampPlus(1);
        product->setSkillRouleau(1);
        product->setLevelStone(1);
        product->storeItem(c.itemId, c.count);
        EXPECT_EQ(product->getCash(), c.cash);
        EXPECT_EQ(product->getCoin(), c.coin);
        EXPECT_EQ(product->getSoul(), c.soul);
        EXPECT_EQ(product->getSoulLampPlus(), c.lampPlus);
        EXPECT_EQ(product->getSkillRouleau(), c.scrolls);
        EXPECT_EQ(product->getLevelStone(), c.stones);
        // Reads the dictionary directly, because a stored count of 0 must be told apart from no
        // entry. Item 5999 is stored with 0 and is expected as 0, while cash has no entry and
        // gives -1.
        auto* count = product->getDtItems()->objectForKeyAs<plat::Integer>(c.itemId);
        EXPECT_EQ(count ? count->intValue() : -1, c.itemCount);
    }
}

// The counterpart to storing a count: here the number is added to what is there, and the new total
// is returned. Cash goes from 100 by 30 to 130.
TEST_F(FillRules, StageRewardItemsAreGains)
{
    plat::RefPtr<UserProductData> product = UserProductData::create();
    product->setCash(100);
    // Skill scrolls are held both as a field and as the count of item 5014. Both start at 2, so a
    // gain of 3 must bring both to 5.
    product->setSkillRouleau(2);
    product->setItemCount(5014, 2);
    product->setItemCount(5020, 4);
    EXPECT_EQ(product->addItemGain(5001, 30), 130);
    EXPECT_EQ(product->getCash(), 130);
    EXPECT_EQ(product->addItemGain(5014, 3), 5);
    EXPECT_EQ(product->getSkillRouleau(), 5);
    EXPECT_EQ(product->getItemCount(5014), 5);
    EXPECT_EQ(product->addItemGain(5020, 1), 5);
    EXPECT_EQ(product->addItemGain(5021, 6), 6) << "an absent item counts from 0";
    EXPECT_EQ(product->getItemCount(5021), 6);
}

// Each field gets its own number, so two fields written to each other's keys would show up at
// once. The checks cover the named fields and the item counts, because some values, such as the
// stones, go to both.
TEST_F(FillRules, PlayerItemsFillTheirKeys)
{
    pb::player_props_block props;
    props.set_body_medica(1);
    props.set_fight_medica(2);
    props.set_stone(7);
    props.set_skill_rouleau(3);
    props.set_soullamp_effect(4);
    props.set_month_card(16);
    props.set_tian_ming(17);
    props.set_r1_potu(18);
    props.set_r2_hunyuantu(19);
    props.set_r3_baoyu(20);
    props.set_r4_xinghunyu(21);
    props.set_r5_xuantie(22);
    props.set_r6_butianshi(23);
    props.set_box_raffle_num(99);
    plat::RefPtr<UserProductData> product = UserProductData::create();
    product->setItemCount(5001, 5);  // a count not in the block stays
    product->fillWithPropsBlock(props);
    EXPECT_EQ(product->getStaminaMedicament(), 1);
    EXPECT_EQ(product->getPowerMedicament(), 2);
    EXPECT_EQ(product->getLevelStone(), 7);
    EXPECT_EQ(product->getSkillRouleau(), 3);
    EXPECT_EQ(product->getSoulLampEffect(), 4);
    // Pairs of item id and expected count. The last pair is the count that was set before the fill
    // and is not part of the block. It proves that the fill writes its own keys without emptying
    // the dictionary.
    const std::vector<std::pair<int, int>> counts = {{5009, 1}, {5010, 2}, {5014, 3}, {5015, 7}, {5016, 16},
                                                     {5017, 17}, {5018, 18}, {5019, 19}, {5020, 20}, {5021, 21},
                                                     {5022, 22}, {5023, 23}, {5999, 99}, {5001, 5}};
    for (const auto& [id, count] : counts)
        EXPECT_EQ(product->getItemCount(id), count) << id;

    // A second message fills other fields of the same record. Its numbers run from 10 to 14, so a
    // mix-up between neighbouring fields is visible.
    pb::player_res_block res;
    res.set_cash(10);
    res.set_coin(11);
    res.set_soul(12);
    res.set_soullamp_plus(13);
    res.set_soullamp(14);
    res.set_first_use(true);
    product->fillWithResBlock(res);
    EXPECT_EQ(product->getCash(), 10);
    EXPECT_EQ(product->getCoin(), 11);
    EXPECT_EQ(product->getSoul(), 12);
    EXPECT_EQ(product->getSoulLampPlus(), 13);
    EXPECT_EQ(product->getSoulLamp(), 14);
    EXPECT_TRUE(product->getIsFirst());
}

// With a null `cardUid` the field is left unset, which is not the same as setting it to an empty
// text. The tests below depend on that difference.
pb::euipment_info_block equipmentBlock(unsigned uid, unsigned level, const char* cardUid = nullptr)
{
    pb::euipment_info_block block;
    block.set_equipment_uid(uid);
    block.set_equipment_id(20001);
    block.set_equipment_lv(level);
    block.set_equipment_time(1000);
    if (cardUid)
        block.set_card_uid(cardUid);
    return block;
}

// Add and Upgrade pass the pieces on one by one, while Sale hands over the whole reply at once,
// since it describes the complete bag.
enum class EquipmentReply { Add, Sale, Upgrade };

// `hasDictionary` can be false only with an empty `before`, because adding a piece makes the
// dictionary again.
struct EquipmentCase {
    const char* name;
    bool hasDictionary;
    std::vector<unsigned> before;  // uids at level 1, worn by card "c"
    EquipmentReply reply;
    std::vector<unsigned> replyUids;  // at level 5, no card uid
    Keys after;
    std::vector<std::string> atLevel5;
};

// Level and card uid show where a piece comes from: 1 and "c" for the earlier ones, 5 and no card
// for the reply. With pieces 1 and 2 stored, a level-up of 2 leaves 1 at level 1 and brings 2 to
// level 5. Without a dictionary, adding makes one but a level-up does not.
TEST_F(FillRules, EquipmentBag)
{
    const std::vector<EquipmentCase> cases = {
        {"added pieces stay beside the others", true, {1}, EquipmentReply::Add, {2}, Keys({"1", "2"}), {"2"}},
        {"an added piece replaces one with its uid", true, {1, 2}, EquipmentReply::Add, {1}, Keys({"1", "2"}), {"1"}},
        {"an added piece makes the dictionary", false, {}, EquipmentReply::Add, {3}, Keys({"3"}), {"3"}},
        {"a sale replaces the whole bag", true, {1, 2}, EquipmentReply::Sale, {3}, Keys({"3"}), {"3"}},
        {"a sale of the last piece leaves an empty bag", true, {1}, EquipmentReply::Sale, {}, Keys(std::vector<std::string>{}), {}},
        {"a level-up overwrites in place", true, {1, 2}, EquipmentReply::Upgrade, {2}, Keys({"1", "2"}), {"2"}},
        {"a level-up of a missing piece adds it", true, {1}, EquipmentReply::Upgrade, {4}, Keys({"1", "4"}), {"4"}},
        {"a level-up without a bag stores nothing", false, {}, EquipmentReply::Upgrade, {4}, std::nullopt, {}},
    };
    for (const EquipmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::RefPtr<UserEquipmentData> bag = UserEquipmentData::create();
        if (!c.hasDictionary)
            bag->setDtEquipData(nullptr);
        for (unsigned uid : c.before)
            bag->addEquipmentWithBlock(equipmentBlock(uid, 1, "c"));
        // Remembers the address of the last earlier piece. It is dereferenced only in the level-up
        // cases, where the bag is not emptied. After a sale the piece may be gone.
        EquipmentInfoData* kept = c.before.empty() ? nullptr : bag->getEquipment(c.before.back());
        pb::RepeatedPtrField<pb::euipment_info_block> reply;
        for (unsigned uid : c.replyUids)
            *reply.Add() = equipmentBlock(uid, 5);
        switch (c.reply) {
        case EquipmentReply::Add:
            for (const auto& block : reply)
                bag->addEquipmentWithBlock(block);
            break;
        case EquipmentReply::Sale:
            bag->replaceEquipmentsWithBlocks(reply);
            break;
        case EquipmentReply::Upgrade:
            for (const auto& block : reply)
                bag->upgradeEquipmentWithBlock(block);
            break;
        }
        EXPECT_EQ(keysOf(bag->getDtEquipData()), c.after);
        if (!c.after)
            continue;
        for (const std::string& key : *c.after) {
            EquipmentInfoData* piece = bag->getDtEquipData()->objectForKeyAs<EquipmentInfoData>(key);
            ASSERT_NE(piece, nullptr);
            const bool fromReply = std::find(c.atLevel5.begin(), c.atLevel5.end(), key) != c.atLevel5.end();
            EXPECT_EQ(piece->getLevel(), fromReply ? 5 : 1) << key;
            // Piece 2 was worn by card "c" and the reply names no card, so the level-up must clear
            // the card uid. An ordinary fill would keep "c" in the same situation.
            if (c.reply == EquipmentReply::Upgrade && fromReply) {
                EXPECT_EQ(text(piece->getCardUid()), "<null>")
                    << "a level-up sets the card uid in any case: none for a piece no card wears";
                // The address can be compared only if the remembered piece is the one that was
                // upgraded. In the case that adds piece 4, `kept` is piece 1 and the check is
                // skipped.
                if (kept && std::to_string(kept->getEquipUid()) == key) {
                    EXPECT_EQ(piece, kept) << "overwritten in place";
                }
            }
        }
    }
}

// Shows how a plain fill treats a missing card uid: the old one stays, while the level is still
// overwritten.
TEST_F(FillRules, EquipmentFillSetsTheCardUidOnlyWhenPresent)
{
    plat::RefPtr<EquipmentInfoData> piece = EquipmentInfoData::createWithBlock(equipmentBlock(7, 2, "card-1"));
    EXPECT_EQ(piece->getEquipUid(), 7u);
    EXPECT_EQ(piece->getEquipId(), 20001);
    EXPECT_EQ(piece->getFindTime(), 1000u);
    EXPECT_EQ(text(piece->getCardUid()), "card-1");
    // The level goes from 2 to 3, which proves that the fill took place. The card uid is absent
    // from the block and therefore still "card-1".
    piece->fillWithBlock(equipmentBlock(7, 3));
    EXPECT_EQ(piece->getLevel(), 3);
    EXPECT_EQ(text(piece->getCardUid()), "card-1");
    // A new piece has no earlier card uid to keep, so it stays null. The temporary RefPtr holds
    // the piece until text() has copied the string.
    EXPECT_EQ(text(plat::RefPtr<EquipmentInfoData>(EquipmentInfoData::createWithBlock(equipmentBlock(8, 1)))->getCardUid()),
              "<null>");
}

// Derives all fields from the id, so the expected values can be worked out: id 13 gives number 3,
// name "f13" and icon 14.
pb::RepeatedPtrField<pb::fragment_info_block> fragmentBlocks(const std::vector<unsigned>& ids)
{
    pb::RepeatedPtrField<pb::fragment_info_block> blocks;
    for (unsigned id : ids) {
        pb::fragment_info_block* block = blocks.Add();
        block->set_fragment_id(id);
        block->set_fragment_num(id % 10);
        block->set_fragment_name("f" + std::to_string(id));
        block->set_fragment_icon(id + 1);
    }
    return blocks;
}

// Puts several lists side by side that react differently to the same kind of input. Shop goods,
// fragments in FragmentsData and recipes leave no container when a reply is empty. The fragments
// of the mall need a dictionary that already exists.
TEST_F(FillRules, MallShopAndFragments)
{
    plat::RefPtr<UserMallData> mall = UserMallData::create();
    // Holds on to the first list, so its content can be checked after the record has let go of it.
    plat::RefPtr<plat::Array> firstList = mall->getArMallItemList();
    firstList->addObject(MallItemData::create());
    plat::Array* goods = plat::Array::create();
    goods->addObject(MallItemData::create());
    goods->addObject(MallItemData::create());
    // Two effects are expected: the old list is emptied, which anyone still holding it will
    // notice, and the record then has the two new goods.
    mall->replaceMallItems(goods);
    EXPECT_TRUE(firstList->empty()) << "the stored list is emptied";
    ASSERT_NE(mall->getArMallItemList(), nullptr);
    EXPECT_EQ(mall->getArMallItemList()->count(), 2u);
    mall->replaceMallItems(plat::Array::create());
    EXPECT_EQ(mall->getArMallItemList(), nullptr) << "a shop without goods leaves no list";

    mall->replaceFragmentsWithBlocks(fragmentBlocks({6001, 6002}));
    mall->replaceFragmentsWithBlocks(fragmentBlocks({6003}));
    EXPECT_EQ(keysOf(mall->getDtFragment()), Keys({"6003"}));
    // With the dictionary removed, the next reply is dropped and no dictionary is made for it.
    // Code that clears it with null must set a new one before fragments can be stored again.
    mall->setDtFragment(nullptr);
    mall->replaceFragmentsWithBlocks(fragmentBlocks({6004}));
    EXPECT_EQ(mall->getDtFragment(), nullptr) << "without a dictionary the fragments are not stored";

    plat::RefPtr<FragmentsData> fragments = FragmentsData::create();
    fragments->replaceFragmentsWithBlocks(fragmentBlocks({12, 13}));
    EXPECT_EQ(keysOf(fragments->getdtFragmentsList()), Keys({"12", "13"}));
    auto* fragment = fragments->getdtFragmentsList()->objectForKeyAs<FragmentInfo>(13);
    EXPECT_EQ(fragment->fragmentNum, 3);
    EXPECT_EQ(fragment->fragmentIcon, 14);
    EXPECT_EQ(text(fragment->getFragmentName()), "f13");
    // Here an empty reply removes the dictionary itself, so readers of this list have to expect
    // null.
    fragments->replaceFragmentsWithBlocks(fragmentBlocks({}));
    EXPECT_EQ(fragments->getdtFragmentsList(), nullptr);
    plat::Array* recipes = plat::Array::create();
    FragmentComposeInfo* recipe = FragmentComposeInfo::create();
    recipe->composeId = 4;
    recipes->addObject(recipe);
    fragments->replaceComposes(recipes);
    // Recipes are keyed by composeId, which is the only field the test sets.
    EXPECT_EQ(keysOf(fragments->getdtFragmentComposesList()), Keys({"4"}));
    fragments->replaceComposes(plat::Array::create());
    EXPECT_EQ(fragments->getdtFragmentComposesList(), nullptr) << "no recipes leave none";
}

// Two rules of the user record: fragments gained from a boss add up over several replies until an
// empty one arrives, and a level-up saves the old limits before they change.
TEST_F(FillRules, BossRewardFragmentsAndLevelUp)
{
    plat::RefPtr<UserData> user = UserData::create();
    user->addGetFragmentsWithBlocks(fragmentBlocks({1, 2}));
    // Fragment 1 comes a second time and 3 is new. The result holds each id once, and 2 remains
    // although this reply does not name it.
    user->addGetFragmentsWithBlocks(fragmentBlocks({3, 1}));
    EXPECT_EQ(keysOf(user->getDtGetFragmentData()), Keys({"1", "2", "3"})) << "not emptied before adding";
    // An empty reply has an effect of its own here: it empties the dictionary but leaves it in
    // place, so the check expects an empty vector and not nullopt.
    user->addGetFragmentsWithBlocks(fragmentBlocks({}));
    EXPECT_EQ(keysOf(user->getDtGetFragmentData()), Keys(std::vector<std::string>{})) << "an empty list empties";

    // The limits are four different numbers, so a saved value that ends up in the wrong field
    // would be noticed.
    user->setLevel(9);
    user->setMaxStamina(40);
    user->setMaxPower(30);
    user->setMaxCost(70);
    user->getFriendData()->setFriendsMaxNum(25);
    // Without a level-up nothing may be saved. The earlier maximum is still 0 and not 40, and the
    // level stays 9.
    user->applyLevelUp(false);
    EXPECT_FALSE(user->getIsLevelUp());
    EXPECT_EQ(user->getLevel(), 9);
    EXPECT_EQ(user->getBeforeMaxStamina(), 0);
    // Now the level goes from 9 to 10, and the four current limits are copied into the "before"
    // fields.
    user->applyLevelUp(true);
    EXPECT_TRUE(user->getIsLevelUp());
    EXPECT_EQ(user->getLevel(), 10);
    EXPECT_EQ(user->getBeforeMaxStamina(), 40);
    EXPECT_EQ(user->getBeforeMaxPower(), 30);
    EXPECT_EQ(user->getBeforeMaxCost(), 70);
    EXPECT_EQ(user->getBeforeMaxFriendNum(), 25);
    // A level from the server at the highest int stays there.
    user->setLevel(2147483647);
    // Adding 1 to 2147483647 would overflow a signed int, which is undefined, so the level-up has
    // to stop at this value.
    user->applyLevelUp(true);
    EXPECT_EQ(user->getLevel(), 2147483647);
}

// The pots are kept twice: an array with the ids as text for the order, and a dictionary with the
// records by id. Both must be filled and emptied together.
TEST_F(FillRules, RaffleEntryEmptiesThePots)
{
    plat::RefPtr<UserRaffleData> raffle = UserRaffleData::create();
    // The ids are added out of numeric order on purpose. The array must give 3 first, which shows
    // that the order of arrival is kept and nothing is sorted.
    for (int id : {3, 1}) {
        RaffleInfo* pot = RaffleInfo::create();
        pot->setRaffleId(id);
        raffle->addRaffle(pot);
    }
    // Fills the remaining containers as well, so that the reset has something to clear in each of
    // them.
    raffle->getDtItems()->setObject(plat::Integer::create(1), "5001");
    raffle->setFragInfoData(RaffleFragData::create());
    ASSERT_EQ(raffle->getArRaffles()->count(), 2u);
    EXPECT_EQ(text(raffle->getArRaffles()->objectAtIndexAs<plat::String>(0)), "3");
    EXPECT_EQ(keysOf(raffle->getDtRaffleInfo()), Keys({"3", "1"}));

    // The array and the two dictionaries remain as empty containers, while the fragment data
    // becomes null. Callers can use the containers without a null check but have to test the
    // fragment data.
    raffle->resetForEntry();
    EXPECT_TRUE(raffle->getArRaffles()->empty());
    EXPECT_TRUE(raffle->getDtItems()->empty());
    EXPECT_TRUE(raffle->getDtRaffleInfo()->empty());
    EXPECT_EQ(raffle->getFragInfoData(), nullptr);

    // Runs on the emptied record, so the single entry "1" comes from this call.
    raffle->initForNewUser();
    ASSERT_EQ(raffle->getArRaffles()->count(), 1u);
    EXPECT_EQ(text(raffle->getArRaffles()->objectAtIndexAs<plat::String>(0)), "1");
}

// An event is reduced to its type, which becomes the key, and its points, which become the stored
// text.
pb::RepeatedPtrField<pb::activity_info_block> events(const std::vector<std::pair<unsigned, unsigned>>& typesAndPoints)
{
    pb::RepeatedPtrField<pb::activity_info_block> blocks;
    for (const auto& [type, points] : typesAndPoints) {
        pb::activity_info_block* block = blocks.Add();
        block->set_event_type(type);
        block->set_point_activity(points);
    }
    return blocks;
}

// Compares two ways of taking in events. Replacing installs a new dictionary, and refreshing
// empties and refills the existing one. The difference matters to code that holds a pointer to the
// dictionary.
TEST_F(FillRules, ActivityEvents)
{
    plat::RefPtr<UserActivityData> activity = UserActivityData::create();
    plat::Dictionary* first = activity->getDtEvent();
    activity->replaceEventsWithBlocks(events({{3, 40}, {5, 10}}));
    EXPECT_NE(activity->getDtEvent(), first) << "the player reply sets a new dictionary";
    EXPECT_EQ(keysOf(activity->getDtEvent()), Keys({"3", "5"}));
    // The points are stored as text, so 40 is read back as "40".
    EXPECT_EQ(text(activity->getDtEvent()->valueForKey("3")), "40");

    // The reference keeps the dictionary alive, so comparing the address after the refresh is
    // meaningful.
    plat::RefPtr<plat::Dictionary> shown = activity->getDtEvent();
    activity->refreshEventsWithBlocks(events({}));
    EXPECT_EQ(activity->getDtEvent(), shown.get()) << "a refresh without events empties the same dictionary";
    EXPECT_TRUE(shown->empty());
    // Event 3 is gone and event 5 is back with its new points: the refresh stores what the reply
    // brings and nothing from before.
    activity->refreshEventsWithBlocks(events({{5, 12}}));
    EXPECT_EQ(keysOf(activity->getDtEvent()), Keys({"5"}));

    activity->replaceEventsWithBlocks(events({}));
    EXPECT_EQ(keysOf(activity->getDtEvent()), Keys(std::vector<std::string>{})) << "an empty dictionary, not none";

    // Removing an event must accept a missing dictionary and must not create one.
    activity->setDtEvent(nullptr);
    activity->removeEvent(5);
    EXPECT_EQ(activity->getDtEvent(), nullptr);
    // Setting points does create the dictionary when there is none. Removing the event again
    // leaves it in place, empty.
    activity->setEventPoints(5, 10);
    EXPECT_EQ(text(activity->getDtEvent()->valueForKey("5")), "10");
    activity->removeEvent(5);
    EXPECT_TRUE(activity->getDtEvent()->empty());
}

// ------------------------------------------------------------ stage modes

plat::Array* rewards(const std::vector<int>& indexes)
{
    plat::Array* list = plat::Array::create();
    for (int idx : indexes) {
        StageRewardData* row = StageRewardData::create();
        row->setIdx(idx);
        list->addObject(row);
    }
    return list;
}

// The first part checks that the reward rows are refilled in the same array. The second part
// checks the value kept for a failed stage, which depends on the mode, the progress and the
// result.
TEST_F(FillRules, StageModes)
{
    plat::RefPtr<UserStageData> stages = UserStageData::create();
    TianMenData* door = stages->getTianMen();
    // Kept to show by address that later replies reuse this array. Rewards 1, 2 and 3 followed by
    // 4 must leave one row in it.
    plat::Array* doorRewards = door->getArReward();
    door->replaceRewards(rewards({1, 2, 3}));
    door->replaceRewards(rewards({4}));
    EXPECT_EQ(door->getArReward(), doorRewards) << "emptied and refilled in place";
    ASSERT_EQ(door->getArReward()->count(), 1u);
    EXPECT_EQ(door->getArReward()->objectAtIndexAs<StageRewardData>(0)->getIdx(), 4);
    door->replaceRewards(rewards({}));
    ASSERT_NE(door->getArReward(), nullptr) << "no door stages leave an empty list, not none";
    EXPECT_TRUE(door->getArReward()->empty());

    TianGongData* sky = stages->getTianGong();
    // A null list counts as an empty one: the array stays and has no rows.
    sky->replaceRewards(nullptr);
    EXPECT_TRUE(sky->getArReward()->empty());
    // The rule is set between two reward replies, so the second one could overwrite it. Its id and
    // both texts must still be there afterwards.
    sky->setRule(3, plat::String::create("rule"), plat::String::create("desc"));
    sky->replaceRewards(rewards({1}));  // a later entry without a rule touches only the rows
    EXPECT_EQ(sky->getRuleID(), 3);
    EXPECT_EQ(text(sky->getRuleName()), "rule");
    EXPECT_EQ(text(sky->getRuleDesc()), "desc");

    // `expected` follows three outcomes: -1 for a victory at full progress, 0 for a victory before
    // that, and the current progress for a defeat. For example, a defeat at 4 of 10 gives 4.
    struct FailedCase {
        const char* name;
        int stageType;
        int progress;
        int maxProgress;
        bool victory;
        int expected;
    };
    const std::vector<FailedCase> cases = {
        {"door won to the end", 0, 10, 10, true, -1},
        {"door won below the end", 0, 4, 10, true, 0},
        {"door lost", 0, 4, 10, false, 4},
        {"sky won to the end", 1, 8, 8, true, -1},
        {"sky lost", 2, 3, 8, false, 3},
    };
    for (const FailedCase& c : cases) {
        SCOPED_TRACE(c.name);
        stages->setStageType(c.stageType);
        // Stage type 0 uses the door, and types 1 and 2 use the sky. The mode that is not in use
        // gets progress 0 of 99, so reading it by mistake would give 0 where the defeats expect 4
        // or 3, and where a full victory expects -1.
        if (c.stageType == 0) {
            door->setCurProgress(c.progress);
            door->setMaxProgress(c.maxProgress);
            sky->setCurProgress(0);
            sky->setMaxProgress(99);
        } else {
            sky->setCurProgress(c.progress);
            sky->setMaxProgress(c.maxProgress);
            door->setCurProgress(0);
            door->setMaxProgress(99);
        }
        // The same record serves all cases, so the stage type and both progress pairs have to be
        // set before each call.
        stages->updateStageFailed(c.victory);
        EXPECT_EQ(stages->getStageFailed(), c.expected);
    }
}

}  // namespace
