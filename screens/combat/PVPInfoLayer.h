#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"

#include <cstdint>
#include <string>

class DescribleDetailLayer;
class ScreenRegistry;

namespace plat {
class Dictionary;
class LabelTTF;
class ProgressTimer;
}  // namespace plat

// The row of ten soul lamps: `level` lit ones, then unlit ones up to ten;
// a level above ten lights that many, as far as the screen's width (the row
// ends at the first lamp that starts at or beyond x 640, or is missing).
class SoullampLevel : public plat::Layer {
public:
    static constexpr int kLamps = 10;
    static constexpr float kScreenWidth = 640.0f;

    static SoullampLevel* soullampWithLevel(int level);
    bool initWithLevel(int level);
    ~SoullampLevel() override = default;

    [[nodiscard]] const char* getTypeName() const override { return "SoullampLevel"; }

protected:
    SoullampLevel() = default;
};

// The PvP arena's hub (screen id 1027): the PvP troop, the soul lamp with
// its effect and draws, the activity points, the season's record and time
// left, and the BC bar; on to the opponent list, the soul-lamp draw, a
// power medicine, or back.
class PVPInfoLayer : public plat::LayerColor, public PopBoxDelegate {
public:
    static constexpr const char* kStrings = "font/pvp_strings.xml";
    static constexpr const char* kSheet = "pvp/pvpui.plist";
    static constexpr int kPowerMedicineTag = 500;

    static PVPInfoLayer* create();
    ~PVPInfoLayer() override;
    bool init() override;
    bool initForPVPInfo();
    void initForGuide();
    void initTexture();
    void initUI();
    void initCard();

    // The season's time left; "" below a minute.
    [[nodiscard]] static std::string stringForLeftTime();
    // The soul lamp's effect time left; "" when it has ended.
    [[nodiscard]] static std::string stringForLeftTimeEffect();
    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);
    void updateRestore(float dt);
    void showUseBCView();

    void onOKClick(plat::Object* sender);
    void onGachaClick(plat::Object* sender);
    void onSoulLampClick(plat::Object* sender);
    void onSoulplusClick(plat::Object* sender);
    void onAddBCClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);

    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onKeyBack() override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] DescribleDetailLayer* getDetailLayer() const { return m_detail.get(); }

    [[nodiscard]] const char* getTypeName() const override { return "PVPInfoLayer"; }

protected:
    PVPInfoLayer() = default;

private:
    void toggleDetail(const char* titleKey, const char* textKey);
    void refresh();

    plat::RefPtr<plat::Dictionary> m_strings;
    plat::RefPtr<plat::ProgressTimer> m_bcBar;
    plat::RefPtr<plat::LabelTTF> m_bcLabel;
    plat::RefPtr<plat::LabelTTF> m_seasonLabel;
    plat::RefPtr<plat::LabelTTF> m_effectLabel;
    plat::RefPtr<DescribleDetailLayer> m_detail;
};

void registerPVPInfoLayer(ScreenRegistry& registry);
