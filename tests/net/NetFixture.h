#pragma once

#include "support/ScratchFolder.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class GameNetConnect;
class SceneMgr;
class GameParseNavigation;

// A transport talking to a loopback test server: a test key, a package
// folder holding the error report's string table, the pump stepped by hand,
// log lines captured.
//
// Waits are bounded generously (a loaded machine or a sanitizer slows
// everything) and end as soon as their condition holds. The socket time-out
// is long enough that no answered exchange runs into it; tests that wait
// one out set kShortTimeoutMs.
class NetFixture : public WorldTest {
protected:
    static constexpr const char* kKey = "7f3a9c0e5b1d2468";
    static constexpr int kSocketTimeoutMs = 10000;
    static constexpr int kShortTimeoutMs = 500;
    static constexpr std::chrono::milliseconds kWait { 10000 };

    void SetUp() override;
    void TearDown() override;

    // One frame of the main loop (the pump runs in it when not paused).
    void step();
    // Steps frames until `done` holds; between frames it waits for the
    // workers to queue something. False when `limit` passes first.
    bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWait);
    // Steps until the pump has paused (everything outstanding handled).
    bool stepUntilIdle(std::chrono::milliseconds limit = kWait);

    // A frame for `plainBody` built with the test key.
    static std::string frameOf(const std::string& plainBody);
    static std::string encipher(const std::string& bytes);

    void serverDoes(testserver::Action action) { m_handler->push(std::move(action)); }
    void send(const std::string& plainBody);

    [[nodiscard]] std::vector<std::string> logLines();
    [[nodiscard]] std::size_t popBoxCount() const;
    [[nodiscard]] std::size_t receivedCount() const;
    // The text of the error report's string table under `key`.
    static std::string textOf(const std::string& key);
    // Rewrites the string table with `texts` (key, text).
    void writeStrings(const std::vector<std::pair<std::string, std::string>>& texts);
    void expectOnlyNetworkErrorBox(const char* messageKey);

    GameNetConnect* m_net = nullptr;
    SceneMgr* m_scenes = nullptr;
    GameParseNavigation* m_parser = nullptr;
    std::shared_ptr<testserver::ScriptedHandler> m_handler;
    std::unique_ptr<testserver::TestServer> m_server;
    std::thread::id m_mainThread;

private:
    testing_support::ScratchFolder m_package;
    std::mutex m_logMutex;
    std::vector<std::string> m_logLines;
};
