#pragma once

#include "data/player/UserData.h"
#include "platform/settings/SettingsStore.h"

namespace testing_support {

// A player past the tutorial who has seen every one-time tip of the home
// screen, level 30 with both bars half full: the state the home screen's
// tests and its benchmark open it in. Header only, so the benchmark, which
// links no test framework, can use it.
inline void makeSeasonedHomePlayer()
{
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    for (const char* key : { "tutorialKeyFrist", "tutorialKeyEquip", "tutorialKeyStore1", "tutorialKeyStore2",
                             "tutorialKeyStage" })
        settings.setBool(key, true);
    UserData* user = UserData::sharedUserData();
    user->setIsNewUser(false);
    user->setLevel(30);
    user->setStamina(40);
    user->setMaxStamina(80);
    user->setPower(10);
    user->setMaxPower(20);
}

}  // namespace testing_support
