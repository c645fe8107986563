#include "ReplyFixture.h"

#include "support/RecordingScreens.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/FriendSearchInfoData.h"
#include "data/player/MailInfoData.h"
#include "data/player/TalkInfoData.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

#include "protocol_block.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;
using replies::keysOf;
using replies::player;
using Lines = std::vector<std::string>;
using Uids = std::vector<unsigned>;

// The type is set before fill runs, and the builders below depend on that: friendListSuccess() and
// friendFailure() switch on f.type() inside their fill functions to choose the block to write.
game_block friendReply(game_friend_block::Type type, const std::function<void(game_friend_block&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_FRIEND);
    block.mutable_mgame_friend_block()->set_type(type);
    fill(*block.mutable_mgame_friend_block());
    return block;
}

// Appends to the list without clearing it. Names follow from the uids, so uid 11 becomes "p11" and
// players in one list stay distinct.
void addPlayers(RepeatedPtrField<friend_info_block>* list, const Uids& uids)
{
    for (unsigned uid : uids)
        *list->Add() = player(uid, "p" + std::to_string(uid));
}

// The success of one of the friend operations that answer with a friend list.
game_block friendListSuccess(game_friend_block::Type type, Uids uids)
{
    return friendReply(type, [uids](game_friend_block& f) {
        switch (f.type()) {
        // List and search replies share one block and differ only in the outer type. The parser
        // therefore has to look at that type to decide whether the players are friends or search
        // results.
        case game_friend_block::MSG_FRIEND_LIST:
        case game_friend_block::MSG_FRIEND_SEARCH:
            f.mutable_mfriend_list_block()->set_type(friend_list_block::MSG_FRIEND_LIST_SUCCESS);
            addPlayers(f.mutable_mfriend_list_block()->mutable_mfriend_list_success()->mutable_friend_list(), uids);
            break;
        case game_friend_block::MSG_FRIEND_ADD:
            f.mutable_mfriend_add_block()->set_type(friend_add_block::MSG_FRIEND_ADD_SUCCESS);
            // The 5 only fills the field for the player acted on; the tests here don't read it
            // back, and it is not among the uids they send.
            f.mutable_mfriend_add_block()->set_friend_codeid(5);
            addPlayers(f.mutable_mfriend_add_block()->mutable_mfriend_add_success()->mutable_friend_list(), uids);
            break;
        case game_friend_block::MSG_FRIEND_DEL:
            f.mutable_mfriend_del_block()->set_type(friend_del_block::MSG_FRIEND_DEL_SUCCESS);
            f.mutable_mfriend_del_block()->set_friend_uid(5);
            addPlayers(f.mutable_mfriend_del_block()->mutable_mfriend_del_success()->mutable_friend_list(), uids);
            break;
        // Another type gets its outer type and no inner block, so a new operation needs a case of
        // its own here.
        default:
            break;
        }
    });
}

// The friend requests: list (1), accept (2), reject (3).
game_block requisitionReply(friend_requisition_block::Type type, bool success, unsigned codeOrUnused, Uids uids)
{
    // One of the last two arguments is ignored: a success uses the uids and a failure uses the
    // code. Callers pass 0 or an empty list for the other one.
    return friendReply(game_friend_block::MSG_FRIEND_REQUISITION, [=](game_friend_block& f) {
        friend_requisition_block* requisition = f.mutable_mfriend_requisition_block();
        requisition->set_type(type);
        switch (type) {
        case friend_requisition_block::MSG_FRIEND_REQU_LIST: {
            friend_requ_list_block* leaf = requisition->mutable_mfriend_requ_list_block();
            leaf->set_type(success ? friend_requ_list_block::MSG_FRIEND_REQU_LIST_SUCCESS
                                   : friend_requ_list_block::MSG_FRIEND_REQU_LIST_FAILURE);
            // The mutable call creates the success message even when uids is empty. An empty list
            // thus still arrives as a success with no players, which the parser has to tell from a
            // failure. The accept and reject cases work the same way.
            if (success)
                addPlayers(leaf->mutable_mfriend_requ_list_success()->mutable_friend_list(), uids);
            else
                leaf->mutable_mfriend_requ_list_failure()->set_error_code(codeOrUnused);
            break;
        }
        case friend_requisition_block::MSG_FRIEND_REQU_ACCEPT: {
            friend_requ_accept_block* leaf = requisition->mutable_mfriend_requ_accept_block();
            // 300 is the uid of the one friend request that SetUp() stores, so the reply names a
            // request the player really holds.
            leaf->set_uid(300);
            leaf->set_type(success ? friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_SUCCESS
                                   : friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_FAILURE);
            if (success)
                addPlayers(leaf->mutable_mfriend_requ_accept_success()->mutable_friend_list(), uids);
            else
                leaf->mutable_mfriend_requ_accept_failure()->set_error_code(codeOrUnused);
            break;
        }
        case friend_requisition_block::MSG_FRIEND_REQU_REJECT: {
            friend_requ_reject_block* leaf = requisition->mutable_mfriend_requ_reject_block();
            leaf->set_uid(300);
            leaf->set_type(success ? friend_requ_reject_block::MSG_FRIEND_REQU_REJECT_SUCCESS
                                   : friend_requ_reject_block::MSG_FRIEND_REQU_REJECT_FAILURE);
            if (success)
                addPlayers(leaf->mutable_mfriend_requ_reject_success()->mutable_friend_list(), uids);
            else
                leaf->mutable_mfriend_requ_reject_failure()->set_error_code(codeOrUnused);
            break;
        }
        }
    });
}

