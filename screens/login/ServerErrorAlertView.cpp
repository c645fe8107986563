/*
 * Gives PageAlertView its message key, button picture and repair page, and registers a factory for
 * the alert.
 */
#include "screens/login/ServerErrorAlertView.h"

#include "app/ScreenRegistry.h"
#include "app/WebPages.h"

ServerErrorAlertView* ServerErrorAlertView::create()
{
    auto* alert = new ServerErrorAlertView;
    return plat::finishCreate(alert, alert->init());
}

bool ServerErrorAlertView::init()
{
    return initWithMessage("TypeServererror", "tips/webbt.png");
}

void ServerErrorAlertView::buttonClicked(plat::Object*)
{
    // The pointer stays valid through openPage, since a temporary string lives until the statement
    // ends.
    openPage(WebPages::repair().c_str());
}

void registerServerErrorAlertView(ScreenRegistry& registry)
{
    registry.serverErrorAlert = []() -> plat::Layer* { return ServerErrorAlertView::create(); };
}
