#pragma once

#include "screens/login/PageAlertView.h"

class ScreenRegistry;

// The alert of a client too old for the server (SceneMgr::
// showVersionUpdateView): "TypeVersionerror" with the button
// "tips/versionbt.png", which has the host open the update page.
class VersionAlertView : public PageAlertView {
public:
    static VersionAlertView* create();
    bool init() override;

    void buttonClicked(plat::Object* sender) override;

    [[nodiscard]] const char* getTypeName() const override { return "VersionAlertView"; }

private:
    VersionAlertView() = default;
};

// Fills the registry's versionAlert slot.
void registerVersionAlertView(ScreenRegistry& registry);
