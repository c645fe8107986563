#pragma once

#include <gtest/gtest.h>

// The one reset point of the tests' world: every singleton and global setting
// a test can touch goes back to its state at start-up. The test main runs it
// before and after every test.
//
// Put back, among others: the package folder (none), the writable folder (a
// scratch folder of this process, emptied), the settings store (reopened on
// that folder), the log sink (standard error), the clock (the system clock),
// the random source (its unseeded start), the message box handler, the
// director with its scheduler and action manager, the input dispatchers, the
// texture and sprite-frame caches, the text metrics, the HTTP client's
// settings and requests, the host bridge and the audio engine; in test
// folders that link the game core also `UserData`, `BaseData`, `BattleMgr`,
// `SoundMgr`, `SceneMgr` with the screen registry, `GameParseNavigation`,
// the open archive and the transport's settings and requests.
//
// A singleton or global setting added to the code gets its line here, in
// TestWorld.cpp (game level) or PlatformWorld.cpp (platform level).
void resetTestWorld();

// The platform level of resetTestWorld, part of every level.
void resetPlatformWorld();

// Base of the test fixtures. The reset runs when the fixture is made, before
// its members, so a member that sets something up in its constructor (a
// CapturedLog, a ScratchPackage) keeps it for the whole test; and again in
// TearDown, while the members still live, so scenes and callbacks that point
// into the fixture go before it does. A fixture whose TearDown does more
// calls WorldTest::TearDown() last.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() { resetTestWorld(); }
    void TearDown() override { resetTestWorld(); }
};
