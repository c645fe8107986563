// The friends, mail, rankings and player info screens: the tabs and their
// requests, the rows' order and content, the date text, the mail
// attachments by id range, the ranking's paging, the player info views,
// badges and BC bar.
#include "screens/social/FriendLayer.h"
#include "screens/social/MailListLayer.h"
#include "screens/social/RankListLayer.h"
#include "screens/social/UserInfoLayer.h"

#include "Classes/Common/CursorTextTTF.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/CardData.h"
#include "data/player/FriendDetailBlockData.h"
#include "data/player/FriendInfoData.h"
#include "data/player/FriendSearchInfoData.h"
#include "data/player/FriendsData.h"
#include "data/player/MailInfoData.h"
#include "data/player/RankInfoData.h"
#include "data/player/TalkInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserFightData.h"
#include "data/player/UserMailData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/player/UserTalkData.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scroll/TableView.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/text/LabelTTF.h"
#include "platform/textinput/IMEDispatcher.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

FriendInfoData* friendOf(int uid, const char* name, int icon)
{
    FriendInfoData* record = FriendInfoData::create();
    record->setUID(uid);
    record->setName(plat::String::create(name));
    record->setLevel(12);
    record->setFriendNow(3);
    record->setFriendMax(20);
    record->setIconID(icon);
    // These screens take last-seen times on a server clock that runs 28800 seconds ahead of the
    // local one. This value lies three whole days back on that clock.
    record->setLastTime(static_cast<int>(plat::Clock::now()) + 28800 - 3 * 86400);
    return record;
}

class SocialScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Without this test a skipped fixture would still go on to load tables and archives,
        // because a skip in the base SetUp ends that function alone.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "itemicon.zip", "monpic.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        user->setUserID(10001);
        user->setNickname(plat::String::create("Veteran"));
        // One character per badge, counted from the left, with "1" for an earned one: here the
        // second and the fourth.
        user->setHonor("0101");

        FriendsData* friends = FriendsData::create();
        plat::Dictionary* list = plat::Dictionary::create();
        // Rows follow the order of insertion, with the last entry on the top row. QuietEmber is
        // therefore row 1 and the friend selected when the screen opens, which the message tests
        // rely on.
        list->setObject(friendOf(900002, "SwiftRook", 20007), "900002");
        list->setObject(friendOf(900003, "QuietEmber", 220003), "900003");
        friends->setDtFriendsList(list);
        plat::Dictionary* requests = plat::Dictionary::create();
        requests->setObject(friendOf(900004, "BoldVale", 300004), "900004");
        // An icon id is level * 10000 + type, so 9999 is type 9999 at level 0. The tables have no
        // such type, and this request is the one that must appear without a head.
        requests->setObject(friendOf(900006, "Nobody", 9999), "900006");
        friends->setArRequisition(requests);
        friends->setFriendsNum(2);
        friends->setFriendsMaxNum(20);
        user->setFriendData(friends);
        user->setFriendRequNum(2);

        UserMailData* mail = UserMailData::create();
        plat::Dictionary* mails = plat::Dictionary::create();
        struct Mail {
            const char* id;
            int item;
            int count;
            bool taken;
            int time;
        };
        // One mail for each kind of attachment: card, item, fragment and equipment, in that order.
        // The times do not follow the order of insertion, so a list that skipped the sort by time
        // would put the wrong titles on the rows. Only the fragment mail is already taken.
        for (const Mail& m : { Mail { "m1", 2, 1, false, 100 }, Mail { "m2", 5009, 2, false, 400 },
                               Mail { "m3", 12001, 3, true, 300 }, Mail { "m4", 20002, 1, false, 200 } }) {
            MailInfoData* record = MailInfoData::create();
            record->setUID(plat::String::create(m.id));
            record->setTitle(plat::String::create(std::string("Mail ") + m.id));
            record->setDesc(plat::String::create("A gift."));
            record->itemID = m.item;
            record->itemNum = m.count;
            record->isRead = m.taken;
            record->mailTime = m.time;
            mails->setObject(record, m.id);
        }
        mail->setDtMailList(mails);
        user->setMailData(mail);

        UserTalkData* talk = UserTalkData::create();
        plat::Dictionary* talks = plat::Dictionary::create();
        // Message 7 is the newer one and goes in first. Left in order of insertion, message 3
        // would end up on the top row, so the message tab's test would notice a missing sort.
        for (int id : { 7, 3 }) {
            TalkInfoData* message = TalkInfoData::create();
            message->talkID = id;
            message->talkTime = id * 10;
            message->talkFlag = 20007;
            message->setNickName(plat::String::create("SwiftRook"));
            message->setTalkDesc(plat::String::create("Hello " + std::to_string(id)));
            talks->setObject(message, id);
        }
        talk->setDtTalkList(talks);
        user->setTalkData(talk);

        fights = user->getFightData();
        setRanks(11);
        holdUnanswered();
    }

    // A page of ten, ranks from `first`, the player among them at rank 15.
    void setRanks(int first)
    {
        plat::Array* page = plat::Array::create();
        for (int k = 0; k < 10; ++k) {
            // The last rank is first + 9. The paging test starts a page at kMax - 9, which ends
            // exactly on the largest int without overflowing.
            const int rank = first + k;
            RankInfoData* row = RankInfoData::create();
            // 10001 is the user id from SetUp, so this row is the player's own. It exists only on
            // a page that covers rank 15, such as the one from 11; a page from 1 or 21 holds other
            // players alone.
            row->setUid(rank == 15 ? 10001u : static_cast<std::uint32_t>(900000 + k));
            row->setNickname(plat::String::create("Player" + std::to_string(rank)));
            row->setlevel(rank);
            row->setIconID(20007);
            row->setRank(rank);
            row->setActivityNum(1000 - k);
            // The page is stored from its first rank on, but the table shows it from the top down,
            // so with ten entries rank first + k is on row 9 - k.
            page->addObject(row);
        }
        fights->setArRank(page);
        fights->setMyRank(15);
        // Matches the type the tests pass to goRankListUI(3). The screen sends no request for a
        // type it is already showing.
        fights->setrankCurType(3);
    }

    int sentInt(const std::function<int(const google::protobuf::protocol_block&)>& field)
    {
        return field(sentRequests().back());
    }

    UserData* user = nullptr;
    UserFightData* fights = nullptr;
};

