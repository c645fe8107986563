/*
 * Tests the screen where a new player picks a server, a nickname and an optional invitation code.
 * Two numberings run through it: picker rows count just the servers with a known status, while the
 * selected index counts the whole list, and the screen must translate between them. Choosing a
 * server points the shared net connection at it, and the ok button registers there after checking
 * the nickname. The random source is replaced by a counter, so the proposed names are the same in
 * each run.
 */
#include "screens/login/ServerListLayer.h"

#include "Classes/Common/CursorTextTTF.h"
#include "Classes/Common/CustomSortPickerView.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/tables/BaseData.h"
#include "data/player/ServerDetailData.h"
#include "net/GameNetConnect.h"
#include "platform/base/Array.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "support/PackTables.h"
#include "support/ScreenReplies.h"
#include "tools/testserver/Action.h"
#include "tools/testserver/ReceivedRequest.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One server as a test describes it. Status 0 is shown as Smooth, 1 as Busy and 2 as Crowded,
// which means full and cannot be chosen; servers with another status get no picker row.
struct Server {
    std::string name;
    int status;
    int port;
};

// The server list screen opened from the navigation screen, over the pack's
// tables (the random nicknames).
class ServerListScreen : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip in the base SetUp returns to this function and does not end it, so the rest has
        // to be left out by hand.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(tables.load(error)) << error;
        // Counting up from 0 makes the draws predictable. The tables must be loaded by now, as the
        // nicknames are drawn from them.
        BaseData::shareBaseData()->setRandomSource([this] { return draws++; });
    }
    void TearDown() override
    {
        // The source captures this fixture, and the shared BaseData outlives it, so the source is
        // taken out before the fixture is destroyed.
        BaseData::shareBaseData()->setRandomSource(nullptr);
        ScreenFixture::TearDown();
    }

    // Opens the screen over the servers (address 127.0.0.1); ports below 1
    // mean the fixture's game server.
    ServerListLayer* open(const std::vector<Server>& servers)
    {
        // Kept past the frame that opens the navigation screen.
        plat::RefPtr<plat::Array> list = plat::Array::create();
        for (const Server& server : servers) {
            ServerDetailData* record = ServerDetailData::create();
            record->set_Ch_Name(plat::String::create(server.name));
            record->set_IP(plat::String::create("127.0.0.1"));
            // The loop variable hides the fixture's member of the same name, hence the explicit
            // this.
            record->set_Port(server.port > 0 ? server.port : this->server->getPort(1));
            record->set_Links(server.status);
            list->addObject(record);
        }
        openScreen([] { SceneMgr::goNavigationUI(); });
        // The lambda copies the RefPtr and so holds its own reference to the list for as long as
        // it exists.
        openScreen([list] { SceneMgr::goServerList(list.get()); });
        return currentScreenAs<ServerListLayer>();
    }

    // The texts the picker shows, row by row.
    static std::vector<std::string> pickerRows(ServerListLayer* screen)
    {
        std::vector<std::string> rows;
        // The number of rows comes from the picker and the texts from the screen, so the result is
        // right only if both leave out the same servers.
        for (int row = 0; row < static_cast<int>(screen->getPicker()->getTextCount()); ++row) {
            plat::String* title = screen->pickerViewTitleForRow(row);
            rows.push_back(title ? title->getString() : "(null)");
        }
        return rows;
    }

    testing_support::PackTables tables;
    // The test framework builds a new fixture for each test, so the count starts at 0 every time.
    long draws = 0;
};

TEST_F(ServerListScreen, ShowsItsPartsAndARandomNickname)
{
    ServerListLayer* screen = open({ { "Amber", 0, 0 } });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(currentScreen(), ScreenId::kServerListFromNavigation);
    for (const char* part : { "background", "inputFrame", "ok", "choose", "serverBox", "dice", "server", "nickname",
                              "code" })
        EXPECT_NE(find(part), nullptr) << part;
    // The picker waits outside the screen until it is opened.
    EXPECT_EQ(find("picker"), nullptr);
    // This name and the one after the dice follow from the first draws of the counter and the
    // order of the pack's nickname tables; a change to either changes the expected names.
    EXPECT_EQ(screen->getNicknameField()->getString(), "BrightRook");
    EXPECT_FALSE(screen->getNicknameField()->getAlnumOnly());
    EXPECT_TRUE(screen->getCodeField()->getAlnumOnly());

    // The dice rolls another name.
    ASSERT_TRUE(tap("dice"));
    EXPECT_EQ(screen->getNicknameField()->getString(), "QuietVale");
}

