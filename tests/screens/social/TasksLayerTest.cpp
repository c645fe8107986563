/*
 * Checks the task pop-up of the home screen without a server: a test builds a task record, stores
 * it in the shared user data and calls the hook that a reply would trigger. The pop-up is then
 * judged by its named labels and buttons, by the requests it sends and by whether the stored
 * record is cleared. That record is the state shared between the steps, so it has to be in place
 * before the hook runs.
 */
#include "screens/HomeFixture.h"
#include "support/ScreenReplies.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/TasksInfoData.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "platform/base/String.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "screens/home/MainMenuLayer.h"
#include "screens/social/TasksLayer.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kStrings = "font/tasks_strings.xml";

// Description and reward text are fixed, so the tests tell records apart by id, name and status.
// Status 0 leaves the claim closed, 1 opens it.
TasksInfoData* task(int id, const char* name, int status)
{
    TasksInfoData* record = TasksInfoData::create();
    record->setTaskId(id);
    record->setTaskName(plat::String::create(name));
    record->setTaskDesc(plat::String::create("Win three duels."));
    record->setBonusDesc(plat::String::create("100 soul"));
    record->setTaskStatus(status);
    return record;
}

class TasksLayerTest : public HomeFixture {
protected:
    MainMenuLayer* home() const { return currentScreenAs<MainMenuLayer>(); }
    // A task reply arrived: the record is stored and the hook runs.
    void taskArrives(TasksInfoData* record)
    {
        UserData::sharedUserData()->setTaskInfoData(record);
        scenes->updateMainMenuUIofTask();
        step();
    }
    // Counts instead of finding one, so that a second pop-up stacked on the first would show up as
    // 2.
    std::size_t popUps() const { return plat::SceneInspector::findAllOfType(runningScene(), "TasksLayer").size(); }
    bool visible(const char* name) const
    {
        plat::Node* node = find(name);
        return node && node->isVisible();
    }
};

TEST_F(TasksLayerTest, ThePopUpNamesTheTaskAndOffersTheClaimOnceComplete)
{
    openHome();
    taskArrives(task(7, "Duelist", 0));
    ASSERT_EQ(popUps(), 1u);
    EXPECT_EQ(missingPictures(), std::vector<std::string>());
    expectLabel("taskName", "Duelist");
    expectLabel("taskDesc", text(kStrings, "desc_1") + "Win three duels.");
    expectLabel("taskReward", text(kStrings, "desc_2") + "100 soul");
    EXPECT_TRUE(visible("notButton"));
    EXPECT_FALSE(visible("okButton"));
    // Drops what opening the screen sent, so the next check sees only what the tap causes.
    takeSent();
    ASSERT_TRUE(tap("notButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string>());

    taskArrives(task(8, "Champion", 1));
    EXPECT_EQ(popUps(), 1u) << "the new task replaces the shown one";
    expectLabel("taskName", "Champion");
    EXPECT_FALSE(visible("notButton"));
    EXPECT_TRUE(visible("okButton"));
    ASSERT_TRUE(tap("okButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForTaskAchieve" });
    // The claim has to carry the id of the record shown now, 8, and not the replaced 7.
    for (const google::protobuf::protocol_block& request : sentRequests())
        EXPECT_EQ(request.mgame_block().mgame_task_block().mtask_achieve_block().task_id(), 8u);
}

TEST_F(TasksLayerTest, ClosingClearsTheTaskAndRemovesThePopUp)
{
    for (const bool byKey : { false, true }) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        openHome();
        taskArrives(task(7, "Duelist", 0));
        ASSERT_EQ(popUps(), 1u);
        if (byKey) {
            // Not while a request is outstanding.
            BaseData::shareBaseData()->setIsConnect(true);
            // With the connect flag set the key is ignored, so the count stays at 1.
            pressBack();
            step();
            EXPECT_EQ(popUps(), 1u);
            BaseData::shareBaseData()->setIsConnect(false);
            pressBack();
        } else {
            ASSERT_TRUE(tap("backButton"));
        }
        // Read before the next frame: the record goes with the tap or key itself, while the
        // pop-up's removal is checked one step later.
        EXPECT_EQ(UserData::sharedUserData()->getTaskInfoData(), nullptr);
        step();
        EXPECT_EQ(popUps(), 0u);
        EXPECT_EQ(home()->getTasksUILayer(), nullptr);
        expectNoPopBox();
        // It does not come back until a reply stores a task again.
        scenes->updateMainMenuUIofTask();
        step();
        EXPECT_EQ(popUps(), 0u);
    }
}

TEST_F(TasksLayerTest, TheHomeScreenBelowGetsNoTouchWhileItShows)
{
    openHome();
    taskArrives(task(7, "Duelist", 0));
    takeSent();
    // One tap goes by name and one by position; neither may send a request through the pop-up.
    ASSERT_TRUE(tap("cardPanel"));
    tapAt(plat::Point(296, 614));
    EXPECT_EQ(takeSent(), std::vector<std::string>());
}

TEST_F(TasksLayerTest, TheTaskHookActsOnlyOnTheHomeScreen)
{
    // The record is stored and the hook called as usual, so only the current screen differs from
    // the tests above.
    open([] { SceneMgr::goSettingUI(); });
    taskArrives(task(7, "Duelist", 0));
    EXPECT_EQ(popUps(), 0u);
    EXPECT_EQ(currentScreen(), ScreenId::kSetting);
}

}  // namespace