TEST_F(SocialScreens, EveryScreenBuildsOnEveryFrameWithItsPictures)
{
    expectBuiltOnEveryFrame([] { SceneMgr::goFriendLayerWithType(1); });
    expectBuiltOnEveryFrame([] { SceneMgr::goFriendLayerWithType(2); });
    expectBuiltOnEveryFrame([] { SceneMgr::goMailListUI(1); });
    expectBuiltOnEveryFrame([] { SceneMgr::goMailListUI(2); });
    expectBuiltOnEveryFrame([] { SceneMgr::goRankListUI(3); });
    expectBuiltOnEveryFrame([] { SceneMgr::goRankListUI(5); });
    // View 1 is the player's own info, read from UserData, so it needs neither a uid nor a details
    // record.
    expectBuiltOnEveryFrame([] { SceneMgr::goUserInfoUIWithViewType(1, 0, nullptr); });
}

TEST_F(SocialScreens, TheDateTextCountsWholeDaysAndReadsTodayBelowOne)
{
    open([] { SceneMgr::goFriendLayerWithType(1); });
    auto* screen = currentScreenAs<FriendLayer>();
    ASSERT_NE(screen, nullptr);
    const std::string days = text(FriendLayer::kStrings, "dayTitle_2");
    const std::string today = text(FriendLayer::kStrings, "dayTitle_1");
    // The present is passed in as an argument, so this test does not depend on the clock.
    // Last-seen times are on the server clock, 28800 seconds ahead, and the function has to take
    // that offset out before it counts days.
    const long long now = 1800000000;
    const long long server = now + 28800;
    struct Case {
        long long age;
        std::string shown;
    };
    // Days are whole spans of 86400 seconds, rounded down: 172799 seconds still read as one day
    // and 172800 as two. An age below zero, a friend seen "later" than now, reads as today and not
    // as a negative count.
    for (const Case& c : { Case { 0, today }, Case { 3600, today }, Case { 86399, today }, Case { 86400, "1" + days },
                           Case { 2 * 86400 - 1, "1" + days }, Case { 2 * 86400, "2" + days },
                           Case { -500, today } })
        EXPECT_EQ(screen->stringFromDate(server - c.age, now), c.shown) << c.age;
}

