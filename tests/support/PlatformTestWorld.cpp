#include "support/TestWorld.h"

// Test folders that build on the platform layer alone have only its level.
void resetTestWorld() { resetPlatformWorld(); }
