#pragma once

#include "platform/scene/Layer.h"

// The title-and-text info panel that screens show while an info button is
// held and remove when it is released. No touch handling of its own.
class DescribleDetailLayer : public plat::Layer {
public:
    static DescribleDetailLayer* create();
    // "tips/tv_bg.png" at (320, 480); the title ("Helvetica-Bold" 30, white,
    // outlined) at (320, 540) and the text ("Helvetica-Bold" 24, white) at
    // (320, 480), both hanging from their top centre; a null title or text
    // is left out. Returns the layer.
    DescribleDetailLayer* initWithTitle(const char* title, const char* text);

    [[nodiscard]] const char* getTypeName() const override { return "DescribleDetailLayer"; }

private:
    DescribleDetailLayer() = default;
};
