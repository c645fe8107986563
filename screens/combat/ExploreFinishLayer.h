#pragma once

#include "platform/scene/Layer.h"

class ExploreFinishDelegate {
public:
    virtual ~ExploreFinishDelegate() = default;
    virtual void afterFinish() {}
};

// A stage brought to 100 %: the background grows in, the four title letters
// slam in, and a tap once they are in tells the delegate and removes the
// layer. It takes every touch at -128 while it shows.
class ExploreFinishLayer : public plat::Layer {
public:
    static constexpr float kFinishedAt = 2.9f;

    static ExploreFinishLayer* initWithTarget(plat::Node* owner);

    void setDelegate(ExploreFinishDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] bool getIsFinished() const { return m_finished; }
    void finishAni();

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onEnter() override;

    [[nodiscard]] const char* getTypeName() const override { return "ExploreFinishLayer"; }

protected:
    ExploreFinishLayer() = default;

private:
    plat::Node* m_owner = nullptr;
    ExploreFinishDelegate* m_delegate = nullptr;
    bool m_finished = false;
    bool m_started = false;
};
