/*
 * Runs real screens against a local scripted server and checks what they show and send. SetUp
 * resets the shared game state, points the transport at the server and captures the log; TearDown
 * ends outstanding requests before it stops the server and resets that state again. A test opens a
 * screen through an entry call, taps nodes found in the running scene, then reads the results from
 * the scene, the server or the log. Frames advance when the test steps them, while network and
 * picture work goes on in real time, so the waiting helpers mix stepping with bounded waits.
 */
#include "support/ScreenFixture.h"

#include "support/BuilderNames.h"

#include "BuildConfig.h"
#include "app/PopBox.h"
#include "data/tables/BaseData.h"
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
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/TableView.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/ScreenList.h"
#include "tools/testserver/RequestShape.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"
#include "Classes/utility/TextureCacheZip.h"

#include "protocol_block.pb.h"

#include <algorithm>
#include <chrono>
#include <thread>

#ifndef GW_RESPACK_DIR
#define GW_RESPACK_DIR ""
#endif

namespace {

// Touches are cancelled first, while the handlers are still registered.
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

// What takeSent has seen: requests held by the server stay outstanding, so
// the new ones are those the pending count gained since the last call.
struct ScreenFixture::Sent {
    // Both a count and an index: requests()[seenRequests] is the first request not yet reported.
    std::size_t seenRequests = 0;
    // The client's pending count at the last take, the base from which new requests are counted.
    int pendingAtTake = 0;
    std::vector<google::protobuf::protocol_block> last;
};

// Sent is complete in this file but not in the header, so the constructor and destructor are
// defined here.
ScreenFixture::ScreenFixture()
    : m_sent(std::make_unique<Sent>())
{
}

ScreenFixture::~ScreenFixture() = default;

void ScreenFixture::SetUp()
{
    SceneFixture::SetUp();
    // Skipping leaves `server` null, which TearDown takes to mean that the rest was not set up.
    if (!*GW_RESPACK_DIR)
        GTEST_SKIP() << "the screen fixture runs on the sample pack, which this build does not make";
    clearInput();
    // The sink captures this fixture, so TearDown has to remove it before the fixture goes. The
    // lock guards m_log against log lines from other threads.
    plat::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log.push_back(line);
    });
    plat::FileUtils& files = plat::FileUtils::getInstance();
    files.setPackageFolder(GW_RESPACK_DIR);
    files.setWritableFolder(m_writable.path());
    plat::SettingsStore::getInstance().setFolder(m_writable.path());
    plat::AudioEngine::getInstance().reset();

    // The reset comes before the registry is filled and before `scenes` is fetched; done later, it
    // would empty the registry and purge the manager that `scenes` points to.
    resetNavigation();
    registerAllScreens(ScreenRegistry::shared());
    scenes = SceneMgr::shareSceneMgr();

    net = GameNetConnect::sharedGameNetConnect();
    // The server's config below takes the same key; the two must match for either side to read the
    // other.
    net->setCipherKey(kKey);
    net->setSocketTimeout(static_cast<int>(kWait.count()));
    net->setFrameCap(BuildConfig::kFrameCap);
    net->setThreadStarter(nullptr);
    net->setReplyReader(nullptr);
    ASSERT_EQ(net->getPendingCount(), 0);

    // Shared with the server, so a test can go on scripting answers while the server runs.
    handler = std::make_shared<testserver::ScriptedHandler>();
    testserver::TestServer::Config config;
    config.cipherKey = kKey;
    // Zero asks for a free port, so the real numbers are read with getPort once start has
    // succeeded.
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
    // The test was skipped before a server existed, so just the base class has something to undo.
    if (!server) {
        SceneFixture::TearDown();
        return;
    }
    // Whatever a test left outstanding ends through the public path.
    endOutstanding();
    EXPECT_EQ(net->getPendingCount(), 0);
    // The workers get up to 10 s to finish while the server is still up; stopping it first would
    // cut connections they may be using.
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

void ScreenFixture::open(const std::function<void()>& entry)
{
    openScreen(entry);
    // With the frame that openScreen runs this makes 41 frames, about 0.68 s.
    step(40);
}

void ScreenFixture::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        director.step(kFrame);
}

