#pragma once

#include "platform/sprites/Sprite.h"

// The element icon of the card in play: the frame "elm_%d.png" of
// "info/elm.plist" for elements 1 to 6. An element whose frame the sheet
// lacks leaves the icon as it was.
class ElementSprite : public plat::Sprite {
public:
    static ElementSprite* create(int element);
    bool initWithElement(int element);
    void updateElement(int element);
    [[nodiscard]] int getElement() const { return m_element; }

    [[nodiscard]] const char* getTypeName() const override { return "ElementSprite"; }

protected:
    ElementSprite() = default;

private:
    int m_element = 0;
};
