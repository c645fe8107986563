// The pack's part for the home screen and what opens from it: its sheets,
// loose pictures and string tables, the category menus, the settings screen,
// and the task and sign-in pop-ups.

#include "ResourcePack.h"

#include "Picture.h"
#include "SpriteSheet.h"
#include "StringTables.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// One row of a sheet's table, filled by position. The flag comes last and has a default, so a
// solid frame gives three values and only a row such as main_infokuang.png adds a fourth. A new
// field belongs at the end with a default of its own; put anywhere earlier, it would shift the
// values of the existing rows.
struct Frame {
    // Passed to the sheet as it stands, so a table row spells out the ".png" itself, unlike the
    // prefix given to writeNumberedSheet.
    const char* name;
    int width;
    int height;
    // Laid over other elements: a transparent middle.
    bool hollow = false;
};

// Taking the table by reference to an array lets the compiler deduce N, so a row added to a table
// is picked up without a count to update. A plain pointer would lose that length and the range
// loop would not compile. The plist argument is a path within the pack, such as
// "menu/menuui.plist", and the folder is needed only at the final write.
template <std::size_t N>
bool writeSheet(const std::string& folder, const char* plist, const Frame (&frames)[N])
{
    // The sheet lives for one call, so each plist needs its frames in a single table; a second
    // call with the same plist would start from an empty sheet instead of adding to the first.
    SpriteSheet sheet(plist);
    for (const Frame& frame : frames)
        sheet.addFrame(frame.name, frame.width, frame.height, frame.hollow);
    return sheet.write(folder);
}

// For sheets whose frames share one size and differ only by a number. The number is appended
// without padding: "jijian_" with a count of 10 gives jijian_1.png to jijian_10.png, and
// "xingguang000" with 7 gives xingguang0001.png to xingguang0007.png. The zeros there belong to
// the prefix, so a tenth frame would come out as xingguang00010.png, one digit longer than the
// rest.
bool writeNumberedSheet(const std::string& folder, const char* plist, const std::string& prefix, int count,
                        int width, int height)
{
    SpriteSheet sheet(plist);
    // Numbers start at 1 and the count itself is included, so count is also the last frame's
    // number. With a count of zero the loop adds nothing, yet the sheet is still written.
    for (int number = 1; number <= count; ++number)
        sheet.addFrame(prefix + std::to_string(number) + ".png", width, height);
    return sheet.write(folder);
}

// "mainui/mainui.plist": the home screen, its bulletin strip and the store menu.
constexpr Frame kHomeFrames[] = {
    { "main_topbg.png", 640, 112 },      { "main_levelbg.png", 100, 60 },     { "main_bodybg.png", 640, 40 },
    { "main_cardbg.png", 210, 54 },      { "main_friendbg.png", 210, 54 },    { "main_hunbg.png", 210, 56 },
    { "main_stonebg.png", 210, 56 },     { "main_cloud1.png", 180, 60 },      { "main_cloud2.png", 150, 50 },
    { "main_cloud3.png", 220, 70 },      { "main_shardbt.png", 100, 96 },     { "main_equipbt.png", 100, 96 },
    { "main_equipbtlock.png", 100, 96 }, { "main_storebt.png", 100, 96 },     { "main_storebtlock.png", 100, 96 },
    { "main_drbt.png", 100, 96 },        { "main_drbt2.png", 100, 96 },       { "main_quest.png", 100, 96 },
    { "main_mail.png", 100, 96 },        { "main_bossbt.png", 100, 100 },     { "main_bossbt2.png", 100, 100 },
    { "main_storebg.png", 200, 300 },    { "main_storebt1.png", 96, 96 },     { "main_storebt2.png", 96, 96 },
    { "main_storebt3.png", 96, 96 },     { "main_storebtlock2.png", 96, 96 }, { "main_storebtlock3.png", 96, 96 },
    { "main_tishi.png", 32, 32 },        { "main_explore.png", 230, 226 },    { "main_zhuan.png", 90, 90 },
    { "main_yin.png", 120, 60 },         { "main_light.png", 160, 160 },      { "wuqita001.png", 40, 56 },
    { "main_xiulian.png", 120, 100 },    { "main_mall.png", 230, 170 },       { "main_pot1.png", 110, 90 },
    { "main_potlight.png", 130, 110 },   { "main_pot2.png", 100, 40 },        { "main_xiuliantab.png", 130, 40 },
    { "main_exploretab.png", 130, 40 },  { "main_towertab.png", 130, 40 },    { "main_tips.png", 380, 130 },
    { "main_infobg.png", 640, 60 },      { "main_infokuang.png", 640, 60, true },   { "main_infolight.png", 320, 60 },
};

