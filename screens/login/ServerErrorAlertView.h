#pragma once

#include "screens/login/PageAlertView.h"

class ScreenRegistry;

// The alert of a server-side error (SceneMgr::showServerErrorView):
// "TypeServererror" with the button "tips/webbt.png", which has the host
// open the repair page.
class ServerErrorAlertView : public PageAlertView {
public:
    static ServerErrorAlertView* create();
    bool init() override;

    void buttonClicked(plat::Object* sender) override;

    [[nodiscard]] const char* getTypeName() const override { return "ServerErrorAlertView"; }

private:
    ServerErrorAlertView() = default;
};

// Fills the registry's serverErrorAlert slot.
void registerServerErrorAlertView(ScreenRegistry& registry);