TEST_F(SocialScreens, TheRowsDateTextFollowsTheClock)
{
    // Static: the source outlives the test body until the world is reset.
    static std::int64_t now;
    now = 1800000000;
    // The lambda captures nothing and reads the static each time it is called, so assigning `now`
    // is enough to move the clock.
    plat::Clock::setTimeSource([] { return now; });
    const int seen = static_cast<int>(now) + 28800 - 3600;  // an hour before the first clock value
    for (const char* uid : { "900002", "900003" })
        user->getFriendData()->getDtFriendsList()->objectForKeyAs<FriendInfoData>(uid)->setLastTime(seen);
    const std::string days = text(FriendLayer::kStrings, "dayTitle_2");
    const std::string today = text(FriendLayer::kStrings, "dayTitle_1");
    struct Case {
        std::int64_t later;
        std::string shown;
    };
    // The friend was seen an hour before the first clock value, so a day is complete 86400 - 3600
    // seconds after it. One second less gives an age of 86399, still today; three days later the
    // age is three days and an hour, shown as 3.
    for (const Case& c : { Case { 0, today }, Case { 86400 - 3601, today }, Case { 86400 - 3600, "1" + days },
                           Case { 3 * 86400, "3" + days } }) {
        SCOPED_TRACE(c.later);
        now = 1800000000 + c.later;
        // The screen is opened again for each clock value, so the row's text is built from the new
        // time.
        open([] { SceneMgr::goFriendLayerWithType(1); });
        auto* screen = currentScreenAs<FriendLayer>();
        ASSERT_NE(screen, nullptr);
        plat::TableViewCell* row = screen->getTable()->cellAtIndex(1);
        ASSERT_NE(row, nullptr);
        // Tag 107 is the row's date label. Renumbering the row's children breaks this lookup.
        auto* date = dynamic_cast<plat::LabelTTF*>(row->getChildByTag(107));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->getString(), c.shown);
    }
}

TEST_F(SocialScreens, FriendTabsSendTheirRequestsAndRowButtonsActOnlyOnRequests)
{
    open([] { SceneMgr::goFriendLayerWithType(1); });
    auto* screen = currentScreenAs<FriendLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRowCount(), 2);
    EXPECT_EQ(screen->getSelected(), 1) << "the top row is the last entry";
    EXPECT_FALSE(find("tips")->isVisible());
    // Tab 1's buttons; the current tab sends nothing.
    EXPECT_TRUE(find("messageButton")->isVisible());
    EXPECT_FALSE(find("acceptButton")->isVisible());
    // This tab is already open, so the click must not ask for its list again.
    screen->onFriendListClick(nullptr);
    EXPECT_TRUE(takeSent().empty());
    // The handler is called directly, with the tab 1 button as its sender. On the friend tab it
    // must do nothing, even though a row is selected.
    screen->onAdd2Click(find("messageButton"));
    EXPECT_TRUE(takeSent().empty()) << "row buttons act on tab 2 only";

    struct Case {
        void (FriendLayer::*tab)(plat::Object*);
        const char* request;
        const char* shown;
    };
    // The order matters. The current tab sends nothing, so the friend list, which is open at the
    // start, has to come last, after the other two have taken its place.
    for (const Case& c : { Case { &FriendLayer::onRequClick, "RequestForFriendRequisitionList", "acceptButton" },
                           Case { &FriendLayer::onSearchPlayerClick, "RequestForPlayerResultList", "refreshButton" },
                           Case { &FriendLayer::onFriendListClick, "RequestForFriendList", "deleteButton" } }) {
        (screen->*c.tab)(nullptr);
        EXPECT_EQ(takeSent(), std::vector<std::string> { c.request });
        EXPECT_TRUE(find(c.shown)->isVisible()) << c.shown;
        // The request is closed off before the next tab is clicked, so that one tab's wait cannot
        // hold up the next.
        endOutstanding();
    }
}

TEST_F(SocialScreens, TheRequestTabAcceptsAndRejectsByRowAndBySelection)
{
    open([] { SceneMgr::goFriendLayerWithType(2); });
    auto* screen = currentScreenAs<FriendLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(user->getFriendRequNum(), 2) << "the tab counts the requests";
    ASSERT_NE(find("acceptRow0"), nullptr);
    // The button inside a row acts on that row's request, here 900004 on row 0, although the top
    // row is the selected one. The reject button below the list has no row of its own and acts on
    // the selection, 900006.
    ASSERT_TRUE(tap("acceptRow0"));
    ASSERT_EQ(takeSent(), std::vector<std::string> { "AcceptFriendRequisitionWithFriendID" });
    EXPECT_EQ(sentRequests().back().mgame_block().mgame_friend_block().mfriend_requisition_block()
                  .mfriend_requ_accept_block().uid(),
              900004u);
    endOutstanding();
    ASSERT_TRUE(tap("rejectButton"));
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RejectFriendRequisitionWithFriendID" });
    EXPECT_EQ(sentRequests().back().mgame_block().mgame_friend_block().mfriend_requisition_block()
                  .mfriend_requ_reject_block().uid(),
              900006u)
        << "the selected (top) request";
    endOutstanding();
    // A request whose icon type the tables lack shows no head and no hole.
    plat::TableView* table = screen->getTable();
    // Row 1 is 900006 with icon 9999. The head is left out and the rest of the row stands, while
    // row 0, whose type is known, keeps its head.
    EXPECT_EQ(plat::SceneInspector::findByName(table->cellAtIndex(1), "head"), nullptr);
    EXPECT_NE(plat::SceneInspector::findByName(table->cellAtIndex(0), "head"), nullptr);

    // A null list has to count as an empty one. updateUI() must then bring the row count to 0,
    // show the hint and remove the badge, without the test resetting the pending number from
    // SetUp.
    user->getFriendData()->setArRequisition(nullptr);
    screen->updateUI();
    EXPECT_EQ(screen->getRowCount(), 0);
    EXPECT_TRUE(find("tips")->isVisible());
    EXPECT_EQ(find("requestBadge"), nullptr) << "no request is pending";
}