// Puts the code into the failure message that belongs to the operation. The same code can mean
// different things to different operations, so the tests pass type and code together and the block
// is chosen here.
game_block friendFailure(game_friend_block::Type type, unsigned code)
{
    return friendReply(type, [code](game_friend_block& f) {
        switch (f.type()) {
        case game_friend_block::MSG_FRIEND_LIST:
        case game_friend_block::MSG_FRIEND_SEARCH:
            f.mutable_mfriend_list_block()->set_type(friend_list_block::MSG_FRIEND_LIST_FAILURE);
            f.mutable_mfriend_list_block()->mutable_mfriend_list_failure()->set_error_code(code);
            break;
        case game_friend_block::MSG_FRIEND_INFO:
            f.mutable_mfriend_detail_info_block()->set_type(friend_detail_info_block::MSG_FRIEND_DETAIL_INFO_FAILURE);
            // The same uid as in the successful detail reply further down, where it appears in the
            // journal as userInfo(2, 77, object).
            f.mutable_mfriend_detail_info_block()->set_friend_uid(77);
            f.mutable_mfriend_detail_info_block()->mutable_mfriend_detail_info_failure()->set_error_code(code);
            break;
        case game_friend_block::MSG_FRIEND_ADD:
            f.mutable_mfriend_add_block()->set_type(friend_add_block::MSG_FRIEND_ADD_FAILURE);
            f.mutable_mfriend_add_block()->set_friend_codeid(5);
            f.mutable_mfriend_add_block()->mutable_mfriend_add_failure()->set_error_code(code);
            break;
        case game_friend_block::MSG_FRIEND_DEL:
            f.mutable_mfriend_del_block()->set_type(friend_del_block::MSG_FRIEND_DEL_FAILURE);
            f.mutable_mfriend_del_block()->set_friend_uid(5);
            f.mutable_mfriend_del_block()->mutable_mfriend_del_failure()->set_error_code(code);
            break;
        // This failure sits one level deeper than the others: the result block names a list block,
        // and both need their type set before the code inside can be reached.
        case game_friend_block::MSG_FRIEND_RESULT:
            f.mutable_mfriend_result_block()->set_type(friend_result_block::MSG_FRIEND_RESULT_LIST);
            f.mutable_mfriend_result_block()->mutable_mfriend_result_list_block()->set_type(
                friend_result_list_block::MSG_FRIEND_RESULT_LIST_FAILURE);
            f.mutable_mfriend_result_block()
                ->mutable_mfriend_result_list_block()
                ->mutable_mfriend_result_list_failure()
                ->set_error_code(code);
            break;
        default:
            break;
        }
    });
}

// As with friendReply(), the type is in place before fill runs.
// MailFailuresOfOneOrAllShareTheirNotices uses this to pick the block for one mail or for all from
// m.type().
game_block mailReply(game_mail_block::Type type, const std::function<void(game_mail_block&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_MAIL);
    block.mutable_mgame_mail_block()->set_type(type);
    fill(*block.mutable_mgame_mail_block());
    return block;
}

// The counterpart for messages. The outer type set here and the inner block filled by the caller
// have to agree, as nothing in this function checks that they match.
game_block talkReply(game_talk_block::Type type, const std::function<void(game_talk_block&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_TAKLMSG);
    block.mutable_mgame_talk_block()->set_type(type);
    fill(*block.mutable_mgame_talk_block());
    return block;
}

// A player with two friends (count 5), one request, three mails and two messages.
class SocialReplies : public ReplyFixture {
protected:
    void SetUp() override
    {
        ReplyFixture::SetUp();
        // Without this return a skipped test would go on to fill records on top of a base SetUp()
        // that stopped early.
        if (IsSkipped())
            return;
        RepeatedPtrField<friend_info_block> players;
        addPlayers(&players, { 11, 12 });
        friends()->replaceFriendsWithBlocks(players);
        // The count is set after the list and deliberately disagrees with it: 5 against two stored
        // friends. A reply that counts its own list gives another number, and a reply that leaves
        // the count alone keeps 5.
        friends()->setFriendsNum(5);
        RepeatedPtrField<friend_info_block> requests;
        addPlayers(&requests, { 300 });
        friends()->replaceRequisitionsWithBlocks(requests);

        RepeatedPtrField<mail_info_block> mails;
        // Three mails let a test mark the first and third and still see that the second was left
        // alone. They differ only in id and title.
        for (const char* id : { "m1", "m2", "m3" }) {
            mail_info_block* mail = mails.Add();
            mail->set_mail_id(id);
            mail->set_title(std::string("title ") + id);
            mail->set_desc("desc");
            mail->set_item_id(5001);
            mail->set_item_num(10);
            mail->set_mail_time(1403000000);
        }
        UserData::sharedUserData()->getMailData()->replaceMailsWithBlocks(mails);

        RepeatedPtrField<talk_msg_block> talks;
        // The ids 5 and 6 don't occur in the message list that MessageListGetAndSend sends, so
        // finding just 8 and 9 afterwards proves a replacement and not a merge.
        for (unsigned id : { 5u, 6u }) {
            talk_msg_block* talk = talks.Add();
            talk->set_talk_id(id);
            talk->set_nickname("sender");
            talk->set_talk_desc("hello");
            talk->set_talk_time(1403000000);
            talk->set_talk_flag(10026);
        }
        UserData::sharedUserData()->getTalkData()->replaceTalksWithBlocks(talks);
    }

    static FriendsData* friends() { return UserData::sharedUserData()->getFriendData(); }
    // Looks the mail up in the current list on each call, so it follows a replacement of the list.
    // The list itself has to exist: after a reply that leaves the player without mail,
    // getDtMailList() is null and this must not be called.
    static MailInfoData* mail(const char* id)
    {
        return UserData::sharedUserData()->getMailData()->getDtMailList()->objectForKeyAs<MailInfoData>(id);
    }
    // Messages are found by number although keysOf() shows their keys as texts such as "9". As
    // with mail(), there has to be a list to look in.
    static TalkInfoData* talk(int id)
    {
        return UserData::sharedUserData()->getTalkData()->getDtTalkList()->objectForKeyAs<TalkInfoData>(id);
    }
    static UserProductData* product() { return UserData::sharedUserData()->getProductData(); }

    // The friend screen on a tab, as a stand-in that answers getCurViewType.
    void onFriendScreen(int viewType)
    {
        onScreen([viewType] { SceneMgr::goFriendLayerWithType(viewType); });
        static_cast<testing_support::RecordingScreen*>(scenes->getCurLayer())->setViewType(viewType);
    }
};