// "mainui/commenu.plist": the bottom bar.
constexpr Frame kBottomBarFrames[] = {
    { "main_menubg.png", 640, 100 }, { "main_cardbt.png", 104, 92 }, { "main_qianghua.png", 104, 92 },
    { "main_fightbt.png", 104, 92 }, { "main_rafflebt.png", 104, 92 }, { "main_menubt.png", 104, 92 },
    { "main_mallbt.png", 100, 92 },
};

// The category menus' common sheet and their own.
constexpr Frame kMenuFrames[] = {
    { "mu_back.png", 140, 60 },
    { "mu_kuang01.png", 150, 88 },
    { "mu_kuang02.png", 150, 88 },
    { "mu_ceshi.png", 150, 88 },
};
// The button numbers skip 2, so this run has to be listed by hand; writeNumberedSheet makes
// unbroken runs only.
constexpr Frame kCardMenuFrames[] = {
    { "mu_btc1.png", 120, 64 }, { "mu_btc3.png", 120, 64 }, { "mu_btc4.png", 120, 64 },
    // The card count's panel ends short of the enlarge button at x 260.
    { "mu_card.png", 216, 100 }, { "mu_kuo.png", 90, 64 },
};
// The five numbered buttons share a size, but the other frames of the same plist do not, which is
// why they are all rows here and not a numbered sheet.
constexpr Frame kFightMenuFrames[] = {
    { "mu_btf1.png", 120, 64 }, { "mu_btf2.png", 120, 64 },   { "mu_btf3.png", 120, 64 }, { "mu_btf4.png", 120, 64 },
    { "mu_btf5.png", 120, 64 }, { "mu_bccbg.png", 280, 30 }, { "mu_bc.png", 70, 60 },    { "mu_addbt.png", 60, 60 },
};
// The numbers go from 7 straight to 9; there is no mu_bto8.png in this sheet.
constexpr Frame kOtherMenuFrames[] = {
    { "mu_bto1.png", 120, 64 }, { "mu_bto2.png", 120, 64 }, { "mu_bto3.png", 120, 64 },   { "mu_bto4.png", 120, 64 },
    { "mu_bto5.png", 120, 64 }, { "mu_bto6.png", 120, 64 }, { "mu_bto7.png", 120, 64 },   { "mu_bto9.png", 120, 64 },
    { "mu_yaoqing.png", 300, 100 },
};

// The common frames of the list screens: the top and bottom bars and their back button.
constexpr Frame kCommonFrames[] = {
    { "eb_topbg.png", 640, 100 },
    { "eb_bottombg.png", 640, 96 },
    { "eb_backbt.png", 80, 60 },
    // The AP frame, icon and add button of the campaign screens.
    { "eb_stacbg.png", 300, 32 },
    { "eb_sta.png", 70, 60 },
    { "eb_addsta.png", 60, 60 },
};
constexpr Frame kSettingFrames[] = {
    { "set_title.png", 164, 48 }, { "set_bg.png", 628, 560 }, { "set_close.png", 160, 64 }, { "set_open.png", 160, 64 },
};
// Written as "questui.plist", the one sheet here whose path has no subfolder.
constexpr Frame kTaskFrames[] = {
    { "questbg.png", 560, 560 },
    { "btn_quest_back.png", 64, 64 },
    { "btn_quest_not.png", 200, 64 },
    { "btn_quest_ok.png", 200, 64 },
};
// The 640 by 960 background of this pop-up is not a frame of the sheet: it is the loose picture
// qiandao/signin_bg.png in kLoosePictures.
constexpr Frame kSignInFrames[] = {
    { "signin_title.png", 320, 80 },
    // The flag sits at (52, 60) of a cell, clear of the count at its foot.
    { "signin_icon.png", 112, 112 },
    { "signin_flag.png", 36, 36 },
};

