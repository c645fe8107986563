/*
 * Makes sprites from a cached frame, a package file or an archive entry and sends each through
 * place(), which sets anchor and position and attaches it to the parent. addBorderArt() uses the
 * archive way to dress the space outside the 640x960 design area, openBoard() scales a page to the
 * device, and frameAnimation() gathers numbered frames. No state is kept between calls, but sheets
 * must be loaded before their frames are asked for by name.
 */
#include "screens/home/HomeArt.h"

#include "BuildConfig.h"
#include "Classes/utility/UnzipFile.h"
#include "app/BoardView.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/app/Director.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/sprites/Sprite.h"

#include <vector>

namespace home_art {

namespace {

// High enough to cover screen content of lower z that reaches past the design area.
constexpr int kBorderZ = 2000;

plat::Sprite* place(plat::Node* parent, plat::Sprite* sprite, const plat::Point& anchor, const plat::Point& position,
                    int z)
{
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    // Without a parent the sprite is still set up and returned, and attaching it is left to the
    // caller.
    if (parent)
        parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

plat::Sprite* addFrame(plat::Node* parent, const char* frame, const plat::Point& anchor, const plat::Point& position,
                       int z)
{
    return place(parent, plat::Sprite::createWithSpriteFrameName(frame), anchor, position, z);
}

plat::Sprite* addPicture(plat::Node* parent, const char* file, const plat::Point& anchor, const plat::Point& position,
                         int z)
{
    return place(parent, plat::Sprite::create(file), anchor, position, z);
}

plat::Sprite* addArchivePicture(plat::Node* parent, const char* archive, const char* entry,
                                const plat::Point& anchor, const plat::Point& position, int z)
{
    plat::Texture2D* texture = UnzipFile::addImage(archive, entry, BuildConfig::kArchivePassword);
    return place(parent, plat::Sprite::createWithTexture(texture), anchor, position, z);
}

void addBorderArt(plat::Node* screen)
{
    const plat::Size frame = plat::Director::getInstance().getFrameSize();
    // Exact comparison of floats works here because whole pixel sizes like these are represented
    // exactly.
    const auto is = [&frame](float width, float height) { return frame.width == width && frame.height == height; };
    if (is(640.0f, 1136.0f)) {
        // The top picture stands on y 960 and grows upward, the bottom one hangs down from y 0;
        // together they dress the 1136 - 960 = 176 extra points.
        addArchivePicture(screen, kBackgroundArchive, "top_ip5.png", { 0.0f, 0.0f }, { 0.0f, 960.0f }, kBorderZ);
        addArchivePicture(screen, kBackgroundArchive, "bottom_ip5.png", { 0.0f, 1.0f }, { 0.0f, 0.0f }, kBorderZ);
    } else if (is(768.0f, 1024.0f) || is(1536.0f, 2048.0f)) {
        // The centres mirror each other around the 640x960 area: 976 is 16 above the top and -16
        // is 16 below the bottom, while -32 and 672 are both 32 outside the sides.
        const plat::Point centre(0.5f, 0.5f);
        addArchivePicture(screen, kBackgroundArchive, "top_ipad.png", centre, { 320.0f, 976.0f }, kBorderZ);
        if (plat::Sprite* bottom
            = addArchivePicture(screen, kBackgroundArchive, "top_ipad.png", centre, { 320.0f, -16.0f }, kBorderZ))
            bottom->setFlipY(true);
        addArchivePicture(screen, kBackgroundArchive, "left_ipad.png", centre, { -32.0f, 480.0f }, kBorderZ);
        addArchivePicture(screen, kBackgroundArchive, "right_ipad.png", centre, { 672.0f, 480.0f }, kBorderZ);
    }
}

void openBoard(int type)
{
    const plat::Size frame = plat::Director::getInstance().getFrameSize();
    // A 640x960 frame gives 630x900; a 768x1024 frame gives 756x960.
    BoardView::initWithFrame(frame.width * 630.0f / 640.0f, frame.height * 900.0f / 960.0f, type);
}

plat::Animate* frameAnimation(const std::string& prefix, int count, float delay)
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    std::vector<plat::Object*> frames;
    // Numbers start at 1 and carry no leading zeros: "jijian_" with count 10 asks for
    // "jijian_1.png" to "jijian_10.png".
    for (int number = 1; number <= count; ++number) {
        plat::Object* frame = cache->spriteFrameByName(prefix + std::to_string(number) + ".png");
        // One gap gives up the whole animation, so callers must check for null before running it.
        if (!frame)
            return nullptr;
        frames.push_back(frame);
    }
    return plat::Animate::create(plat::Animation::createWithFrames(frames, delay));
}

}  // namespace home_art