// The stored count comes from one of three places. A list with players is counted itself, so 3
// players with friend_now 9 give 3. An empty list takes friend_now if the reply has it, giving 9,
// and otherwise keeps the earlier count of 5.
TEST_F(SocialReplies, FriendListReplacesTheListAndCountsItUnlessItIsEmpty)
{
    struct Row {
        const char* name;
        int friendNow; // -1: not in the reply
        std::vector<unsigned> uids;
        Lines keys;
        int count;
    };
    const std::vector<Row> rows = {
        { "two friends", -1, { 21, 22 }, { "21", "22" }, 2 },
        { "the list's own count wins over friend_now", 9, { 21, 22, 23 }, { "21", "22", "23" }, 3 },
        { "no friends: no list, the count before", -1, {}, {}, 5 },
        { "no friends with friend_now: that count", 9, {}, {}, 9 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An earlier row has stored its own count, and the third row can only show that the count
        // before is kept if that count is known.
        friends()->setFriendsNum(5);
        onScreen([] { SceneMgr::goOtherMenuUI(); });
        game_block block = friendReply(game_friend_block::MSG_FRIEND_LIST, [&row](game_friend_block& f) {
            if (row.friendNow >= 0)
                f.set_friend_now(static_cast<unsigned>(row.friendNow));
            f.mutable_mfriend_list_block()->set_type(friend_list_block::MSG_FRIEND_LIST_SUCCESS);
            // Creates the success message for the rows without players. The loop below adds
            // nothing for them, and the message would otherwise be missing from the reply.
            f.mutable_mfriend_list_block()->mutable_mfriend_list_success();
            for (unsigned uid : row.uids)
                *f.mutable_mfriend_list_block()->mutable_mfriend_list_success()->add_friend_list() = player(uid, "x");
        });
        reply(block);
        EXPECT_EQ(keysOf(friends()->getDtFriendsList()), row.keys);
        // keysOf() returns an empty result for a null dictionary as well as for an empty one. This
        // line tells the two apart: no friends must be stored as a null list.
        EXPECT_EQ(friends()->getDtFriendsList() == nullptr, row.keys.empty());
        EXPECT_EQ(friends()->getFriendsNum(), row.count);
        EXPECT_EQ(takeJournal(), Lines({ "open friendLayer(1)" }));
        // The count is logged only when the reply brought players, so the two empty rows must
        // leave no such line even where friend_now set a count.
        EXPECT_EQ(logHas("friend num----->" + std::to_string(row.count)), !row.uids.empty());
        expectOverlayGone();
    }
}

// Both replies carry the complete new friend list and not just the player concerned. The friend
// screen that is showing gets refreshed in place, where a list reply opens it anew. Adding reports
// success in a notice, while deleting says nothing.
TEST_F(SocialReplies, AddAndDeleteReplaceTheFriendsAndRefreshTheFriendScreen)
{
    struct Row {
        game_friend_block::Type type;
        const char* notice;
    };
    for (const Row& row : std::vector<Row> { { game_friend_block::MSG_FRIEND_ADD, "FriendAddSuccess" },
             { game_friend_block::MSG_FRIEND_DEL, nullptr } }) {
        SCOPED_TRACE(game_friend_block::Type_Name(row.type));
        onFriendScreen(1);
        reply(friendListSuccess(row.type, { 11, 31 }));
        // Player 12 from the list before is gone and 31 is new, so the reply's list replaced the
        // old one. The count moves from 5, or from the previous round's 2, to the length of the
        // list.
        EXPECT_EQ(keysOf(friends()->getDtFriendsList()), Lines({ "11", "31" }));
        EXPECT_EQ(friends()->getFriendsNum(), 2);
        EXPECT_EQ(takeJournal(), Lines({ "friendLayer: friendUpdateUI()" }));
        if (row.notice)
            expectNotice(nullptr, row.notice, PopBoxTag::kParseNotice);
        else
            expectNoPopBox();
        expectOverlayGone();
    }
}

// Listing, accepting and rejecting each answer with the remaining requests and are handled alike.
// Accepting does not touch the friends either: the new friend only comes with a later friend list.
TEST_F(SocialReplies, RequestRepliesReplaceTheRequestsAndRefreshTheFriendScreen)
{
    for (friend_requisition_block::Type type : { friend_requisition_block::MSG_FRIEND_REQU_LIST,
             friend_requisition_block::MSG_FRIEND_REQU_ACCEPT, friend_requisition_block::MSG_FRIEND_REQU_REJECT }) {
        SCOPED_TRACE(friend_requisition_block::Type_Name(type));
        onFriendScreen(2);
        reply(requisitionReply(type, true, 0, { 301, 302 }));
        EXPECT_EQ(keysOf(friends()->getArRequisition()), Lines({ "301", "302" }));
        EXPECT_EQ(keysOf(friends()->getDtFriendsList()), Lines({ "11", "12" })) << "the friends stay";
        EXPECT_EQ(takeJournal(), Lines({ "friendLayer: friendUpdateUI()" }));

        // Elsewhere the lists are stored all the same and no screen changes.
        onScreen([] { SceneMgr::goOtherMenuUI(); });
        // A success without players has to clear the 301 and 302 stored just above, and leaves
        // null and not an empty dictionary. The screen showing is another one, so no refresh may
        // be recorded.
        reply(requisitionReply(type, true, 0, {}));
        EXPECT_EQ(friends()->getArRequisition(), nullptr);
        EXPECT_TRUE(takeJournal().empty());
        expectNoPopBox();
        expectOverlayGone();
    }
}

// Search results go into a list of their own that also remembers whether a player came with an
// invite code. The friend layer is opened again on tab 3 although it is already showing on tab 1.
TEST_F(SocialReplies, SearchStoresThePlayersWithTheirInviteCodesAndOpensTheSearchTab)
{
    onFriendScreen(1);
    reply(friendReply(game_friend_block::MSG_FRIEND_SEARCH, [](game_friend_block& f) {
        f.mutable_mfriend_list_block()->set_type(friend_list_block::MSG_FRIEND_LIST_SUCCESS);
        auto* list = f.mutable_mfriend_list_block()->mutable_mfriend_list_success()->mutable_friend_list();
        *list->Add() = player(901, "a");
        *list->Add() = player(902, "b");
        // The three players cover a real code, no code and a code of 0. Presence of the field
        // counts and not its value, so the second and third must come out differently although
        // both read as 0.
        list->Mutable(0)->set_invite_code(4321);
        *list->Add() = player(903, "c");
        list->Mutable(2)->set_invite_code(0);
    }));
    plat::Dictionary* search = friends()->getDtFriendsSearchList();
    EXPECT_EQ(keysOf(search), Lines({ "901", "902", "903" }));
    EXPECT_TRUE(search->objectForKeyAs<FriendSearchInfoData>(901)->getHasInviteCode());
    // Checked separately from the flag above, since the flag alone would not show that the number
    // itself was stored.
    EXPECT_EQ(search->objectForKeyAs<FriendSearchInfoData>(901)->getInviteCode(), 4321);
    EXPECT_FALSE(search->objectForKeyAs<FriendSearchInfoData>(902)->getHasInviteCode());
    EXPECT_TRUE(search->objectForKeyAs<FriendSearchInfoData>(903)->getHasInviteCode()) << "a code of 0 is a code";
    EXPECT_TRUE(logHas("ParseFriendListSuccess---------->fInfo.inviteCode=4321"));
    EXPECT_EQ(takeJournal(), Lines({ "open friendLayer(3)" }));

    // An answer in the sent-requests field is not a search list.
    const std::string before = recordsDigest();
    reply(friendReply(game_friend_block::MSG_FRIEND_SEARCH, [](game_friend_block& f) {
        // Only the result block is filled and the friend list block is absent. The parser must
        // then write nothing, leaving the earlier three results in place, and still open the
        // search tab.
        f.mutable_mfriend_result_block()->set_type(friend_result_block::MSG_FRIEND_RESULT_LIST);
    }));
    EXPECT_EQ(recordsDigest(), before);
    EXPECT_EQ(takeJournal(), Lines({ "open friendLayer(3)" }));
    expectNoPopBox();
}

// A failed search still leaves the player on the friend screen. Code 1411 means there are no
// friends: the list is dropped and tab 1 opens without a notice. The other two codes keep the
// list, open tab 3 and show a notice, for 900 the general one.
TEST_F(SocialReplies, SearchFailuresShowTheirNoticeAndStillOpenATab)
{
    struct Row {
        unsigned code;
        const char* titleKey;
        const char* messageKey; // null: no notice
        int tab;
        bool friendsGone;
    };
    const std::vector<Row> rows = {
        { 1409, nullptr, "friendListOther", 3, false },
        { 1411, nullptr, nullptr, 1, true },
        { 900, "parseError", "parseErrorDesc", 3, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        onScreen([] { SceneMgr::goOtherMenuUI(); });
        reply(friendFailure(game_friend_block::MSG_FRIEND_SEARCH, row.code));
        EXPECT_EQ(takeJournal(), Lines({ "open friendLayer(" + std::to_string(row.tab) + ")" }));
        EXPECT_EQ(friends()->getDtFriendsList() == nullptr, row.friendsGone);
        if (row.messageKey)
            expectNotice(row.titleKey, row.messageKey, PopBoxTag::kParseNotice);
        else
            expectNoPopBox();
        // The row with 1411 has emptied the list, and the row after it expects the friends to be
        // there still, so they are put back after each round.
        RepeatedPtrField<friend_info_block> players;
        addPlayers(&players, { 11, 12 });
        friends()->replaceFriendsWithBlocks(players);
    }
}

// The tab showing when the reply arrives decides how the page opens. Tabs 1 and 3 open it with 2
// as the first argument, and the request tab opens it with 3. If the player has moved to another
// screen meanwhile, the reply is dropped without a notice.
TEST_F(SocialReplies, DetailsOpenThePlayerInfoOnlyFromTheFriendScreen)
{
    struct Row {
        const char* name;
        int tab; // 0: another screen
        Lines journal;
    };
    const std::vector<Row> rows = {
        { "friend list", 1, { "open userInfo(2, 77, object)" } },
        { "search", 3, { "open userInfo(2, 77, object)" } },
        { "requests", 2, { "open userInfo(3, 77, object)" } },
        { "not the friend screen", 0, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.tab)
            onFriendScreen(row.tab);
        else
            onScreen([] { SceneMgr::goMailListUI(1); });
        // Taken once the screen is open, so that nothing the opening itself does can count as a
        // change made by the reply.
        const std::string before = recordsDigest();
        reply(friendReply(game_friend_block::MSG_FRIEND_INFO, [](game_friend_block& f) {
            friend_detail_info_block* detail = f.mutable_mfriend_detail_info_block();
            detail->set_type(friend_detail_info_block::MSG_FRIEND_DETAIL_INFO_SUCCESS);
            detail->set_friend_uid(77);
            *detail->mutable_mfriend_detail_info_success()->mutable_mfriend_detail_block() = replies::detailPage(3);
        }));
        EXPECT_EQ(recordsDigest(), before) << "a detail page is the screen's, not the player's";
        EXPECT_EQ(takeJournal(), row.journal);
        expectNoPopBox();
        expectOverlayGone();
    }
}

// A failure ends in one of two ways. Code 1411 empties the list the operation works on and updates
// the screen without a notice; the other codes leave the records as they were and show a notice.
// The title is absent, the general one, or "commonErrorTitle" followed by the code, such as 950.
TEST_F(SocialReplies, FriendFailuresShowTheirNoticeOrEmptyTheirList)
{
    struct Row {
        const char* name;
        std::function<game_block()> failure;
        const char* titleKey; // "#": "commonErrorTitle" and the code
        const char* messageKey; // null: no notice
        unsigned code;
        Lines journal;
        bool friendsGone;
        bool requestsGone;
    };
    // Returns a function that builds the reply later, inside the loop. Type and code are captured
    // by value, because the inner function is called long after this one has returned.
    auto requisitionFailure = [](friend_requisition_block::Type type, unsigned code) {
        return [type, code] { return requisitionReply(type, false, code, {}); };
    };
    auto failure = [](game_friend_block::Type type, unsigned code) {
        return [type, code] { return friendFailure(type, code); };
    };
    const auto list = friend_requisition_block::MSG_FRIEND_REQU_LIST;
    const auto accept = friend_requisition_block::MSG_FRIEND_REQU_ACCEPT;
    const auto reject = friend_requisition_block::MSG_FRIEND_REQU_REJECT;
    const Lines refreshed = { "friendLayer: friendUpdateUI()" };
    // The same code is read per operation. 1407 is a full friend list when accepting or adding,
    // but gets the general notice when rejecting. 1411 drops the friends for list, add and delete,
    // and the requests for the request list and accept. The list operation opens the friend layer,
    // where the others refresh it.
    const std::vector<Row> rows = {
        { "list 1409", failure(game_friend_block::MSG_FRIEND_LIST, 1409), nullptr, "friendListOther", 1409, {}, false,
            false },
        { "list 1411", failure(game_friend_block::MSG_FRIEND_LIST, 1411), nullptr, nullptr, 1411,
            { "open friendLayer(1)" }, true, false },
        { "list 950", failure(game_friend_block::MSG_FRIEND_LIST, 950), "#", "commonErrorServer", 950, {}, false,
            false },
        { "requests 1411", requisitionFailure(list, 1411), nullptr, nullptr, 1411, refreshed, false, true },
        { "requests 1403", requisitionFailure(list, 1403), "#", "parseErrorDesc", 1403, {}, false, false },
        { "accept 1403", requisitionFailure(accept, 1403), nullptr, "FriendAddRefuse", 1403, {}, false, false },
        { "accept 1406", requisitionFailure(accept, 1406), nullptr, "FriendRequNoexist", 1406, {}, false, false },
        { "accept 1407", requisitionFailure(accept, 1407), nullptr, "FriendRequFull", 1407, {}, false, false },
        { "accept 1411", requisitionFailure(accept, 1411), nullptr, nullptr, 1411, refreshed, false, true },
        { "reject 1406", requisitionFailure(reject, 1406), nullptr, "FriendRequNoexist", 1406, {}, false, false },
        { "reject 1407", requisitionFailure(reject, 1407), "parseError", "parseErrorDesc", 1407, {}, false, false },
        { "add 1400", failure(game_friend_block::MSG_FRIEND_ADD, 1400), nullptr, "FriendAddExist", 1400, {}, false,
            false },
        { "add 1401", failure(game_friend_block::MSG_FRIEND_ADD, 1401), nullptr, "FriendAddNoexist", 1401, {}, false,
            false },
        { "add 1403", failure(game_friend_block::MSG_FRIEND_ADD, 1403), nullptr, "FriendAddRefuse", 1403, {}, false,
            false },
        { "add 1404", failure(game_friend_block::MSG_FRIEND_ADD, 1404), nullptr, "FriendAddSelf", 1404, {}, false,
            false },
        { "add 1405", failure(game_friend_block::MSG_FRIEND_ADD, 1405), nullptr, "FriendAddRepeat", 1405, {}, false,
            false },
        { "add 1407", failure(game_friend_block::MSG_FRIEND_ADD, 1407), nullptr, "FriendRequFull", 1407, {}, false,
            false },
        { "add 1411", failure(game_friend_block::MSG_FRIEND_ADD, 1411), nullptr, nullptr, 1411, refreshed, true,
            false },
        { "delete 1402", failure(game_friend_block::MSG_FRIEND_DEL, 1402), "#", "FriendAddExist", 1402, {}, false,
            false },
        { "delete 1412", failure(game_friend_block::MSG_FRIEND_DEL, 1412), "#", "FriendDelOneday", 1412, {}, false,
            false },
        { "delete 1411", failure(game_friend_block::MSG_FRIEND_DEL, 1411), nullptr, nullptr, 1411, refreshed, true,
            false },
        { "details 1410", failure(game_friend_block::MSG_FRIEND_INFO, 1410), nullptr, "friendInfoNoexist", 1410, {},
            false, false },
        { "details 1409", failure(game_friend_block::MSG_FRIEND_INFO, 1409), "#", "parseErrorDesc", 1409, {}, false,
            false },
        { "sent requests 953", failure(game_friend_block::MSG_FRIEND_RESULT, 953), "#", "cashNotenough", 953, {}, false,
            false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both lists are filled again for each row, since a row with 1411 leaves one of them null
        // and the next row has to start with something to lose.
        RepeatedPtrField<friend_info_block> players;
        addPlayers(&players, { 11, 12 });
        friends()->replaceFriendsWithBlocks(players);
        friends()->replaceRequisitionsWithBlocks(players);
        onFriendScreen(1);
        const std::string before = recordsDigest();
        reply(row.failure());
        EXPECT_EQ(takeJournal(), row.journal);
        // The rows that empty a list can't use the digest, which would differ by design. They
        // check the emptied list directly, and where the requests go, also that the friends stay.
        // The remaining rows demand that nothing at all was written.
        if (row.friendsGone) {
            EXPECT_EQ(friends()->getDtFriendsList(), nullptr);
            EXPECT_EQ(friends()->getFriendsNum(), 0);
        } else if (row.requestsGone) {
            EXPECT_EQ(friends()->getArRequisition(), nullptr);
            EXPECT_EQ(keysOf(friends()->getDtFriendsList()), Lines({ "11", "12" }));
        } else {
            EXPECT_EQ(recordsDigest(), before);
        }
        // The order of the tests matters. A null message key is handled first, as the later
        // branches look the key up. The title key is tested for null before it is made into a
        // string, which a null pointer does not allow.
        if (!row.messageKey)
            expectNoPopBox();
        else if (row.titleKey && std::string(row.titleKey) == "#")
            expectNoticeTexts(
                text("commonErrorTitle") + std::to_string(row.code), text(row.messageKey), PopBoxTag::kParseNotice);
        else
            expectNotice(row.titleKey, row.messageKey, PopBoxTag::kParseNotice);
        expectOverlayGone();
    }
}

// Follows messages from arrival to reading to sending. The rows share the list stored by the first
// reply and run in order, so a mark made by one row is still there for the rows after it.
TEST_F(SocialReplies, MessageListGetAndSend)
{
    // The list: keyed by id, all unread; then one of them taken.
    onScreen([] { SceneMgr::goFriendLayerWithType(1); });
    reply(talkReply(game_talk_block::MSG_TALK_LIST, [](game_talk_block& t) {
        t.mutable_mtalk_list_block()->set_type(talk_list_block::MSG_TALK_LIST_SUCCESS);
        for (unsigned id : { 8u, 9u }) {
            talk_msg_block* talk = t.mutable_mtalk_list_block()->mutable_mtalk_list_success()->add_talk_list();
            talk->set_talk_id(id);
            talk->set_nickname("Mira");
            talk->set_talk_desc("see you at the tower");
            talk->set_talk_time(1403001000);
            talk->set_talk_flag(20116);
        }
    }));
    EXPECT_EQ(keysOf(UserData::sharedUserData()->getTalkData()->getDtTalkList()), Lines({ "8", "9" }));
    // Flag and read mark are fields of the stored record. A message arrives unread, and only a
    // successful get turns the mark on.
    EXPECT_EQ(talk(9)->talkFlag, 20116);
    EXPECT_FALSE(talk(9)->isRead);
    for (const char* line : { "talkID----->9", "NickName----->Mira", "TalkDesc----->see you at the tower",
             "talkTime----->1403001000", "talkFlag----->20116" })
        EXPECT_TRUE(logHas(line)) << line;
    EXPECT_EQ(takeJournal(), Lines({ "open mailList(2)" }));

    struct Row {
        const char* name;
        game_block reply;
        Lines journal;
        bool readNine;
    };
    // Builds the answer to reading one message. The id is sent with a failure as well, so the
    // parser has the id of a listed message at hand and must still leave it unread.
    auto get = [](talk_get_block::Type type, unsigned id) {
        return talkReply(game_talk_block::MSG_TALK_GET, [type, id](game_talk_block& t) {
            t.mutable_mtalk_get_block()->set_type(type);
            t.mutable_mtalk_get_block()->set_talk_id(id);
            if (type == talk_get_block::MSG_TALK_GET_FAILURE)
                t.mutable_mtalk_get_block()->mutable_mtalk_get_failure()->set_error_code(2201);
        });
    };
    auto send = [](talk_send_block::Type type) {
        return talkReply(game_talk_block::MSG_TALK_SEND, [type](game_talk_block& t) {
            t.mutable_mtalk_send_block()->set_type(type);
            if (type == talk_send_block::MSG_TALK_SEND_FAILURE)
                t.mutable_mtalk_send_block()->mutable_mtalk_send_failure()->set_error_code(2204);
        });
    };
    // Message 4 is not in the list, so the first row may open the tab but mark nothing. The
    // failure for 9 comes before its success on purpose: the mark has to be off after the one and
    // on after the other. It then stays on through both send rows.
    const std::vector<Row> rows = {
        { "get a message not listed: only the tab again", get(talk_get_block::MSG_TALK_GET_SUCCESS, 4),
            { "open mailList(2)" }, false },
        { "get a failure: nothing", get(talk_get_block::MSG_TALK_GET_FAILURE, 9), {}, false },
        { "get", get(talk_get_block::MSG_TALK_GET_SUCCESS, 9), { "open mailList(2)" }, true },
        { "send", send(talk_send_block::MSG_TALK_SEND_SUCCESS), { "open friendLayer(1)" }, true },
        { "send a failure: nothing", send(talk_send_block::MSG_TALK_SEND_FAILURE), {}, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onScreen([] { SceneMgr::goMailListUI(2); });
        reply(row.reply);
        EXPECT_EQ(takeJournal(), row.journal);
        EXPECT_EQ(talk(9)->isRead, row.readNine);
        // Message 8 is never named in a reply and must stay unread throughout, which shows that a
        // get marks one message and not the whole list.
        EXPECT_FALSE(talk(8)->isRead);
        expectNoPopBox();
        expectOverlayGone();
    }
}

// Code 2200 shows a numbered notice and changes nothing. Code 2202 stands for an empty list: the
// messages stored by SetUp() are dropped and the message tab opens as it does after a success.
TEST_F(SocialReplies, MessageListFailures)
{
    onScreen([] { SceneMgr::goFriendLayerWithType(1); });
    auto failure = [](unsigned code) {
        return talkReply(game_talk_block::MSG_TALK_LIST, [code](game_talk_block& t) {
            t.mutable_mtalk_list_block()->set_type(talk_list_block::MSG_TALK_LIST_FAILURE);
            t.mutable_mtalk_list_block()->mutable_mtalk_list_failure()->set_error_code(code);
        });
    };
    const std::string before = recordsDigest();
    reply(failure(2200));
    EXPECT_EQ(recordsDigest(), before);
    expectNoticeTexts(text("commonErrorTitle") + "2200", text("parseErrorDesc"), PopBoxTag::kParseNotice);
    reply(failure(2202));
    EXPECT_EQ(UserData::sharedUserData()->getTalkData()->getDtTalkList(), nullptr) << "no messages";
    // The journal was not read after the first reply, so this single entry covers both of them:
    // the failure with 2200 opened no screen.
    EXPECT_EQ(takeJournal(), Lines({ "open mailList(2)" }));
    expectNoPopBox();
}

// Whatever the answer, the records and the screen stay as they are and a notice tells the result.
// Two failure codes have texts of their own, while 2303 gets the general text under a numbered
// title. A block that comes back with the request type is answered with the general error.
TEST_F(SocialReplies, ExchangeCodeRepliesOnlyNotify)
{
    struct Row {
        exchange_code_block::Type type;
        unsigned code;
        const char* titleKey; // "#": numbered
        const char* messageKey;
    };
    const std::vector<Row> rows = {
        { exchange_code_block::MSG_EXCHANGE_CODE_SUCCESS, 0, nullptr, "exchangeCodeSuccess" },
        { exchange_code_block::MSG_EXCHANGE_CODE_FAILURE, 2301, nullptr, "exchangeCodeNoexist" },
        { exchange_code_block::MSG_EXCHANGE_CODE_FAILURE, 2302, nullptr, "exchangeCodeUsed" },
        { exchange_code_block::MSG_EXCHANGE_CODE_FAILURE, 2303, "#", "parseErrorDesc" },
        { exchange_code_block::MSG_EXCHANGE_CODE_REQUEST, 0, "parseError", "parseErrorDesc" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(exchange_code_block::Type_Name(row.type)) + " " + std::to_string(row.code));
        onScreen([] { SceneMgr::goSettingUI(); });
        const std::string before = recordsDigest();
        game_block block;
        block.set_type(game_block::MSG_GAMESERVER_EXCHANGECODE);
        block.mutable_mexchange_code_block()->set_type(row.type);
        // Only a failure has a code. For the other types the row's 0 is never sent and just
        // appears in the trace.
        if (row.type == exchange_code_block::MSG_EXCHANGE_CODE_FAILURE)
            block.mutable_mexchange_code_block()->mutable_mexchange_code_failure()->set_error_code(row.code);
        reply(block);
        EXPECT_EQ(recordsDigest(), before);
        EXPECT_TRUE(takeJournal().empty());
        if (row.titleKey && std::string(row.titleKey) == "#")
            expectNoticeTexts(
                text("commonErrorTitle") + std::to_string(row.code), text(row.messageKey), PopBoxTag::kParseNotice);
        else
            expectNotice(row.titleKey, row.messageKey, PopBoxTag::kParseNotice);
    }
}

// The reply's single mail takes the place of the three from SetUp(). Its fields are checked both
// in the record and in the log lines, and the mail must arrive unread.
TEST_F(SocialReplies, MailListReplacesTheMailOrEmptiesItWhenThereIsNone)
{
    onScreen([] { SceneMgr::goOtherMenuUI(); });
    reply(mailReply(game_mail_block::MSG_MAIL_LIST, [](game_mail_block& m) {
        m.mutable_mmail_list_block()->set_type(mail_list_block::MSG_MAIL_LIST_SUCCESS);
        mail_info_block* mail = m.mutable_mmail_list_block()->mutable_mmail_list_success()->add_mail_list();
        mail->set_mail_id("m9");
        mail->set_title("Reward");
        mail->set_desc("For the tower");
        mail->set_item_id(5003);
        mail->set_item_num(40);
        mail->set_mail_time(1403005000);
    }));
    EXPECT_EQ(keysOf(UserData::sharedUserData()->getMailData()->getDtMailList()), Lines({ "m9" }));
    EXPECT_EQ(mail("m9")->itemID, 5003);
    EXPECT_EQ(mail("m9")->itemNum, 40);
    EXPECT_FALSE(mail("m9")->isRead);
    for (const char* line : { "UID----->m9", "Desc----->For the tower", "Title----->Reward", "itemID----->5003",
             "itemNum----->40", "mailTime----->1403005000" })
        EXPECT_TRUE(logHas(line)) << line;
    EXPECT_EQ(takeJournal(), Lines({ "open mailList(1)" }));

    for (unsigned code : { 1606u, 1600u }) {
        SCOPED_TRACE(code);
        reply(mailReply(game_mail_block::MSG_MAIL_LIST, [code](game_mail_block& m) {
            m.mutable_mmail_list_block()->set_type(mail_list_block::MSG_MAIL_LIST_FAILURE);
            m.mutable_mmail_list_block()->mutable_mmail_list_failure()->set_error_code(code);
        }));
        // For the list, 1606 is an answer and not an error: the player has no mail, so the list
        // becomes null and the screen opens without a notice. Code 1600 is a real failure, with a
        // numbered notice and no screen. When a mail is being taken, 1606 does show a notice.
        if (code == 1606) {
            EXPECT_EQ(UserData::sharedUserData()->getMailData()->getDtMailList(), nullptr);
            EXPECT_EQ(takeJournal(), Lines({ "open mailList(1)" }));
            expectNoPopBox();
        } else {
            EXPECT_TRUE(takeJournal().empty());
            expectNoticeTexts(text("commonErrorTitle") + "1600", text("parseErrorDesc"), PopBoxTag::kParseNotice);
        }
    }
}

// Whatever comes with the mail is added to the matching records, the mail is marked as read, the
// list is refreshed and one sound plays. Unlike taking all mails, this shows no notice on success.
TEST_F(SocialReplies, TakingAMailMarksItAndAddsWhatItCarries)
{
    struct Row {
        const char* name;
        const char* mailId;
        std::function<void(mail_get_block::mail_get_success&)> carries;
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        { "resources, items, a card and a piece", "m1",
            [](mail_get_block::mail_get_success& s) {
                // The amounts all differ, so a value that ends up under the wrong currency can be
                // seen. That matters most for soullamp_plus (4) and soullamp (5), whose names are
                // nearly the same.
                player_res_block* res = s.mutable_mplayer_res_block();
                res->set_cash(111);
                res->set_coin(22);
                res->set_soul(33);
                res->set_soullamp_plus(4);
                res->set_soullamp(5);
                res->set_first_use(true);
                // This item gets 6 and the ones below get 1, so a mix-up between them would show
                // in the count read back.
                s.mutable_mplayer_props_block()->set_body_medica(6);
                // Walks through the remaining setters by member pointer, which works because they
                // share one signature. A setter with another parameter type could not join this
                // list.
                for (auto set : { &player_props_block::set_fight_medica, &player_props_block::set_stone,
                         &player_props_block::set_skill_rouleau, &player_props_block::set_soullamp_effect,
                         &player_props_block::set_month_card, &player_props_block::set_tian_ming,
                         &player_props_block::set_r1_potu, &player_props_block::set_r2_hunyuantu,
                         &player_props_block::set_r3_baoyu, &player_props_block::set_r4_xinghunyu,
                         &player_props_block::set_r5_xuantie, &player_props_block::set_r6_butianshi,
                         &player_props_block::set_box_raffle_num })
                    (s.mutable_mplayer_props_block()->*set)(1);
                *s.mutable_mplayer_card_block()->add_mcard_info_block() = replies::card("c50", 44, 7);
                *s.mutable_meuipment_info_block() = replies::equipment(60, 20002, 1);
            },
            [] {
                EXPECT_EQ(product()->getCash(), 111);
                EXPECT_EQ(product()->getSoulLamp(), 5);
                EXPECT_TRUE(product()->getIsFirst());
                // The same 6 is read back in two ways, through the named getter and through the
                // item count for 5009, and the two have to agree.
                EXPECT_EQ(product()->getStaminaMedicament(), 6);
                EXPECT_EQ(product()->getItemCount(5009), 6);
                EXPECT_EQ(UserData::sharedUserData()->getPicData()->getCardByUid("c50")->getTypeID(), 44);
                EXPECT_NE(UserData::sharedUserData()->getEquipmentData()->getEquipment(60), nullptr);
            } },
        { "a mail not listed still brings its card", "m77",
            [](mail_get_block::mail_get_success& s) {
                *s.mutable_mplayer_card_block()->add_mcard_info_block() = replies::card("c51", 45, 1);
            },
            [] { EXPECT_NE(UserData::sharedUserData()->getPicData()->getCardByUid("c51"), nullptr); } },
        { "a fragment only: marked, nothing stored", "m2",
            [](mail_get_block::mail_get_success& s) {
                *s.mutable_mfragment_info_block() = replies::fragment(6001, 3, "Ember shard");
            },
            nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onScreen([] { SceneMgr::goMailListUI(1); });
        std::string before = recordsDigest();
        reply(mailReply(game_mail_block::MSG_MAIL_GET, [&row](game_mail_block& m) {
            m.mutable_mmail_get_block()->set_type(mail_get_block::MSG_MAIL_GET_SUCCESS);
            m.mutable_mmail_get_block()->set_mail_id(row.mailId);
            row.carries(*m.mutable_mmail_get_block()->mutable_mmail_get_success());
        }));
        MailInfoData* taken
            = UserData::sharedUserData()->getMailData()->getDtMailList()->objectForKeyAs<MailInfoData>(row.mailId);
        // Null for "m77", which is not in the list; the reply's card must be added all the same.
        // For a listed mail the mark is checked and then taken back, so that the digest comparison
        // below doesn't see it. The order is needed: the fragment row expects a digest equal to
        // the one taken before.
        if (taken) {
            EXPECT_TRUE(taken->isRead);
            taken->isRead = false;
        }
        // An empty function marks the row in which nothing may be stored.
        if (!row.check) {
            EXPECT_EQ(recordsDigest(), before) << "the fragment is not kept";
        } else {
            row.check();
        }
        EXPECT_EQ(takeJournal(), Lines({ "mailList: mailListScheduleUpdateMailListUI()" }));
        // Opening the screen at the top of each round starts this list afresh, so exactly one
        // sound belongs to each reply.
        EXPECT_EQ(effectsPlayed(), Lines({ "sound/mailget.mp3" }));
        expectNoPopBox();
        expectOverlayGone();
    }
}

// The notice depends on the number of ids in the reply, and the test is for exactly 20: 19 and 21
// both give the ordinary text. Ids count whether or not the player has such a mail, as the made-up
// ones show.
TEST_F(SocialReplies, TakingAllMailsMarksEachAndSaysWhenTwentyCame)
{
    struct Row {
        int received;
        const char* notice;
    };
    for (const Row& row :
        std::vector<Row> { { 19, "MailRecvSuccess" }, { 20, "MailMaxRecv" }, { 21, "MailRecvSuccess" } }) {
        SCOPED_TRACE(row.received);
        // Starts each round without an equipment list, so the parser has to create one before it
        // can add the two pieces.
        UserData::sharedUserData()->getEquipmentData()->setDtEquipData(nullptr);
        onScreen([] { SceneMgr::goMailListUI(1); });
        reply(mailReply(game_mail_block::MSG_MAIL_GET_ALL, [&row](game_mail_block& m) {
            m.mutable_mmail_get_all_block()->set_type(mail_get_all_block::MSG_MAIL_GET_ALL_SUCCESS);
            mail_get_all_block::mail_get_all_success* s
                = m.mutable_mmail_get_all_block()->mutable_mmail_get_all_success();
            // Two listed mails with one between them left out: m2 must stay unread, so the marking
            // has to follow the ids and not a range.
            s->add_mail_receive("m1");
            s->add_mail_receive("m3");
            // Starts at 2 because two ids are in already. For 19 it adds gone2 to gone18, which is
            // 17 more. None of these are in the list, and the parser has to pass over them.
            for (int i = 2; i < row.received; ++i)
                s->add_mail_receive("gone" + std::to_string(i));
            *s->add_mfragment_info_block() = replies::fragment(6002, 1, "Frost shard");
            *s->add_meuipment_info_block() = replies::equipment(61, 20001, 1);
            *s->add_meuipment_info_block() = replies::equipment(62, 20003, 2, "c1");
            *s->mutable_mplayer_card_block()->add_mcard_info_block() = replies::card("c60", 9, 1);
        }));
        EXPECT_TRUE(mail("m1")->isRead);
        EXPECT_FALSE(mail("m2")->isRead);
        EXPECT_TRUE(mail("m3")->isRead);
        EXPECT_EQ(keysOf(UserData::sharedUserData()->getEquipmentData()->getDtEquipData()), Lines({ "61", "62" }))
            << "the bag made and filled";
        // The card arrives in one block for the whole reply and not per mail, and it has to be
        // stored beside the equipment.
        EXPECT_NE(UserData::sharedUserData()->getPicData()->getCardByUid("c60"), nullptr);
        EXPECT_EQ(UserData::sharedUserData()->getFragmentData()->getdtFragmentsList(), nullptr) << "fragments not kept";
        EXPECT_EQ(takeJournal(), Lines({ "mailList: mailListScheduleUpdateMailListUI()" }));
        EXPECT_EQ(effectsPlayed(), Lines({ "sound/mailget.mp3" }));
        // This success notice carries the network tag, while the failures in the next test carry
        // the parse tag. Code that finds a box by its tag has to keep the two apart.
        expectNotice(nullptr, row.notice, PopBoxTag::kNetworkNotice);
        // The marks are taken back so that the next round proves its own marking and doesn't pass
        // on what this one left behind.
        mail("m1")->isRead = false;
        mail("m3")->isRead = false;
    }
}

// The two operations have separate failure blocks but must lead to the same outcome for each code.
// 1604 is the exception among the codes: it opens the card-full alert as a screen and shows no
// notice.
TEST_F(SocialReplies, MailFailuresOfOneOrAllShareTheirNotices)
{
    struct Row {
        unsigned code;
        const char* messageKey; // null: the card-full alert
    };
    const std::vector<Row> rows = {
        { 1601, "MailGetNoexist" },
        { 1604, nullptr },
        { 1605, "MailGetCoinMax" },
        { 1606, "MailNoMail" },
        { 1607, "MailFragmentMax" },
        { 1608, "MailEquipmentMax" },
    };
    for (game_mail_block::Type type : { game_mail_block::MSG_MAIL_GET, game_mail_block::MSG_MAIL_GET_ALL }) {
        for (const Row& row : rows) {
            SCOPED_TRACE(game_mail_block::Type_Name(type) + " " + std::to_string(row.code));
            onScreen([] { SceneMgr::goMailListUI(1); });
            const std::string before = recordsDigest();
            reply(mailReply(type, [&row](game_mail_block& m) {
                // mailReply() has set the type already, so this branch can read it. Only the reply
                // for a single mail names the mail, here one that is listed and must stay unread.
                if (m.type() == game_mail_block::MSG_MAIL_GET) {
                    m.mutable_mmail_get_block()->set_type(mail_get_block::MSG_MAIL_GET_FAILURE);
                    m.mutable_mmail_get_block()->set_mail_id("m1");
                    m.mutable_mmail_get_block()->mutable_mmail_get_failure()->set_error_code(row.code);
                } else {
                    m.mutable_mmail_get_all_block()->set_type(mail_get_all_block::MSG_MAIL_GET_ALL_FAILURE);
                    m.mutable_mmail_get_all_block()->mutable_mmail_get_all_failure()->set_error_code(row.code);
                }
            }));
            // Holds for 1606 too. In reply to a mail list that code empties the list, but here the
            // stored mails have to stay.
            EXPECT_EQ(recordsDigest(), before);
            // The mail sound belongs to a success, so a failure must stay silent even where it
            // opens the alert.
            EXPECT_TRUE(effectsPlayed().empty());
            if (row.messageKey) {
                EXPECT_TRUE(takeJournal().empty());
                expectNotice(nullptr, row.messageKey, PopBoxTag::kParseNotice);
            } else {
                // The alert is recorded in the journal and not among the notices, so both are
                // checked: one entry there and no box showing.
                EXPECT_EQ(takeJournal(), Lines({ "open cardFullAlert()" }));
                expectNoPopBox();
            }
        }
    }
}

} // namespace
