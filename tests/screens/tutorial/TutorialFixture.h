#pragma once

#include "screens/HomeFixture.h"

#include "Classes/utility/PackageFiles.h"
#include "data/player/UserData.h"
#include "support/PackTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The home fixture's player at the start of the tutorial: the tutorial's
// two cards, step 1, the sample tables and the picture archives.
class Tutorial : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "monpic.zip", "gachabg.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(true);
        user->setIsOtherTutorial(false);
        user->initCardForNewUser();
        user->setNewStep(1);
    }

    // Walks the steps up to `step` as the scripted actions would.
    void reach(int step)
    {
        for (int next = user->getNewStep() + 1; next <= step; ++next)
            user->updateStepForNewUser(next);
    }

    std::vector<std::string> windows() const { return windowsUnder(runningScene()); }

    UserData* user = nullptr;
};
