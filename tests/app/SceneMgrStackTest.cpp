/*
 * Drives the scene manager's stack of screen ids through tables of cases: recording an id, popping
 * back, swapping the annex and sale tabs, and dispatching an id to a screen or a server request.
 * Most cases set the stack through the fixture, make one call and compare the stack afterwards.
 * The dispatch cases also read the journal of opened screens and the list of sent requests, and
 * they let replies finish before the next row starts. The last test follows the input block around
 * a dispatch and checks that it ends whether a screen change, a reply or nothing follows.
 */
#include "NavigationFixture.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/Layer.h"
#include "support/RecordingScreens.h"
#include "tools/testserver/TestServer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ScreenId;

// A text without the separator gives one piece, so an empty text still gives one empty piece, and
// a separator at the end gives an empty last piece. An empty separator leaves the text whole.
TEST(SceneMgrSplit, KeepsEmptyPiecesAndResumesAfterTheWholeSeparator)
{
    struct Row {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // In "1###2" the separator "##" is found at index 1 and the search resumes at index 3, so the
    // third # belongs to the second piece.
    const std::vector<Row> rows = {
        { "a,b,c", ",", { "a", "b", "c" } },
        { "a,,b", ",", { "a", "", "b" } },
        { "a,b,", ",", { "a", "b", "" } },
        { ",a", ",", { "", "a" } },
        { "", ",", { "" } },
        { "abc", ",", { "abc" } },
        // A separator of several characters is skipped whole.
        { "1##2##3", "##", { "1", "2", "3" } },
        { "1###2", "##", { "1", "#2" } },
        { "##", "##", { "", "" } },
        { "abc", "", { "abc" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.text + "\" at \"" + row.separator + "\"");
        plat::Array* pieces = plat::Array::create();
        // An element put in beforehand moves piece i to index i + 1, which shows that the array is
        // not emptied first.
        pieces->addObject(plat::String::create("kept"));
        SceneMgr::split(row.text, row.separator, pieces);
        // A wrong count ends the test here, because the loop below indexes up to the expected
        // count.
        ASSERT_EQ(pieces->count(), row.pieces.size() + 1) << "appends to what the array holds";
        for (std::size_t i = 0; i < row.pieces.size(); ++i)
            EXPECT_EQ(pieces->objectAtIndexAs<plat::String>(i + 1)->getString(), row.pieces[i]);
    }
}

using SceneMgrStack = NavigationFixture;

// A main tab's id replaces the whole stack, an id already on top is not pushed a second time, and
// other ids go on top.
TEST_F(SceneMgrStack, RecordingEmptiesOnMainTabsPushesNewIdsOnceAndNamesTheScreen)
{
    struct Row {
        std::vector<int> before;
        int id;
        std::vector<int> after;
    };
    // kLastMainTab replaces the stack while kNavigation is pushed, so these two rows pin down
    // which ids are treated as main tabs.
    const std::vector<Row> rows = {
        { {}, kFriend, { kFriend } },
        { { kMainMenu, kFriend }, kMailList, { kMainMenu, kFriend, kMailList } },
        { { kMainMenu, kCardManager }, kCardManager, { kMainMenu, kCardManager } },
        { { kOtherMenu, kFriend, kMailList }, kFightMenu, { kFightMenu } },
        { { kOtherMenu, kFriend }, kLastMainTab, { kLastMainTab } },
        { { kMainMenu, kFriend }, kNavigation, { kMainMenu, kFriend, kNavigation } },
        // An id already lower in the stack is pushed again.
        { { kMainMenu, kFriend, kMailList }, kFriend, { kMainMenu, kFriend, kMailList, kFriend } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("record " + std::to_string(row.id));
        setStack(row.before);
        plat::Layer* layer = plat::Layer::create();
        scenes->swapUIto(row.id, layer);
        EXPECT_EQ(screenStack(), row.after);
        // The current id and layer follow each call, even when the stack stays as it was.
        EXPECT_EQ(scenes->getCurUIIndex(), row.id);
        EXPECT_EQ(scenes->getCurLayer(), layer);
    }
}

// goBackUIId removes two ids, the screen being left and the one it answers, because a screen that
// opens records itself again. beforeUIId removes and answers only the top id, and preUIID reads
// the id below the top without popping.
TEST_F(SceneMgrStack, PopsAnswerTheScreenToGoBackTo)
{
    struct Row {
        const char* name;
        std::vector<int> before;
        std::function<int(SceneMgr&)> pop;
        int answer;
        std::vector<int> after;
    };
    auto goBack = [](SceneMgr& s) { return s.goBackUIId(); };
    auto before = [](SceneMgr& s) { return s.beforeUIId(); };
    // From { kMainMenu, kFriend, kMailList } goBackUIId takes off kMailList and kFriend and
    // answers kFriend. With a single id it empties the stack and falls back to kMainMenu, as it
    // does with none.
    const std::vector<Row> rows = {
        { "goBackUIId", { kMainMenu, kFriend, kMailList }, goBack, kFriend, { kMainMenu } },
        { "goBackUIId with one id", { kFriend }, goBack, kMainMenu, {} },
        { "goBackUIId with none", {}, goBack, kMainMenu, {} },
        { "beforeUIId", { kMainMenu, kFriend }, before, kFriend, { kMainMenu } },
        { "beforeUIId with none", {}, before, kMainMenu, {} },
        { "preUIID", { kMainMenu, kFriend, kMailList }, [](SceneMgr& s) { return s.preUIID(); }, kFriend,
          { kMainMenu, kFriend, kMailList } },
        { "preUIID with one id", { kFriend }, [](SceneMgr& s) { return s.preUIID(); }, kMainMenu, { kFriend } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setStack(row.before);
        EXPECT_EQ(row.pop(*scenes), row.answer);
        EXPECT_EQ(screenStack(), row.after);
    }
}

// While the mark is set, both pops answer the id stored by setPreUIIndex, leave the stack alone
// and clear the mark.
TEST_F(SceneMgrStack, ConnectErrorMarkAnswersTheLastDispatchedIdOnceWithoutPopping)
{
    const std::vector<std::function<int(SceneMgr&)>> pops = { [](SceneMgr& s) { return s.goBackUIId(); },
                                                              [](SceneMgr& s) { return s.beforeUIId(); } };
    for (const auto& pop : pops) {
        setStack({ kMainMenu, kFriend, kMailList });
        // kRankList is not on the stack, so it can only be answered from the stored id.
        scenes->setPreUIIndex(kRankList);
        scenes->setIsConnectError(true);
        EXPECT_EQ(pop(*scenes), kRankList);
        EXPECT_FALSE(scenes->getIsConnectError());
        EXPECT_EQ(screenStack(), (std::vector<int> { kMainMenu, kFriend, kMailList }));
        // The second pop works on the stack again and finds kFriend for goBackUIId or kMailList
        // for beforeUIId.
        EXPECT_NE(pop(*scenes), kRankList) << "the mark is used once";
    }
}

// A change of tab replaces the other tab's id on top of the stack instead of adding to it, so
// going back from either tab leads to the screen before both. With neither tab on top, the new id
// is pushed.
TEST_F(SceneMgrStack, AnnexAndSaleTabsShareOnePlaceOnTheStack)
{
    struct Row {
        std::vector<int> before;
        bool toAnnex;
        std::vector<int> after;
    };
    const std::vector<Row> rows = {
        { { kMainMenu, kCardSale }, true, { kMainMenu, kCardAnnex } },
        { { kMainMenu, kCardAnnex }, true, { kMainMenu, kCardAnnex } },
        { { kMainMenu }, true, { kMainMenu, kCardAnnex } },
        { {}, true, { kCardAnnex } },
        { { kMainMenu, kCardAnnex }, false, { kMainMenu, kCardSale } },
        { { kMainMenu, kCardSale }, false, { kMainMenu, kCardSale } },
        { { kMainMenu, kCardManager }, false, { kMainMenu, kCardManager, kCardSale } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.toAnnex ? "to annex" : "to sale");
        setStack(row.before);
        // The current id is whatever an earlier call left, so it is read before the change. Only
        // the stack may differ afterwards.
        int current = scenes->getCurUIIndex();
        row.toAnnex ? scenes->changeToAnnex() : scenes->changeToSale();
        EXPECT_EQ(screenStack(), row.after);
        EXPECT_EQ(scenes->getCurUIIndex(), current) << "the current id stays";
    }
    // A second change to the same tab changes nothing.
    setStack({ kMainMenu, kCardSale });
    scenes->changeToAnnex();
    scenes->changeToAnnex();
    EXPECT_EQ(screenStack(), (std::vector<int> { kMainMenu, kCardAnnex }));
}

// The boss info lies below the fight, so looking at the top id alone would miss it. The second
// stack has the behemoth info in that place, which must not count.
TEST_F(SceneMgrStack, TowerBossInfoIsFoundAnywhereOnTheStack)
{
    setStack({ kMainMenu, kTowerMain, kTowerBossInfo, kFightPlayer });
    EXPECT_TRUE(scenes->findBossInfoUIIdForTower());
    setStack({ kMainMenu, kBehemothInfo, kFightPlayer });
    EXPECT_FALSE(scenes->findBossInfoUIIdForTower());
}

// The back step and the dispatch by id: the stack before, the call, the
// stack after, what opened and what was sent.
struct DispatchRow {
    const char* name;
    std::vector<int> before;
    // Runs between setting the stack and the call, to put the data in place that the dispatch
    // reads. The test resets the user data and the connection error mark after each row.
    std::function<void()> prepare;
    std::function<void()> call;
    std::vector<int> after;
    // Screens built directly, with their arguments, compared in the order they opened.
    std::vector<std::string> opened;
    // Request types, compared without regard to order.
    std::vector<std::string> sent;
    // The id dispatched last, which tells rows apart that send the same request, such as
    // kStageMain and kStageSub.
    int preUIIndex;
};

// Sets the battle manager up for a tower fight first and then marks the result it holds, because
// the way back from that fight depends on who won.
void wonLastFight(bool won)
{
    BattleMgr::shareBattleMgr()->initForTowerBoss();
    BattleMgr::shareBattleMgr()->getResult()->setIsVictory(won);
}

// Replaces the user's stage data. In the rows below, a failed value of 3 or -1 sends the back step
// one screen further, while 0 does not.
void withStage(int failed, int type)
{
    UserStageData* stage = UserStageData::create();
    stage->setStageFailed(failed);
    stage->setStageType(type);
    UserData::sharedUserData()->setStageData(stage);
}

const std::function<void()> kBack = [] { SceneMgr::goBack(); };

// The id is captured by value because the returned function is kept in a row and runs long after
// this call has ended.
std::function<void()> byId(int id)
{
    return [id] { SceneMgr::goUIByUID(id); };
}

// The table is built on first use and holds mostly closures, so shared data is touched only when a
// row's prepare or call runs, with the fixture already up.
const std::vector<DispatchRow>& dispatchRows()
{
    auto nothing = [] {};
    // After a tower fight the back step takes off kFightResult and kFightPlayer, leaving {
    // kTowerMain, kTowerBossInfo }. A won fight pops both of these and ends at kTowerMain with an
    // empty stack; a lost one pops only kTowerBossInfo, whose screen records itself again on
    // opening. Rows that end in a request do not show the target on the stack, since the stack is
    // compared before the reply is waited for. Rows using byId skip the first pop.
    static const std::vector<DispatchRow> rows = {
        { "back from the first screen after a main tab", { kOtherMenu, kFriend }, nothing, kBack, { kOtherMenu },
          { "otherMenu()" }, {}, kOtherMenu },
        { "back from a main tab", { kOtherMenu }, nothing, kBack, {}, {}, { "MSG_GAMESERVER_MAINUI" }, kMainMenu },
        { "back from an empty stack", {}, nothing, kBack, {}, {}, { "MSG_GAMESERVER_MAINUI" }, kMainMenu },
        { "a main tab already current opens nothing", { kCardMenu }, nothing, byId(kCardMenu), { kCardMenu }, {}, {},
          kCardMenu },
        { "back after a won tower fight goes past the boss to the tower",
          { kTowerMain, kTowerBossInfo, kFightPlayer, kFightResult }, [] { wonLastFight(true); },
          kBack, {}, {}, { "MSG_BOSS_TOWER" }, kTowerMain },
        { "back after a lost tower fight reopens the boss info",
          { kTowerMain, kTowerBossInfo, kFightPlayer, kFightResult },
          [] {
              wonLastFight(false);
              UserData::sharedUserData()->getBattleData()->getBossTowerInfo()->setCurBossID(7);
          },
          kBack, { kTowerMain, kTowerBossInfo }, { "bossInfo(\"7\", 1)" }, {}, kTowerBossInfo },
        { "the tower talk is passed over", { kTowerMain, kTowerBossInfo, kTowerTalk, kFightPlayer, kFightResult },
          [] {
              wonLastFight(false);
              UserData::sharedUserData()->getBattleData()->getBossTowerInfo()->setCurBossID(3);
          },
          kBack, { kTowerMain, kTowerBossInfo }, { "bossInfo(\"3\", 1)" }, {}, kTowerBossInfo },
        { "a fight from the player info goes back past it", { kPVPList, kUserInfo, kFightPlayer, kFightResult },
          nothing, kBack, {}, {}, { "MSG_GAMESERVER_PVP" }, kPVPList },
        { "card info after a fight result skips result, replay and behemoth",
          { kBossList, kBehemothInfo, kFightPlayer, kFightResult, kCardInfo }, nothing, kBack, {}, {},
          { "MSG_GAMESERVER_BOSS" }, kBossList },
        { "card info and replays are passed over to the screen before them",
          { kMainMenu, kBossList, kCardInfo, kFightPlayer, kCardInfo }, nothing, byId(kCardInfo), { kMainMenu }, {},
          { "MSG_GAMESERVER_BOSS" }, kBossList },
        { "the awakening skips the whole fight",
          { kBossList, kBehemothInfo, kFightPlayer, kCardInfo, kFightResult, kTowerTalk }, nothing, byId(kWakenBoss),
          {}, {}, { "MSG_GAMESERVER_BOSS" }, kBossList },
        { "a lost stage run goes one screen further back", { kStageMain, kStageSub, kItemList },
          [] { withStage(3, 1); }, kBack, {}, {}, { "MSG_GAMESERVER_STAGE" }, kStageMain },
        { "a cleared stage line (-1) goes one screen further back too", { kStageMain, kStageSub, kItemList },
          [] { withStage(-1, 0); }, kBack, {}, {}, { "MSG_GAMESERVER_STAGE" }, kStageMain },
        { "a stage run still going asks for its line", { kStageMain, kStageSub, kItemList },
          [] { withStage(0, 1); }, kBack, { kStageMain }, {}, { "MSG_GAMESERVER_STAGE" },
          kStageSub },
        { "friends on the list tab", { kMainMenu, kFriend, kUserInfo }, nothing, kBack, { kMainMenu, kFriend },
          { "friendLayer(1)" }, {}, kFriend },
        { "friends on the search tab while a search list is stored", { kMainMenu, kFriend, kUserInfo },
          [] { UserData::sharedUserData()->getFriendData()->setDtFriendsSearchList(plat::Dictionary::create()); },
          kBack, { kMainMenu, kFriend }, { "friendLayer(3)" }, {}, kFriend },
        { "the explore screen of the current stage", { kBattleMain, kBigBattle, kSubBattle, kCardInfo },
          [] {
              // The explore screen takes its stage from the battle info and not from the stack, so
              // these two values must come back as its arguments.
              BattleInfoData* battle = UserData::sharedUserData()->getBattleData()->getBattleInfo();
              battle->setCurBigID(10002);
              battle->setCurSubID(4);
          },
          byId(kSubBattle), { kBattleMain, kBigBattle, kSubBattle, kCardInfo, kSubBattle },
          { "subBattle(10002, 4)" }, {}, kSubBattle },
        { "the boss log of the current behemoth", { kBossList, kBehemothInfo, kBossLog, kUserInfo },
          [] { UserData::sharedUserData()->getBehemothData()->setCurFightUID(plat::String::create("b17")); },
          kBack, { kBossList, kBehemothInfo, kBossLog }, { "bossLog(\"b17\")" }, {}, kBossLog },
        { "the behemoth info through its request", { kBossList, kBehemothInfo, kBossLog }, nothing, kBack,
          { kBossList }, {}, { "MSG_GAMESERVER_BOSS" }, kBehemothInfo },
        { "the rankings through their request", { kMainMenu, kRankList, kUserInfo }, nothing, kBack, { kMainMenu },
          {}, { "MSG_GAMESERVER_TOP10" }, kRankList },
        { "mail, PvP hub, PvP list and record through their requests", { kMainMenu }, nothing,
          [] {
              // Five dispatches in one call put several requests under way together, and only the
              // last id remains as the one dispatched last.
              for (int id : { kMailList, kPVPInfo, kPVPList, kPVPGrade, kStageMain })
                  SceneMgr::goUIByUID(id);
          },
          { kMainMenu }, {},
          { "MSG_GAMESERVER_MAIL", "MSG_GAMESERVER_PVP", "MSG_GAMESERVER_PVP", "MSG_GAMESERVER_PVP",
            "MSG_GAMESERVER_STAGE" },
          kStageMain },
        { "screens opened directly", { kMainMenu }, nothing,
          [] {
              // Each screen records itself as it opens. The first one, kRaffleMenu, counts as a
              // main tab and so replaces kMainMenu.
              for (int id : { kRaffleMenu, kIllustration, kCardAnnex, kCardSale, kCardCompose, kRaffleResult,
                              kFragmentMain })
                  SceneMgr::goUIByUID(id);
          },
          { kRaffleMenu, kIllustration, kCardAnnex, kCardSale, kCardCompose, kRaffleResult, kFragmentMain },
          { "raffleMenu()", "illustration()", "cardAnnex()", "cardSale()", "cardCompose(0)", "raffleResult()",
            "fragmentMain()" },
          {}, kFragmentMain },
        { "ids without action open nothing", { kMainMenu, kCardTroop, kItemList }, nothing, kBack, { kMainMenu }, {},
          {}, kCardTroop },
        { "the mark of a connection error goes back to the id dispatched last", { kMainMenu, kFriend, kItemList },
          [] {
              // With the mark set, the back step dispatches kMailList, which is not on the stack,
              // and leaves all three ids in place.
              SceneMgr::shareSceneMgr()->setPreUIIndex(kMailList);
              SceneMgr::shareSceneMgr()->setIsConnectError(true);
          },
          kBack, { kMainMenu, kFriend, kItemList }, {}, { "MSG_GAMESERVER_MAIL" }, kMailList },
    };
    return rows;
}

TEST_F(SceneMgrStack, BackStepAndDispatchByIdFollowThePopRules)
{
    for (const DispatchRow& row : dispatchRows()) {
        SCOPED_TRACE(row.name);
        // The list of requests grows over all rows, so each row remembers where its own begin.
        std::size_t sentBefore = requests().size();
        setStack(row.before);
        journal.clear();
        row.prepare();

        row.call();
        // The stack, the opened screens and the id are compared before any waiting, so they show
        // what the call did by itself.
        EXPECT_EQ(screenStack(), row.after);
        EXPECT_EQ(takeOpened(), row.opened);
        EXPECT_EQ(scenes->getPreUIIndex(), row.preUIIndex);
        // Waiting for the expected number of requests and then for the replies makes the list
        // complete and lets the loading count settle before both are checked.
        ASSERT_TRUE(waitForRequests(sentBefore + row.sent.size()));
        ASSERT_TRUE(settle());
        std::vector<std::string> sent = sentTypes();
        sent.erase(sent.begin(), sent.begin() + static_cast<long>(sentBefore));
        // Requests sent together travel on connections of their own.
        std::vector<std::string> expected = row.sent;
        std::sort(sent.begin(), sent.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(scenes->getLoadingCount(), 0) << "every reply hides its loading";

        // State left by a row would steer the next one; a mark still set, for example, would make
        // its back step ignore the stack.
        UserData::resetSharedUserData();
        scenes->setIsConnectError(false);
        // A screen opened directly only books its change, so one step lets it take place before
        // the next row sets its stack.
        step();
    }
}

// Going back from a won tower fight takes two dispatches, one for the id popped first and one for
// the tower it moves on to, and each must leave its own line.
TEST_F(SceneMgrStack, EveryDispatchStepIsLogged)
{
    setStack({ kTowerMain, kTowerBossInfo, kFightPlayer, kFightResult });
    wonLastFight(true);
    SceneMgr::goBack();
    std::vector<std::string> dispatched;
    for (const std::string& line : logLines()) {
        // rfind from position 0 matches only at the start of the line, so it serves as a prefix
        // test.
        if (line.rfind("uid-------->=", 0) == 0)
            dispatched.push_back(line);
    }
    EXPECT_EQ(dispatched, (std::vector<std::string> { "uid-------->=1020", "uid-------->=1016" }));
    // The second dispatch sends a request, whose reply has to be dealt with before the fixture
    // goes down.
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(settle());
}

}  // namespace

// The back step blocks input until the next screen shows or the reply comes;
// a step after which neither comes frees input again at once.
TEST_F(SceneMgrStack, TheBlockOfABackStepLastsOnlyWhileSomethingFollows)
{
    // ScreenChange means a booked scene change and Request a shown loading. Both lift the block
    // later, so only Nothing needs it lifted within the call.
    enum class Follows { Nothing, ScreenChange, Request };
    struct Row {
        const char* name;
        std::vector<int> stack;
        std::function<void()> prepare;
        std::function<void()> call;
        Follows follows;
    };
    auto nothing = [] {};
    // Nothing follows for ids without an action, for a tab already showing, and for a screen whose
    // factory is null or answers null.
    const std::vector<Row> rows = {
        { "back to the chapter list, which has no action", { kFightMenu, kBattleMain, kSubBattle }, nothing, kBack,
          Follows::Nothing },
        { "back to the mall, which has no action", { kOtherMenu, kMall, kItemList }, nothing, kBack,
          Follows::Nothing },
        { "back to the tutorial card manager", { kGuideCardManage, kGuideCardInfo }, nothing, kBack,
          Follows::Nothing },
        { "a main tab that is already showing", { kCardMenu }, nothing, byId(kCardMenu), Follows::Nothing },
        { "a screen that is not registered", { kMainMenu, kIllustration, kCardInfo },
          [] { ScreenRegistry::shared().illustration = nullptr; }, kBack, Follows::Nothing },
        { "a screen that cannot be built", { kMainMenu, kFragmentMain, kFragmentInfo },
          [] { ScreenRegistry::shared().fragmentMain = []() -> plat::Layer* { return nullptr; }; }, kBack,
          Follows::Nothing },
        { "a screen opened directly", { kOtherMenu, kFriend, kUserInfo }, nothing, kBack, Follows::ScreenChange },
        { "a screen opened through its request", { kMainMenu, kMailList, kUserInfo }, nothing, kBack,
          Follows::Request },
        { "home through its request", { kOtherMenu }, nothing, kBack, Follows::Request },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Some rows clear or replace a factory, so the recording screens are registered anew for
        // each row.
        testing_support::registerRecordingScreens(ScreenRegistry::shared(), journal);
        // The item list gives each row the same screen to start from. It opens before setStack,
        // which then puts the row's own ids in place.
        openScreen([] { SceneMgr::goItemListUI(); });
        setStack(row.stack);
        row.prepare();
        std::size_t sentBefore = requests().size();

        // The block is set before each call, so a row where nothing follows proves that the call
        // lifted it.
        scenes->canNotTouch();
        row.call();
        // These checks come before the wait, because the reply or the scene change would lift the
        // block.
        EXPECT_EQ(touchBlocked(), row.follows != Follows::Nothing) << "blocked until the next screen or the reply";
        EXPECT_EQ(scenes->isSceneChangeBooked(), row.follows == Follows::ScreenChange);
        EXPECT_EQ(loadingShown(), row.follows == Follows::Request);
        // Without a request the target is the count already reached, so the wait asks for nothing
        // new.
        ASSERT_TRUE(waitForRequests(sentBefore + (row.follows == Follows::Request ? 1 : 0)));
        ASSERT_TRUE(settle());
        step();
        // The reply has been handled and the booked change has run by now, so the block must be
        // gone in every row.
        EXPECT_FALSE(touchBlocked()) << "input stayed blocked";
        EXPECT_FALSE(loadingShown());
        journal.clear();
    }
}
