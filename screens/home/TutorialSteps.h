#pragma once

#include <initializer_list>

// The tutorial buttons of the home screen and its menus: a button that moves
// the first-run tutorial on acts only at the steps that lead to its own.
namespace tutorial_steps {

// Whether the first-run tutorial runs (UserData::getIsNewUser).
[[nodiscard]] bool isRunning();

// While the tutorial runs at one of the steps `from`: moves it to `to`
// (UserData::updateStepForNewUser) and runs that step
// (SceneMgr::goSceneForGuide); true. At any other step it does nothing and
// answers false, so no later screen reads data the tutorial has not made.
bool advance(std::initializer_list<int> from, int to);

}  // namespace tutorial_steps
