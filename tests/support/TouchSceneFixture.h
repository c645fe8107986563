#pragma once

#include "platform/input/TouchInjector.h"
#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace plat {
class Scene;
}  // namespace plat

// A scene fixture for input tests: the shared touch and key-pad dispatchers
// start and end empty (the world reset), a scene runs from the start, and `finger` drives the
// shared touch dispatcher. `log` is a journal for the handlers of a test;
// takeLog returns it joined by spaces and clears it.
class TouchSceneFixture : public SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string takeLog();

    plat::Scene* scene = nullptr;
    plat::TouchInjector finger;
    std::vector<std::string> log;
};