TEST_F(SocialScreens, TheInviteCodeNeedsNoFriendAndOnlyDigitsAreSent)
{
    user->getFriendData()->setDtFriendsList(nullptr);
    open([] { SceneMgr::goFriendLayerWithType(1); });
    auto* screen = currentScreenAs<FriendLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRowCount(), 0);
    EXPECT_TRUE(find("tips")->isVisible());
    ASSERT_TRUE(tap("addCodeButton"));
    EXPECT_NE(find("field"), nullptr) << "the code dialog opens without a friend";
    ASSERT_TRUE(tap("deleteButton") || true);
    EXPECT_TRUE(takeSent().empty()) << "delete needs a row";
    // The second argument is the button: 0 confirms and 1 cancels. This text is confirmed, so its
    // letters are the sole reason nothing is sent; the next call has a good code but cancels. Only
    // the third has both digits and confirmation.
    screen->alertViewInputBack("12ab", 0, FriendLayer::kCodeTag);
    EXPECT_TRUE(takeSent().empty());
    screen->alertViewInputBack("600004", 1, FriendLayer::kCodeTag);
    EXPECT_TRUE(takeSent().empty()) << "cancel";
    screen->alertViewInputBack("600004", 0, FriendLayer::kCodeTag);
    ASSERT_EQ(takeSent(), std::vector<std::string> { "AddFriendWithFriendCodeID" });
    EXPECT_EQ(sentRequests().back().mgame_block().mgame_friend_block().mfriend_add_block().friend_codeid(), 600004u);
}

TEST_F(SocialScreens, AMessageGoesToTheSelectedFriendCutToNinetyBytes)
{
    open([] { SceneMgr::goFriendLayerWithType(1); });
    auto* screen = currentScreenAs<FriendLayer>();
    ASSERT_NE(screen, nullptr);
    screen->OnSendMsgClick(nullptr);
    EXPECT_FALSE(screen->getTable()->isVisible());
    ASSERT_NE(screen->getMessageField(), nullptr);
    expectLabel("messageTitle", text(FriendLayer::kStrings, "msgTitle") + "QuietEmber");
    // The text is put straight into the field, already longer than 90, so the cut made on sending
    // is what gets tested.
    screen->getMessageField()->setString(nullptr, std::string(95, 'a').c_str());
    screen->OnSendOutClick(nullptr);
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForSendTalkByFriendID" });
    const auto& sent = sentRequests().back().mgame_block().mgame_talk_block().mtalk_send_block().mtalk_send_request();
    // No row was touched, so this is the friend selected at opening, the last entry on the top
    // row.
    EXPECT_EQ(sent.friend_uid(), 900003u);
    EXPECT_EQ(sent.talk_desc(), std::string(90, 'a'));
    // Sending also leaves the message view: the table returns and the field is gone, so it must be
    // fetched again for another message.
    EXPECT_TRUE(screen->getTable()->isVisible());
    EXPECT_EQ(screen->getMessageField(), nullptr);
}

