/*
 * Prepares navigation tests whose screens only write to a journal, gives unscripted requests a
 * harmless reply, and turns the journal and the received requests into lists of names that a test
 * can compare.
 */
#include "NavigationFixture.h"

#include "BuildConfig.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "support/RecordingScreens.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include "protocol_block.pb.h"

void NavigationFixture::SetUp()
{
    ScreenFixture::SetUp();
    // A skip in the base set-up only returns from that call, so it has to be checked again here.
    if (IsSkipped())
        return;
    testing_support::registerRecordingScreens(ScreenRegistry::shared(), journal);
    handler->setFallback([](const testserver::ReceivedRequest&) {
        google::protobuf::game_block login;
        login.set_type(google::protobuf::game_block::MSG_LOGIN_GAME);
        return testserver::Action::reply(gameReply(login));
    });
}

void NavigationFixture::setStack(const std::vector<int>& ids)
{
    // Starts from the main menu, so ids of an earlier call don't stay underneath.
    scenes->goBackToMainMenu();
    for (int id : ids)
        scenes->swapUIto(id, nullptr);
}

std::vector<std::string> NavigationFixture::takeOpened()
{
    return testing_support::takeOpened(journal);
}

std::vector<std::string> NavigationFixture::sentTypes() const
{
    std::vector<std::string> types;
    for (const testserver::ReceivedRequest& request : requests()) {
        // Asked first, since the envelope means nothing if parsing failed.
        if (!request.parsed)
            types.push_back("(unparsed)");
        else if (request.envelope.has_mgame_block())
            types.push_back(google::protobuf::game_block::Type_Name(request.envelope.mgame_block().type()));
        else
            types.push_back("gateway");
    }
    return types;
}
