/*
 * Moves test time by stepping the shared director in fixed frames, and reads the running scene
 * back as text.
 */
#include "support/SceneFixture.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"

#include <cmath>

void SceneFixture::tick(float dt, int frames)
{
    for (int i = 0; i < frames; ++i)
        director.step(dt);
}

void SceneFixture::tickSeconds(double seconds)
{
    // 0.51 s is 30.6 frames, so 31 run.
    tick(kFrame, static_cast<int>(std::lround(seconds * 60.0)));
}

void SceneFixture::runScene(plat::Scene* scene) { director.runWithScene(scene); }

std::string SceneFixture::dumpRunningScene() const
{
    return plat::SceneInspector::dump(director.getRunningScene());
}
