#pragma once

#include "platform/app/Director.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
class Node;
class Scene;
}  // namespace plat

// Base fixture of tests that run scenes: a clean world (the director
// included) before and after every test, and verbs that drive the frame loop.
class SceneFixture : public WorldTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Runs `frames` frames of dt seconds each.
    void tick(float dt, int frames = 1);
    // Runs 60 Hz frames covering the seconds (rounded to whole frames).
    void tickSeconds(double seconds);
    // Runs the scene as the first scene.
    void runScene(plat::Scene* scene);
    // The inspection dump of the running scene.
    [[nodiscard]] std::string dumpRunningScene() const;

    plat::Director& director = plat::Director::getInstance();
};
