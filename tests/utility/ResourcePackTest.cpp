/*
 * Checks the generated resource folder at GW_RESPACK_DIR against what the client loads from it:
 * encrypted zip archives, string tables, sprite sheets, loose pictures, the font and the sounds.
 * packFile turns a name into a path, and the platform's own readers then open it. Tests that call
 * PropertyList directly drain the autorelease pool as their last step, because the dictionaries
 * and strings they hold are borrowed from it. Two tests repoint the process-wide package folder
 * and reset it before they end. The last test measures texts in their real fonts against the room
 * their screens leave.
 */
#include "Classes/utility/ZipArchive.h"

#include "BuildConfig.h"
#include "platform/audio/MixerOutput.h"
#include "platform/base/Array.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/SpriteFrame.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/TextureCache.h"
#include "platform/plist/PropertyList.h"
#include "support/PackMeasure.h"
#include "support/ZipFixture.h"
#include "tools/respack/GameTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Walked by both the password test and the unzip test, so an archive added here gets both checks.
const std::vector<std::string> kArchives = {"data.zip",    "sbg.zip",    "gachabg.zip",
                                            "headicon.zip", "monpic.zip", "itemicon.zip"};

// Entry names inside data.zip. A name added here must exist there, open with the archive password
// and start with an opening brace.
const std::vector<std::string> kTables = {
    "mondata.json", "mon_exp.json", "skill.json", "tower_enemy.json", "tower_level.json", "item.json",
    "mon_special.json", "draw_card.json", "talk1.json", "tutorial.json", "mix.json", "combo.json",
    "userinsign.json", "name.json", "equipment.json", "equipsale.json"};

// Joins with a plain slash, so the name may contain folders of the pack, as in "font/strings.xml".
std::string packFile(const std::string& name)
{
    return std::string(GW_RESPACK_DIR) + "/" + name;
}

TEST(ResourcePack, DataArchiveHoldsAllSixteenTables)
{
    ZipArchive archive;
    ASSERT_TRUE(archive.open(packFile("data.zip")));
    for (const std::string& table : kTables) {
        SCOPED_TRACE(table);
        std::vector<unsigned char> data;
        EXPECT_TRUE(archive.readEntry(table.c_str(), BuildConfig::kArchivePassword, data));
        // Calling front() on an empty vector is undefined, so an empty table has to end the test
        // here and not just record a failure.
        ASSERT_FALSE(data.empty());
        // The first byte is enough to show that the entry was decrypted and unpacked to a JSON
        // object. It also means that no byte order mark or white space may precede the brace.
        EXPECT_EQ(data.front(), '{');
    }
}

TEST(ResourcePack, EntriesNeedThePassword)
{
    for (const std::string& name : kArchives) {
        SCOPED_TRACE(name);
        ZipArchive archive;
        ASSERT_TRUE(archive.open(packFile(name)));
        // The name to read comes from the archive's own directory, so the loop needs no known
        // entry for each archive. One entry stands for the whole archive here.
        ASSERT_EQ(unzGoToFirstFile(archive.getHandle()), UNZ_OK);
        // Room for a name of up to 255 bytes and its terminating null.
        char first[256] = {};
        ASSERT_EQ(unzGetCurrentFileInfo64(archive.getHandle(), nullptr, first, sizeof first, nullptr, 0, nullptr, 0),
                  UNZ_OK);
        std::string entry = first;
        ASSERT_FALSE(entry.empty());
        std::vector<unsigned char> data;
        // A missing and a wrong password must both fail, otherwise the entry is stored unencrypted
        // or the password is not checked. The right one comes last on the same open archive, which
        // also shows that a failed read does not block a later one.
        EXPECT_FALSE(archive.readEntry(entry.c_str(), nullptr, data));
        EXPECT_FALSE(archive.readEntry(entry.c_str(), "not-the-password", data));
        EXPECT_TRUE(archive.readEntry(entry.c_str(), BuildConfig::kArchivePassword, data));
    }
}

