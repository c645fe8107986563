/*
 * Generates a whole resource pack into one folder, with pictures, tables and sounds made by code
 * and the font copied from a given file. ResourcePack::write runs the steps in a fixed order and
 * stops at the first that fails, leaving what was already written in place. Archives are filled in
 * memory and then saved with the password, while loose files, sounds and the font go through
 * writeFile, which creates missing folders and reports errors. The names are what ties the pieces
 * together: a picture's label, taken from its file name, also selects its style.
 */
#include "ResourcePack.h"

#include "GameTables.h"
#include "PackArchive.h"
#include "Picture.h"
#include "Sound.h"
#include "SpriteSheet.h"
#include "StringTables.h"

#include "platform/base/Dictionary.h"
#include "platform/base/Float.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/plist/PropertyList.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Gives the digits without padding, so the numbered names built with it read "stage1" and not
// "stage01".
std::string number(int value)
{
    return std::to_string(value);
}

}  // namespace

// Keeps the settings and touches nothing on disk. A bad folder or an unreadable font therefore
// shows up when write() runs, not here.
ResourcePack::ResourcePack(std::string folder, std::string fontFile, std::string password)
    : m_folder(std::move(folder))
    , m_fontFile(std::move(fontFile))
    , m_password(std::move(password))
{
}

// The same six names, in the same order, stand in the array at the end of writeArchives. An
// archive added or renamed in one place has to be changed in the other.
const std::vector<std::string>& ResourcePack::archiveNames()
{
    static const std::vector<std::string> names = {"data.zip",    "sbg.zip",     "gachabg.zip",
                                                   "headicon.zip", "monpic.zip", "itemicon.zip"};
    return names;
}

bool ResourcePack::write()
{
    std::error_code error;
    // Tested through the error code and not the return value, because create_directories returns
    // false when the folder already exists, which is fine here. This overload also reports file
    // system errors without throwing.
    fs::create_directories(m_folder, error);
    if (error) {
        std::fprintf(stderr, "respack: cannot create %s\n", m_folder.c_str());
        return false;
    }
    // && runs the steps from left to right and skips the rest after a failure. The font is last,
    // so an unreadable font file is noticed after everything else has been written.
    return writeArchives() && writeLooseFiles() && writeSheets() && writeHomeScreens() && writeCombatScreens()
        && writeSounds()
        && StringTables::write(m_folder) && writeFont();
}

