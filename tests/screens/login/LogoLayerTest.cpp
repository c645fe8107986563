#include "screens/login/LogoLayer.h"

#include "app/SceneMgr.h"
#include "platform/scene/Scene.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

class LogoScreen : public ScreenFixture {
protected:
    [[nodiscard]] int opacityOf(const char* name) const
    {
        plat::Node* logo = find(name);
        return logo ? logo->getOpacity() : -1;
    }
    [[nodiscard]] std::string screenType() const
    {
        plat::Scene* scene = runningScene();
        return scene && scene->getChildrenCount() ? scene->getChildren().front()->getTypeName() : "";
    }
};

TEST_F(LogoScreen, ShowsEachLogoForASecondThenOpensTheResourceLoadingScreen)
{
    openScreen([] { SceneMgr::goLogoUI(); });
    ASSERT_EQ(screenType(), "LogoLayer");
    EXPECT_EQ(opacityOf("logo1"), 255);
    EXPECT_EQ(opacityOf("logo2"), 0);

    step(54);  // 0.9 s
    EXPECT_EQ(opacityOf("logo1"), 255);
    EXPECT_EQ(opacityOf("logo2"), 0);

    step(12);  // 1.1 s
    EXPECT_EQ(opacityOf("logo1"), 0);
    EXPECT_EQ(opacityOf("logo2"), 255);

    step(48);  // 1.9 s
    EXPECT_EQ(screenType(), "LogoLayer");
    EXPECT_EQ(opacityOf("logo2"), 255);

    step(8);  // past 2 s, and the frame that switches
    EXPECT_EQ(screenType(), "LoadingRsLayer");
    // Neither screen has an id: the stack stays empty.
    EXPECT_EQ(currentScreen(), SceneMgr::kNoScreenId);
    EXPECT_TRUE(screenStack().empty());
}

}  // namespace