TEST(ResourcePack, PicturesDecode)
{
    struct Row {
        const char* archive;
        const char* entry;
    };
    // A sample with at least one entry from each of the five picture archives. data.zip is left
    // out because its tables have a test of their own.
    const std::vector<Row> rows = {
        {"monpic.zip", "mon1_1.png"},  {"monpic.zip", "mon6_3.png"},   {"headicon.zip", "head2_2.png"},
        {"itemicon.zip", "5009.png"},  {"itemicon.zip", "e1.png"},     {"itemicon.zip", "itemget.png"},
        {"sbg.zip", "mainbg.png"},     {"sbg.zip", "top_ip5.png"},     {"sbg.zip", "talkbg1.png"},
        {"gachabg.zip", "gacha1.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        std::vector<unsigned char> data;
        ASSERT_TRUE(ZipArchive::readEntryAt(packFile(row.archive), row.entry, BuildConfig::kArchivePassword, data));
        plat::Image image;
        EXPECT_TRUE(image.initWithImageData(data.data(), data.size(), plat::Image::Format::Png));
    }
}

TEST(ResourcePack, FontIsShippedUnderTheNameTheClientAsksFor)
{
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(packFile("MINIZBHJ.ttf"), error), 10000u);
    // On failure this overload of file_size does not throw but returns the largest possible value,
    // which would pass the size check above. Only the error code tells a missing font from a large
    // one.
    EXPECT_FALSE(error);
}

TEST(ResourcePack, StringTablesHoldTheTextsTheScreensAskFor)
{
    struct Row {
        const char* table;
        const char* key;
    };
    const std::vector<Row> rows = {
        {"font/strings.xml", "wickVersion"},         {"font/strings.xml", "nickHolder"},
        {"font/gameParse_strings.xml", "parseError"}, {"font/gameParse_strings.xml", "parseErrorDesc"},
        {"font/gameParse_strings.xml", "serverError2"}, {"font/gameParse_strings.xml", "TypeServererror"},
        {"font/gameParse_strings.xml", "commonErrorTitle"}, {"font/gameParse_strings.xml", "commonErrorServer"},
        {"font/gameParse_strings.xml", "cashNotenough"}, {"font/gameParse_strings.xml", "cardAnnexBan"},
        {"font/gameParse_strings.xml", "taskHasNo"},  {"font/gameParse_strings.xml", "taskNoExist"},
        {"font/gameParse_strings.xml", "taskHasDone"}, {"font/setting_strings.xml", "TipError"},
        {"font/setting_strings.xml", "TipErrorDsc01"}, {"font/setting_strings.xml", "TipErrorDsc02"},
    };
    for (const Row& row : rows) {
        // Names the table and the key in a failure message, since the loop body is the same for
        // each row.
        SCOPED_TRACE(std::string(row.table) + " " + row.key);
        plat::Dictionary* table = plat::PropertyList::dictionaryFromFile(packFile(row.table));
        plat::String* text = table->valueForKey(row.key);
        // Presence and content are checked apart: a missing text must stop the test before the
        // next line dereferences it, while an empty one is only recorded and the loop goes on.
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->empty());
    }
    plat::Dictionary* push = plat::PropertyList::dictionaryFromFile(packFile("font/pushMsg_strings.xml"));
    plat::Array* messages = push->objectForKeyAs<plat::Array>("PushMsgArray");
    ASSERT_NE(messages, nullptr);
    // The count is exact, so adding or removing a push message in the table means changing this
    // number too.
    EXPECT_EQ(messages->count(), 6u);
    plat::AutoreleasePool::getInstance().drain();
}

// Every notice text the card, social, raffle, props, task, equipment and
// shop replies show.
TEST(ResourcePack, StringTablesHoldTheTextsOfTheFeatureReplies)
{
    // Groups many keys under one table, so each table is parsed once per row and not once per key
    // as in the test before.
    struct Row {
        const char* table;
        std::vector<const char*> keys;
    };
    const std::vector<Row> rows = {
        {"font/gameParse_strings.xml",
         {"CardTroopNoexist", "CardTroopOver", "CardTroopRepeat", "CardTroopZero", "CardSaleNoexist",
          "CardSaleCannot", "CardTrainLevelMax", "CardAnnexMax", "cardEnlargeLack", "cardEnlargeMax",
          "EnlargeLackSoul", "composeCardLack", "friendListOther", "FriendAddRefuse", "FriendRequNoexist",
          "FriendRequFull", "FriendAddSuccess", "FriendAddExist", "FriendAddNoexist", "FriendAddSelf",
          "FriendAddRepeat", "FriendDelOneday", "friendInfoNoexist", "inviteCodeInvalid", "exchangeCodeSuccess",
          "exchangeCodeNoexist", "exchangeCodeUsed", "MailGetNoexist", "MailGetCoinMax", "MailNoMail",
          "MailFragmentMax", "MailEquipmentMax", "MailMaxRecv", "MailRecvSuccess", "RaffleLackCoin",
          "RaffleLackSoul", "RaffleLackSoullampplus", "raffleLackTimes", "propsLackBody", "propsFullBody",
          "propsLackFight", "propsFullFight", "PVPnotOpen", "taskTitle", "taskDoneDesc", "mallError01",
          "equipShopTimes", "equipShopSoulNotEnough", "equipShopClosed", "equipShopExpired", "equipMallNoData",
          "equipMallItemOut", "equipMallPriceLack", "equipCardNoExist", "equipNoExist", "equipUpgradeCash",
          "equipUpgradeEnough", "equipUpgradeMaxLv", "equipUpgradeLimited", "equipUpgradeAttachSale",
          "equipUpgradeAttach"}},
        {"font/cardcompse_strings.xml",
         {"tipsTitle", "tipsNotexist", "tipsLevel", "tipsLackCash", "tipsLackCoin", "tipsInusing"}},
    };
    for (const Row& row : rows) {
        plat::Dictionary* table = plat::PropertyList::dictionaryFromFile(packFile(row.table));
        ASSERT_NE(table, nullptr) << row.table;
        for (const char* key : row.keys) {
            SCOPED_TRACE(std::string(row.table) + " " + key);
            plat::String* text = table->valueForKey(key);
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(text->empty());
        }
    }
    plat::AutoreleasePool::getInstance().drain();
}

