#pragma once

#include "platform/scene/Layer.h"

#include <cstddef>
#include <string>

class ScreenRegistry;

namespace plat {
class Dictionary;
class LabelTTF;
}  // namespace plat

// A tower floor's story (screen id 1050): the lines of one talk of the talk
// table, each typed out under its speaker's portrait and name, one
// character every 0.1 s. A tap completes the line or moves on; after the
// last line, or at once through the skip button, mode 1 starts the fight
// replay and any other mode goes back.
class TowerTalkView : public plat::Layer {
public:
    static constexpr float kTick = 0.1f;
    static constexpr int kPortraitTag = 0;

    static TowerTalkView* createWithTalkID(int talkId, int mode);
    ~TowerTalkView() override;
    bool initWithTalkID(int talkId, int mode);

    void initTexture();
    void initUI();
    void updateTalk();
    void printText(float dt);
    [[nodiscard]] static plat::Point posForType(int type);
    void goToUI();
    void onOKClick(plat::Object* sender);

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] int getLineIndex() const { return m_line; }
    [[nodiscard]] int getLineCount() const { return m_lines; }
    [[nodiscard]] std::size_t getTypedUnits() const { return m_typed; }
    [[nodiscard]] std::size_t getUnitCount() const { return m_units; }
    [[nodiscard]] std::string getShownText() const;

    [[nodiscard]] const char* getTypeName() const override { return "TowerTalkView"; }

protected:
    TowerTalkView() = default;

private:
    [[nodiscard]] plat::Dictionary* entry() const;
    void showTyped();

    int m_talkId = 0;
    int m_line = 0;
    std::size_t m_typed = 0;
    std::size_t m_units = 0;
    int m_lines = 0;
    plat::LabelTTF* m_textLabel = nullptr;
    plat::LabelTTF* m_nameLabel = nullptr;
    std::string m_text;
    int m_mode = 0;
};

void registerTowerTalkView(ScreenRegistry& registry);
