#pragma once

#include "platform/actions/ActionInterval.h"

namespace plat {

// Scales the node from its scale at the start to the given scale x and y.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration)
        , m_endX(scaleX)
        , m_endY(scaleY)
    {
    }

    float m_endX;
    float m_endY;
    float m_startX = 1.0f;
    float m_startY = 1.0f;
};

}  // namespace plat