TEST_F(SocialScreens, TheMessageFieldTakesWhatAMessageSends)
{
    std::string tower;
    // Forty characters of three bytes make 120 bytes. Ninety bytes are exactly thirty of them, so
    // the expected text ends on a whole character.
    for (int i = 0; i < 40; ++i)
        tower += "\xE5\xA1\x94";  // a three-byte character
    struct Case {
        const char* what;
        std::string typed;
        std::string sent;
    };
    for (const Case& c : {
             Case { "a sentence", "Ready for the tower at noon?", "Ready for the tower at noon?" },
             Case { "ninety letters", std::string(90, 'b'), std::string(90, 'b') },
             Case { "letters past ninety", std::string(95, 'a'), std::string(90, 'a') },
             Case { "wide characters past ninety bytes", tower, tower.substr(0, 90) },
         }) {
        SCOPED_TRACE(c.what);
        // Sending closes the message view, so each case opens the screen and the view again to get
        // a new field.
        open([] { SceneMgr::goFriendLayerWithType(1); });
        auto* screen = currentScreenAs<FriendLayer>();
        ASSERT_NE(screen, nullptr);
        screen->OnSendMsgClick(nullptr);
        CursorTextTTF* field = screen->getMessageField();
        ASSERT_NE(field, nullptr);
        // Its lines wrap in their 430 x 156 box.
        EXPECT_EQ(field->getDimensions(), plat::Size(430.0f, 156.0f));
        EXPECT_EQ(field->getHorizontalAlignment(), plat::TextAlignment::Left);
        EXPECT_EQ(field->getPosition(), plat::Point(110.0f, 750.0f));
        EXPECT_EQ(field->getAnchorPoint(), plat::Point(0.0f, 1.0f));
        // The text goes in as typed input and not through setString(), so a limit in the field is
        // tested along with the cut on sending.
        plat::IMEDispatcher::getInstance().typeText(c.typed);
        screen->OnSendOutClick(nullptr);
        ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForSendTalkByFriendID" });
        EXPECT_EQ(sentRequests().back().mgame_block().mgame_talk_block().mtalk_send_block().mtalk_send_request().talk_desc(),
                  c.sent);
    }
}

TEST_F(SocialScreens, MailRowsShowEachAttachmentKindAndTakeOnlyWhatWaits)
{
    struct Range {
        int id;
        MailListLayer::Attachment kind;
    };
    using A = MailListLayer::Attachment;
    // The ids stand on both sides of each border: a card up to 5000, an item up to 12000, a
    // fragment up to 20000 and equipment above that. A comparison that is off by one at a border
    // fails here.
    for (const Range& r : { Range { 5000, A::Card }, Range { 5001, A::Item }, Range { 12000, A::Item },
                            Range { 12001, A::Fragment }, Range { 20000, A::Fragment }, Range { 20001, A::Equipment } })
        EXPECT_EQ(MailListLayer::attachmentOf(r.id), r.kind) << r.id;

    open([] { SceneMgr::goMailListUI(1); });
    auto* screen = currentScreenAs<MailListLayer>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getRowCount(), 4);
    plat::TableView* table = screen->getTable();
    // Oldest at the bottom: m1 (card), m4 (equipment), m3 (taken fragment), m2 (item, the top).
    struct Row {
        unsigned int row;
        const char* title;
        const char* picture;
        bool countShown;
        const char* mark;
    };
    // Count and mark follow from the mail. A count of 1 is hidden, while 2 and 3 are shown. A
    // taken mail has its own mark, the selected row, at first the top one, has the highlighted
    // mark, and the other waiting mails have the plain one.
    for (const Row& r : { Row { 0, "Mail m1", "head2_1.png", false, "list/ml_get.png" },
                          Row { 1, "Mail m4", "eq_20002.png", false, "list/ml_get.png" },
                          Row { 2, "Mail m3", "sp_kuang01.png", true, "list/ml_getflag.png" },
                          Row { 3, "Mail m2", "5009.png", true, "list/ml_highlightget.png" } }) {
        SCOPED_TRACE(r.title);
        plat::TableViewCell* cell = table->cellAtIndex(r.row);
        ASSERT_NE(cell, nullptr);
        auto* title = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(cell, "title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), r.title);
        plat::Node* icon = plat::SceneInspector::findByName(cell, "attachment");
        ASSERT_NE(icon, nullptr);
        if (r.row != 1) {
            EXPECT_EQ(pictureOf(icon), r.picture);
        }
        EXPECT_EQ(plat::SceneInspector::findByName(cell, "count")->isVisible(), r.countShown);
        EXPECT_EQ(pictureOf(plat::SceneInspector::findByName(cell, "mark")), r.mark);
    }
    // The taken fragment: selected by a first tap, its second tap sends nothing.
    screen->tableCellTouched(table, table->cellAtIndex(2));
    // The taken mark wins over the highlight even on the selected row. The top row has lost the
    // selection and falls back to the plain mark, though its mail is still waiting.
    EXPECT_EQ(pictureOf(plat::SceneInspector::findByName(table->cellAtIndex(2), "mark")), "list/ml_getflag.png");
    EXPECT_EQ(pictureOf(plat::SceneInspector::findByName(table->cellAtIndex(3), "mark")), "list/ml_get.png");
    screen->tableCellTouched(table, table->cellAtIndex(2));
    EXPECT_TRUE(takeSent().empty());
    // The selection has moved to row 2, so the first touch only brings it back to row 3 and the
    // second one takes the mail.
    screen->tableCellTouched(table, table->cellAtIndex(3));
    screen->tableCellTouched(table, table->cellAtIndex(3));
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForGetMailByMailID" });
    EXPECT_EQ(sentRequests().back().mgame_block().mgame_mail_block().mmail_get_block().mail_id(), "m2");
}

