/*
 * Gives a layer a colour and a size and draws it as one filled rectangle. The shorter initialisers
 * lead into the one with a width and height, which does the work for them.
 */
#include "platform/scene/LayerColor.h"

#include "platform/app/Director.h"
#include "platform/base/NumberFormat.h"
#include "platform/scene/DrawList.h"

namespace plat {

LayerColor* LayerColor::create()
{
    auto* layer = new LayerColor;
    return finishCreate(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color)
{
    auto* layer = new LayerColor;
    return finishCreate(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor;
    return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size size = Director::getInstance().getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Layer::init is named outright: a virtual init() would come back here through
    // LayerColor::init without end.
    if (!Layer::init())
        return false;
    setColor(color.rgb());
    setOpacity(color.a);
    // Comes after Layer::init, which sets the design size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawList& list) const
{
    // The payload has only the rectangle; add takes colour and opacity from the node.
    list.add(this, ColorFill { Rect(Point(), getContentSize()) });
}

std::string LayerColor::describeDrawing() const
{
    const Color3B color = getDisplayedColor();
    return "fill (" + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + ","
        + std::to_string(getDisplayedOpacity()) + ") " + formatSize(getContentSize());
}

}  // namespace plat