TEST_F(ServerListScreen, PreselectsTheFirstOpenServerAndListsEveryServerOfAKnownStatus)
{
    struct Row {
        const char* what;
        std::vector<Server> servers;
        bool selected;
        // The position in the whole list, not the picker row: in the row with unknown statuses
        // Cedar is the single picker row, number 0, yet its index is 2. Without a selection it is
        // 0 as well, which is why selected is checked separately.
        int index;
        std::string label;
        std::vector<std::string> rows;
    };
    const std::vector<Row> rows = {
        { "first full, second busy", { { "Amber", 2, 0 }, { "Birch", 1, 0 } }, true, 1, "Birch",
          { "Amber (Crowded)", "Birch (Busy)" } },
        { "first smooth", { { "Amber", 0, 0 }, { "Birch", 1, 0 } }, true, 0, "Amber",
          { "Amber (Smooth)", "Birch (Busy)" } },
        { "every server full", { { "Amber", 2, 0 }, { "Birch", 2, 0 } }, false, 0, "1234",
          { "Amber (Crowded)", "Birch (Crowded)" } },
        { "unknown statuses left out", { { "Amber", 3, 0 }, { "Birch", -1, 0 }, { "Cedar", 0, 0 } }, true, 2,
          "Cedar", { "Cedar (Smooth)" } },
        { "no servers", {}, false, 0, "1234", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Sets values that none of the listed servers has, so that a connection left alone can be
        // told from one that was pointed at a server.
        net->setServerUrl("10.9.9.9");
        net->setServerPort(9999);
        ServerListLayer* screen = open(row.servers);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->hasSelectedServer(), row.selected);
        EXPECT_EQ(screen->getSelectedIndex(), row.index);
        expectLabel("server", row.label);
        EXPECT_EQ(pickerRows(screen), row.rows);
        // The transport points at the chosen server, or stays where it was.
        EXPECT_EQ(net->getServerUrl(), row.selected ? "127.0.0.1" : "10.9.9.9");
        EXPECT_EQ(net->getServerPort(), row.selected ? server->getPort(1) : 9999);
    }
}

TEST_F(ServerListScreen, PickerRowPicksTheServerItShows)
{
    // Rows: Birch (0), Cedar (2), Delta (1); Amber is left out.
    ServerListLayer* screen = open({ { "Amber", 7, 0 }, { "Birch", 0, 0 }, { "Cedar", 2, 0 }, { "Delta", 1, 41000 } });
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(pickerRows(screen), (std::vector<std::string> { "Birch (Smooth)", "Cedar (Crowded)", "Delta (Busy)" }));

    // The server box opens the picker, a second tap closes it.
    ASSERT_TRUE(tap("serverBox"));
    // Opening and closing adds the picker to the screen and takes it out again, so both its parent
    // and its visibility are checked.
    EXPECT_EQ(screen->getPicker()->getParent(), screen);
    EXPECT_TRUE(screen->getPicker()->isVisible());
    ASSERT_TRUE(tap("serverBox"));
    EXPECT_EQ(screen->getPicker()->getParent(), nullptr);
    EXPECT_FALSE(screen->getPicker()->isVisible());

    // The full server's row: refused, the picker stays open.
    ASSERT_TRUE(tap("choose"));
    screen->PickerSelectRow(1);
    step();
    expectPopBox(std::nullopt, textOf("font/strings.xml", "busy"), PopBoxTag::kNetworkNotice);
    EXPECT_TRUE(screen->getPicker()->isVisible());
    // Index 1 is Birch, chosen when the screen opened. Had the refused row 1 been taken, the index
    // would be 2, for Cedar.
    EXPECT_EQ(screen->getSelectedIndex(), 1);

    // The third row is Delta, the fourth server of the list.
    screen->PickerSelectRow(2);
    EXPECT_EQ(screen->getSelectedIndex(), 3);
    expectLabel("server", "Delta");
    // Delta alone has a port of its own, so this shows that the connection follows the server the
    // row stands for and not the list entry with the row's number.
    EXPECT_EQ(net->getServerPort(), 41000);
    EXPECT_FALSE(screen->getPicker()->isVisible());
    EXPECT_EQ(screen->getPicker()->getParent(), nullptr);

    // Rows outside the picker do nothing.
    screen->PickerSelectRow(3);
    screen->PickerSelectRow(-1);
    EXPECT_EQ(screen->getSelectedIndex(), 3);
    EXPECT_EQ(screen->pickerViewTitleForRow(3), nullptr);
}

