#pragma once

#include "platform/base/Object.h"

#include <string>
#include <thread>
#include <vector>

// The reply side of the protocol, reached through `shareGameParseNavigation`.
// The network pump hands it each received frame body. For now it records
// each body and ends the reply by hiding the loading overlay; the dispatch
// to the feature parsers grows here. Main thread only.
class GameParseNavigation : public plat::Object {
public:
    static GameParseNavigation* shareGameParseNavigation();

    // One received body: `length` enciphered bytes (a zero byte follows them).
    // The result is not used by the caller.
    int ParseRevResult(const char* data, int length);

    struct ReceivedBody {
        std::string data;
        int length = 0;
        // A zero byte followed the body.
        bool zeroTerminated = false;
        std::thread::id thread;
    };
    // The bodies handed to ParseRevResult, in order.
    [[nodiscard]] const std::vector<ReceivedBody>& getReceivedBodies() const { return m_received; }
    void clearReceivedBodies() { m_received.clear(); }

private:
    GameParseNavigation() = default;

    std::vector<ReceivedBody> m_received;
};
