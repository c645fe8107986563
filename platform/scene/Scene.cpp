/*
 * The director's window size is read once, in init, so a finished scene does not follow a later
 * change by itself.
 */
#include "platform/scene/Scene.h"

#include "platform/app/Director.h"

namespace plat {

Scene* Scene::create()
{
    auto* scene = new Scene;
    return finishCreate(scene, scene->init());
}

bool Scene::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.0f, 0.0f));
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace plat
