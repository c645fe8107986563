#pragma once

#include "support/SceneFixture.h"
#include "support/ScratchFolder.h"
#include "tools/testserver/Action.h"
#include "tools/testserver/ReceivedRequest.h"

#include "platform/base/Point.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class GameNetConnect;
class PopBox;
class SceneMgr;
class ScreenRegistry;

namespace google::protobuf {
class game_block;
class protocol_block;
}  // namespace google::protobuf

namespace plat {
class Node;
class Scene;
}  // namespace plat

namespace testserver {
class ScriptedHandler;
class TestServer;
}  // namespace testserver

// The fixture of screen tests: a fresh SceneMgr, dispatcher, player state
// and screen registry (filled by registerAllScreens) over the sample pack
// (GW_RESPACK_DIR) with a scratch writable folder; the transport talks to a
// local test server (port 0 the gateway, port 1 the game server, the
// current server) and the log is captured.
//
//     openScreen([] { SceneMgr::goBossListUI(); });
//     ASSERT_TRUE(tap("fight"));
//     serverReplies(gameReply(bossFightReply));
//     ASSERT_TRUE(settle());
//     EXPECT_EQ(currentScreen(), ScreenId::kFightPlayer);
//     expectPopBox("Notice", "Something went wrong. Please try again.");
//
// Waits for the network end as soon as their condition holds and are
// bounded generously; everything else moves only with stepped frames.
class ScreenFixture : public SceneFixture {
protected:
    static constexpr const char* kKey = "3c9e1f07b2d8465a";
    static constexpr std::chrono::milliseconds kWait { 10000 };
    static constexpr int kFrameLimit = 600;

    ScreenFixture();
    ~ScreenFixture() override;

    void SetUp() override;
    void TearDown() override;

    // --- Opening and stepping -----------------------------------------------------
    // Runs the entry (any SceneMgr call) and one frame, so a booked scene change
    // has taken effect.
    void openScreen(const std::function<void()>& entry);
    // One 60 Hz frame.
    void step(int frames = 1);
    // Steps frames until `done` holds; between frames it waits for the
    // network workers to queue something. False when the limit passes first.
    bool stepUntil(const std::function<bool()>& done);
    // Steps until every request sent has been answered and handled.
    bool settle();

    // --- Input --------------------------------------------------------------------------
    // A touch began and ended at the world centre of the node of the running
    // scene found by name, or by tag path ("5/111" from the scene); false
    // when there is none.
    bool tap(const std::string& name);
    bool tapPath(const std::string& tagPath);
    void tapAt(const plat::Point& point);

    // --- Server -----------------------------------------------------------------------
    // What the server does with the next request not yet scripted.
    void serverDoes(testserver::Action action);
    void serverReplies(const google::protobuf::protocol_block& envelope);
    // An envelope of game traffic holding the block.
    static google::protobuf::protocol_block gameReply(const google::protobuf::game_block& block);
    // Waits until `count` requests have reached the server.
    bool waitForRequests(std::size_t count);
    [[nodiscard]] std::vector<testserver::ReceivedRequest> requests() const;

    // --- What the screen shows ----------------------------------------------------------
    [[nodiscard]] plat::Scene* runningScene() const;
    [[nodiscard]] int currentScreen() const;
    [[nodiscard]] std::vector<int> screenStack() const;
    [[nodiscard]] std::string dump() const { return dumpRunningScene(); }
    [[nodiscard]] plat::Node* find(const std::string& name) const;
    [[nodiscard]] std::vector<PopBox*> popBoxes() const;
    // The spinner is on the running scene.
    [[nodiscard]] bool loadingShown() const;
    // The touch blocker is on the running scene.
    [[nodiscard]] bool touchBlocked() const;
    // Exactly one pop box shows, with this title (none: no title) and message.
    void expectPopBox(const std::optional<std::string>& title, const std::string& message, int boxTag) const;
    void expectNoPopBox() const;
    // The label found by name shows the text.
    void expectLabel(const std::string& name, const std::string& text) const;
    // A text of the sample pack's table.
    [[nodiscard]] static std::string textOf(const char* table, const char* key);
    // The log lines since the start of the test (or the last clearLog).
    [[nodiscard]] std::vector<std::string> logLines();
    [[nodiscard]] bool logHas(const std::string& line);
    void clearLog();

    SceneMgr* scenes = nullptr;
    GameNetConnect* net = nullptr;
    std::shared_ptr<testserver::ScriptedHandler> handler;
    std::unique_ptr<testserver::TestServer> server;

private:
    testing_support::ScratchFolder m_writable;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};
