#pragma once

#include "platform/scene/Layer.h"

// The warning of a found behemoth: an exclamation mark, a red pulse, the
// four title letters, the behemoth's picture flaring up and a vortex; after
// 5.7 s it opens the behemoth's info screen. It holds every touch.
class BossWarnningLayer : public plat::Layer {
public:
    static constexpr float kEndsAt = 5.7f;

    static BossWarnningLayer* initWithPicID(int pictureId, int kind);

    void showAni();
    void showRedAni();
    void showRole();
    void showXuan();
    void endAni();

    bool onTouchBegan(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "BossWarnningLayer"; }

protected:
    BossWarnningLayer() = default;

private:
    void initUI();

    plat::Node* m_mark = nullptr;
    plat::Node* m_vortex = nullptr;
    plat::Node* m_picture = nullptr;
    plat::Node* m_red = nullptr;
    int m_pictureId = 0;
    int m_kind = 0;
    bool m_ended = false;
};
