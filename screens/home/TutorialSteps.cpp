/*
 * Checks the step held in UserData before a button may move the tutorial on.
 */
#include "screens/home/TutorialSteps.h"

#include "app/SceneMgr.h"
#include "data/player/UserData.h"

#include <algorithm>

namespace tutorial_steps {

bool isRunning()
{
    return UserData::sharedUserData()->getIsNewUser();
}

bool advance(std::initializer_list<int> from, int to)
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsNewUser() || std::find(from.begin(), from.end(), user->getNewStep()) == from.end())
        return false;
    // Must come first: goSceneForGuide takes no step argument.
    user->updateStepForNewUser(to);
    SceneMgr::goSceneForGuide();
    return true;
}

}  // namespace tutorial_steps
