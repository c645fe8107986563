#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace plat {
class Action;
class Sprite;
}  // namespace plat

// The loading spinner that SceneMgr::showLoading puts over the running scene:
// the first spinner picture at (350, 840), anchored at its top-left corner,
// turning through its six pictures at 0.2 s each. While attached it takes
// every touch at priority -1000 and swallows it. One shared instance, kept
// for the whole run.
class ConnectingView : public plat::Layer {
public:
    static constexpr int kTouchPriority = -1000;

    static ConnectingView* create();
    bool init() override;

    // Marks the request outstanding (BaseData's connect flag) and starts the
    // spinner; false, doing nothing, when the sprite or the animation is missing.
    bool startLoading();
    // Clears the connect flag and stops the spinner; false as above.
    bool endLoading();

    bool onTouchBegan(plat::Touch* touch) override;
    [[nodiscard]] const char* getTypeName() const override { return "ConnectingView"; }

private:
    ConnectingView() = default;

    plat::Sprite* m_sprite = nullptr;  // a child
    plat::RefPtr<plat::Action> m_animation;
};
