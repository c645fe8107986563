#include "screens/common/ScreenKit.h"

#include "Classes/utility/PackageFiles.h"
#include "platform/app/Director.h"
#include "platform/scene/Layer.h"
#include "platform/sprites/Sprite.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HomeArt : public ScreenFixture {};

TEST_F(HomeArt, TallAndTabletFramesGetTheirBorderArtAroundTheDesignArea)
{
    ASSERT_TRUE(PackageFiles::copyData("sbg.zip"));
    struct Picture {
        float width, height, x, y, anchorX, anchorY;
        bool flipped;
    };
    struct Row {
        float width, height;
        std::vector<Picture> pictures;
    };
    // In the order added: top, flipped bottom, left, right.
    const std::vector<Picture> tablet = {
        { 768, 32, 320, 976, 0.5f, 0.5f, false },
        { 768, 32, 320, -16, 0.5f, 0.5f, true },
        { 64, 1024, -32, 480, 0.5f, 0.5f, false },
        { 64, 1024, 672, 480, 0.5f, 0.5f, false },
    };
    const std::vector<Row> rows = {
        { 640, 1136, { { 640, 88, 0, 960, 0, 0, false }, { 640, 88, 0, 0, 0, 1, false } } },
        { 768, 1024, tablet },
        { 1536, 2048, tablet },
        { 640, 960, {} },
        { 1080, 1920, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.width)) + "x" + std::to_string(int(row.height)));
        director.setFrameSize(row.width, row.height);
        plat::Layer* screen = plat::Layer::create();
        screen_kit::addBorderArt(screen);
        ASSERT_EQ(screen->getChildrenCount(), row.pictures.size());
        std::size_t index = 0;
        for (const auto& child : screen->getChildren()) {
            SCOPED_TRACE(index);
            const Picture& picture = row.pictures[index++];
            auto* sprite = dynamic_cast<plat::Sprite*>(child.get());
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getZOrder(), 2000);
            EXPECT_EQ(sprite->getContentSize().width, picture.width);
            EXPECT_EQ(sprite->getContentSize().height, picture.height);
            EXPECT_EQ(sprite->getPosition().x, picture.x);
            EXPECT_EQ(sprite->getPosition().y, picture.y);
            EXPECT_EQ(sprite->getAnchorPoint().x, picture.anchorX);
            EXPECT_EQ(sprite->getAnchorPoint().y, picture.anchorY);
            EXPECT_EQ(sprite->isFlipY(), picture.flipped);
        }
    }
}

}  // namespace