TEST(ResourcePack, SheetFramesLieInsideTheirTexture)
{
    plat::Dictionary* sheet = plat::PropertyList::dictionaryFromFile(packFile("register/navigationui.plist"));
    plat::Dictionary* frames = sheet->objectForKeyAs<plat::Dictionary>("frames");
    plat::Dictionary* metadata = sheet->objectForKeyAs<plat::Dictionary>("metadata");
    ASSERT_NE(frames, nullptr);
    ASSERT_NE(metadata, nullptr);
    ASSERT_NE(frames->objectForKeyAs<plat::Dictionary>("nu_clickstar.png"), nullptr);
    EXPECT_EQ(metadata->valueForKey("textureFileName")->getString(), "navigationui.png");
    // The size to compare with comes from decoding the PNG itself, not from any size written in
    // the sheet, so a sheet that no longer matches its picture is caught.
    std::string png = gwtest::readFile(packFile("register/navigationui.png"));
    plat::Image texture;
    ASSERT_TRUE(texture.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    for (const auto& entry : *frames) {
        SCOPED_TRACE(entry.key);
        // The cast gives null when an entry under "frames" is not a dictionary, and the check
        // below then stops the test before it is used.
        auto* frame = dynamic_cast<plat::Dictionary*>(entry.object.get());
        ASSERT_NE(frame, nullptr);
        int x = 0, y = 0, width = 0, height = 0;
        // sscanf returns how many numbers it converted, so 4 means the whole rectangle was read.
        // For example "{{10,20},{30,40}}" gives x 10, y 20, width 30 and height 40.
        ASSERT_EQ(std::sscanf(frame->valueForKey("frame")->getCString(), "{{%d,%d},{%d,%d}}", &x, &y, &width, &height),
                  4);
        EXPECT_GT(width, 0);
        // The far edge may touch the border of the texture: a frame at x 10 with width 30 ends at
        // 40 and still fits a texture 40 wide.
        EXPECT_LE(x + width, texture.getWidth());
        EXPECT_LE(y + height, texture.getHeight());
    }
    plat::AutoreleasePool::getInstance().drain();
}

TEST(ResourcePack, LoadingScreenFilesArePictures)
{
    for (const char* name : {"logo640x960_1.png", "logo640x960_2.png", "register/registbg.png",
                             "register/titlebg.png", "tips/tv_bg.png"}) {
        SCOPED_TRACE(name);
        std::string png = gwtest::readFile(packFile(name));
        plat::Image image;
        EXPECT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    }
    plat::Dictionary* particle = plat::PropertyList::dictionaryFromFile(packFile("fragment/lz_fra_get.plist"));
    plat::String* texture = particle->valueForKey("textureFileName");
    ASSERT_NE(texture, nullptr);
    // The texture name goes to packFile unchanged, so the particle file has to name its picture
    // relative to the root of the pack, not to its own folder.
    EXPECT_FALSE(gwtest::readFile(packFile(texture->getString())).empty());
    plat::AutoreleasePool::getInstance().drain();
}

// What the shared controls load: the ring of the tutorial window, the star
// rows' sheets (their compressed textures are kept by name only), the store
// menu's frames and the wheel picker's pictures.
TEST(ResourcePack, ControlSheetsHoldTheFramesTheControlsName)
{
    struct Row {
        const char* plist;
        const char* texture;
        std::vector<std::string> frames;
    };
    // The texture column is compared with the name in the sheet's metadata, and the listed frames
    // are then looked up in the cache. Only frames that controls ask for by name are listed, so a
    // sheet may hold more.
    const std::vector<Row> rows = {
        {"guide/huaquan.plist", "huaquan.png",
         {"huaquan1.png", "huaquan2.png", "huaquan3.png", "huaquan4.png", "huaquan5.png", "huaquan6.png"}},
        {"card/gy.plist", "gy.pvr.ccz", {"c_s.png", "c_g1.png", "c_g2.png", "c_g3.png", "c_g4.png", "c_g5.png"}},
        {"card/skillstar.plist", "skillstar.pvr.ccz", {"c_skillstarlight.png", "c_skillstar.png"}},
        {"mainui/mainui.plist", "mainui.png",
         {"main_storebg.png", "main_storebt1.png", "main_storebt2.png", "main_storebt3.png",
          "main_storebtlock2.png", "main_storebtlock3.png"}},
    };
    // addSpriteFramesWithFile below is given the bare name from the row and looks it up through
    // FileUtils, so the package folder must be the pack. The direct reads use packFile and do not
    // depend on this.
    plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.plist);
        plat::Dictionary* sheet = plat::PropertyList::dictionaryFromFile(packFile(row.plist));
        ASSERT_NE(sheet, nullptr);
        plat::Dictionary* metadata = sheet->objectForKeyAs<plat::Dictionary>("metadata");
        ASSERT_NE(metadata, nullptr);
        EXPECT_EQ(metadata->valueForKey("textureFileName")->getString(), row.texture);
        // A sheet that does not load would make each frame lookup after it fail as well, so the
        // test stops here.
        ASSERT_TRUE(cache->addSpriteFramesWithFile(row.plist));
        for (const std::string& frame : row.frames) {
            SCOPED_TRACE(frame);
            plat::SpriteFrame* found = cache->spriteFrameByName(frame);
            ASSERT_NE(found, nullptr);
            EXPECT_GT(found->getOriginalSize().width, 0.0f);
        }
    }
    // The wheel picker's pictures are separate files, not frames of a sheet, so they are read and
    // decoded one by one.
    for (const char* name : {"date_bg", "date_wheel_left", "date_wheel_right", "date_wheel_center",
                             "date_selection_left", "date_selection_right", "date_selection_center"}) {
        SCOPED_TRACE(name);
        std::string png = gwtest::readFile(packFile(std::string("pickerimages/") + name + ".png"));
        plat::Image image;
        EXPECT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    }
    // Frames and textures live in process-wide caches. Both are emptied so that a later test in
    // the same program does not find these sheets by name, and the package folder is cleared for
    // the same reason.
    cache->removeSpriteFrames();
    plat::TextureCache::sharedTextureCache()->removeAllTextures();
    plat::FileUtils::getInstance().setPackageFolder("");
    plat::AutoreleasePool::getInstance().drain();
}

