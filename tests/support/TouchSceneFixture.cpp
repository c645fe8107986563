/*
 * Opens an empty running scene for each input test, drops the pointer before the base teardown,
 * and turns the handlers' journal into one comparable string.
 */
#include "support/TouchSceneFixture.h"

#include "platform/scene/Scene.h"

void TouchSceneFixture::SetUp()
{
    SceneFixture::SetUp();
    scene = plat::Scene::create();
    runScene(scene);
}

void TouchSceneFixture::TearDown()
{
    scene = nullptr;
    SceneFixture::TearDown();
}

std::string TouchSceneFixture::takeLog()
{
    std::string text;
    for (const std::string& line : log)
        text += (text.empty() ? "" : " ") + line;
    log.clear();
    return text;
}
