#include "app/ScreenRegistry.h"

ScreenRegistry& ScreenRegistry::shared()
{
    static ScreenRegistry* registry = new ScreenRegistry;  // lives for the whole run
    return *registry;
}
