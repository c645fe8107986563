/*
 * Exercises what SceneMgr lays over a running screen: the loading spinner, the touch blocker, pop
 * boxes and alerts. The fixture opens a mail list that merely counts touches, so a tap in an empty
 * corner shows whether an overlay let it through. The tests follow the loading count, the order in
 * which overlays are asked for a touch, and what becomes of overlays and of a box's asker when the
 * scene changes. A change is first booked and takes effect in a later frame, so many checks depend
 * on where step() stands.
 */
#include "NavigationFixture.h"

#include "app/CanNotTouchView.h"
#include "app/ConnectingView.h"
#include "app/PopBox.h"
#include "app/PopBoxDelegate.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/tables/BaseData.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "platform/audio/AudioEngine.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/input/TouchInjector.h"
#include "support/RecordingScreens.h"
#include "support/ScreenReplies.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ScreenId;

// A screen that counts the touches that reach it.
class PadScreen : public plat::Layer {
public:
    // Returns null if init fails. The pad turns touches on itself, because without that no touch
    // would be counted.
    static PadScreen* create()
    {
        auto* pad = new PadScreen;
        if (!plat::finishCreate(pad, pad->init()))
            return nullptr;
        pad->setTouchEnabled(true);
        return pad;
    }
    bool onTouchBegan(plat::Touch*) override
    {
        // Counted when the touch begins, so a press adds 1 even before the finger is lifted.
        // Returning true claims the touch.
        ++touches;
        return true;
    }
    [[nodiscard]] const char* getTypeName() const override { return "PadScreen"; }
    int touches = 0;
};

// Looks through the recorded audio calls for one that starts with this effect; whatever follows
// the path is ignored. The record goes back to the last clearCalls(), so callers clear it before
// the action they check.
bool playedEffect(const std::string& path)
{
    for (const std::string& call : plat::AudioEngine::getInstance().getCalls()) {
        if (call.rfind("playEffect " + path, 0) == 0)
            return true;
    }
    return false;
}

// Keeps the answers in itself, for tests in which the asker outlives its box. Each entry is the
// button's tag, then the box's tag.
class Delegate : public PopBoxDelegate {
public:
    void popBoxCallBack(int buttonTag, int boxTag) override { calls.emplace_back(buttonTag, boxTag); }
    std::vector<std::pair<int, int>> calls;
};

// A screen, or a panel of one, that asks with a pop box; what it hears goes
// to a journal that outlives it.
class AskingLayer : public plat::Layer, public PopBoxDelegate {
public:
    static AskingLayer* create(std::vector<std::pair<int, int>>* heard)
    {
        auto* layer = new AskingLayer;
        // Only borrowed: the vector belongs to the test and has to live longer than the layer, so
        // it can still be read once the layer is gone.
        layer->m_heard = heard;
        return plat::finishCreate(layer, layer->init());
    }
    void popBoxCallBack(int buttonTag, int boxTag) override { m_heard->emplace_back(buttonTag, boxTag); }
    [[nodiscard]] const char* getTypeName() const override { return "AskingLayer"; }

private:
    std::vector<std::pair<int, int>>* m_heard = nullptr;
};

// The same for a delegate that is no node.
class PlainAsker : public PopBoxDelegate {
public:
    // It has no parent and no reference count, so a test can destroy it while its box is still
    // showing.
    explicit PlainAsker(std::vector<std::pair<int, int>>* heard)
        : m_heard(heard)
    {
    }
    void popBoxCallBack(int buttonTag, int boxTag) override { m_heard->emplace_back(buttonTag, boxTag); }

private:
    std::vector<std::pair<int, int>>* m_heard;
};

// The boss list as the server sends it when there is none.
google::protobuf::game_block bossListReply()
{
    using namespace google::protobuf;
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_BOSS);
    game_boss_block* boss = block.mutable_mgame_boss_block();
    boss->set_type(game_boss_block::MSG_BOSS_ENTER);
    boss->mutable_mboss_enter_block()->set_type(boss_enter_block::MSG_BOSS_ENTER_SUCCESS);
    // Calling the mutable accessor is enough to make the empty success message present. Without
    // this line the reply would say success in its type but carry no success block.
    boss->mutable_mboss_enter_block()->mutable_mboss_enter_success();
    return block;
}

