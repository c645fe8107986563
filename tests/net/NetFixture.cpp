#include "NetFixture.h"

#include "app/SceneMgr.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "net/RC4Encrypt.h"
#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

namespace {

const std::vector<std::pair<std::string, std::string>> kStrings = {
    { "parseError", "Network trouble" },
    { "serverError0", "No way to the server" },
    { "serverError1", "No answer in time" },
    { "serverError2", "The answer broke off" },
};

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out.push_back(c);
    }
    return out;
}

}  // namespace

void NetFixture::SetUp()
{
    m_mainThread = std::this_thread::get_id();
    plat::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_logLines.push_back(line);
    });

    writeStrings(kStrings);
    plat::FileUtils::getInstance().setPackageFolder(m_package.path());

    m_net = GameNetConnect::sharedGameNetConnect();
    m_net->setCipherKey(kKey);
    m_net->setSocketTimeout(kSocketTimeoutMs);
    m_net->setFrameCap(16 * 1024 * 1024);
    m_net->setThreadStarter(nullptr);
    m_scenes = SceneMgr::shareSceneMgr();
    m_scenes->clearCallRecords();
    m_parser = GameParseNavigation::shareGameParseNavigation();
    m_parser->clearReceivedBodies();
    ASSERT_FALSE(m_net->isPumpRunning());
    ASSERT_EQ(m_net->getPendingCount(), 0);

    m_handler = std::make_shared<testserver::ScriptedHandler>();
    testserver::TestServer::Config config;
    config.cipherKey = kKey;
    config.ports = { 0, 0 };
    m_server = std::make_unique<testserver::TestServer>(config, m_handler);
    std::string error;
    ASSERT_TRUE(m_server->start(&error)) << error;
    m_net->setServerUrl("127.0.0.1");
    m_net->setServerPort(m_server->getPort(0));
}

void NetFixture::TearDown()
{
    // Whatever a test left outstanding ends here, through the public path:
    // an error record of no known code only resets the transport.
    m_net->abandonRequests();
    if (m_net->isPumpRunning() || m_net->getPendingCount() != 0) {
        m_net->meetError(9);
        step();
    }
    EXPECT_FALSE(m_net->isPumpRunning());
    EXPECT_EQ(m_net->getPendingCount(), 0);
    EXPECT_TRUE(m_net->waitForWorkers(kWait));
    EXPECT_EQ(m_net->getQueuedRecordCount(), 0u);
    m_server->stop();
    WorldTest::TearDown();
}

void NetFixture::step()
{
    plat::Director::getInstance().stepFrame();
}

bool NetFixture::stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (m_net->getQueuedRecordCount() == 0)
            m_net->waitForRecord(left);
        step();
    }
    return true;
}

bool NetFixture::stepUntilIdle(std::chrono::milliseconds limit)
{
    return stepUntil([this] { return !m_net->isPumpRunning(); }, limit);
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
    std::string header { static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n) };
    return header + encipher(plainBody);
}

void NetFixture::send(const std::string& plainBody)
{
    m_net->AsyncSendData(frameOf(plainBody));
}

std::vector<std::string> NetFixture::logLines()
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_logLines;
}

std::size_t NetFixture::popBoxCount() const
{
    return m_scenes->getShownPopBoxes().size();
}

std::size_t NetFixture::receivedCount() const
{
    return m_parser->getReceivedBodies().size();
}

std::string NetFixture::textOf(const std::string& key)
{
    for (const auto& entry : kStrings) {
        if (entry.first == key)
            return entry.second;
    }
    return {};
}

void NetFixture::writeStrings(const std::vector<std::pair<std::string, std::string>>& texts)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& entry : texts)
        xml += "\t<key>" + escaped(entry.first) + "</key>\n\t<string>" + escaped(entry.second) + "</string>\n";
    xml += "</dict>\n</plist>\n";
    m_package.write("font/gameParse_strings.xml", xml);
}

void NetFixture::expectOnlyNetworkErrorBox(const char* messageKey)
{
    ASSERT_EQ(popBoxCount(), 1u);
    const SceneMgr::PopBoxRecord& box = m_scenes->getShownPopBoxes().front();
    EXPECT_TRUE(box.hasTitle);
    EXPECT_EQ(box.title, textOf("parseError"));
    EXPECT_EQ(box.message, textOf(messageKey));
    EXPECT_FALSE(box.withCancel);
    EXPECT_FALSE(box.withOK);
    EXPECT_EQ(box.delegate, nullptr);
    EXPECT_EQ(box.boxTag, -5);
    EXPECT_EQ(m_scenes->getConnectErrorExploreCount(), 1);
    EXPECT_EQ(m_scenes->getHideLoadingCount(), 1);
    EXPECT_EQ(receivedCount(), 0u);
    EXPECT_EQ(m_net->getPendingCount(), 0);
    EXPECT_FALSE(m_net->isPumpRunning());
}
