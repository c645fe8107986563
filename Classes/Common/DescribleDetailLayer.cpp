/*
 * Fills a plain layer with a background picture, a title and a text at fixed positions. A caller
 * first gets an empty layer from create and then calls initWithTitle once, since a further call
 * would add a second set of children.
 */
#include "Classes/Common/DescribleDetailLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"

namespace {

constexpr const char* kFont = "Helvetica-Bold";
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kOutline(0, 0, 0);
constexpr float kOutlineWidth = 1.0f;

}  // namespace

DescribleDetailLayer* DescribleDetailLayer::create()
{
    auto* layer = new DescribleDetailLayer;
    return plat::finishCreate(layer, layer->init());
}

DescribleDetailLayer* DescribleDetailLayer::initWithTitle(const char* title, const char* text)
{
    if (!Layer::init())
        return nullptr;
    // A missing picture only leaves out the background; the labels are still added.
    if (plat::Sprite* background = plat::Sprite::create("tips/tv_bg.png")) {
        background->setPosition(320.0f, 480.0f);
        background->setName("background");
        addChild(background, 0);
    }
    if (title) {
        plat::LabelTTF* label = CCLabelHelper::labelWithString(title, kFont, 30.0f, plat::Point(320.0f, 540.0f),
                                                               kOutlineWidth, kWhite, kOutline,
                                                               plat::Point(0.5f, 1.0f));
        label->setName("title");
        addChild(label, 1);
    }
    // This label has no outline, unlike the title. Anchored at its top edge, it grows downwards
    // from y 480 as the text gets taller.
    if (text) {
        plat::LabelTTF* label = plat::LabelTTF::create(text, kFont, 24.0f);
        label->setAnchorPoint({ 0.5f, 1.0f });
        label->setPosition(320.0f, 480.0f);
        label->setName("text");
        addChild(label, 1);
    }
    return this;
}
