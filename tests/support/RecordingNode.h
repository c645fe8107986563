#pragma once

#include "platform/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

// A node that writes what happens to it into a shared journal: "enter X",
// "finish X" (enter transition finished), "exit X", "tick X" (its scheduled
// callback), "update X", "~X" (destroyed). Hooks may run extra code to
// change the tree from inside a callback. It also keeps what the frame and
// progress actions hand it.
class RecordingNode : public plat::Node {
public:
    using Journal = std::vector<std::string>;
    using Hook = std::function<void(RecordingNode*)>;

    static RecordingNode* create(const std::string& label, Journal* journal);
    ~RecordingNode() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    void tick(float dt);

    void applyAnimationFrame(plat::Object* frame) override;
    [[nodiscard]] plat::Object* currentAnimationFrame() const override { return m_frame; }
    void applyProgressPercentage(float percentage) override { m_percentage = percentage; }
    [[nodiscard]] float currentProgressPercentage() const override { return m_percentage; }

    [[nodiscard]] const char* getTypeName() const override { return "Recording"; }
    void describeExtra(std::string& line) const override { line += " label=" + m_label; }

    [[nodiscard]] const std::string& label() const { return m_label; }
    // The text of the frame shown (frames are plat::String objects in tests).
    [[nodiscard]] std::string frameText() const;
    [[nodiscard]] const std::vector<std::string>& framesShown() const { return m_framesShown; }

    Hook onEnterDo;
    Hook onFinishDo;
    Hook onExitDo;

private:
    RecordingNode(const std::string& label, Journal* journal)
        : m_label(label)
        , m_journal(journal)
    {
    }

    std::string m_label;
    Journal* m_journal;
    plat::RefPtr<plat::Object> m_frame;
    std::vector<std::string> m_framesShown;
    float m_percentage = 0.0f;
};
