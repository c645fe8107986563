/*
 * Turns friend replies into the dictionaries that the rest of the program reads. Blocks become an
 * array of records, and the array becomes a dictionary keyed by uid that takes the place of the
 * old one. Friends and requests share both helpers, while search results have their own record
 * type and so their own loop. An empty list ends up as null in each case.
 */
#include "data/player/FriendsData.h"

#include "data/player/FriendInfoData.h"
#include "data/player/FriendSearchInfoData.h"
#include "game_block.pb.h"

FriendsData* FriendsData::create()
{
    auto* record = new FriendsData;
    return plat::finishCreate(record, record->init());
}

bool FriendsData::init()
{
    return true;
}

namespace {

// Returns null for a missing or empty array, which callers store as it is to drop the old list.
plat::Dictionary* friendsByUid(plat::Array* friends)
{
    if (!friends || friends->empty())
        return nullptr;
    plat::Dictionary* list = plat::Dictionary::create();
    for (const plat::RefPtr<plat::Object>& object : *friends) {
        // Null entries and records of another type are skipped, so the result can be an empty
        // dictionary even when the array had entries.
        if (auto* info = dynamic_cast<FriendInfoData*>(object.get()))
            list->setObject(info, info->getUID());
    }
    return list;
}

}  // namespace

void FriendsData::replaceFriends(plat::Array* friends)
{
    plat::Dictionary* list = friendsByUid(friends);
    setDtFriendsList(list);
    // The count comes from the dictionary, not the array, so a repeated uid counts once: records
    // with uids 7, 9 and 7 leave two entries and a FriendsNum of 2.
    if (list)
        setFriendsNum(static_cast<int>(list->count()));
}

void FriendsData::clearFriends()
{
    // Unlike replaceFriends with an empty array, this also resets the count, so the two must
    // change together here.
    setDtFriendsList(nullptr);
    setFriendsNum(0);
}

void FriendsData::replaceRequisitions(plat::Array* requests)
{
    // Despite its Ar prefix, this member takes a dictionary. Requests have no stored count to
    // update.
    setArRequisition(friendsByUid(requests));
}

void FriendsData::replaceSearchResults(plat::Array* players)
{
    if (!players || players->empty()) {
        setDtFriendsSearchList(nullptr);
        return;
    }
    plat::Dictionary* list = plat::Dictionary::create();
    for (const plat::RefPtr<plat::Object>& object : *players) {
        // Only FriendSearchInfoData is accepted here; a FriendInfoData record would be skipped.
        if (auto* info = dynamic_cast<FriendSearchInfoData*>(object.get()))
            list->setObject(info, info->getSearchUID());
    }
    setDtFriendsSearchList(list);
}

namespace {

// Keeps one record per block in reply order, repeats included; repeated uids merge only later, in
// friendsByUid.
plat::Array* friendRecords(const google::protobuf::RepeatedPtrField<google::protobuf::friend_info_block>& blocks)
{
    plat::Array* list = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::friend_info_block& block : blocks)
        list->addObject(FriendInfoData::createWithBlock(block));
    return list;
}

}  // namespace

void FriendsData::replaceFriendsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::friend_info_block>& blocks)
{
    // An empty reply gives an empty array, so it follows the same path as an empty list passed in
    // directly.
    replaceFriends(friendRecords(blocks));
}

void FriendsData::replaceRequisitionsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::friend_info_block>& blocks)
{
    replaceRequisitions(friendRecords(blocks));
}

void FriendsData::replaceSearchResultsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::friend_info_block>& blocks)
{
    plat::Array* list = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::friend_info_block& block : blocks)
        list->addObject(FriendSearchInfoData::createWithBlock(block));
    replaceSearchResults(list);
}