bool ScreenFixture::stepUntil(const std::function<bool()>& done)
{
    // One deadline is shared by the waits in the loop, so many short waits cannot add up to more
    // than 10 s.
    auto deadline = std::chrono::steady_clock::now() + kWait;
    // `done` is tested before the first frame, so a condition that already holds costs no frame.
    for (int frame = 0; !done(); ++frame) {
        // 600 frames are 10 s of game time. This bounds the loop when nothing is pending and it
        // therefore does not wait on the network.
        if (frame >= kFrameLimit)
            return false;
        // Waiting makes sense just while an answer is due and none is queued; a queued record
        // needs a frame to be handled, not more time.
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
    // An empty pending count is not enough: the pump must have stopped too.
    return stepUntil([this] { return net->getPendingCount() == 0 && !net->isPumpRunning(); });
}

bool ScreenFixture::deliverPictures()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (TextureCacheZip::getRequestsInFlight() > 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // With no result ready the loader's thread gets a chance to run; with one waiting, the
        // loop goes straight to the frame. A frame is stepped either way.
        if (TextureCacheZip::getResultsWaiting() == 0)
            std::this_thread::yield();
        step();
    }
    return true;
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

bool ScreenFixture::tapRow(plat::TableView* list, unsigned int row, const std::string& name)
{
    if (!list)
        return false;
    // Scroll so that the row stands in the middle of the view, within the bounds.
    if (!list->getDataSource() || row >= list->getDataSource()->numberOfCellsInTableView(list))
        return false;
    const float rowHeight = list->getDataSource()->tableCellSizeForIndex(list, row).height;
    // Container offset that puts the row's middle at the view's middle. With a view 400 high and a
    // row 80 high at 1000, y = 200 - (1000 + 40) = -840.
    float y = list->getViewSize().height * 0.5f - (list->offsetFromIndex(row).y + rowHeight * 0.5f);
    const float low = list->minContainerOffset().y;
    const float high = list->maxContainerOffset().y;
    // Rows near an end cannot be centred: with a low bound of -600, the -840 above becomes -600.
    y = std::min(std::max(y, low), high);
    list->setContentOffset(plat::Point(list->getContentOffset().x, y));
    // Asked for after the scroll, when the row has been brought into view; a null cell fails the
    // tap.
    plat::TableViewCell* cell = list->cellAtIndex(row);
    if (!cell)
        return false;
    // The search starts at the cell, so a button of the same name in another row is not hit.
    plat::Node* target = name.empty() ? cell : plat::SceneInspector::findByName(cell, name);
    if (!target)
        return false;
    plat::TouchInjector finger;
    return finger.tapNode(target);
}

void ScreenFixture::pressBack()
{
    plat::KeypadDispatcher::getInstance().dispatchBackKey();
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
    // Type and game version mark the envelope as game traffic from this build's version; the block
    // is copied in, so the caller may reuse its own.
    envelope.set_type(google::protobuf::protocol_block::PROTOCOL_TYPE_GAMESERVER);
    envelope.set_game_version(BuildConfig::kGameVersion);
    *envelope.mutable_mgame_block() = block;
    return envelope;
}

bool ScreenFixture::waitForRequests(std::size_t count)
{
    // The count is a total since the server started, not a number of further requests.
    return server->waitForRequests(count, kWait);
}

std::vector<testserver::ReceivedRequest> ScreenFixture::requests() const
{
    return server->getRequests();
}

void ScreenFixture::holdUnanswered()
{
    // Scripted actions still apply; this replaces the answer for requests without one. It lasts
    // for the rest of the test, as SetUp makes a new handler.
    handler->setFallback([](const testserver::ReceivedRequest&) { return testserver::Action::silence(); });
}

// --- What was sent ------------------------------------------------------------------

std::vector<std::string> ScreenFixture::takeSent()
{
    const int pending = net->getPendingCount();
    // With 1 pending at the last take and 3 now, 2 were added. If the count fell, nothing is taken
    // as added, which also keeps the unsigned result from wrapping.
    const std::size_t added
        = pending > m_sent->pendingAtTake ? static_cast<std::size_t>(pending - m_sent->pendingAtTake) : 0;
    m_sent->pendingAtTake = pending;
    // The client counts a request as pending possibly before the server has read it, so the list
    // is read after the expected total has arrived.
    EXPECT_TRUE(waitForRequests(m_sent->seenRequests + added));
    m_sent->last.clear();
    const std::vector<testserver::ReceivedRequest> all = requests();
    for (std::size_t i = m_sent->seenRequests; i < all.size(); ++i)
        m_sent->last.push_back(all[i].envelope);
    // Taken from the same snapshot that was just walked; a request arriving since then is left for
    // the next call.
    m_sent->seenRequests = all.size();
    std::vector<std::string> sent;
    for (const google::protobuf::protocol_block& request : m_sent->last)
        sent.push_back(builder_names::builderOf(testserver::describeRequest(request).name));
    return sent;
}

const std::vector<google::protobuf::protocol_block>& ScreenFixture::sentRequests() const
{
    // The next takeSent clears and refills this list, so copy what must outlast it.
    return m_sent->last;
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

plat::Layer* ScreenFixture::currentLayer() const
{
    return scenes->getCurLayer();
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
    // Matched by class name within the running scene, so an overlay that is not attached to that
    // scene does not count.
    return !plat::SceneInspector::findAllOfType(runningScene(), "ConnectingView").empty();
}

bool ScreenFixture::touchBlocked() const
{
    return !plat::SceneInspector::findAllOfType(runningScene(), "CanNotTouchView").empty();
}

void ScreenFixture::expectPopBox(const std::optional<std::string>& title, const std::string& message, int boxTag) const
{
    // The ASSERT checks below leave this helper, not the calling test, which goes on after a
    // failure.
    std::vector<PopBox*> boxes = popBoxes();
    ASSERT_EQ(boxes.size(), 1u) << dump();
    PopBox* box = boxes.front();
    auto* titleLabel = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(box, "title"));
    auto* messageLabel = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(box, "message"));
    // No title and an empty title differ: without one the box must have no title label, while ""
    // needs a label with empty text.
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
    // The cast gives null both for a missing node and for one that is not a label, so both fail
    // with the scene dump.
    auto* label = dynamic_cast<plat::LabelTTF*>(find(name));
    ASSERT_NE(label, nullptr) << "no label \"" << name << "\" in\n" << dump();
    EXPECT_EQ(label->getString(), text);
}

