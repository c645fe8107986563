#pragma once

#include "platform/actions/ScaleTo.h"

namespace plat {

// Multiplies the node's scale at the start by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    [[nodiscard]] std::string describe() const override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY)
        , m_factorX(factorX)
        , m_factorY(factorY)
    {
    }

    float m_factorX;
    float m_factorY;
};

}  // namespace plat