class Overlay : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // Each opening of the mail list builds a new pad and points the member at it, so a test
        // that opens the screen again goes on with the new one.
        ScreenRegistry::shared().mailList = [this](int) -> plat::Layer* {
            pad = PadScreen::create();
            return pad;
        };
        openScreen([] { SceneMgr::goMailListUI(1); });
    }

    // A touch in a corner where no button lies.
    void touchCorner() { tapAt({ 5, 5 }); }

    // Neither pointer owns its screen; the scene does, so they are good only while that screen is
    // there.
    PadScreen* pad = nullptr;
    PadScreen* next = nullptr;
};

TEST_F(Overlay, LoadingCountsItsUsersAndShowsTheSpinnerUntilTheLast)
{
    BaseData* tables = BaseData::shareBaseData();
    // Each call adds a user, and the spinner stays until as many hides have come: 2, then 1, then
    // 0.
    EXPECT_TRUE(scenes->showLoading());
    EXPECT_TRUE(scenes->showLoading());
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(scenes->getLoadingCount(), 2);
    EXPECT_TRUE(tables->getIsConnect());
    touchCorner();
    EXPECT_EQ(pad->touches, 0) << "the spinner takes every touch";
    // The list is in the order in which handlers are asked. The spinner's priority of -1000 puts
    // it first, and it swallows what it gets.
    EXPECT_EQ(plat::SceneInspector::listTouchHandlers(runningScene()).front(), "Scene/ConnectingView: -1000 swallows");

    scenes->hideLoading();
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(scenes->getLoadingCount(), 1);
    touchCorner();
    EXPECT_EQ(pad->touches, 0);

    // The blocker goes on before the last hide, to show that reaching 0 removes it along with the
    // spinner.
    scenes->canNotTouch();
    scenes->hideLoading();
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(touchBlocked()) << "the last one frees touches too";
    EXPECT_EQ(scenes->getLoadingCount(), 0);
    EXPECT_FALSE(tables->getIsConnect());
    touchCorner();
    EXPECT_EQ(pad->touches, 1);

    // Below zero: the overlays go, the count stays at 0.
    scenes->canNotTouch();
    scenes->hideLoading();
    EXPECT_FALSE(touchBlocked());
    EXPECT_EQ(scenes->getLoadingCount(), 0);
}

TEST_F(Overlay, SpinnerTurnsThroughItsSixPictures)
{
    scenes->showLoading();
    // The spinner is found by its node name, and the pointer is used again after the loading is
    // hidden.
    plat::Node* spinner = find("spinner");
    ASSERT_NE(spinner, nullptr) << dump();
    EXPECT_NE(spinner->describe().find("anchor=(0,1)"), std::string::npos);
    EXPECT_NE(spinner->describe().find("pos=(350,840)"), std::string::npos);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);
    std::vector<std::string> frames;
    // Seven samples 0.2 s apart: six pictures, then the first again, which shows that the
    // animation loops.
    for (int frame = 0; frame < 7; ++frame) {
        std::string line = spinner->describe();
        std::size_t at = line.find("conecting0");
        // The search text is 10 characters long, so the character at + 10 is the picture's digit.
        // A description without it gives "?" and fails the comparison.
        frames.push_back(at == std::string::npos ? "?" : line.substr(at + 10, 1));
        tickSeconds(0.2);
    }
    EXPECT_EQ(frames, (std::vector<std::string> { "1", "2", "3", "4", "5", "6", "1" }));
    scenes->hideLoading();
    // The node is still readable here, and its animation has been stopped, not just hidden.
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);
}