// Another zip implementation reads what the generator wrote.
TEST(ResourcePack, DebianUnzipReadsTheArchivesWithThePassword)
{
    // The shell's own lookup exits with a nonzero status when unzip is not on the path. The test
    // is then skipped, not failed, because the tool is no part of the build.
    if (std::system("command -v unzip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unzip is not installed";
    for (const std::string& name : kArchives) {
        SCOPED_TRACE(name);
        // With -t unzip unpacks each entry in memory and checks its CRC without writing files, -P
        // passes the password and -qq keeps it quiet. The single quotes stop the shell from
        // interpreting the password and the path, so neither may contain a single quote itself.
        std::string test = "unzip -qq -t -P '" + std::string(BuildConfig::kArchivePassword) + "' '" + packFile(name)
            + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(test.c_str()), 0);
        // The same command must fail with a wrong password. Without this half, archives written
        // with no encryption could pass the test.
        std::string wrong = "unzip -qq -t -P 'wrong-password' '" + packFile(name) + "' >/dev/null 2>&1";
        EXPECT_NE(std::system(wrong.c_str()), 0);
    }
}

// Every file the sound manager plays is there and plays through the mixer
// (the files are WAV data under the client's ".mp3" names).
TEST(ResourcePack, SoundsOfTheSoundManagerPlay)
{
    // Selects SDL's driver that needs no sound hardware, so the test also runs on a machine
    // without a sound card. It must be set before the mixer opens the device, and the last
    // argument replaces a value that is already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Kept so that the folder can be put back at the end, whatever it was before.
    const std::string previous = plat::FileUtils::getInstance().getPackageFolder();
    plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
    std::unique_ptr<plat::MixerOutput> mixer = plat::MixerOutput::open();
    ASSERT_NE(mixer, nullptr);
    // Music counts as good only if the mixer reports it sounding after the call, so the file must
    // be found, decoded and started.
    for (const char* name : {"main_se", "main_se2", "search_new", "battle2", "battle1", "search_se2", "beast_ready"}) {
        SCOPED_TRACE(name);
        mixer->playMusic(std::string("sound/") + name + ".mp3", true);
        EXPECT_TRUE(mixer->isMusicSounding());
    }
    // Effects are loaded but not played: a true result is taken as proof that the file is there
    // and the mixer can read it.
    for (const char* name : {"btn_normal", "mon_up", "run", "menu_roll", "skill01", "skill02", "skill03", "skill04",
                             "skill05", "skill06", "turn_pot", "win", "lose", "mon_expup", "hit", "getstone",
                             "beast_out", "battle-start", "open_pot", "mon_change", "mon_get", "stage_clear", "combo",
                             "mailget", "error", "heal", "potion", "skill_open", "equip_upgrade", "sword_fly"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(mixer->preloadEffect(std::string("sound/") + name + ".mp3"));
    }
    // Destroys the mixer while the pack is still the package folder.
    mixer.reset();
    plat::FileUtils::getInstance().setPackageFolder(previous);
}

// Each generated picture has a colour of its own, so a screenshot tells them apart.
TEST(ResourcePack, LoosePicturesHaveColoursOfTheirOwn)
{
    // Maps a sampled colour to the first picture that had it, so a clash can name the earlier
    // picture.
    std::map<unsigned, std::string> byColour;
    for (const char* name : {"logo640x960_1.png", "logo640x960_2.png", "register/registbg.png",
                             "register/titlebg.png", "register/nu_dice.png", "tips/tv_bg.png", "tips/tv_ok.png",
                             "tips/tv_no.png", "tips/versionbt.png", "tips/webbt.png", "connect/conecting01.png"}) {
        SCOPED_TRACE(name);
        std::string png = gwtest::readFile(packFile(name));
        plat::Image image;
        ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
        // Samples one point an eighth of the way in from both sides: a picture of 640 by 960 is
        // read at (80, 120). A side shorter than 8 pixels gives 0, which is still inside the
        // picture.
        const unsigned fill = image.pixelAt(image.getWidth() / 8, image.getHeight() / 8);
        // emplace leaves an existing entry alone and returns false in its second member. On a
        // clash the map therefore still holds the earlier picture's name, which the message
        // prints.
        EXPECT_TRUE(byColour.emplace(fill, name).second) << "the colour of " << byColour[fill];
    }
}


// The string table texts drawn in a place of a given width fit it at the
// size their screen draws them: the room between a label and the next one
// or the edge of the picture they sit on (the pack's own sizes).
TEST(ResourcePack, StringTableTextsFitTheirPlaces)
{
    const testing_support::PackMeasure pack(GW_RESPACK_DIR);
    // One place on a screen. The texts of a row are drawn there with the same font and size, and
    // room is the greatest width they may take; what only labels a failure.
    struct Row {
        std::string what;
        std::string font;
        float size;
        std::vector<std::string> texts;
        float room;
    };
    // Each room is the free space less a few units of gap. The fight result's captions get 160 -
    // 34 - 6 = 120, and a boss list bar 500 wide would leave 500 - 30 - 6 = 464.
    std::vector<Row> rows;
    // The fight result's captions stand at x 34, their values at 160.
    for (const char* key : {"bossPoint", "pvpPoint", "exp", "levelup"})
        rows.push_back({std::string("fight result ") + key, "MINIZBHJ.ttf", 28.0f,
                        {pack.text("font/FightResult_string.xml", key)}, 160.0f - 34.0f - 6.0f});
    // The boss list's tip from x 30 of its bar.
    rows.push_back({"boss list tip", "Helvetica-Bold", 24.0f, {pack.text("font/Boss_strings.xml", "BossTips2")},
                    static_cast<float>(pack.picture("maillist/tishitiao.png").first) - 30.0f - 6.0f});
    // The locked floor's tip, centred at x 240 of its row, clear of the lock
    // from x -2.
    const float lockRight = static_cast<float>(pack.frame("info/towerlist.plist", "tl_close.png").first) - 2.0f;
    // Centred text grows to both sides, so the room is twice the distance from the centre to the
    // lock, less the gap. With a lock frame 62 wide, lockRight is 60 and the room is 2 * (240 - 60
    // - 6) = 348.
    rows.push_back({"locked floor tip", "MINIZBHJ.ttf", 28.0f, {pack.text("font/Tower_strings.xml", "itemTipwrods01")},
                    2.0f * (240.0f - lockRight - 6.0f)});

    // Equipment names with their rarity word: in the level-up dialog from
    // x 152 of its panel; in the bag's rows from x 128 up to the level,
    // whose right end is at 468.
    const GameTables tables;
    const std::vector<std::string> rareWords = pack.texts("font/equipment_strings.xml", "rareArray");
    // Must hold before the loop below: with no words the upper bound of std::clamp would be 0,
    // under its lower bound of 1, which is undefined.
    ASSERT_FALSE(rareWords.empty());
    std::vector<std::string> names;
    for (const auto& [file, table] : tables.tables()) {
        if (file != "equipment.json")
            continue;
        for (const auto& key : table.getMemberNames()) {
            // Rarity counts from 1 while the word list counts from 0, and values outside the list
            // move to its nearest end. With five words, rare 0 becomes 1 and takes word 0, and
            // rare 9 becomes 5 and takes word 4.
            const int rare = std::clamp(table[key]["rare"].asInt(), 1, static_cast<int>(rareWords.size()));
            names.push_back(table[key]["name"].asString() + rareWords[static_cast<std::size_t>(rare - 1)]);
        }
    }
    // Without any names the two equipment rows below would have no texts to measure and would pass
    // without checking anything.
    ASSERT_FALSE(names.empty());
    rows.push_back({"equipment level-up name", "MINIZBHJ.ttf", 24.0f, names,
                    static_cast<float>(pack.frame("equip/equipmanager.plist", "em_lvupbg.png").first) - 152.0f - 6.0f});
    const std::string level = "20" + pack.text("font/equipment_strings.xml", "ji");
    // The level ends at 468, so its own width is taken from the name's room as well. If the level
    // measures 50, the name gets 468 - 50 - 128 - 8 = 282.
    rows.push_back({"equipment bag name", "MINIZBHJ.ttf", 24.0f, names,
                    468.0f - pack.width("MINIZBHJ.ttf", 24.0f, level) - 128.0f - 8.0f});

    // The player info's level, centred at x 160 inside its frame from x 74.
    const auto levelFrame = pack.frame("pvp/userinfo.plist", "user_lvshengyu.png");
    // The text is centred at 160, so the nearer edge of the frame decides. The left side allows
    // 160 - 74 - 4 = 82; a frame 180 wide allows 74 + 180 - 4 - 160 = 90 on the right, so 82
    // counts and the room is 164.
    rows.push_back({"player info level", "MINIZBHJ.ttf", 24.0f, {"99" + pack.text("font/userinfo_strings.xml", "ji")},
                    2.0f * std::min(160.0f - 74.0f - 4.0f, 74.0f + static_cast<float>(levelFrame.first) - 4.0f - 160.0f)});

    for (const Row& row : rows) {
        for (const std::string& text : row.texts) {
            SCOPED_TRACE(row.what + ": \"" + text + "\"");
            ASSERT_FALSE(text.empty());
            const float width = pack.width(row.font, row.size, text);
            // A width of 0 would fit into any room, so it is ruled out before the comparison, with
            // the font named as the place to look.
            ASSERT_GT(width, 0.0f) << "the font " << row.font;
            EXPECT_LE(width, row.room);
        }
    }

    // The player info's level label (y 876 up) sits inside its frame, which
    // hangs from y 908; equipment icons are as large as the empty slots they
    // replace.
    EXPECT_GE(levelFrame.second, 908 - 876 + 4);
    // Width and height are compared together as a pair, so an icon must match the slot exactly in
    // both directions.
    const auto slot = pack.frame("equip/equipview.plist", "ev_1_1.png");
    for (const std::string& icon : tables.equipmentIcons()) {
        SCOPED_TRACE(icon);
        EXPECT_EQ(pack.frame("equip/equipicon.plist", icon + ".png"), slot);
    }
    // Checked by its own name, whatever icons the equipment table lists.
    EXPECT_EQ(pack.frame("equip/equipicon.plist", "ei_0_1.png"), slot);
}

}  // namespace