// Fills six archives in memory first and saves them at the end. One GameTables object serves them
// all, so the item ids, card pictures and backgrounds drawn are those of the tables put into
// data.zip.
bool ResourcePack::writeArchives()
{
    GameTables tables;

    PackArchive data;
    for (const auto& [file, table] : tables.tables())
        data.add(file, GameTables::render(table));

    PackArchive backgrounds;
    // The stem drops ".png", so the label is "mainbg2" and the size of 640 by 960 makes it a
    // backdrop.
    for (const char* name : {"combg.png", "mainbg.png", "mainbg2.png"})
        backgrounds.add(name, Picture::png(640, 960, fs::path(name).stem().string()));
    // No big label: the talk is typed over it.
    backgrounds.add("talkk.png", Picture::hollowPng(640, 240, "talkk"));
    for (int stage = 1; stage <= 9; ++stage)
        backgrounds.add("stage" + number(stage) + ".png", Picture::png(640, 886, "stage" + number(stage)));
    // At 480 high this is too short to be guessed a backdrop from its size; the row for
    // "stage_pvp" in the style table makes it one.
    backgrounds.add("stage_pvp.png", Picture::png(640, 480, "stage_pvp"));
    backgrounds.add("stage-tower.png", Picture::png(640, 866, "stage-tower"));
    for (int type = 1; type <= 3; ++type)
        backgrounds.add("dr_bg" + number(type) + ".png", Picture::png(640, 960, "dr_bg" + number(type)));
    // Each of these edge strips has a side under 600, so they come out as flat panels.
    backgrounds.add("top_ip5.png", Picture::png(640, 88, "top_ip5"));
    backgrounds.add("bottom_ip5.png", Picture::png(640, 88, "bottom_ip5"));
    backgrounds.add("top_ipad.png", Picture::png(768, 32, "top_ipad"));
    backgrounds.add("left_ipad.png", Picture::png(64, 1024, "left_ipad"));
    backgrounds.add("right_ipad.png", Picture::png(64, 1024, "right_ipad"));
    // These names already carry their extension: they are used whole as the archive entry and cut
    // to the stem for the label.
    for (const std::string& name : tables.talkBackgrounds())
        backgrounds.add(name, Picture::png(640, 960, fs::path(name).stem().string()));

    PackArchive gacha;
    for (const std::string& name : tables.gachaIcons())
        gacha.add(name, Picture::png(600, 130, fs::path(name).stem().string()));

    PackArchive heads;
    PackArchive cards;
    // Each card picture gives six files. Picture 12 yields head12_1.png to head12_3.png and
    // mon12_1.png to mon12_3.png.
    for (int picture : tables.cardPictures()) {
        for (int status = 1; status <= 3; ++status) {
            std::string label = number(picture) + "_" + number(status);
            // Depends on the picture alone, so its three statuses share one colour.
            const int element = tables.elementOfPicture(picture);
            heads.add("head" + label + ".png", Picture::figure(96, 96, "head" + label, element));
            cards.add("mon" + label + ".png", Picture::figure(320, 480, "mon" + label, element));
        }
    }

    PackArchive icons;
    // Passed explicitly because the names here say nothing about the kind: "5001" at 80 by 80
    // would be guessed a round icon from its size.
    const Picture::Style tile { Picture::Kind::Tile, "" };
    for (int item : tables.itemIds())
        icons.add(number(item) + ".png", Picture::png(80, 80, number(item), tile));
    // Unlike the background names, these come without an extension, so it is added here.
    for (const std::string& icon : tables.equipmentIcons())
        icons.add(icon + ".png", Picture::png(80, 80, icon, tile));
    // The "taken" stamp over a reward icon of 80 at scale 0.7.
    icons.add("itemget.png", Picture::hollowPng(56, 56, "itemget"));

    // Holds pointers to the locals above, which avoids copying archives full of pictures and is
    // valid until the function returns.
    const std::pair<const char*, const PackArchive*> archives[] = {
        {"data.zip", &data},       {"sbg.zip", &backgrounds}, {"gachabg.zip", &gacha},
        {"headicon.zip", &heads}, {"monpic.zip", &cards},    {"itemicon.zip", &icons},
    };
    // Stops at the first archive that cannot be saved; those before it stay on disk.
    for (const auto& [name, archive] : archives)
        if (!archive->write((fs::path(m_folder) / name).string(), m_password.c_str()))
            return false;
    return true;
}

