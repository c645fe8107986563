#pragma once

#include "support/ScreenFixture.h"

#include "protocol_block.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {
class Node;
struct Rect;
}  // namespace plat

// The screen fixture for the home screen and what opens from it: the
// archives copied into the writable folder (as the loading screen does), a
// player past the tutorial who has seen every one-time tip, a fixed wall
// clock and a server that holds every request it is not told to answer, so
// what a tap sent stays outstanding and can be read. The world reset puts
// the clock, the host bridge and the tables back.
class HomeFixture : public ScreenFixture {
protected:
    // 2014-06-18 10:00:00 UTC.
    static constexpr std::int64_t kNow = 1403085600;

    void SetUp() override;

    // Opens a screen and steps past its entering transition.
    void open(const std::function<void()>& entry);
    void openHome();

    // The request builders that ran since the last call, by name
    // ("RequestForBossList"), in order: those whose request reached the
    // server, known by the request's shape, then those still written as
    // stubs, known by their log line. A request of a shape no builder here
    // sends shows as its shape's name.
    std::vector<std::string> takeSent();
    // The requests that the last takeSent found, as the server read them.
    [[nodiscard]] const std::vector<google::protobuf::protocol_block>& sentRequests() const { return m_sent; }

    // A text of the pack's string tables; the test fails when it is missing
    // or empty, so a label compared with it compares real text.
    static std::string text(const char* table, const char* key);

    // The frame a sprite (or a menu item's normal image) shows; "" for none.
    [[nodiscard]] static std::string pictureOf(const plat::Node* node);
    // The log lines that tell of a picture, frame or archive entry that was
    // not found since the last clearLog.
    std::vector<std::string> missingPictures();

    void pressBack();

    // The host offers the web view; its calls are recorded (HostBridge).
    static void offerWebView();
    // "(x,y,w,h)" in whole points.
    [[nodiscard]] static std::string rectText(const plat::Rect& rect);
    // The tutorial touch windows under `root`, as rectText, with " tag N"
    // when tagged.
    [[nodiscard]] static std::vector<std::string> windowsUnder(plat::Node* root);
    // Forgets the log, including the lines takeSent has read.
    void clearLog();

private:
    std::size_t m_seenRequests = 0;
    std::size_t m_seenLogLines = 0;
    int m_pendingAtTake = 0;
    std::vector<google::protobuf::protocol_block> m_sent;
};
