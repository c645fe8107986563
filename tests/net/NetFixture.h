#pragma once

#include "support/ScreenFixture.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A transport talking to the screen fixture's loopback test server, with the
// current server at its port 0: the pump stepped by hand, log lines
// captured, a stand-in explore screen (1014) current so that the error
// report's stop of the exploration walk shows in `journal`.
//
// Unless a test hands the bodies on to the dispatcher, the bodies the pump
// hands over are recorded as they come (`received`).
//
// Waits are bounded generously (a loaded machine or a sanitizer slows
// everything) and end as soon as their condition holds. The socket time-out
// is long enough that no answered exchange runs into it; tests that wait
// one out set kShortTimeoutMs.
class NetFixture : public ScreenFixture {
protected:
    static constexpr int kSocketTimeoutMs = 10000;
    static constexpr int kShortTimeoutMs = 500;

    struct ReceivedBody {
        std::string data;
        int length = 0;
        // A zero byte followed the body.
        bool zeroTerminated = false;
        std::thread::id thread;
    };

    void SetUp() override;

    // Steps frames until `done` holds; between frames it waits for the
    // workers to queue something. False when `limit` passes first.
    bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWait);
    // Steps until the pump has paused (everything outstanding handled).
    bool stepUntilIdle(std::chrono::milliseconds limit = kWait);

    // A frame for `plainBody` built with the test key.
    static std::string frameOf(const std::string& plainBody);
    static std::string encipher(const std::string& bytes);

    // Shows the loading overlay and sends the frame of `plainBody`, as a
    // request builder does.
    void send(const std::string& plainBody);

    [[nodiscard]] std::vector<std::string> transportLogLines();
    [[nodiscard]] std::size_t popBoxCount() const { return popBoxes().size(); }
    [[nodiscard]] std::size_t receivedCount() const { return received.size(); }
    // Closes every pop box (each closes on a touch).
    void closePopBoxes();
    // The text of the sample pack's error table under `key`.
    static std::string textOf(const std::string& key);
    // The pop box of the transport's error report, shown once, with the
    // explore walk stopped once and the overlay hidden.
    void expectOnlyNetworkErrorBox(const char* messageKey);
    [[nodiscard]] int exploreStops() const;

    std::vector<ReceivedBody> received;
    std::vector<std::string> journal;
    std::thread::id m_mainThread;
};
