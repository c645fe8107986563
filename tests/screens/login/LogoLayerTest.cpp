/*
 * Plays the start-up logo screen by stepped frames, 60 to the second. Both logos are in the scene
 * from the start and change places by opacity after one second, and after two seconds the resource
 * loading screen follows. The second test checks that the picture of the second logo is not
 * decoded until it is shown.
 */
#include "screens/login/LogoLayer.h"

#include "app/SceneMgr.h"
#include "platform/graphics/Texture2D.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

class LogoScreen : public ScreenFixture {
protected:
    [[nodiscard]] int opacityOf(const char* name) const
    {
        plat::Node* logo = find(name);
        // The -1 lies outside the opacity range of 0 to 255, so a missing logo is not taken for an
        // invisible one.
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

    // 54 + 12 + 48 + 8 makes 122 frames, about 2.03 s.
    step(8);  // past 2 s, and the frame that switches
    EXPECT_EQ(screenType(), "LoadingRsLayer");
    // Neither screen has an id: the stack stays empty.
    EXPECT_EQ(currentScreen(), SceneMgr::kNoScreenId);
    EXPECT_TRUE(screenStack().empty());
}

// Start-up decodes the first logo only; the second is decoded as its turn
// comes.
TEST_F(LogoScreen, TheSecondLogoIsDecodedWhenItIsFirstShown)
{
    plat::TextureCache* textures = plat::TextureCache::sharedTextureCache();
    openScreen([] { SceneMgr::goLogoUI(); });
    EXPECT_NE(textures->textureForKey("logo640x960_1.png"), nullptr);
    EXPECT_EQ(textures->textureForKey("logo640x960_2.png"), nullptr);
    // The node is there already; it is only its picture that has not been decoded.
    ASSERT_NE(find("logo2"), nullptr);

    step(66);  // 1.1 s
    plat::Texture2D* second = textures->textureForKey("logo640x960_2.png");
    ASSERT_NE(second, nullptr);
    auto* logo = dynamic_cast<plat::Sprite*>(find("logo2"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getTexture(), second);
    // A sprite that gets its texture late must take on its size as well, or the logo would be
    // drawn with wrong bounds.
    EXPECT_EQ(logo->getContentSize(), second->getContentSize());
}

}  // namespace
