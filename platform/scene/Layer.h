#pragma once

#include "platform/scene/Node.h"

namespace plat {

// The base of screens and panels: a node the size of the design area
// (Director::getWinSize when it is made), anchored at (0, 0) and positioned
// by its bottom-left corner. Touch and key handling attach through onEnter
// and onExit in the input layer.
class Layer : public Node {
public:
    static Layer* create();

    bool init() override;
    [[nodiscard]] const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

}  // namespace plat
