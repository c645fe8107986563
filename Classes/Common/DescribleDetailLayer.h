#pragma once

#include "platform/scene/Layer.h"

// The information panel that screens show while an information button is
// held: "tips/tv_bg.png" centred at (320, 480) with a title (outlined,
// "Helvetica-Bold" 30, at (320, 540)) and a text ("Helvetica-Bold" 24, at
// (320, 480)), both white and anchored at their top centre. It takes no
// touches; the screen adds it on the press and removes it on the release.
class DescribleDetailLayer : public plat::Layer {
public:
    static DescribleDetailLayer* create();
    // Null title or text: left out. Returns this layer, or null when the
    // layer cannot be initialised.
    DescribleDetailLayer* initWithTitle(const char* title, const char* text);

    [[nodiscard]] const char* getTypeName() const override { return "DescribleDetailLayer"; }

private:
    DescribleDetailLayer() = default;
};
