#pragma once

#include "support/HostActivityStandIn.h"
#include "support/ScreenFixture.h"

#include <memory>

#include <string>
#include <vector>

namespace plat {
class Node;
}  // namespace plat

// The screen fixture for the alerts and dialogs that SceneMgr shows over
// the running screen: every screen slot holds a recording stand-in
// (`journal`), the alert slots hold the real alerts, and a screen behind
// (the mail list, 1031) that journals "screen" into `touches` for every
// touch that reaches it is showing. The host activity offers every method
// of the notification service, the web view and the page opening (`host`).
class AlertFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The journal's "open ..." lines; forgets the journal.
    std::vector<std::string> takeOpened();
    // The nodes of the running scene whose dump type is `type`.
    [[nodiscard]] std::vector<plat::Node*> allOfType(const char* type) const;

    std::unique_ptr<testing_support::HostActivityStandIn> host;
    std::vector<std::string> journal;
    std::vector<std::string> touches;
};
