#pragma once

#include "platform/base/Color4B.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/LayerColor.h"
#include "screens/common/ScreenKit.h"

namespace plat {
class Dictionary;
class LabelTTF;
class MenuItem;
class Object;
}  // namespace plat

// The home screen's current-task pop-up: a dimmed full-screen overlay with a
// panel naming the task (UserData::getTaskInfoData), its description and
// reward, and a claim button once the task is complete (status not 0), a
// "not complete" button before.
//
// It takes every touch at priority -128 and swallows it, so the screen below
// gets none; its own buttons still answer. Closing (its button, or the back
// key unless a request is outstanding) clears the task record and asks the
// home screen to remove it (SceneMgr::updateMainMenuUIofTask).
class TasksLayer : public plat::LayerColor {
public:
    static constexpr int kTouchPriority = screen_kit::kModalPriority;
    static constexpr const char* kSheet = "questui.plist";
    static constexpr const char* kStrings = "font/tasks_strings.xml";

    // An empty pop-up (the colour layer's plain init); null when that fails.
    static TasksLayer* create();
    // Builds the pop-up as a colour layer of the colour and size, with its
    // back key, pictures, texts and touch; null when the layer cannot be
    // initialised.
    TasksLayer* tasksInitWithColor(const plat::Color4B& colour, float width, float height);
    ~TasksLayer() override;

    void initTexture();
    void initUI();
    // The texts and the button shown, from the task record.
    void updateTaskUI();

    void onOkClick(plat::Object* sender);
    void onNotClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(plat::Touch* touch) override;
    void onKeyBack() override;

    virtual plat::Dictionary* getXmlstring() const { return m_Xmlstring; }
    virtual void setXmlstring(plat::Dictionary* value) { m_Xmlstring = value; }

    [[nodiscard]] const char* getTypeName() const override { return "TasksLayer"; }

protected:
    TasksLayer() = default;

private:
    [[nodiscard]] std::string text(const char* key) const;

    plat::RefPtr<plat::Dictionary> m_Xmlstring;
    plat::RefPtr<plat::LabelTTF> m_nameLabel;
    plat::RefPtr<plat::LabelTTF> m_descLabel;
    plat::RefPtr<plat::LabelTTF> m_rewardLabel;
    plat::RefPtr<plat::MenuItem> m_notButton;
    plat::RefPtr<plat::MenuItem> m_okButton;
};
