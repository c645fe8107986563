/*
 * Runs tutorial steps from a small table of its own and checks where each leads: a talk, a screen,
 * the card manager's next window or the end of the tutorial. SetUp swaps the table into the shared
 * base data and TearDown puts the previous one back. A step runs by storing its number in the user
 * data and then calling the scene manager, and the outcome is read from the journal and the
 * server's requests.
 */
#include "NavigationFixture.h"
#include "support/ScreenReplies.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/tables/BaseData.h"
#include "data/player/UserData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/settings/SettingsStore.h"

#include "protocol_block.pb.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ScreenId;

// A tutorial table of a few steps, in place of the sample pack's while a
// test runs.
class SceneMgrTutorial : public NavigationFixture {
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        m_previous = BaseData::shareBaseData()->getdtTutorialData();
        plat::Dictionary* steps = plat::Dictionary::create();
        // Type 1 opens a talk, 2 a screen by its id, 3 moves the card manager on and 4 ends the
        // tutorial. Type 7 is there as one without an effect.
        addStep(steps, 3, "1", "5");
        addStep(steps, 6, "2", "1043");
        addStep(steps, 16, "3", "0");
        addStep(steps, 40, "4", "0");
        addStep(steps, 41, "7", "1001");
        BaseData::shareBaseData()->setdtTutorialData(steps);
    }
    void TearDown() override
    {
        // The base data is shared, so the previous table must be back before later tests read it.
        BaseData::shareBaseData()->setdtTutorialData(m_previous);
        NavigationFixture::TearDown();
    }

    static void addStep(plat::Dictionary* steps, int step, const char* type, const char* content)
    {
        plat::Dictionary* entry = plat::Dictionary::create();
        entry->setObject(plat::String::create(type), "type");
        entry->setObject(plat::String::create(content), "content_id");
        steps->setObject(entry, step);
    }

    static void runStep(int step)
    {
        // goSceneForGuide takes no argument and reads the step from the user data, so the step has
        // to be stored first.
        UserData::sharedUserData()->setNewStep(step);
        SceneMgr::goSceneForGuide();
    }

private:
    // Keeps the previous table alive while the shared data refers to the replacement.
    plat::RefPtr<plat::Dictionary> m_previous;
};

TEST_F(SceneMgrTutorial, EachKindOfStepOpensTalkScreenOrNextWindow)
{
    runStep(3);
    // The talk receives the content id and then the step number.
    EXPECT_EQ(takeOpened(), std::vector<std::string> { "guideTalk(5, 3)" });
    EXPECT_EQ(currentScreen(), kGuideTalk);

    runStep(6);
    EXPECT_EQ(takeOpened(), std::vector<std::string> { "guideBattleMain()" });

    // Type 3 moves the tutorial card manager's window, when it shows.
    runStep(16);
    EXPECT_TRUE(journal.empty());
    openScreen([] { SceneMgr::goGuideCardMangerUIWithType(2); });
    journal.clear();
    runStep(16);
    EXPECT_EQ(journal, std::vector<std::string> { "guideCardManage: guideCardManageNextStep()" });
    journal.clear();

    // Another type, or a step the table does not hold, does nothing.
    for (int step : { 41, 99 }) {
        // Step 41 carries a content id, yet its type alone decides that nothing opens.
        runStep(step);
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(requests().empty());
    }
}

TEST_F(SceneMgrTutorial, LastStepEndsTheTutorialAndLogsIntoTheGame)
{
    UserData* user = UserData::sharedUserData();
    user->setIsNewUser(true);
    runStep(40);
    EXPECT_FALSE(user->getIsNewUser());
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    // Reopening makes the store read the file again, so a flag held only in memory would not pass.
    settings.reopen();
    EXPECT_TRUE(settings.getBool("tutorialForGrailwick")) << "written and flushed";
    EXPECT_FALSE(loadingShown()) << "the game login shows no loading";

    ASSERT_TRUE(waitForRequests(1));
    const google::protobuf::game_block login = requests()[0].envelope.mgame_block();
    EXPECT_EQ(login.type(), google::protobuf::game_block::MSG_LOGIN_GAME);
    EXPECT_TRUE(login.is_tutorial());
    ASSERT_TRUE(settle());
}

// The tutorial has its own dispatch: kOtherMenu opens nothing here, although the ordinary dispatch
// opens that screen.
TEST_F(SceneMgrTutorial, TutorialScreensById)
{
    struct Row {
        int id;
        const char* opened;  // null: nothing
    };
    const std::vector<Row> rows = {
        { kMainMenu, "mainMenu()" },
        { kFightMenu, "fightMenu()" },
        { kCardMenu, "cardMenu()" },
        { kCardAnnex, "cardAnnex()" },
        { kCardTroop, "cardTroop()" },
        { kPVPInfo, "pvpInfo()" },
        { kGuideFightPlayer, "fightPlayer()" },
        { kGuideBigBattle, "guideBigBattle(10001)" },
        { kGuideSubBattle, "guideSubBattle(10001, 1)" },
        { kGuideBattleMain, "guideBattleMain()" },
        { kGuideRaffleMenu, "guideRaffleMenu()" },
        { kGuidePVPList, "guidePVPList()" },
        { kOtherMenu, nullptr },
        { kCardInfo, nullptr },
        { kGuideTalk, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        setStack({ kGuideTalk });
        journal.clear();
        SceneMgr::goGuideUIByUID(row.id);
        std::vector<std::string> opened = takeOpened();
        if (row.opened)
            EXPECT_EQ(opened, std::vector<std::string> { row.opened });
        else
            EXPECT_TRUE(opened.empty());
    }
    // Opening the two explore screens also stores their stage as the current one.
    BattleInfoData* battle = UserData::sharedUserData()->getBattleData()->getBattleInfo();
    EXPECT_EQ(battle->getCurBigID(), 10001);
    EXPECT_EQ(battle->getCurSubID(), 1);
}

}  // namespace