bool ResourcePack::writeLooseFiles()
{
    struct Loose {
        // A path relative to the pack folder; writeFile creates the subfolders.
        const char* name;
        int width;
        int height;
        const char* label = nullptr;  // the file's own name unless given
    };
    const Loose pictures[] = {
        {"logo640x960_1.png", 640, 960},     {"logo640x960_2.png", 640, 960}, {"register/registbg.png", 640, 960},
        {"register/titlebg.png", 400, 120},  {"register/nu_dice.png", 64, 64}, {"tips/tv_bg.png", 640, 360},
        {"tips/tv_ok.png", 160, 64},         {"tips/tv_no.png", 160, 64},     {"tips/versionbt.png", 200, 64},
        {"tips/webbt.png", 200, 64},         {"connect/conecting01.png", 96, 96},
        // The card-full alert's three buttons and the input dialog's panel and buttons.
        {"tips/tv_cancel.png", 186, 64},     {"tips/tv_annexsale.png", 186, 64}, {"tips/tv_enlarge.png", 186, 64},
        {"exchangeCode/exchangeBg.png", 536, 300},
        {"exchangeCode/okN.png", 240, 80},   {"exchangeCode/okS.png", 240, 80},
        {"exchangeCode/cancelN.png", 240, 80}, {"exchangeCode/cancelS.png", 240, 80},
        {"connect/conecting02.png", 96, 96}, {"connect/conecting03.png", 96, 96},
        {"connect/conecting04.png", 96, 96}, {"connect/conecting05.png", 96, 96},
        {"connect/conecting06.png", 96, 96}, {"fragment/lz_fra_spark.png", 16, 16, ""},
        // The wheel picker's parts, drawn at twice their height; the slices
        // too narrow for their names carry a letter or nothing.
        {"pickerimages/date_bg.png", 320, 130},
        {"pickerimages/date_wheel_left.png", 20, 100, ""},
        {"pickerimages/date_wheel_right.png", 20, 100, ""},
        {"pickerimages/date_wheel_center.png", 40, 100, "w"},
        {"pickerimages/date_selection_left.png", 16, 36, ""},
        {"pickerimages/date_selection_right.png", 16, 36, ""},
        {"pickerimages/date_selection_center.png", 32, 36, "s"},
    };
    // The test is for a null label, not an empty one: null falls back to the stem, so
    // "tips/tv_ok.png" gets the style of "tv_ok", while "" is passed on as it is.
    for (const Loose& picture : pictures)
        if (!writeFile(picture.name, Picture::png(picture.width, picture.height,
                                                  picture.label ? picture.label : fs::path(picture.name).stem().string())))
            return false;
    // Has to come after the loop. The list above also holds this file, and writeFile truncates, so
    // the later soft dot is what remains.
    return writeFile("fragment/lz_fra_spark.png", Picture::softDot(16));
}

bool ResourcePack::writeSheets()
{
    SpriteSheet navigation("register/navigationui.plist");
    navigation.addFrame("nu_clickstar.png", 288, 48);
    navigation.addFrame("nu_chosebt.png", 200, 72);
    navigation.addFrame("nu_okbt.png", 200, 72);
    navigation.addFrame("nu_mac.png", 200, 72);
    navigation.addFrame("nu_fwqbg.png", 560, 96);
    navigation.addFrame("nu_txtbggf.png", 400, 64);
    // The particle list refers to the spark picture by name; writeLooseFiles, which write() runs
    // earlier, puts that picture in place.
    return navigation.write(m_folder) && writeControlSheets()
        && writeParticle("fragment/lz_fra_get.plist", "fragment/lz_fra_spark.png");
}

// The sheets the shared controls name: the tutorial ring and the star rows
// (compressed textures, kept by name only). The home screen's sheet, with
// the store menu's frames, comes with the home screens.
bool ResourcePack::writeControlSheets()
{
    SpriteSheet ring("guide/huaquan.plist");
    for (int frame = 1; frame <= 6; ++frame)
        ring.addFrame("huaquan" + number(frame) + ".png", 160, 160, true);

    SpriteSheet stars("card/gy.plist");
    stars.setCompressedTexture("gy.pvr.ccz");
    // Without ".png", this name and c_g1 to c_g5 are keys of the style table, each an icon
    // captioned "*".
    stars.addFrame("c_s.png", 30, 30);
    for (int frame = 1; frame <= 5; ++frame)
        stars.addFrame("c_g" + number(frame) + ".png", 30, 30);

    SpriteSheet skillStars("card/skillstar.plist");
    skillStars.setCompressedTexture("skillstar.pvr.ccz");
    skillStars.addFrame("c_skillstarlight.png", 24, 24);
    skillStars.addFrame("c_skillstar.png", 24, 24);

    return ring.write(m_folder) && stars.write(m_folder) && skillStars.write(m_folder);
}