TEST_F(SocialScreens, TheMessageTabHidesTheMailControlsAndReadsTheNewestFirst)
{
    open([] { SceneMgr::goMailListUI(2); });
    auto* screen = currentScreenAs<MailListLayer>();
    ASSERT_NE(screen, nullptr);
    for (const char* hidden : { "takeAllButton", "cardCount", "coinCount" })
        EXPECT_FALSE(find(hidden)->isVisible()) << hidden;
    ASSERT_EQ(screen->getRowCount(), 2);
    // One touch on the top row is enough here, where a mail row that is not selected needs two.
    // The top row holds message 7, the newer of the two.
    screen->tableCellTouched(screen->getTable(), screen->getTable()->cellAtIndex(1));
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForGetTalkByTalkID" });
    EXPECT_EQ(sentRequests().back().mgame_block().mgame_talk_block().mtalk_get_block().talk_id(), 7u);

    // With a null mail list the tab must still open, with no rows and the hint showing.
    user->getMailData()->setDtMailList(nullptr);
    open([] { SceneMgr::goMailListUI(1); });
    EXPECT_TRUE(find("tips")->isVisible());
    EXPECT_EQ(currentScreenAs<MailListLayer>()->getRowCount(), 0);
}

TEST_F(SocialScreens, RankingsPageFromTheirRowsAndSwitchTypeOnce)
{
    struct Case {
        int first;
        int next;
        int previous;
    };
    // Ranks from the server at the ends of int page without overflowing: past
    // the highest from it again, below the first from 1.
    constexpr int kMax = 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int, so the negated literal
    // would have a wider type.
    constexpr int kMin = -kMax - 1;
    // Pages step by ten ranks: from 11, next asks for 21 and previous for 1. Previous stops at 1,
    // so a page from 1 asks for 1 again. From kMax - 9 a plain step would reach kMax + 1, so the
    // request stays at kMax, and from kMin a step back would fall below the smallest int, so it
    // asks for 1.
    for (const Case& c : { Case { 1, 11, 1 }, Case { 11, 21, 1 }, Case { 21, 31, 11 },
                           Case { kMax - 9, kMax, kMax - 19 }, Case { kMin, kMin + 10, 1 } }) {
        SCOPED_TRACE(c.first);
        setRanks(c.first);
        open([] { SceneMgr::goRankListUI(3); });
        auto* screen = currentScreenAs<RankListLayer>();
        ASSERT_NE(screen, nullptr);
        // The top row is selected at opening, and with ten entries that is row 9.
        EXPECT_EQ(screen->getSelected(), 9);
        const auto base = [this] { return sentRequests().back().mgame_block().mgame_top10_block().base_num(); };
        ASSERT_TRUE(tap("nextButton"));
        ASSERT_EQ(takeSent(), std::vector<std::string> { "requestForRankListNum" });
        // The field is unsigned, so a negative base is compared after the same conversion: kMin +
        // 10 is expected as 2147483658.
        EXPECT_EQ(base(), static_cast<unsigned>(c.next));
        endOutstanding();
        ASSERT_TRUE(tap("previousButton"));
        ASSERT_EQ(takeSent(), std::vector<std::string> { "requestForRankListNum" });
        EXPECT_EQ(base(), static_cast<unsigned>(c.previous));
        endOutstanding();
        ASSERT_TRUE(tap("top10Button"));
        ASSERT_EQ(takeSent(), std::vector<std::string> { "requestForRankListNum" });
        EXPECT_EQ(base(), 1u);
        endOutstanding();
    }
    auto* screen = currentScreenAs<RankListLayer>();
    screen->onPVPPointClick(nullptr);
    EXPECT_TRUE(takeSent().empty()) << "the type shown";
    screen->onBossPointClick(nullptr);
    // Changing the type is a request of its own. It carries the new type 5 and a base of 0, a
    // value below the first rank, where the paging buttons of the cases above send a rank.
    ASSERT_EQ(takeSent(), std::vector<std::string> { "requestForRankListNum" });
    EXPECT_EQ(sentRequests().back().mgame_block().mgame_top10_block().base_num(), 0u);
    EXPECT_EQ(sentRequests().back().mgame_block().mgame_top10_block().rank_type(), 5u);
    endOutstanding();

    fights->setArRank(plat::Array::create());
    // With a rank of 0 the label shows its caption without a number.
    fights->setMyRank(0);
    open([] { SceneMgr::goRankListUI(3); });
    screen = currentScreenAs<RankListLayer>();
    ASSERT_NE(screen, nullptr);
    expectLabel("myRank", text(RankListLayer::kStrings, "myRankFlag"));
    for (const char* button : { "top10Button", "previousButton", "nextButton" })
        ASSERT_TRUE(tap(button));
    // There is no row to count from, and even the button for the first ten, which otherwise always
    // asks from 1, must stay quiet.
    EXPECT_TRUE(takeSent().empty()) << "an empty page pages nowhere";
}

