/*
 * Sets up the screens for login tests and drives frames, HTTP and sockets from the test's own
 * loop. SetUp fills every screen slot with recording screens and opens the navigation screen, then
 * empties the journal and the log so a test sees only its own entries. stepUntilAll is the base of
 * the other waits, which differ just in their condition. The settings helpers read the file on
 * disk, so they show what has been flushed.
 */
#include "LoginFixture.h"

#include "BuildConfig.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "net/LoginSettings.h"
#include "platform/network/HttpClient.h"
#include "platform/settings/SettingsStore.h"
#include "support/LocalServerRun.h"
#include "support/RecordingScreens.h"
#include "support/ReplyBody.h"

#include <fstream>
#include <sstream>

void LoginFixture::SetUp()
{
    ScreenFixture::SetUp();
    if (IsSkipped())
        return;
    // The recording screens must be in their slots before the navigation screen is opened, or that
    // opening would not go through them.
    testing_support::registerRecordingScreens(ScreenRegistry::shared(), journal);
    openScreen([] { SceneMgr::goNavigationUI(); });
    parser = GameParseNavigation::shareGameParseNavigation();
    // Drops the entry that opening the navigation screen has just written.
    journal.clear();
    clearLog();
}

void LoginFixture::receive(const google::protobuf::protocol_block& envelope)
{
    // The partial form also serializes envelopes that lack required fields, so tests can deliver
    // those too.
    const std::string plain = envelope.SerializePartialAsString();
    scenes->showLoading();
    scenes->canNotTouch();
    testing_support::dispatchReply(plain, kKey);
}

google::protobuf::protocol_block LoginFixture::gatewayReply(const google::protobuf::gateway_block& block)
{
    google::protobuf::protocol_block envelope;
    envelope.set_type(google::protobuf::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    envelope.set_game_version(BuildConfig::kGameVersion);
    *envelope.mutable_mgateway_block() = block;
    return envelope;
}

bool LoginFixture::stepUntilAll(const std::function<bool()>& done)
{
    plat::HttpClient& http = plat::HttpClient::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    // done is asked before the first step, so a condition that already holds runs no frame.
    for (int frame = 0; !done(); ++frame) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Gives up at the frame limit or at the deadline, whichever comes first: the one bounds
        // loops that never wait, the other slow answers.
        if (frame >= kFrameLimit || left.count() <= 0)
            return false;
        // Wait for whatever the next frame can hand on, then run it.
        if (http.getPendingCount() > 0)
            http.waitForCompleted(std::min(left, std::chrono::milliseconds(50)));
        // Waits only when requests are out and no record is queued, since a queued record can be
        // handled by the next frame at once. The 50 ms slices, or less when less time is left, let
        // done and the deadline be checked again soon.
        if (net->getPendingCount() > 0 && net->getQueuedRecordCount() == 0)
            net->waitForRecord(std::min(left, std::chrono::milliseconds(50)));
        step();
    }
    return true;
}

bool LoginFixture::settleAll()
{
    return stepUntilAll([this] {
        // The pump must have stopped too: a reply can be received and still be waiting for its
        // turn.
        return plat::HttpClient::getInstance().getPendingCount() == 0 && net->getPendingCount() == 0
            && !net->isPumpRunning();
    });
}

bool LoginFixture::httpAnswered(std::size_t socketRequests)
{
    return stepUntilAll([&] {
        return plat::HttpClient::getInstance().getPendingCount() == 0 && requests().size() >= socketRequests;
    });
}

std::string LoginFixture::settingsText() const
{
    std::ifstream file(plat::SettingsStore::getInstance().getFilePath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Json::Value LoginFixture::settingsFile() const
{
    const std::string text = settingsText();
    // An empty text is not valid JSON, so it becomes a null value without being parsed.
    return text.empty() ? Json::Value() : testing_support::jsonOf(text);
}

bool LoginFixture::storedPassword(std::string& password)
{
    // What the next start reads: the file, not the values in memory.
    plat::SettingsStore::getInstance().reopen();
    return LoginSettings::readPassword(password);
}

void LoginFixture::closePopBoxes()
{
    // At most ten touches, so a box that does not close cannot hang the test. Each touch needs a
    // frame to take effect.
    for (int i = 0; i < 10 && !popBoxes().empty(); ++i) {
        tapAt({ 5, 5 });
        step();
    }
}