TEST_F(Overlay, HideLoadingBeforeAnyShowDoesNothing)
{
    // The count is 0 here as in the last step of the counting test, but there a spinner had been
    // shown before and the blocker went. With none shown yet, the blocker stays.
    scenes->canNotTouch();
    scenes->hideLoading();
    EXPECT_TRUE(touchBlocked());
    EXPECT_EQ(scenes->getLoadingCount(), 0);
}

TEST_F(Overlay, AfterAScreenChangeTheSpinnerComesBackOnTheNewScreen)
{
    scenes->showLoading();
    openScreen([] { SceneMgr::goBossListUI(); });
    EXPECT_FALSE(loadingShown()) << "it went with the old scene";
    // The count belongs to SceneMgr and outlives the scene, while the spinner is a child of the
    // scene and goes with it. The next show makes a new spinner and counts on from 1 to 2, so two
    // hides are needed.
    EXPECT_EQ(scenes->getLoadingCount(), 1);
    scenes->showLoading();
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(scenes->getLoadingCount(), 2);
    scenes->hideLoading();
    scenes->hideLoading();
    EXPECT_FALSE(loadingShown());
}

TEST_F(Overlay, NoReplyWithinThirtySecondsEndsInTheTimeOutNotice)
{
    scenes->showLoading();
    // 20.0 s and then 9.9 s make 29.9 s since the first show. If the second show started the time
    // again, the last 0.1 s below wouldn't bring the notice.
    tickSeconds(20.0);
    // Armed again, it still counts from the first request.
    scenes->showLoading();
    tickSeconds(9.9);
    EXPECT_TRUE(loadingShown());
    expectNoPopBox();

    tickSeconds(0.1);
    // The box is looked for two frames after the time runs out, not at once.
    step(2);
    expectPopBox(textOf("font/gameParse_strings.xml", "parseError"),
                 textOf("font/gameParse_strings.xml", "serverError1"), PopBoxTag::kNetworkNotice);
    // The time-out hides one level, the error report the other.
    EXPECT_FALSE(loadingShown());
    // The two shows left the count at 2, and the two hides on the way to the notice bring it to 0.
    EXPECT_EQ(scenes->getLoadingCount(), 0);
    EXPECT_FALSE(net->isPumpRunning());

    // Disarmed: nothing more comes.
    tickSeconds(60.0);
    // Twice the time limit has passed since, and the first notice is still the only box.
    EXPECT_EQ(popBoxes().size(), 1u);
}

TEST_F(Overlay, TouchBlockerIsAttachedOnceAndTakesEveryTouch)
{
    // The result tells whether a blocker was taken off, so it is false here and on a second call
    // in a row.
    EXPECT_FALSE(scenes->canTouch()) << "nothing to detach";
    EXPECT_TRUE(scenes->canNotTouch());
    // A second call also answers true, since touches are blocked, but it adds no second view.
    EXPECT_TRUE(scenes->canNotTouch());
    EXPECT_EQ(plat::SceneInspector::findAllOfType(runningScene(), "CanNotTouchView").size(), 1u);
    EXPECT_EQ(plat::SceneInspector::listTouchHandlers(runningScene()).front(), "Scene/CanNotTouchView: -1000 swallows");
    touchCorner();
    EXPECT_EQ(pad->touches, 0);

    EXPECT_TRUE(scenes->canTouch());
    EXPECT_FALSE(scenes->canTouch());
    touchCorner();
    EXPECT_EQ(pad->touches, 1);

    // A scene change takes it away; the next call puts it on the new scene.
    scenes->canNotTouch();
    openScreen([] { SceneMgr::goBossListUI(); });
    EXPECT_FALSE(touchBlocked());
    // The blocker went with the old scene, so there is nothing to take off until canNotTouch()
    // puts a new one on.
    EXPECT_FALSE(scenes->canTouch());
    scenes->canNotTouch();
    EXPECT_TRUE(touchBlocked());
}