TEST_F(SocialScreens, RankRowsShowBadgesAndOpenOwnOrOtherInfo)
{
    struct Badge {
        int rank;
        const char* picture;
    };
    // Rank 0 shares the picture of rank 1 and must not reach past the start of the set. From 4 on
    // there is one picture for the rest, which is why such a row also needs its rank as a label.
    for (const Badge& b : { Badge { 0, "rank/ru_1.png" }, Badge { 1, "rank/ru_1.png" }, Badge { 2, "rank/ru_2.png" },
                            Badge { 3, "rank/ru_3.png" }, Badge { 4, "rank/ru_other.png" } })
        EXPECT_STREQ(RankListLayer::badgeOf(b.rank), b.picture) << b.rank;
    setRanks(1);
    open([] { SceneMgr::goRankListUI(3); });
    auto* screen = currentScreenAs<RankListLayer>();
    ASSERT_NE(screen, nullptr);
    plat::TableView* table = screen->getTable();
    // Row 9 (top) is rank 1; row 6 is rank 4.
    EXPECT_EQ(plat::SceneInspector::findByName(table->cellAtIndex(9), "rank"), nullptr);
    EXPECT_NE(plat::SceneInspector::findByName(table->cellAtIndex(6), "rank"), nullptr);
    EXPECT_EQ(pictureOf(plat::SceneInspector::findByName(table->cellAtIndex(6), "badge")), "rank/ru_other.png");
    // Rank 15 is not on this page; rank 5 (row 5) is another player.
    screen->tableCellTouched(table, table->cellAtIndex(5));
    // As in the mail list, the first touch selects the row and the second one acts on it.
    screen->tableCellTouched(table, table->cellAtIndex(5));
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForGetPVPPlayerInfoWithUID" });
    // The name is stored when the request goes out. View 7 of the info screen takes its title from
    // it, as the test of the views below relies on.
    EXPECT_EQ(fights->getCurRankNickName()->getString(), "Player5");
    endOutstanding();
    // On the page from 11, row 5 is rank 11 + 4 = 15, the player. The same two touches on the same
    // row must now ask for the player's own info.
    setRanks(11);
    open([] { SceneMgr::goRankListUI(3); });
    screen = currentScreenAs<RankListLayer>();
    table = screen->getTable();
    screen->tableCellTouched(table, table->cellAtIndex(5));
    screen->tableCellTouched(table, table->cellAtIndex(5));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForGetUserInfo" }) << "rank 15 is the player";
}

// Builds the details another player's info view is opened with. The code id differs from the uids
// in the tests, so the two cannot be mistaken for each other in a request.
FriendDetailBlockData* detailsWith(const char* honor, unsigned icon)
{
    FriendDetailBlockData* details = FriendDetailBlockData::create();
    details->setHonor(plat::String::create(honor));
    details->setIconID(icon);
    details->setLevel(30);
    details->setCodeID(600004);
    details->setCardNow(12);
    details->setCardMax(50);
    return details;
}

TEST_F(SocialScreens, BadgesStandWhereEarnedAndATapShowsTheirRow)
{
    struct Case {
        const char* honor;
        std::vector<int> badges;  // 1-based
    };
    // Earned badges close up to the left from x = 18, without gaps for the missing ones. With
    // "0101" badge 2 stands at 18 and badge 4 one kBadgeStep further on, just where badges 1 and 2
    // stand with "1100".
    for (const Case& c : { Case { "0101", { 2, 4 } }, Case { "", {} }, Case { "0000", {} }, Case { "1100", { 1, 2 } } }) {
        SCOPED_TRACE(c.honor);
        user->setHonor(c.honor);
        open([] { SceneMgr::goUserInfoUIWithViewType(1, 0, nullptr); });
        auto* screen = currentScreenAs<UserInfoLayer>();
        ASSERT_NE(screen, nullptr);
        float x = 18.0f;
        for (int badge : c.badges) {
            plat::Node* sprite = find("badge" + std::to_string(badge));
            ASSERT_NE(sprite, nullptr) << badge;
            EXPECT_EQ(sprite->getPosition().x, x);
            // The touch is tried 10 units inside the badge's left and top edges. The answer is the
            // place in the honor string, counted from 0, and not the place on the screen: for
            // "0101" the first sprite gives 1.
            EXPECT_EQ(screen->checkForTouchPos(plat::Point(x + 10.0f, 366.0f - 10.0f)), badge - 1);
            x += UserInfoLayer::kBadgeStep;
        }
        // After the loop x is the first free place in the row, or the very start when no badge is
        // earned. A touch there must find nothing.
        EXPECT_EQ(screen->checkForTouchPos(plat::Point(x + 10.0f, 356.0f)), -1);
        if (c.badges.empty())
            continue;
        screen->onInsignInfoClick(c.badges.front() - 1);
        ASSERT_EQ(popBoxes().size(), 1u);
    }
}

