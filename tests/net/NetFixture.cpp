/*
 * Runs the transport one frame at a time from the test's own thread. SetUp() bounds the socket,
 * installs a reader that records each reply body, and only then opens the explore screen. A test
 * calls send() and then one of the step methods, which alternate between waiting for a worker's
 * record and stepping a frame. The recorded bodies, the journal and the pop boxes are what it
 * checks afterwards.
 */
#include "NetFixture.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "net/GameNetConnect.h"
#include "net/RC4Encrypt.h"
#include "support/RecordingScreens.h"

#include <algorithm>

void NetFixture::SetUp()
{
    ScreenFixture::SetUp();
    if (IsSkipped())
        return;
    m_mainThread = std::this_thread::get_id();
    net->setSocketTimeout(kSocketTimeoutMs);
    net->setFrameCap(16 * 1024 * 1024);
    net->setServerPort(server->getPort(0));
    net->setReplyReader([this](const char* data, int length) {
        ReceivedBody body;
        // A null or empty body is still recorded, with its length as given and no data. The
        // terminator check reads data[length], so the buffer must hold at least length + 1 bytes.
        if (data && length > 0) {
            body.data.assign(data, static_cast<std::size_t>(length));
            body.zeroTerminated = data[length] == '\0';
        }
        body.length = length;
        body.thread = std::this_thread::get_id();
        received.push_back(std::move(body));
    });
    ASSERT_FALSE(net->isPumpRunning());

    testing_support::registerRecordingScreens(ScreenRegistry::shared(), journal);
    openScreen([] { SceneMgr::goSubBattleUIWithBigID(1, 1); });
    ASSERT_EQ(currentScreen(), ScreenId::kSubBattle);
    clearLog();
}

bool NetFixture::stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The condition is tested before the clock, so one that already holds succeeds even with a
        // zero limit. Less than a millisecond left counts as expired.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // Waiting with a record already queued would only delay the step that handles it.
        if (net->getQueuedRecordCount() == 0)
            net->waitForRecord(left);
        step();
    }
    return true;
}

bool NetFixture::stepUntilIdle(std::chrono::milliseconds limit)
{
    return stepUntil([this] { return !net->isPumpRunning(); }, limit);
}

std::string NetFixture::encipher(const std::string& bytes)
{
    std::string out(bytes.size(), '\0');
    RC4Encrypt::rc4(kKey, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                    reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

std::string NetFixture::frameOf(const std::string& plainBody)
{
    auto n = static_cast<unsigned>(plainBody.size());
    // The length goes first, high byte first and not enciphered: a body of 300 bytes gets the
    // header 00 00 01 2c.
    std::string header { static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n) };
    return header + encipher(plainBody);
}

void NetFixture::send(const std::string& plainBody)
{
    scenes->showLoading();
    net->AsyncSendData(frameOf(plainBody));
}

std::vector<std::string> NetFixture::transportLogLines()
{
    std::vector<std::string> lines;
    for (const std::string& line : logLines()) {
        if (line.rfind("connect", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

void NetFixture::closePopBoxes()
{
    // The count is read once, so the loop ends even if a box ignores its tap.
    for (std::size_t i = popBoxes().size(); i > 0; --i)
        tapAt({ 1, 1 });
    step();
}

std::string NetFixture::textOf(const std::string& key)
{
    return ScreenFixture::textOf("font/gameParse_strings.xml", key.c_str());
}

int NetFixture::exploreStops() const
{
    return static_cast<int>(std::count(journal.begin(), journal.end(), "subBattle: subBattleStopExploreRunAction()"));
}

void NetFixture::expectOnlyNetworkErrorBox(const char* messageKey)
{
    expectPopBox(textOf("parseError"), textOf(messageKey), PopBoxTag::kNetworkNotice);
    EXPECT_EQ(exploreStops(), 1);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(scenes->getLoadingCount(), 0);
    EXPECT_EQ(receivedCount(), 0u);
    EXPECT_EQ(net->getPendingCount(), 0);
    EXPECT_FALSE(net->isPumpRunning());
}