TEST_F(Overlay, PopBoxButtonsStandWhereTheirFlagsPutThemAndReportTheirTags)
{
    struct Row {
        bool withCancel;
        bool withOK;
        std::vector<std::pair<std::string, int>> buttons;  // name, x
    };
    // With both buttons OK stands at 204 and cancel at 430. OK alone moves to 320, the middle of
    // the 640 wide design, but cancel alone stands at 204 and not in the middle.
    const std::vector<Row> rows = {
        { true, true, { { "ok", 204 }, { "cancel", 430 } } },
        { false, true, { { "ok", 320 } } },
        { true, false, { { "cancel", 204 } } },
    };
    for (const Row& row : rows) {
        // A press closes the box, so every button of a row gets a box of its own: two for the
        // first row, one for each of the others.
        for (const auto& [pressed, x] : row.buttons) {
            SCOPED_TRACE(std::string(row.withCancel ? "cancel " : "") + (row.withOK ? "OK " : "") + "pressing " + pressed);
            Delegate delegate;
            scenes->showPopBox("Title", "Message", row.withCancel, row.withOK, &delegate, 77);
            std::vector<PopBox*> boxes = popBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0]->getHasButtons());
            for (const auto& [name, buttonX] : row.buttons) {
                plat::Node* button = plat::SceneInspector::findByName(boxes[0], name);
                ASSERT_NE(button, nullptr) << name;
                EXPECT_EQ(button->getPosition(), plat::Point(static_cast<float>(buttonX), 450.0f)) << name;
                EXPECT_EQ(button->getTag(), name == "ok" ? PopBoxTag::kButtonOK : PopBoxTag::kButtonCancel);
            }
            // A touch beside the buttons neither closes the box nor reaches the screen.
            touchCorner();
            EXPECT_EQ(popBoxes().size(), 1u);
            EXPECT_EQ(pad->touches, 0);

            // Leaves only the sounds of the coming tap, so that the click can't be one from an
            // earlier round.
            plat::AudioEngine::getInstance().clearCalls();
            ASSERT_TRUE(tap(pressed));
            EXPECT_TRUE(playedEffect("sound/btn_normal.mp3"));
            int buttonTag = pressed == "ok" ? PopBoxTag::kButtonOK : PopBoxTag::kButtonCancel;
            // Exactly one answer, made of the pressed button's tag and the 77 given to the box.
            EXPECT_EQ(delegate.calls, (std::vector<std::pair<int, int>> { { buttonTag, 77 } }));
            EXPECT_TRUE(popBoxes().empty());
            step();
        }
    }
}

TEST_F(Overlay, PopBoxWithoutButtonsClosesOnTheFirstTouchAndTellsNobody)
{
    Delegate delegate;
    // A delegate is passed although the box has no button, to show that closing such a box doesn't
    // call it.
    scenes->showPopBox(nullptr, "Closed for today", false, false, &delegate, 5);
    ASSERT_EQ(popBoxes().size(), 1u);
    EXPECT_FALSE(popBoxes()[0]->getHasButtons());
    // Press and release are sent separately, because the box has to survive the first and close on
    // the second.
    plat::TouchInjector finger;
    finger.press({ 600, 900 });
    EXPECT_EQ(popBoxes().size(), 1u) << "it closes when the touch ends";
    finger.release();
    EXPECT_TRUE(popBoxes().empty());
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(pad->touches, 0) << "the closing touch is the box's";
    step();
    touchCorner();
    EXPECT_EQ(pad->touches, 1);
}