// A picture written as a file of its own instead of being packed in a sheet. Rows are filled by
// position, so one that sets clear must state hollow first. The clear value is passed on only for
// hollow pictures; on a solid row it would have no effect.
struct Loose {
    // The path within the pack, folder included. Its stem, without folder and extension, is also
    // handed to the picture maker.
    const char* name;
    int width;
    int height;
    // A hit area over other elements: a transparent middle.
    bool hollow = false;
    // Points along the left edge left transparent too.
    int clear = 0;
};

// The two recover-button.png rows are different files, told apart by their folder: the one in
// mainui is 320 wide with nothing extra cleared, while the other is 240 wide with its left 80
// cleared, leaving 160 for the rest. Both have the stem "recover-button".
constexpr Loose kLoosePictures[] = {
    { "mainui/main_bodybar.png", 288, 20 },
    { "mainui/main_fightbar.png", 288, 20 },
    { "mainui/recover-button.png", 320, 40, true },
    { "mainui/numbg.png", 32, 32 },
    { "mainui/floatingwindow/main_board.png", 110, 110 },
    { "menu/menubg.png", 640, 700 },
    { "menu/mu_bcc.png", 270, 22 },
    // Over the campaign's AP bar and the PvP hub's BC bar, whose icons sit
    // on its left end: open there.
    { "recover-button.png", 240, 40, true, 80 },
    { "qiandao/signin_bg.png", 640, 960 },
    // Shared by the list and combat screens: the row backgrounds and the power bar.
    { "list/ml_normalbg.png", 626, 146 },
    { "list/ml_highlightbg.png", 626, 146 },
    { "info/bi_bcbar.png", 288, 20 },
};

}  // namespace

