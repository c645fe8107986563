#pragma once

#include "platform/scene/Node.h"

namespace plat {

// The root of a tree that the director runs: the size of the design area,
// anchored at (0, 0) and positioned by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();

    bool init() override;
    [[nodiscard]] const char* getTypeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace plat
