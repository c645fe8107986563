/*
 * Turns PvP replies into the stored lists and sets up the tutorial's duel. Each block method
 * converts its blocks to records and hands them to the matching array method, which decides what
 * an empty list means. Those methods build a new container before storing it, so the previous one
 * is swapped out rather than edited.
 */
#include "data/player/UserFightData.h"

#include "data/player/PVPCardData.h"
#include "data/player/PVPGradeData.h"
#include "data/player/PVPPlayerData.h"
#include "data/player/RankInfoData.h"
#include "data/tables/StringTable.h"
#include "platform/base/Clock.h"
#include "game_block.pb.h"

UserFightData* UserFightData::create()
{
    auto* record = new UserFightData;
    return plat::finishCreate(record, record->init());
}

bool UserFightData::init()
{
    return true;
}

std::int64_t UserFightData::getCurrentTime() const
{
    // Milliseconds, whereas the end time is kept in seconds; convert before comparing the two.
    return plat::Clock::nowMilliseconds();
}

void UserFightData::replacePic(plat::Array* cards)
{
    // An empty list clears the stored targets, unlike the three methods below, which keep what
    // they have.
    setArPic(cards && !cards->empty() ? plat::Array::createWithArray(cards) : nullptr);
}

void UserFightData::replacePVPList(plat::Array* players)
{
    if (!players || players->empty())
        return;
    plat::Dictionary* list = plat::Dictionary::create();
    for (const plat::RefPtr<plat::Object>& object : *players) {
        // Objects of another type are skipped, and of two players with one uid the later stays.
        if (auto* player = dynamic_cast<PVPPlayerData*>(object.get()))
            list->setObject(player, static_cast<std::int64_t>(player->getUid()));
    }
    setDtPVPList(list);
}

void UserFightData::replaceGrades(plat::Array* grades)
{
    if (grades && !grades->empty())
        setArGrade(plat::Array::createWithArray(grades));
}

void UserFightData::replaceRanks(plat::Array* ranks)
{
    if (ranks && !ranks->empty())
        setArRank(plat::Array::createWithArray(ranks));
}

namespace {

// Record is named by the caller and Block is deduced from the argument. Empty input gives an empty
// array, not null.
template <class Record, class Block>
plat::Array* recordsOf(const google::protobuf::RepeatedPtrField<Block>& blocks)
{
    plat::Array* list = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const Block& block : blocks)
        list->addObject(Record::createWithBlock(block));
    return list;
}

}  // namespace

void UserFightData::replacePicWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::pvp_card_block>& blocks)
{
    replacePic(recordsOf<PVPCardData>(blocks));
}

void UserFightData::replacePVPListWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::pvp_player_info_block>& blocks)
{
    replacePVPList(recordsOf<PVPPlayerData>(blocks));
}

void UserFightData::replaceGradesWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::pvp_grade_log>& blocks)
{
    replaceGrades(recordsOf<PVPGradeData>(blocks));
}

void UserFightData::replaceRanksWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::rank_info_block>& blocks)
{
    replaceRanks(recordsOf<RankInfoData>(blocks));
}

// With the device clock at 1000000, the end time becomes 1000000 + 28800 + 604800 = 1633600.
void UserFightData::initForNewUser()
{
    setBcCost(20);
    // Server stamps run 28800 s ahead of the device clock.
    setEndTime(plat::Clock::now() + 28800 + kTutorialSeasonSeconds);

    PVPPlayerData* opponent = PVPPlayerData::create();
    opponent->setUid(0);
    opponent->setNickname(StringTable::textForKey("font/pvp_strings.xml", "user"));
    opponent->setlevel(1);
    opponent->setIconID(10026);
    opponent->setFriendNum(0);
    opponent->setFriendMax(20);
    opponent->setCardMax(20);
    opponent->setCardNow(1);

    plat::Dictionary* opponents = plat::Dictionary::create();
    // The key is the decimal form of the uid 0 set above, as in replacePVPList.
    opponents->setObject(opponent, "0");
    setDtPVPList(opponents);
}
