#include "screens/ScreenList.h"

#include "Classes/Common/AlertViewInput.h"
#include "Classes/Common/CardFullAlert.h"
#include "app/ScreenRegistry.h"
#include "screens/login/ServerErrorAlertView.h"
#include "screens/login/VersionAlertView.h"

// Each screen's header declares its registration function next to its
// class; add its line here, grouped by area like the registry's slots.
void registerAllScreens(ScreenRegistry& registry)
{
    // Login: logo, resource loading, navigation, server list.
    // Home: home screen, category menus, settings.
    // Combat, cards and equipment, social and commerce, tutorial.
    // Alerts.
    registerCardFullAlert(registry);
    registerVersionAlertView(registry);
    registerServerErrorAlertView(registry);
    registerAlertViewInput(registry);
}
