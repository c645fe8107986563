#pragma once

#include "support/SceneFixture.h"
#include "support/ScratchFolder.h"

#include "platform/base/Point.h"
#include "platform/scene/Layer.h"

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
class TableView;
struct Rect;
}  // namespace plat

namespace testserver {
struct Action;
struct ReceivedRequest;
class ScriptedHandler;
class TestServer;
}  // namespace testserver

// The fixture of screen tests: a fresh SceneMgr, dispatcher, player state
// and screen registry (filled by registerAllScreens) over the sample pack
// (GW_RESPACK_DIR) with a scratch writable folder; the transport talks to a
// local test server (port 0 the gateway, port 1 the game server, the
// current server) and the log is captured.
//
//     holdUnanswered();
//     open([] { SceneMgr::goBossListUI(); });
//     ASSERT_TRUE(tap("fightButton"));
//     EXPECT_EQ(takeSent(), (std::vector<std::string> { "RequestForFightBossWithBossID" }));
//     expectBackLeaves([] { SceneMgr::goBossListUI(); }, { ScreenId::kFightMenu, {} });
//
// This header names no message class, so a test that reads no message
// field compiles without the message header; the tests that script server
// replies or read the fields of what was sent include
// "support/ScreenReplies.h" as well.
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
    // The same, then steps past the entering transition.
    void open(const std::function<void()>& entry);
    // One 60 Hz frame.
    void step(int frames = 1);
    // Steps frames until `done` holds; between frames it waits for the
    // network workers to queue something. False when the limit passes first.
    bool stepUntil(const std::function<bool()>& done);
    // Steps until every request sent has been answered and handled.
    bool settle();
    // Steps frames until the picture loader's thread has delivered every
    // picture asked of it (it decodes in real time, so this waits for it);
    // false after 20 s.
    bool deliverPictures();

    // --- Input --------------------------------------------------------------------------
    // A touch began and ended at the world centre of the node of the running
    // scene found by name, or by tag path ("5/111" from the scene); false
    // when there is none.
    bool tap(const std::string& name);
    bool tapPath(const std::string& tagPath);
    void tapAt(const plat::Point& point);
    // A tap on row `row` of the list (scrolled so that the row shows): on the
    // row's child found by name, or on the row itself for "". False when the
    // list has no such row or the row no such child.
    bool tapRow(plat::TableView* list, unsigned int row, const std::string& name = "");
    // The back key.
    void pressBack();

    // --- Server -----------------------------------------------------------------------
    // What the server does with the next request not yet scripted
    // (support/ScreenReplies.h).
    void serverDoes(testserver::Action action);
    void serverReplies(const google::protobuf::protocol_block& envelope);
    // An envelope of game traffic holding the block.
    static google::protobuf::protocol_block gameReply(const google::protobuf::game_block& block);
    // Waits until `count` requests have reached the server.
    bool waitForRequests(std::size_t count);
    [[nodiscard]] std::vector<testserver::ReceivedRequest> requests() const;
    // From now on the server holds every request it is not told to answer,
    // so what a tap sent stays outstanding and can be read.
    void holdUnanswered();
    // Ends what is outstanding (the transport reset, the loading overlay
    // gone, input free), as if it never was.
    void endOutstanding();

    // --- What was sent ------------------------------------------------------------------
    // The request builders that ran since the last call, by name
    // ("RequestForBossList", support/BuilderNames.h), in order; the server
    // must hold what it is not told to answer (holdUnanswered). A request
    // of a shape no builder sends shows as its shape's name.
    std::vector<std::string> takeSent();
    // The requests that the last takeSent found, as the server read them
    // (their fields through support/ScreenReplies.h).
    [[nodiscard]] const std::vector<google::protobuf::protocol_block>& sentRequests() const;

    // --- What the screen shows ----------------------------------------------------------
    [[nodiscard]] plat::Scene* runningScene() const;
    [[nodiscard]] int currentScreen() const;
    // The current screen's layer as its class; null when it is another.
    [[nodiscard]] plat::Layer* currentLayer() const;
    template <class T>
    [[nodiscard]] T* currentScreenAs() const
    {
        return dynamic_cast<T*>(currentLayer());
    }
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
    // The same, and the test fails when it is missing or empty, so a label
    // compared with it compares real text.
    static std::string text(const char* table, const char* key);
    // The frame a sprite (or a menu item's normal image) shows; "" for none.
    [[nodiscard]] static std::string pictureOf(const plat::Node* node);
    // The list of the running scene with the tag (the first one found).
    [[nodiscard]] plat::TableView* listOf(int tag) const;
    // The log lines that tell of a picture, frame or archive entry that was
    // not found since the last clearLog.
    std::vector<std::string> missingPictures();
    // "(x,y,w,h)" in whole points.
    [[nodiscard]] static std::string rectText(const plat::Rect& rect);

    // --- Whole-screen checks ------------------------------------------------------------
    // The entry builds its screen on every frame size of the border art and
    // a plain one, without a missing picture, frame or archive entry.
    void expectBuiltOnEveryFrame(const std::function<void()>& entry);
    // Where a screen's back leads: the screen id current afterwards and the
    // builders it sent.
    struct Leaving {
        int screen = 0;
        std::vector<std::string> sent;
    };
    // Opened by the entry: the back key does nothing while a request is out;
    // then the back key, and (reopened) the back button "backButton", each
    // block input and leave as `leaving` says. Holds unanswered requests.
    void expectBackLeaves(const std::function<void()>& entry, const Leaving& leaving);
    // The log lines since the start of the test (or the last clearLog).
    [[nodiscard]] std::vector<std::string> logLines();
    [[nodiscard]] bool logHas(const std::string& line);
    // Forgets the log, including the lines takeSent has read.
    void clearLog();

    SceneMgr* scenes = nullptr;
    GameNetConnect* net = nullptr;
    std::shared_ptr<testserver::ScriptedHandler> handler;
    std::unique_ptr<testserver::TestServer> server;

private:
    struct Sent;

    testing_support::ScratchFolder m_writable;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
    std::unique_ptr<Sent> m_sent;
};
