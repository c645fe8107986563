/*
 * Gives PageAlertView the message, button picture and page for an outdated client, and registers a
 * factory for the alert.
 */
#include "screens/login/VersionAlertView.h"

#include "app/ScreenRegistry.h"
#include "app/WebPages.h"
#include "platform/base/Log.h"

#include <string>

VersionAlertView* VersionAlertView::create()
{
    auto* alert = new VersionAlertView;
    return plat::finishCreate(alert, alert->init());
}

bool VersionAlertView::init()
{
    return initWithMessage("TypeVersionerror", "tips/versionbt.png");
}

void VersionAlertView::buttonClicked(plat::Object*)
{
    // The local copy ensures that the logged address and the opened one are the same.
    const std::string address = WebPages::update();
    plat::log("%s", address.c_str());
    openPage(address.c_str());
}

void registerVersionAlertView(ScreenRegistry& registry)
{
    registry.versionAlert = []() -> plat::Layer* { return VersionAlertView::create(); };
}