// Writes in three stages: loose pictures, sheets, then string tables. The first write that reports
// failure ends the work with false, and files written before it are not removed here, so a false
// result can leave a partial set behind. A table defined above reaches the pack only through a
// call in this method; a new one needs its own link in the chain.
bool ResourcePack::writeHomeScreens()
{
    // Only the chosen maker runs for each row. For example, "mainui/numbg.png" becomes
    // Picture::png(32, 32, "numbg"), while the top-level "recover-button.png" becomes
    // Picture::hollowPng(240, 40, "recover-button", 80).
    for (const Loose& picture : kLoosePictures)
        if (!writeFile(picture.name, picture.hollow ? Picture::hollowPng(picture.width, picture.height,
                                                                         fs::path(picture.name).stem().string(),
                                                                         picture.clear)
                                                    : Picture::png(picture.width, picture.height,
                                                                   fs::path(picture.name).stem().string())))
            return false;

    // The sheet and text writers are not members of this class and so take the folder as an
    // argument, whereas the pictures above go through the member writeFile with just their path in
    // the pack.
    const std::string& folder = m_folder;
    // The && chain runs from top to bottom and stops at the first sheet that fails, so the sheets
    // after it are not attempted.
    bool sheets = writeSheet(folder, "mainui/mainui.plist", kHomeFrames)
        && writeSheet(folder, "mainui/commenu.plist", kBottomBarFrames)
        && writeNumberedSheet(folder, "mainui/pvp_flag.plist", "jijian_", 10, 80, 120)
        && writeSheet(folder, "menu/menuui.plist", kMenuFrames)
        && writeSheet(folder, "menu/cardmenu.plist", kCardMenuFrames)
        && writeSheet(folder, "menu/fightmenu.plist", kFightMenuFrames)
        && writeSheet(folder, "menu/othermenu.plist", kOtherMenuFrames)
        && writeNumberedSheet(folder, "menu/xingguang.plist", "xingguang000", 7, 48, 48)
        && writeSheet(folder, "battle/combgk.plist", kCommonFrames)
        && writeSheet(folder, "setting/setting.plist", kSettingFrames)
        && writeSheet(folder, "questui.plist", kTaskFrames)
        && writeSheet(folder, "qiandao/qiandao.plist", kSignInFrames);
    // Stops here so that no string table is written once a sheet has failed.
    if (!sheets)
        return false;

    // Many values are pieces of a sentence, so their outer spaces and the leading "\n" of the
    // second lbTalk parts must stay. "Stamina is full in " and ". Drink a tonic now?" leave a gap
    // for a time between them. The tonic wording appears twice, under strTitle and strDesc keys
    // here and under other keys in font/bcap_strings.xml, so a change to one needs the same change
    // in the other. The opening levels are plain text, not computed from any rule in this method.
    return StringTables::writeTexts(folder, "font/main_strings.xml",
               {
                   { "mainExitTitle", "Notice" },
                   { "mainExitDec", "Leave the game?" },
                   { "EquipmentClickDesc", "Equipment opens at level 10." },
                   { "StoreClickDesc", "The stores open at level 11." },
                   { "Store2ClickDesc", "This store opens at level 21." },
                   { "Store3ClickDesc", "This store opens at level 21." },
                   { "StageClickDesc", "Stage challenges open at level 20." },
                   { "strTitle_01", "Stamina tonics: " },
                   { "strTitle_02", " in the bag" },
                   { "strDesc_01", "Stamina is full in " },
                   { "strDesc_02", ". Drink a tonic now?" },
                   { "strTitle_01z", "Power tonics: " },
                   { "strTitle_02z", " in the bag" },
                   { "strDesc_01z", "Power is full in " },
                   { "strDesc_02z", ". Drink a tonic now?" },
                   { "HunClickTitle", "Soul" },
                   { "HunClickDesc", "Soul buys goods in the mall." },
                   { "StoneClickTitle", "Cash" },
                   { "StoneClickDesc", "Cash pays for feeding and composing cards." },
                   { "lbTalk_a01", "You have a level stone!" },
                   { "lbTalk_a02", "\nUse it in the annex." },
                   { "lbTalk_b01", "Friend requests" },
                   { "lbTalk_b02", "\nare waiting for you." },
                   { "lbTalk_c01", "Explore the vale" },
                   { "lbTalk_c02", "\nto find new cards." },
               })
        && StringTables::writeTexts(folder, "font/cash_strings.xml", { { "wan", "w" } })
        && StringTables::writeTexts(folder, "font/tutorial_strings.xml",
                                    {
                                        { "tipError", "New feature" },
                                        { "equipDesc1", "Equipment is open: dress your cards." },
                                        { "equipDesc2", "Well done! Your card wears its new equipment." },
                                        { "store1Desc1", "The first store is open." },
                                        { "storeDesc2", "Buy equipment and shards here with cash, soul or fate coins." },
                                        { "store2Desc1", "The second and third stores are open." },
                                        { "stageDesc1", "Stage challenges are open." },
                                    })
        && StringTables::writeTexts(folder, "font/cardMenu_strings.xml",
                                    {
                                        { "enlargeTitle", "More card room" },
                                        { "EnlargeDesc01", "Use a skill scroll to add card room?" },
                                        { "EnlargeDesc02", "Pay cash to add card room?" },
                                    })
        && StringTables::writeTexts(folder, "font/bcap_strings.xml",
                                    {
                                        { "ap1", "Stamina tonics: " },
                                        { "ap2", "Stamina is full in " },
                                        { "bc1", "Power tonics: " },
                                        { "title", " in the bag" },
                                        { "bc3", "Power is full in " },
                                        { "end", ". Drink a tonic now?" },
                                    })
        && StringTables::writeTexts(folder, "font/tasks_strings.xml",
                                    {
                                        { "desc_1", "Task: " },
                                        { "desc_2", "Reward: " },
                                    });
}