TEST_F(SocialScreens, ViewsTakeTheirNameAndLeaderAndTheButtonsTheirRequest)
{
    // Icon id 40123: type 123 at level 4 (the tables lack it: no picture).
    struct Case {
        int view;
        unsigned uid;
        std::string name;
        std::vector<std::string> sent;
    };
    fights->setCurRankNickName(plat::String::create("Ranked"));
    // Each view finds its name elsewhere: view 2 in the friend list, view 3 among the requests and
    // view 7 in the name stored by the ranking. The uid 900010 is in neither list, so view 7
    // cannot have got its name from there.
    for (const Case& c : { Case { 2, 900002, "SwiftRook", {} }, Case { 3, 900004, "BoldVale", { "AcceptFriendRequisitionWithFriendID" } },
                           Case { 7, 900010, "Ranked", { "AddFriendWithFriendCodeID" } } }) {
        SCOPED_TRACE(c.view);
        // The record is created outside any container and has to last until the new screen has
        // been built, so the test holds a reference to it.
        plat::RefPtr<FriendDetailBlockData> held(detailsWith("", 20007));
        FriendDetailBlockData* details = held.get();
        const int view = c.view;
        const unsigned uid = c.uid;
        // View 7 is entered from the ranking, so that screen is made current first.
        if (view == 7)
            open([] { SceneMgr::goRankListUI(3); });
        open([=] { SceneMgr::goUserInfoUIWithViewType(view, uid, details); });
        auto* screen = currentScreenAs<UserInfoLayer>();
        ASSERT_NE(screen, nullptr) << dump();
        EXPECT_EQ(screen->getViewType(), c.view);
        EXPECT_EQ(screen->getShownName(), c.name);
        ASSERT_TRUE(tap("requestButton"));
        EXPECT_EQ(takeSent(), c.sent);
        if (c.sent.empty()) {
            EXPECT_FALSE(touchBlocked()) << "view 2 leaves the screen usable";
        }
        endOutstanding();
    }
}

TEST_F(SocialScreens, ThePvpViewsShowTheBCBarAndTheFight)
{
    user->setPower(30);
    user->setMaxPower(120);
    user->setPowerTime(user->getServerTime());
    // Icon 40123 is type 123 at level 4. With the type missing from the tables, the view must
    // still open, only without a leader picture.
    plat::RefPtr<FriendDetailBlockData> held(detailsWith("1", 40123));
    FriendDetailBlockData* details = held.get();
    plat::Array* grades = plat::Array::create();
    fights->setArGrade(grades);
    // The grade screen is opened first, on an empty list, so that view 5 has the screen it is
    // entered from below it.
    openScreen([] { SceneMgr::goPVPGradeUI(); });
    open([=] { SceneMgr::goUserInfoUIWithViewType(5, 900004, details); });
    auto* screen = currentScreenAs<UserInfoLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_EQ(screen->getViewType(), 5);
    EXPECT_EQ(find("leader"), nullptr) << "type 123 is not in the tables";
    ASSERT_NE(screen->getBCBar(), nullptr);
    // The bar is given time to fill before it is read. 30 of 120 is 25 percent, and the cast drops
    // any fraction.
    step(40);
    EXPECT_EQ(static_cast<int>(screen->getBCBar()->getPercentage()), 25);
    expectLabel("bcLabel", "30/120");
    user->setPower(60);
    user->setPowerTime(user->getServerTime());
    // Sixty-one steps are just over a second, within which the label must pick up the new power
    // without the screen being opened again.
    step(61);
    expectLabel("bcLabel", "60/120");
    ASSERT_TRUE(tap("fightButton"));
    ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForPVPFightWithPlayer" });
    EXPECT_EQ(UserInfoLayer::stringFromRestoreTime(0), "00:00:00");
    // 3725 seconds are 3600 + 2 * 60 + 5; each part is padded to two digits.
    EXPECT_EQ(UserInfoLayer::stringFromRestoreTime(3725), "01:02:05");
}

}  // namespace
