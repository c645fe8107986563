#pragma once

#include "support/ScreenReplies.h"

#include <json/value.h>

#include <string>
#include <vector>

class GameParseNavigation;

namespace google::protobuf {
class gateway_block;
}

// The login's replies, requests and web service over the screen fixture:
// recording stand-ins in every screen slot (`journal`), the navigation
// screen current (the world reset gives a fresh web service, channel
// manager and host bridge) and the settings store in the scratch writable
// folder, read back from its file as a new run would.
class LoginFixture : public ScreenFixture {
protected:
    void SetUp() override;

    // Hands the envelope to the dispatcher as the pump does: enciphered, with
    // the loading overlay up and touches blocked.
    void receive(const google::protobuf::protocol_block& envelope);
    static google::protobuf::protocol_block gatewayReply(const google::protobuf::gateway_block& block);

    // Steps frames until `done` holds, waiting between frames for the HTTP
    // client and the network workers; false when the limit passes first.
    bool stepUntilAll(const std::function<bool()>& done);
    // Until no HTTP request and no socket request is outstanding.
    bool settleAll();
    // Until the HTTP requests sent so far are answered and `socketRequests`
    // socket requests in all have reached the scripted server.
    bool httpAnswered(std::size_t socketRequests = 0);

    // The settings file as it is on disk ("" when there is none), and its
    // object (null when there is none).
    [[nodiscard]] std::string settingsText() const;
    [[nodiscard]] Json::Value settingsFile() const;
    // The stored password as the next start reads it (the resource loading
    // screen): false when none or it does not open.
    static bool storedPassword(std::string& password);

    // Closes every pop box (each closes on a touch).
    void closePopBoxes();

    static std::string text(const char* key) { return textOf("font/gameParse_strings.xml", key); }

    GameParseNavigation* parser = nullptr;
    std::vector<std::string> journal;
};
