#include "screens/ScreenList.h"

#include "app/ScreenRegistry.h"

// Each screen's header declares its registration function next to its
// class; add its line here, grouped by area like the registry's slots.
void registerAllScreens(ScreenRegistry& registry)
{
    (void)registry;
    // Login: logo, resource loading, navigation, server list.
    // Home: home screen, category menus, settings.
    // Combat, cards and equipment, social and commerce, tutorial, alerts.
}
