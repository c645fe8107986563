#include "platform/scene/Layer.h"

#include "platform/app/Director.h"

namespace plat {

Layer* Layer::create()
{
    auto* layer = new Layer;
    return finishCreate(layer, layer->init());
}

bool Layer::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.0f, 0.0f));
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace plat
