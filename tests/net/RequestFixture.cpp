#include "RequestFixture.h"

#include "support/RecordingScreens.h"

#include "BuildConfig.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/player/UserData.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

using google::protobuf::game_block;
using google::protobuf::protocol_block;

void RequestFixture::SetUp()
{
    ScreenFixture::SetUp();
    // A skip in the base SetUp() returns only from that function, so it is tested again before
    // anything uses the server or the screens.
    if (IsSkipped())
        return;
    UserData::sharedUserData()->setUserID(kPlayer);
    testing_support::registerRecordingScreens(ScreenRegistry::shared(), m_journal);
    openScreen([] { SceneMgr::goSettingUI(); });
    handler->setFallback([](const testserver::ReceivedRequest&) {
        game_block login;
        login.set_type(game_block::MSG_LOGIN_GAME);
        return testserver::Action::reply(gameReply(login));
    });
}

protocol_block RequestFixture::sentBy(const std::function<void()>& send)
{
    std::size_t before = requests().size();
    send();
    EXPECT_TRUE(waitForRequests(before + 1));
    std::vector<testserver::ReceivedRequest> all = requests();
    EXPECT_EQ(all.size(), before + 1);
    // The checks above are non-fatal, as the function returns a value. An empty envelope is
    // returned on a wrong count, which also keeps back() off an empty list.
    if (all.size() != before + 1)
        return {};
    EXPECT_TRUE(all.back().parsed) << "a complete protocol_block";
    EXPECT_EQ(all.back().port, server->getPort(1)) << "to the current (game) server";
    return all.back().envelope;
}

protocol_block RequestFixture::game(game_block::Type type, const std::function<void(game_block&)>& fill)
{
    protocol_block envelope;
    envelope.set_type(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    envelope.set_game_version(BuildConfig::kGameVersion);
    game_block* block = envelope.mutable_mgame_block();
    block->set_type(type);
    block->set_account_uid(kPlayer);
    fill(*block);
    return envelope;
}

void RequestFixture::expectSame(const protocol_block& sent, const protocol_block& expected)
{
    google::protobuf::util::MessageDifferencer differ;
    std::string differences;
    // The target string must be attached before Compare(), which fills it.
    differ.ReportDifferencesToString(&differences);
    EXPECT_TRUE(differ.Compare(expected, sent)) << differences << "sent: " << sent.ShortDebugString();
}
