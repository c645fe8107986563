#include "support/ScreenFixture.h"

#include "BuildConfig.h"
#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/tables/StringTable.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "platform/app/Director.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/input/TouchInjector.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/LabelTTF.h"
#include "screens/ScreenList.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include "protocol_block.pb.h"

#include <algorithm>

#ifndef GW_RESPACK_DIR
#define GW_RESPACK_DIR ""
#endif

namespace {

void clearInput()
{
    plat::TouchDispatcher::getInstance().cancelAllTouches();
    plat::TouchDispatcher::getInstance().removeAllHandlers();
    plat::KeypadDispatcher::getInstance().removeAllHandlers();
}

// Singletons that hold state from one test to the next.
void resetNavigation()
{
    SoundMgr::resetSharedSoundMgr();
    ScreenRegistry::shared().clear();
    SceneMgr::purge();
    GameParseNavigation::purge();
    UserData::resetSharedUserData();
}

}  // namespace

ScreenFixture::ScreenFixture() = default;
ScreenFixture::~ScreenFixture() = default;

void ScreenFixture::SetUp()
{
    SceneFixture::SetUp();
    if (!*GW_RESPACK_DIR)
        GTEST_SKIP() << "the screen fixture runs on the sample pack, which this build does not make";
    clearInput();
    plat::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log.push_back(line);
    });
    plat::FileUtils& files = plat::FileUtils::getInstance();
    files.setPackageFolder(GW_RESPACK_DIR);
    files.setWritableFolder(m_writable.path());
    plat::SettingsStore::getInstance().setFolder(m_writable.path());
    plat::AudioEngine::getInstance().reset();

    resetNavigation();
    registerAllScreens(ScreenRegistry::shared());
    scenes = SceneMgr::shareSceneMgr();

    net = GameNetConnect::sharedGameNetConnect();
    net->setCipherKey(kKey);
    net->setSocketTimeout(static_cast<int>(kWait.count()));
    net->setFrameCap(BuildConfig::kFrameCap);
    net->setThreadStarter(nullptr);
    net->setReplyReader(nullptr);
    ASSERT_EQ(net->getPendingCount(), 0);

    handler = std::make_shared<testserver::ScriptedHandler>();
    testserver::TestServer::Config config;
    config.cipherKey = kKey;
    config.ports = { 0, 0 };
    server = std::make_unique<testserver::TestServer>(config, handler);
    std::string error;
    ASSERT_TRUE(server->start(&error)) << error;
    net->setGatewayUrl("127.0.0.1");
    net->setGatewayPort(server->getPort(0));
    net->setServerUrl("127.0.0.1");
    net->setServerPort(server->getPort(1));
}

void ScreenFixture::TearDown()
{
    if (!server) {
        SceneFixture::TearDown();
        return;
    }
    // Whatever a test left outstanding ends through the public path: an
    // error record of no known code only resets the transport.
    net->abandonRequests();
    if (net->isPumpRunning() || net->getPendingCount() != 0) {
        net->meetError(9);
        step();
    }
    EXPECT_EQ(net->getPendingCount(), 0);
    EXPECT_TRUE(net->waitForWorkers(kWait));
    net->setReplyReader(nullptr);
    server->stop();

    resetNavigation();
    clearInput();
    plat::FileUtils& files = plat::FileUtils::getInstance();
    files.setPackageFolder("");
    files.setWritableFolder("");
    plat::SettingsStore::getInstance().setFolder("");
    plat::setLogSink(nullptr);
    SceneFixture::TearDown();
}

// --- Opening and stepping ---------------------------------------------------------

void ScreenFixture::openScreen(const std::function<void()>& entry)
{
    entry();
    step();
}

void ScreenFixture::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        director.step(kFrame);
}

bool ScreenFixture::stepUntil(const std::function<bool()>& done)
{
    auto deadline = std::chrono::steady_clock::now() + kWait;
    for (int frame = 0; !done(); ++frame) {
        if (frame >= kFrameLimit)
            return false;
        if (net->getPendingCount() > 0 && net->getQueuedRecordCount() == 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            net->waitForRecord(left);
        }
        step();
    }
    return true;
}

bool ScreenFixture::settle()
{
    return stepUntil([this] { return net->getPendingCount() == 0 && !net->isPumpRunning(); });
}