TEST_F(Overlay, PopBoxLaysOutItsBackgroundAndTexts)
{
    scenes->showPopBox("Title", "Message", false, false, nullptr, -6);
    PopBox* box = popBoxes().at(0);
    std::string background = plat::SceneInspector::findByName(box, "background")->describe();
    EXPECT_NE(background.find("pos=(0,580) anchor=(0,1)"), std::string::npos) << background;
    EXPECT_NE(background.find("tips/tv_bg.png"), std::string::npos) << background;
    std::string title = plat::SceneInspector::findByName(box, "title")->describe();
    EXPECT_NE(title.find("pos=(320,560) anchor=(0.5,1)"), std::string::npos) << title;
    EXPECT_NE(title.find("size=28"), std::string::npos) << title;
    std::string message = plat::SceneInspector::findByName(box, "message")->describe();
    EXPECT_NE(message.find("pos=(0,520) anchor=(0,1)"), std::string::npos) << message;
    EXPECT_NE(message.find("box=(620,60)"), std::string::npos) << message;
    // Closes the box, which has no buttons, so the next one is again the first in the list.
    touchCorner();

    // Without a title the message moves up; with neither only the background shows.
    scenes->showPopBox(nullptr, "Message", false, false, nullptr, -6);
    message = plat::SceneInspector::findByName(popBoxes().at(0), "message")->describe();
    // The message stands at 520 under a title and moves to 560, the title's own height, when there
    // is none.
    EXPECT_NE(message.find("pos=(0,560)"), std::string::npos) << message;
    touchCorner();
    // This one has an OK button, so the handler list below has a menu in it. Null texts make no
    // label at all.
    scenes->showPopBox(nullptr, nullptr, false, true, nullptr, -6);
    box = popBoxes().at(0);
    EXPECT_EQ(plat::SceneInspector::findByName(box, "title"), nullptr);
    EXPECT_EQ(plat::SceneInspector::findByName(box, "message"), nullptr);
    EXPECT_NE(plat::SceneInspector::findByName(box, "background"), nullptr);
    // Both have priority -129, so their order in the list decides. If the box were asked first, it
    // would swallow the touch and the button would never hear it.
    EXPECT_EQ(plat::SceneInspector::listTouchHandlers(box),
              (std::vector<std::string> { "PopBox/Menu: -129 swallows", "PopBox: -129 swallows" }))
        << "the menu is asked before its box";
}

TEST_F(Overlay, PopBoxFreesTouchesButTheSpinnerStillComesFirst)
{
    scenes->canNotTouch();
    Delegate delegate;
    scenes->showPopBox("T", "M", false, true, &delegate, 1);
    // Showing the box took the blocker off; at -1000 it would have been asked before the box at
    // -129 and kept the button from being pressed.
    EXPECT_FALSE(touchBlocked());
    ASSERT_TRUE(tap("ok"));
    EXPECT_EQ(delegate.calls.size(), 1u);

    scenes->showLoading();
    scenes->showPopBox("T", "M", false, true, &delegate, 2);
    // tap() is true because the button was found and touched, not because it heard anything; the
    // count of answers below tells that.
    ASSERT_TRUE(tap("ok"));
    EXPECT_EQ(delegate.calls.size(), 1u) << "the spinner took the touch";
    EXPECT_EQ(popBoxes().size(), 1u);
    scenes->hideLoading();
    ASSERT_TRUE(tap("ok"));
    // The tag of the OK button is 0, and 2 is the second box's tag.
    EXPECT_EQ(delegate.calls.back(), std::make_pair(0, 2));
}

TEST_F(Overlay, NoticeShownInTheFrameOfAScreenChangeReachesTheNewScreen)
{
    // Only books the change. The box and the spinner are asked for while the old scene is still
    // running and have to turn up in the new one after step().
    SceneMgr::goBossListUI();
    scenes->showPopBox("T", "After the change", false, false, nullptr, -6);
    scenes->showLoading();
    step();
    expectPopBox("T", "After the change", -6);
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(currentScreen(), kBossList);
    scenes->hideLoading();
}