std::string ScreenFixture::textOf(const char* table, const char* key)
{
    return StringTable::textForKey(table, key)->getString();
}

std::string ScreenFixture::text(const char* table, const char* key)
{
    // An EXPECT, so the test is marked failed but still gets the string back and goes on.
    std::string found = textOf(table, key);
    EXPECT_FALSE(found.empty()) << table << " has no text \"" << key << "\"";
    return found;
}

std::string ScreenFixture::pictureOf(const plat::Node* node)
{
    // A menu item is swapped for its normal image first. A null node, or one that is no sprite,
    // fails the second cast and gives "".
    if (const auto* item = dynamic_cast<const plat::MenuItemSprite*>(node))
        node = item->getNormalImage();
    const auto* sprite = dynamic_cast<const plat::Sprite*>(node);
    return sprite ? sprite->getPictureName() : std::string();
}

plat::TableView* ScreenFixture::listOf(int tag) const
{
    for (plat::Node* node : plat::SceneInspector::findAllOfType(runningScene(), "TableView")) {
        if (node->getTag() == tag)
            return dynamic_cast<plat::TableView*>(node);
    }
    return nullptr;
}

std::vector<std::string> ScreenFixture::missingPictures()
{
    // This depends on the wording of the log: a loader whose message is changed or added must
    // match one of the signs below, or its failure goes unnoticed here.
    std::vector<std::string> missing;
    for (const std::string& line : logLines()) {
        for (const char* sign : { "cannot read", "cannot decode", "no sprite frame", "zip entry", "cannot make",
                                  "is not exit", "holds no sprite frames", "not found" }) {
            if (line.find(sign) != std::string::npos) {
                missing.push_back(line);
                // One match is enough; a line with two signs would otherwise be listed twice.
                break;
            }
        }
    }
    return missing;
}

std::string ScreenFixture::rectText(const plat::Rect& rect)
{
    // The casts drop the fraction towards zero: 10.9 shows as 10 and -0.5 as 0.
    return "(" + std::to_string(int(rect.origin.x)) + "," + std::to_string(int(rect.origin.y)) + ","
        + std::to_string(int(rect.size.width)) + "," + std::to_string(int(rect.size.height)) + ")";
}

