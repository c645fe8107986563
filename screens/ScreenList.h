#pragma once

class ScreenRegistry;

// Hands every screen's factory and update hooks to the registry: one line
// per screen's registration function. The desktop host and the screen-test
// fixture call it at start-up (see docs/screens.md).
void registerAllScreens(ScreenRegistry& registry);
