#pragma once

#include "platform/scene/Layer.h"

#include <cstddef>
#include <string>

namespace plat {
class Dictionary;
class LabelTTF;
}  // namespace plat

// A story of the talk table told line by line: each line typed out under
// its speaker's portrait and name, one character every 0.1 s. A tap
// completes the line or moves on; after the last line, or at once through
// the skip button (always there, whatever the table holds), `finish` runs
// once. The tower's stories and the tutorial's talks are its two kinds.
class TalkView : public plat::Layer {
public:
    static constexpr float kTick = 0.1f;
    static constexpr int kPortraitTag = 0;

    ~TalkView() override;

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

protected:
    // The view keeps its sheets for the next screen when that is `screenId`.
    explicit TalkView(int screenId) : m_screenId(screenId) {}
    bool initWithTalkID(int talkId);
    // Where the story leads once it is over (input is blocked by then).
    virtual void finish() = 0;
    // The z order of the skip button's menu.
    [[nodiscard]] virtual int skipMenuZ() const { return 5; }

private:
    [[nodiscard]] plat::Dictionary* entry() const;
    void showTyped();
    void end();

    int m_screenId = 0;
    int m_talkId = 0;
    int m_line = 0;
    std::size_t m_typed = 0;
    std::size_t m_units = 0;
    int m_lines = 0;
    plat::LabelTTF* m_textLabel = nullptr;
    plat::LabelTTF* m_nameLabel = nullptr;
    std::string m_text;
    bool m_done = false;
};