// A nickname of plain letters may have 12 characters, one with multi-byte characters 8, whatever
// their size. Counting bytes would not do: 5 letters and 3 three-byte characters make 14 bytes and
// pass, while 13 letters make 13 bytes and fail.
TEST_F(ServerListScreen, NicknameRules)
{
    const std::string twoByte = "\xC3\xA9";          // é
    const std::string threeByte = "\xE6\x98\x9F";    // 星
    // Repeats whole characters, given as their UTF-8 bytes, so none is cut in the middle.
    auto times = [](const std::string& text, int count) {
        std::string result;
        for (int i = 0; i < count; ++i)
            result += text;
        return result;
    };
    struct Row {
        const char* what;
        std::string nickname;
        bool accepted;
    };
    const std::vector<Row> rows = {
        { "12 letters", times("a", 12), true },
        { "13 letters", times("a", 13), false },
        { "8 two-byte characters", times(twoByte, 8), true },
        { "9 two-byte characters", times(twoByte, 9), false },
        { "8 three-byte characters", times(threeByte, 8), true },
        { "9 three-byte characters", times(threeByte, 9), false },
        { "mixed, 8 characters in 14 bytes", "abcde" + times(threeByte, 3), true },
        { "mixed, 9 characters", "abcdef" + times(threeByte, 3), false },
        { "empty", "", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ServerListLayer::checkForReasonable(row.nickname.c_str()), row.accepted);
    }
    // A null pointer is refused like an empty name.
    EXPECT_FALSE(ServerListLayer::checkForReasonable(nullptr));
}

TEST_F(ServerListScreen, OkRegistersTheNicknameAndCodeOnTheChosenServer)
{
    struct Row {
        const char* what;
        std::string code;
        std::uint32_t sent;
    };
    const std::vector<Row> rows = {
        { "an empty code", "", 0 },
        { "an invitation code", "40312", 40312 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The second server, on the fixture's game port, is the one chosen.
        ServerListLayer* screen = open({ { "Amber", 2, 1 }, { "Birch", 0, 0 } });
        ASSERT_NE(screen, nullptr);
        screen->getNicknameField()->setString(std::string("Mira"));
        screen->getCodeField()->setString(row.code);
        // Requests pile up over the rows, so each row waits for one more than there were before
        // its tap.
        std::size_t before = requests().size();
        // Just the request matters here, so the server closes the connection and no reply has to
        // be built.
        serverDoes(testserver::Action::closeAtOnce());
        ASSERT_TRUE(tap("ok"));
        ASSERT_TRUE(waitForRequests(before + 1));
        const testserver::ReceivedRequest request = requests().back();
        EXPECT_EQ(request.port, server->getPort(1));
        ASSERT_TRUE(request.parsed);
        const auto& body = request.envelope.mgame_block().mnew_player_block().mnew_player_request();
        EXPECT_EQ(body.nickname(), "Mira");
        // The code is typed as text but sent as a number, and an empty field goes out as 0.
        EXPECT_EQ(body.code_id(), row.sent);
        // Lets the request that got no reply come to its end before the next row opens the screen
        // again.
        ASSERT_TRUE(settle());
    }
}

TEST_F(ServerListScreen, RefusedNicknameSendsNothing)
{
    ServerListLayer* screen = open({ { "Amber", 0, 0 } });
    ASSERT_NE(screen, nullptr);
    // One letter over the limit of 12, with a server that could be chosen, so the nickname alone
    // is the reason for the refusal.
    screen->getNicknameField()->setString(std::string(13, 'a'));
    ASSERT_TRUE(tap("ok"));
    step();
    expectPopBox(textOf("font/strings.xml", "error1"), textOf("font/strings.xml", "error2"),
                 PopBoxTag::kNetworkNotice);
    EXPECT_TRUE(requests().empty());
}

TEST_F(ServerListScreen, OkWithoutAChosenServerRefusesInsteadOfRegisteringElsewhere)
{
    // One server is full and the other has an unknown status, so neither can be preselected, and
    // the nickname already filled in is not the obstacle.
    ServerListLayer* screen = open({ { "Amber", 2, 0 }, { "Birch", 5, 0 } });
    ASSERT_NE(screen, nullptr);
    // Drops what opening the screen has logged, so the search below covers just the tap.
    clearLog();
    ASSERT_TRUE(tap("ok"));
    step();
    expectPopBox(std::nullopt, textOf("font/strings.xml", "busy"), PopBoxTag::kNetworkNotice);
    EXPECT_TRUE(requests().empty());
    // The test server sees only what is sent to it. The log would also show a registration that
    // was started towards some other address.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("RegisterWithNickname"), std::string::npos) << line;
}

TEST_F(ServerListScreen, BackKeyDoesNothing)
{
    ServerListLayer* screen = open({ { "Amber", 0, 0 } });
    ASSERT_NE(screen, nullptr);
    pressBack();
    step();
    EXPECT_EQ(currentScreen(), ScreenId::kServerListFromNavigation);
    // The same object proves that the screen was not closed and built anew under the same id.
    EXPECT_EQ(currentScreenAs<ServerListLayer>(), screen);
}

}  // namespace