// A short burst in the usual particle-list keys; the parameters are kept by
// the particle node, the texture is a small picture beside it.
bool ResourcePack::writeParticle(const std::string& name, const std::string& texture, double duration)
{
    plat::Dictionary* particle = plat::Dictionary::create();
    // With the usual plus-or-minus reading of a variance, particles live 0.7 to 1.3 seconds and
    // start at speeds of 80 to 160. An angle of 90 give or take 180 covers the full circle, so the
    // burst goes out in all directions.
    const std::pair<const char*, double> reals[] = {
        {"duration", duration},     {"particleLifespan", 1.0},     {"particleLifespanVariance", 0.3},
        {"speed", 120.0},           {"speedVariance", 40.0},       {"angle", 90.0},
        {"angleVariance", 180.0},   {"gravityx", 0.0},             {"gravityy", -60.0},
        {"startParticleSize", 24.0}, {"finishParticleSize", 4.0},  {"startColorRed", 1.0},
        {"startColorGreen", 0.85},  {"startColorBlue", 0.4},       {"startColorAlpha", 1.0},
        {"finishColorRed", 1.0},    {"finishColorGreen", 0.5},     {"finishColorBlue", 0.1},
        {"finishColorAlpha", 0.0},  {"sourcePositionVariancex", 40.0}, {"sourcePositionVariancey", 40.0},
    };
    for (const auto& [key, value] : reals)
        particle->setObject(plat::Float::create(value), key);
    // Whole-number settings go in as Integer objects, apart from the reals above.
    particle->setObject(plat::Integer::create(60), "maxParticles");
    particle->setObject(plat::Integer::create(0), "emitterType");
    particle->setObject(plat::Integer::create(770), "blendFuncSource");
    particle->setObject(plat::Integer::create(1), "blendFuncDestination");
    particle->setObject(plat::String::create(texture), "textureFileName");
    fs::path path = fs::path(m_folder) / name;
    std::error_code error;
    // The error is not looked at here; if the folder could not be made, writing the list below
    // fails and is reported.
    fs::create_directories(path.parent_path(), error);
    if (!plat::PropertyList::writeFile(particle, path.string())) {
        std::fprintf(stderr, "respack: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool ResourcePack::writeSounds()
{
    // Each name serves twice, as the key to the sound to generate and as the path it is stored
    // under.
    for (const std::string& name : Sound::musicNames())
        if (!writeFile(name, Sound::music(name)))
            return false;
    for (const std::string& name : Sound::effectNames())
        if (!writeFile(name, Sound::effect(name)))
            return false;
    return true;
}

bool ResourcePack::writeFont()
{
    std::ifstream in(m_fontFile, std::ios::binary);
    // The stream iterators take every byte, white space included. The extra parentheses around the
    // first argument keep this from being parsed as a function declaration.
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Covers a missing file as well as an empty one, since a stream that failed to open yields no
    // bytes.
    if (font.empty()) {
        std::fprintf(stderr, "respack: cannot read the font %s\n", m_fontFile.c_str());
        return false;
    }
    // Stored under this fixed name whatever the source font file is called.
    return writeFile("MINIZBHJ.ttf", font);
}

// Replaces any file of that name and returns true once the bytes have been handed over without a
// stream error.
bool ResourcePack::writeFile(const std::string& name, const std::vector<unsigned char>& data)
{
    fs::path path = fs::path(m_folder) / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Closed before the check so that a failure while flushing the buffer, such as a full disk,
    // still shows in the stream's state.
    out.close();
    // Empty data counts as a failure even if the stream is fine, though by then an empty file may
    // already exist under that name.
    if (data.empty() || !out) {
        std::fprintf(stderr, "respack: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool ResourcePack::writeFile(const std::string& name, const std::string& text)
{
    // Copies the characters as bytes, so text keeps its line ends unchanged and follows the same
    // rules, the one on empty data included.
    return writeFile(name, std::vector<unsigned char>(text.begin(), text.end()));
}