// Who asks, whether the screen changes before the answer, whether the asker
// is gone by then, and what the player sees and the asker hears.
TEST_F(Overlay, PopBoxAnswersOnlyAnAskerThatIsStillThere)
{
    // The two layers differ in the scene they belong to; the plain object belongs to none.
    enum class Asker { PanelOfTheLeavingScreen, NextScreen, PlainObject };
    struct Row {
        const char* name;
        Asker asker;
        bool screenChanges;
        bool askerGone;
        bool boxShows;
        bool heard;
    };
    // The box is dropped only when its asker sits in the scene that is leaving. A removed or
    // destroyed asker still gets its box shown, but the answer goes nowhere. A plain object isn't
    // tied to a scene, so a change alone doesn't matter to it.
    const std::vector<Row> rows = {
        { "a panel that stays", Asker::PanelOfTheLeavingScreen, false, false, true, true },
        { "a panel removed while its box shows", Asker::PanelOfTheLeavingScreen, false, true, true, false },
        { "a panel of the screen that is leaving", Asker::PanelOfTheLeavingScreen, true, false, false, false },
        { "the screen that comes", Asker::NextScreen, true, false, true, true },
        { "an object that is no node, kept", Asker::PlainObject, true, false, true, true },
        { "an object that is no node, destroyed", Asker::PlainObject, true, true, true, false },
        { "an object destroyed with no change", Asker::PlainObject, false, true, true, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::pair<int, int>> heard;
        // Makes the next screen an asker too. The factory refers to this row's list, so it is set
        // again in every pass before the boss list can be opened.
        ScreenRegistry::shared().bossList = [&heard]() -> plat::Layer* { return AskingLayer::create(&heard); };
        // A fresh mail list for each row, since the row before may have left the boss list on
        // screen.
        openScreen([] { SceneMgr::goMailListUI(1); });
        AskingLayer* panel = AskingLayer::create(&heard);
        pad->addChild(panel);
        auto plain = std::make_unique<PlainAsker>(&heard);
        if (row.screenChanges)
            SceneMgr::goBossListUI();

        // Starts with the plain object and switches by row. For the next screen, getCurLayer()
        // already gives the booked boss list, though its frame hasn't come yet.
        PopBoxDelegate* asker = plain.get();
        if (row.asker == Asker::PanelOfTheLeavingScreen)
            asker = panel;
        else if (row.asker == Asker::NextScreen)
            asker = dynamic_cast<AskingLayer*>(scenes->getCurLayer());
        ASSERT_NE(asker, nullptr);
        scenes->showPopBox("T", "Sure?", true, true, asker, 31);
        if (row.askerGone) {
            // Both possible askers go, whichever one was passed to the box. The box must not keep
            // a pointer to either.
            panel->removeFromParent();
            plain.reset();
        }
        step();
        // The screen changes as booked, whether or not the box was dropped.
        EXPECT_EQ(currentScreen(), row.screenChanges ? kBossList : kMailList);

        ASSERT_EQ(popBoxes().size(), row.boxShows ? 1u : 0u) << dump();
        if (row.boxShows) {
            // The box's delegate turns null once its asker is gone, which is why pressing OK below
            // reaches nobody.
            EXPECT_EQ(popBoxes()[0]->getDelegate() != nullptr, !row.askerGone);
            ASSERT_TRUE(tap("ok"));
            EXPECT_TRUE(popBoxes().empty()) << "the box closes whoever hears it";
        }
        std::vector<std::pair<int, int>> expected;
        if (row.heard)
            expected.emplace_back(PopBoxTag::kButtonOK, 31);
        // An empty list is expected when the asker isn't there or its box was dropped; otherwise
        // one OK with the box's tag 31.
        EXPECT_EQ(heard, expected);
        step();
    }
}

// Between the reply that books the next screen and the frame that shows it,
// the leaving screen takes no touch; the next screen takes them after.
TEST_F(Overlay, NoTouchReachesTheLeavingScreenBetweenTheReplyAndTheChange)
{
    serverReplies(gameReply(bossListReply()));
    ScreenRegistry::shared().bossList = [this]() -> plat::Layer* {
        next = PadScreen::create();
        return next;
    };
    LoadingService::RequestForBossList();
    // Steps until the reply has been handled and the change is booked, and stops before the frame
    // that carries it out.
    ASSERT_TRUE(stepUntil([this] { return scenes->isSceneChangeBooked(); }));
    EXPECT_EQ(currentScreen(), kBossList) << "the reply booked the boss list";
    EXPECT_FALSE(loadingShown()) << "the loading is down already";
    // Neither the spinner nor the blocker is up, so the untouched pad below shows that the booked
    // change itself holds touches back.
    EXPECT_FALSE(touchBlocked());
    touchCorner();
    EXPECT_EQ(pad->touches, 0) << "the leaving screen took a touch";

    step();
    ASSERT_NE(next, nullptr);
    touchCorner();
    EXPECT_EQ(next->touches, 1);
}

TEST_F(Overlay, HidingTheLoadingOnTheExploreScreenRemovesItsBossWarning)
{
    ScreenRegistry::shared().subBattle = [this](int, int) -> plat::Layer* {
        journal.push_back("open subBattle");
        return testing_support::RecordingScreen::create("subBattle", &journal);
    };
    openScreen([] { SceneMgr::goSubBattleUIWithBigID(1, 1); });
    // Drops the lines written while opening, so the journal shows only what the loading calls
    // cause.
    journal.clear();
    scenes->showLoading();
    scenes->showLoading();
    // Takes the count from 2 to 1. The hook belongs to the step from 1 to 0, so nothing is written
    // yet.
    scenes->hideLoading();
    EXPECT_TRUE(journal.empty()) << "only when the loading goes away";
    scenes->hideLoading();
    EXPECT_EQ(journal, std::vector<std::string> { "subBattle: subBattleRemoveBossWarnning()" });
}

TEST_F(Overlay, SubBattleTipsShowTheSettingTextsWithTheErrorSound)
{
    for (int kind : { 1, 2 }) {
        SCOPED_TRACE(kind);
        plat::AudioEngine::getInstance().clearCalls();
        // The blocker is put on so that the check after the box can show that the tips take it
        // off.
        scenes->canNotTouch();
        scenes->showSubBattleClosedTipsView(kind);
        expectPopBox(textOf("font/setting_strings.xml", "TipError"),
                     textOf("font/setting_strings.xml", kind == 1 ? "TipErrorDsc01" : "TipErrorDsc02"),
                     PopBoxTag::kParseNotice);
        EXPECT_FALSE(touchBlocked());
        EXPECT_TRUE(playedEffect("sound/error.mp3"));
        // The tips have no buttons, so this touch closes them before the next kind is shown.
        touchCorner();
    }
}

TEST_F(Overlay, AlertsComeFromTheRegistryOverTheRunningScreen)
{
    struct Row {
        const char* name;
        std::function<void(SceneMgr&)> show;
    };
    const std::vector<Row> rows = {
        { "cardFullAlert", [](SceneMgr& s) { s.showCardFullTipsView(); } },
        { "versionAlert", [](SceneMgr& s) { s.showVersionUpdateView(); } },
        { "serverErrorAlert", [](SceneMgr& s) { s.showServerErrorView(); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Blocked anew for each row, because the alert before has taken the blocker off.
        scenes->canNotTouch();
        journal.clear();
        row.show(*scenes);
        EXPECT_EQ(takeOpened(), std::vector<std::string> { std::string(row.name) + "()" });
        EXPECT_NE(plat::SceneInspector::findByName(runningScene(), row.name), nullptr) << dump();
        EXPECT_FALSE(touchBlocked());
        EXPECT_EQ(currentScreen(), kMailList) << "an alert is no screen";
    }

    scenes->canNotTouch();
    scenes->showExchangeCode("Code", "Type it", nullptr, 4);
    EXPECT_EQ(takeOpened(), std::vector<std::string> { "exchangeCodeInput(\"Code\", \"Type it\", null, 4)" });
    plat::Node* dialog = plat::SceneInspector::findByName(runningScene(), "exchangeCodeInput");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->describe().find("pos=(0,0) anchor=(0,0)"), std::string::npos);
    EXPECT_TRUE(touchBlocked()) << "the input dialog leaves the blocker as it was";

    // With the slot emptied, asking for the alert writes one log line and opens nothing.
    ScreenRegistry::shared().versionAlert = nullptr;
    clearLog();
    scenes->showVersionUpdateView();
    EXPECT_EQ(logLines(), std::vector<std::string> { "SceneMgr::showVersionUpdateView: the screen is not registered" });
}

}  // namespace