// --- Input ---------------------------------------------------------------------------

bool ScreenFixture::tap(const std::string& name)
{
    plat::TouchInjector finger;
    return finger.tapByName(runningScene(), name);
}

bool ScreenFixture::tapPath(const std::string& tagPath)
{
    plat::TouchInjector finger;
    return finger.tapByTagPath(runningScene(), tagPath);
}

void ScreenFixture::tapAt(const plat::Point& point)
{
    plat::TouchInjector finger;
    finger.tap(point);
}

// --- Server -----------------------------------------------------------------------

void ScreenFixture::serverDoes(testserver::Action action)
{
    handler->push(std::move(action));
}

void ScreenFixture::serverReplies(const google::protobuf::protocol_block& envelope)
{
    handler->push(testserver::Action::reply(envelope));
}

google::protobuf::protocol_block ScreenFixture::gameReply(const google::protobuf::game_block& block)
{
    google::protobuf::protocol_block envelope;
    envelope.set_type(google::protobuf::protocol_block::PROTOCOL_TYPE_GAMESERVER);
    envelope.set_game_version(BuildConfig::kGameVersion);
    *envelope.mutable_mgame_block() = block;
    return envelope;
}

bool ScreenFixture::waitForRequests(std::size_t count)
{
    return server->waitForRequests(count, kWait);
}

std::vector<testserver::ReceivedRequest> ScreenFixture::requests() const
{
    return server->getRequests();
}

// --- What the screen shows --------------------------------------------------------

plat::Scene* ScreenFixture::runningScene() const
{
    return director.getRunningScene();
}

int ScreenFixture::currentScreen() const
{
    return scenes->getCurUIIndex();
}

std::vector<int> ScreenFixture::screenStack() const
{
    return scenes->getUIIdStack();
}

plat::Node* ScreenFixture::find(const std::string& name) const
{
    return plat::SceneInspector::findByName(runningScene(), name);
}

std::vector<PopBox*> ScreenFixture::popBoxes() const
{
    std::vector<PopBox*> boxes;
    for (plat::Node* node : plat::SceneInspector::findAllOfType(runningScene(), "PopBox"))
        boxes.push_back(dynamic_cast<PopBox*>(node));
    return boxes;
}

bool ScreenFixture::loadingShown() const
{
    return !plat::SceneInspector::findAllOfType(runningScene(), "ConnectingView").empty();
}

bool ScreenFixture::touchBlocked() const
{
    return !plat::SceneInspector::findAllOfType(runningScene(), "CanNotTouchView").empty();
}

void ScreenFixture::expectPopBox(const std::optional<std::string>& title, const std::string& message, int boxTag) const
{
    std::vector<PopBox*> boxes = popBoxes();
    ASSERT_EQ(boxes.size(), 1u) << dump();
    PopBox* box = boxes.front();
    auto* titleLabel = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(box, "title"));
    auto* messageLabel = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(box, "message"));
    if (title) {
        ASSERT_NE(titleLabel, nullptr) << dump();
        EXPECT_EQ(titleLabel->getString(), *title);
    } else {
        EXPECT_EQ(titleLabel, nullptr) << dump();
    }
    ASSERT_NE(messageLabel, nullptr) << dump();
    EXPECT_EQ(messageLabel->getString(), message);
    EXPECT_EQ(box->getBoxTag(), boxTag);
}

void ScreenFixture::expectNoPopBox() const
{
    EXPECT_TRUE(popBoxes().empty()) << dump();
}

void ScreenFixture::expectLabel(const std::string& name, const std::string& text) const
{
    auto* label = dynamic_cast<plat::LabelTTF*>(find(name));
    ASSERT_NE(label, nullptr) << "no label \"" << name << "\" in\n" << dump();
    EXPECT_EQ(label->getString(), text);
}

std::string ScreenFixture::textOf(const char* table, const char* key)
{
    return StringTable::textForKey(table, key)->getString();
}

std::vector<std::string> ScreenFixture::logLines()
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_log;
}

bool ScreenFixture::logHas(const std::string& line)
{
    std::vector<std::string> lines = logLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void ScreenFixture::clearLog()
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.clear();
}
