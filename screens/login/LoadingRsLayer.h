#pragma once

#include "platform/scene/Layer.h"

class ScreenRegistry;

namespace plat {
class LabelTTF;
}

// The resource loading screen, opened by the logo screen without a screen
// id. It copies the six resource archives from the app package into the
// writable folder, loads the sixteen static tables of "data.zip" at its
// first one-second tick (behind the spinner) and shows its start prompt at
// the second. A tap after that logs in again with the named account stored
// on the device or, without one (or for a device-bound account), opens the
// login navigation screen.
class LoadingRsLayer : public plat::Layer {
public:
    // What the screen has done so far.
    static constexpr int kStepStart = 0;
    static constexpr int kStepTablesLoaded = 1;
    static constexpr int kStepPromptShown = 2;
    static constexpr float kTickSeconds = 1.0f;
    static constexpr int kBuildNumber = 20140730;
    static constexpr const char* kVersion = "1.2.1";

    static LoadingRsLayer* create();
    ~LoadingRsLayer() override;

    bool init() override;
    // The border art of tall and tablet frames.
    void initLayerButton();

    // The one-second step: the tables first, then the start prompt.
    void Tick(float elapsed);
    // Reads the sixteen tables into BaseData; a table that cannot be read
    // stays unset.
    void LoadDataZip();
    // The music and the blinking start prompt; taps count from now on.
    void clickStart();
    // The tap: the stored named account's login, or the navigation screen.
    void readData();

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] int getStep() const { return m_step; }
    [[nodiscard]] const char* getTypeName() const override { return "LoadingRsLayer"; }

private:
    LoadingRsLayer() = default;

    int m_step = kStepStart;
    plat::LabelTTF* m_buildLabel = nullptr;
    plat::LabelTTF* m_versionLabel = nullptr;
};

void registerLoadingRsLayer(ScreenRegistry& registry);
