#include "ReplyFixture.h"

#include "support/LocalServerRun.h"
#include "support/RequestCatalogue.h"

#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "platform/base/String.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "tools/testserver/FaultScript.h"
#include "tools/testserver/GameWorld.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/ReceivedRequest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;

// Every answer the local server writes, to every request of the catalogue,
// handed to the client's dispatcher: each success is read as the answer it
// is, each scripted failure reaches the player. With GW_REPLY_CORPUS set to
// a folder, the answers are written there too, one file each (the body of
// the reply frame), which is how the reply dispatcher's fuzz corpus is made.
class EveryReply : public ReplyFixture {
protected:
    void SetUp() override
    {
        ReplyFixture::SetUp();
        if (IsSkipped())
            return;
        m_run = testing_support::LocalServerRun::start(testserver::Profile::Returning);
        ASSERT_TRUE(m_run);
        m_ids = catalogue::prepareReturningWorld(m_run->world());
        // What the client holds once it has sent its login.
        UserData* user = UserData::sharedUserData();
        user->setUserType(1);
        user->setAccount(plat::String::create(testserver::profiles::kReturningAccount));
    }

    pb::protocol_block answer(const catalogue::Entry& entry)
    {
        const int port = entry.request.has_mgateway_block() ? m_run->ports().gateway : m_run->ports().game.at(0);
        std::optional<pb::protocol_block> reply = m_run->exchange(entry.request, port);
        EXPECT_TRUE(reply) << "no answer";
        return reply.value_or(pb::protocol_block());
    }

    // The answer as the dispatcher gets it, then its frame; the texts of the
    // pop boxes it opened ("title|message"), which are then closed.
    // `effect` tells whether it changed the records, ran a hook or opened a
    // screen.
    std::vector<std::string> dispatch(const pb::protocol_block& reply, const std::string& corpusName,
                                      bool* effect = nullptr, const std::function<void()>& screen = nullptr)
    {
        keep(reply, corpusName);
        onScreen(screen ? screen : [] { SceneMgr::goMainMenuUI(); });
        const std::string before = recordsDigest();
        receive(reply);
        step();  // the screen it booked comes
        const bool hooked = !takeJournal().empty();
        if (effect)
            *effect = hooked || recordsDigest() != before;
        std::vector<std::string> shown;
        for (PopBox* box : popBoxes())
            shown.push_back(label(box, "title") + "|" + label(box, "message"));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            tapAt({ 5, 5 });
            step();
        }
        return shown;
    }

    static void keep(const pb::protocol_block& reply, const std::string& name)
    {
        const char* folder = std::getenv("GW_REPLY_CORPUS");
        if (!folder || !*folder)
            return;
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        out << reply.SerializeAsString();
    }

    static std::string label(PopBox* box, const char* name)
    {
        auto* found = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(box, name));
        return found ? found->getString() : "";
    }

    std::unique_ptr<testing_support::LocalServerRun> m_run;
    catalogue::Ids m_ids;
};

TEST_F(EveryReply, SuccessesAreReadAsTheAnswersTheyAre)
{
    const std::string notHandled = text("parseError") + "|" + text("parseErrorDesc");
    // Answers read only on the screen that asked.
    const std::map<std::string, std::function<void()>> screens = {
        { "friend_detail_info", [] { SceneMgr::goFriendLayerWithType(1); } },
        { "pvp_get_info", [] { SceneMgr::goPVPListUI(); } },
        { "equipment_upgrade_data", [] { SceneMgr::goEquipmentManagerUI(1); } },
    };
    // Answers with nothing to see in the records or on the screens: the
    // login goes on with the game login; the troop saved is the one the
    // game login gave; the sent requests are neither sent nor read by the
    // client.
    const std::set<std::string> unseen = { "login", "card_troop", "friend_result_list", "friend_result_cancel" };
    for (const catalogue::Entry& entry : catalogue::everyRequest(m_ids)) {
        SCOPED_TRACE(entry.name);
        const pb::protocol_block reply = answer(entry);
        ASSERT_TRUE(reply.IsInitialized()) << reply.InitializationErrorString();
        bool effect = false;
        auto screen = screens.find(entry.name);
        const std::vector<std::string> shown
            = dispatch(reply, entry.name, &effect, screen == screens.end() ? nullptr : screen->second);
        for (const std::string& text : shown)
            EXPECT_NE(text, notHandled);
        if (unseen.count(entry.name) == 0) {
            EXPECT_TRUE(effect || !shown.empty()) << "read as nothing";
        }
    }
}

TEST_F(EveryReply, ScriptedFailuresReachThePlayer)
{
    using Kind = testserver::FaultScript::Kind;
    const std::string numbered = text("commonErrorTitle") + "1234|";
    const std::string notHandled = text("parseError") + "|" + text("parseErrorDesc");
    // Where the client does not show the code: what it shows instead.
    const std::map<std::string, std::vector<std::string>> uncoded = {
        // Any refusal of a rejection or a search is the parse-error notice.
        { "friend_requ_reject", { notHandled } },
        { "friend_search", { notHandled } },
        // Not handled by the client.
        { "talk_get", {} },
        { "talk_send", {} },
        { "fragment_overall", {} },
        // Never sent by the client, and not read.
        { "friend_result_cancel", {} },
    };
    for (const catalogue::Entry& entry : catalogue::everyRequest(m_ids)) {
        SCOPED_TRACE(entry.name);
        m_run->world().faults().add({ entry.name, Kind::Failure, 1234, 1, {} });
        const pb::protocol_block reply = answer(entry);
        ASSERT_TRUE(reply.IsInitialized()) << reply.InitializationErrorString();
        const std::vector<std::string> shown = dispatch(reply, entry.name + ".failure");
        if (reply.type() == pb::protocol_block::PROTOCOL_TYPE_SERVERERROR)
            continue;  // no failure body of its own; the server-error box
        if (auto found = uncoded.find(entry.name); found != uncoded.end()) {
            EXPECT_EQ(shown, found->second);
            continue;
        }
        EXPECT_EQ(shown.size(), 1u);
        for (const std::string& text : shown)
            EXPECT_EQ(text.rfind(numbered, 0), 0u) << text;
    }
    // The envelopes that stand for a whole answer.
    struct Envelope {
        const char* request;
        Kind kind;
        const char* name;
    };
    for (const Envelope& envelope : { Envelope { "mainui", Kind::VersionError, "version" },
                                      Envelope { "login", Kind::ServerError, "server" },
                                      Envelope { "boss_fight", Kind::Timeout, "timeout" } }) {
        SCOPED_TRACE(envelope.request);
        for (const catalogue::Entry& entry : catalogue::everyRequest(m_ids)) {
            if (entry.name != envelope.request)
                continue;
            m_run->world().faults().add({ entry.name, envelope.kind, 0, 1, {} });
            const std::size_t sent = requests().size();
            bool effect = false;
            const std::vector<std::string> shown = dispatch(answer(entry), entry.name + "." + envelope.name, &effect);
            if (envelope.kind == Kind::Timeout) {
                // Answered with a home refresh.
                ASSERT_TRUE(waitForRequests(sent + 1));
                EXPECT_EQ(requests().back().envelope.mgame_block().type(), pb::game_block::MSG_GAMESERVER_MAINUI);
            } else {
                EXPECT_TRUE(effect || !shown.empty()) << "read as nothing";
            }
        }
    }
}

}  // namespace
