#pragma once

#include "platform/actions/ActionInterval.h"
#include "platform/base/Color3B.h"

namespace plat {

// Adds signed amounts to the node's colour channels over the duration; a
// channel stops at 0 and 255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int deltaRed, int deltaGreen, int deltaBlue);

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

private:
    TintBy(float duration, int deltaRed, int deltaGreen, int deltaBlue)
        : ActionInterval(duration)
        , m_deltaRed(deltaRed)
        , m_deltaGreen(deltaGreen)
        , m_deltaBlue(deltaBlue)
    {
    }

    int m_deltaRed;
    int m_deltaGreen;
    int m_deltaBlue;
    Color3B m_from;
};

}  // namespace plat
