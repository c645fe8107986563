#include "Classes/Common/DescribleDetailLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"

namespace {

using plat::Point;

constexpr const char* kFont = "Helvetica-Bold";
const plat::Color3B kWhite { 255, 255, 255 };
const plat::Color3B kBlack { 0, 0, 0 };

}  // namespace

DescribleDetailLayer* DescribleDetailLayer::create()
{
    auto* panel = new DescribleDetailLayer;
    return plat::finishCreate(panel, panel->init());
}

DescribleDetailLayer* DescribleDetailLayer::initWithTitle(const char* title, const char* text)
{
    if (plat::Sprite* background = plat::Sprite::create("tips/tv_bg.png")) {
        background->setPosition(Point(320.0f, 480.0f));
        addChild(background, 0);
    }
    if (title) {
        plat::LabelTTF* label = CCLabelHelper::labelWithString(title, kFont, 30.0f, Point(320.0f, 540.0f), 1.0f,
                                                               kWhite, kBlack, Point(0.5f, 1.0f));
        label->setName("title");
        addChild(label, 1);
    }
    if (text) {
        plat::LabelTTF* label = CCLabelHelper::labelWithString(text, kFont, 24.0f, Point(320.0f, 480.0f), kWhite,
                                                               Point(0.5f, 1.0f));
        label->setName("text");
        addChild(label, 1);
    }
    return this;
}
