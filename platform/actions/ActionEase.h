#pragma once

#include "platform/actions/ActionInterval.h"
#include "platform/base/RefPtr.h"

namespace plat {

// Wraps an action and reshapes its progress with an easing curve: the inner
// action gets ease(progress), exactly 0 at the start and 1 at the end. The
// curves here rise steadily, so sequences inside them stay in order.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;
    [[nodiscard]] std::string describe() const override;

    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    explicit ActionEase(ActionInterval* inner);

    [[nodiscard]] virtual double ease(double progress) const = 0;
    [[nodiscard]] virtual std::string easeName() const = 0;

private:
    RefPtr<ActionInterval> m_inner;
};

}  // namespace plat
