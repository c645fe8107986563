#include "support/TouchSceneFixture.h"

#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Scene.h"

namespace {

void clearInput()
{
    plat::TouchDispatcher::getInstance().cancelAllTouches();
    plat::TouchDispatcher::getInstance().removeAllHandlers();
    plat::KeypadDispatcher::getInstance().removeAllHandlers();
}

}  // namespace

void TouchSceneFixture::SetUp()
{
    SceneFixture::SetUp();
    clearInput();
    scene = plat::Scene::create();
    runScene(scene);
}

void TouchSceneFixture::TearDown()
{
    clearInput();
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
