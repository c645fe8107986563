#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

class ScreenRegistry;

namespace plat {
class MenuItem;
class MenuItemToggle;
class Object;
}  // namespace plat

// The settings screen (screen id 1039): four on/off switches for music,
// sound effects, boss notifications and local notifications. Each switch
// shows the action a tap performs: "set_close.png" while its feature is on
// (index 0), "set_open.png" while it is off (index 1).
//
// The sound switches act on SoundMgr at once and are stored when the player
// leaves through the back button or key ("BGVolForGrailwick" and
// "soundVolForGrailwick" = 1 - the volume); the notification switches go to
// UserData and to the settings store at each tap ("pushBossForGrailwick" and
// "pushForGrailwick", true when off). Leaving asks for the home screen
// through the back-to-main request; the back key does nothing while a
// request is outstanding.
class SettingLayer : public plat::Layer {
public:
    static constexpr const char* kSheet = "setting/setting.plist";
    static constexpr const char* kStrings = "font/setting_strings.xml";

    static SettingLayer* create();
    bool init() override;
    ~SettingLayer() override;

    void initTexture();
    void initUI();
    void initLayerButton();

    void onMusicClick(plat::Object* sender);
    void onEffectClick(plat::Object* sender);
    void onBossClick(plat::Object* sender);
    void onLocalClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;

    [[nodiscard]] const char* getTypeName() const override { return "SettingLayer"; }

protected:
    SettingLayer() = default;

private:
    // A switch over its "close" and "open" items, at index 0 when `on`.
    plat::MenuItemToggle* makeSwitch(plat::RefPtr<plat::MenuItem>& closeItem, plat::RefPtr<plat::MenuItem>& openItem,
                                     void (SettingLayer::*handler)(plat::Object*), bool on, float y, const char* name);

    plat::RefPtr<plat::MenuItem> m_musicClose;
    plat::RefPtr<plat::MenuItem> m_musicOpen;
    plat::RefPtr<plat::MenuItem> m_effectClose;
    plat::RefPtr<plat::MenuItem> m_effectOpen;
    plat::RefPtr<plat::MenuItem> m_bossClose;
    plat::RefPtr<plat::MenuItem> m_bossOpen;
    plat::RefPtr<plat::MenuItem> m_localClose;
    plat::RefPtr<plat::MenuItem> m_localOpen;
};

void registerSettingLayer(ScreenRegistry& registry);
