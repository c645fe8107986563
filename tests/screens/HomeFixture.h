#pragma once

#include "support/ScreenFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Node;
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

    void openHome();

    // The host offers the web view; its calls are recorded (HostBridge).
    static void offerWebView();
    // The tutorial touch windows under `root`, as rectText, with " tag N"
    // when tagged.
    [[nodiscard]] static std::vector<std::string> windowsUnder(plat::Node* root);
};