// --- Whole-screen checks ------------------------------------------------------------

void ScreenFixture::expectBuiltOnEveryFrame(const std::function<void()>& entry)
{
    // The director is shared, so its size is kept and put back. The checks in the loop are
    // EXPECTs, which let a failing size go on to the next and to that restore.
    const plat::Size before = director.getFrameSize();
    // Heights of 1.5, 1.775 and 1.33 times the width, the last at two resolutions.
    for (const plat::Size& frame :
         { plat::Size(640, 960), plat::Size(640, 1136), plat::Size(768, 1024), plat::Size(1536, 2048) }) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        // Set before the entry runs, so the screen is built for this size.
        director.setFrameSize(frame.width, frame.height);
        // Cleared for this size, so a missing picture is reported under the size that caused it.
        clearLog();
        const int screen = currentScreen();
        open(entry);
        EXPECT_NE(currentLayer(), nullptr) << "the entry opened no screen (it was " << screen << ")";
        EXPECT_EQ(missingPictures(), std::vector<std::string>()) << dump();
    }
    director.setFrameSize(before.width, before.height);
}

void ScreenFixture::expectBackLeaves(const std::function<void()>& entry, const Leaving& leaving)
{
    holdUnanswered();
    for (const char* way : { "the back key", "the back button" }) {
        SCOPED_TRACE(way);
        const bool key = std::string(way) == "the back key";
        // Both passes start clean; what the first way of leaving sent must not show up in the
        // second.
        endOutstanding();
        open(entry);
        const int screen = currentScreen();
        ASSERT_NE(currentLayer(), nullptr) << "the entry opened no screen";
        // Throws away what opening the screen sent, so the later takes show just what going back
        // sent.
        takeSent();
        if (key) {
            // A request is out: the key waits.
            BaseData::shareBaseData()->setIsConnect(true);
            pressBack();
            // Enough frames for a delayed reaction to the ignored key to show before the checks.
            step(40);
            BaseData::shareBaseData()->setIsConnect(false);
            EXPECT_EQ(currentScreen(), screen) << "the back key acted while a request was out";
            EXPECT_EQ(takeSent(), std::vector<std::string>()) << "the back key sent while a request was out";
            EXPECT_FALSE(touchBlocked()) << "the back key blocked input while a request was out";
            // The same key again, now with the flag down: this press must leave.
            pressBack();
        } else {
            ASSERT_TRUE(tap("backButton")) << dump();
        }
        // Checked before a frame is stepped, so input must be closed by the press itself. A
        // blocker, the spinner or a screen already changed will do.
        EXPECT_TRUE(touchBlocked() || loadingShown() || currentScreen() != screen) << "leaving left input open";
        // Lets the leaving transition finish before the new screen and its requests are read.
        step(40);
        EXPECT_EQ(currentScreen(), leaving.screen);
        EXPECT_EQ(takeSent(), leaving.sent);
    }
    endOutstanding();
}

void ScreenFixture::endOutstanding()
{
    // An error record of no known code only resets the transport.
    net->abandonRequests();
    if (net->isPumpRunning() || net->getPendingCount() != 0) {
        net->meetError(9);
        // The error is handled within a frame, so the counts below are read after this one.
        step();
    }
    // Moves takeSent's starting point past what was just ended, so those requests are not reported
    // as new. The list behind sentRequests stays as it was.
    m_sent->pendingAtTake = net->getPendingCount();
    m_sent->seenRequests = requests().size();
    // A screen's own loading (the resource loading screen's) ends too.
    while (scenes->getLoadingCount() > 0)
        scenes->hideLoading();
    scenes->canTouch();
}

std::vector<std::string> ScreenFixture::logLines()
{
    // Returns a copy made under the lock, so callers can walk it while other threads go on
    // logging.
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_log;
}

bool ScreenFixture::logHas(const std::string& line)
{
    std::vector<std::string> lines = logLines();
    // The whole line must be equal; a part of it does not match.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void ScreenFixture::clearLog()
{
    // missingPictures and logHas see just the lines logged after this.
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.clear();
}
