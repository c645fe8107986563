// The pack's part for the combat screens: the battle replay's sheets (its
// slot frames, the element icons, the big star row) and its line-up
// panel's halves.

#include "ResourcePack.h"

#include "Picture.h"
#include "SpriteSheet.h"

#include "platform/graphics/Image.h"

#include <string>

namespace {

struct Frame {
    const char* name;
    int width;
    int height;
};

template <std::size_t N>
bool writeSheet(const std::string& folder, SpriteSheet sheet, const Frame (&frames)[N])
{
    for (const Frame& frame : frames)
        sheet.addFrame(frame.name, frame.width, frame.height);
    return sheet.write(folder);
}

// The replay's own sheet: the line-up's slot frames, 88 x 88 around a head
// of 72 (a 96-point head at scale 0.75).
constexpr Frame kFightUiFrames[] = {
    { "f_iconbg1.png", 88, 88 },
    { "f_iconbg2.png", 88, 88 },
};
constexpr Frame kElementFrames[] = {
    { "elm_1.png", 40, 40 }, { "elm_2.png", 40, 40 }, { "elm_3.png", 40, 40 },
    { "elm_4.png", 40, 40 }, { "elm_5.png", 40, 40 }, { "elm_6.png", 40, 40 },
};
// Six stars fit the 232 points of a row.
constexpr Frame kBigStarFrames[] = {
    { "f_gyg.png", 36, 36 },
    { "f_gys.png", 36, 36 },
};

// A picture whose left half is transparent: the right half of a panel laid
// over the whole width.
std::vector<unsigned char> rightHalf(int width, int height, const std::string& label)
{
    const std::vector<unsigned char> png = Picture::png(width, height, label);
    plat::Image image;
    if (!image.initWithImageData(png.data(), png.size()))
        return {};
    std::vector<unsigned char> pixels = image.getData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width / 2; ++x)
            pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 0;
    }
    plat::Image half;
    if (!half.initWithRawData(width, height, std::move(pixels)))
        return {};
    return half.encodePng();
}

}  // namespace

bool ResourcePack::writeCombatScreens()
{
    SpriteSheet stars("fight/gybig.plist");
    stars.setCompressedTexture("gybig.pvr.ccz");
    return writeFile("fight/embbg.png", Picture::png(320, 380, "embbg"))
        && writeFile("fight/embbg2.png", rightHalf(640, 380, "embbg2"))
        && writeSheet(m_folder, SpriteSheet("fight/fightui.plist"), kFightUiFrames)
        && writeSheet(m_folder, SpriteSheet("info/elm.plist"), kElementFrames)
        && writeSheet(m_folder, std::move(stars), kBigStarFrames);
}
