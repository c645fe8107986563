// Which kind of element each picture of the pack stands for, and the
// caption of its buttons and banners; pictures not named here get a kind
// guessed from their name and size.

#include "Picture.h"

#include <cctype>
#include <map>
#include <string>

namespace {

using Kind = Picture::Kind;

// One row of the table: the kind to draw and the words to put on it. It is a plain aggregate
// filled by position, which is what lets a row be written as {Kind::Button, "OK"}. Swapping the
// two fields, or adding one in front, would break the rows below.
struct Entry {
    Kind kind;
    // Points at a string literal, which lives as long as the program, so nothing has to free it.
    // An empty string means no caption. Null must not be used for that, because styleFor builds a
    // std::string straight from this pointer.
    const char* caption;
};

// Hands out the one table that hasNamedStyle and styleFor both search, so the two agree on which
// names are in it. A key is the whole picture name, case and trailing digits included, without the
// extension: "main_storebt", "main_storebt1" and "main_storebtlock" are three separate rows, and
// "main_storebt4" would match none of them.
const std::map<std::string, Entry>& styles()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The language runs this initialisation once even if several threads arrive together. A
    // map holds one row per key, so a name listed twice loses one of its rows without any message;
    // search for a name before adding it.
    static const std::map<std::string, Entry> table = {
        // Loading, login and the alerts.
        {"titlebg", {Kind::Title, "Grailwick"}},
        {"nu_dice", {Kind::Button, "?"}},
        {"nu_chosebt", {Kind::Button, "Choose"}},
        {"nu_okbt", {Kind::Button, "OK"}},
        {"nu_mac", {Kind::Button, "Start"}},
        {"tv_ok", {Kind::Button, "OK"}},
        {"tv_no", {Kind::Button, "No"}},
        {"tv_cancel", {Kind::Button, "Cancel"}},
        {"tv_annexsale", {Kind::Button, "Annex / sell"}},
        {"tv_enlarge", {Kind::Button, "More room"}},
        {"versionbt", {Kind::Button, "Update"}},
        {"webbt", {Kind::Button, "Web page"}},
        {"okN", {Kind::Button, "OK"}},
        {"okS", {Kind::Button, "OK"}},
        {"cancelN", {Kind::Button, "Cancel"}},
        {"cancelS", {Kind::Button, "Cancel"}},
        {"skip", {Kind::Button, "Skip"}},
        // The home screen.
        {"main_shardbt", {Kind::Button, "Shards"}},
        {"main_equipbt", {Kind::Button, "Equip"}},
        {"main_equipbtlock", {Kind::Button, "Locked"}},
        {"main_storebt", {Kind::Button, "Stores"}},
        {"main_storebtlock", {Kind::Button, "Locked"}},
        {"main_drbt", {Kind::Button, "Stages"}},
        {"main_drbt2", {Kind::Button, "Locked"}},
        {"main_quest", {Kind::Button, "Tasks"}},
        {"main_mail", {Kind::Button, "Mail"}},
        {"main_bossbt", {Kind::Button, "Boss"}},
        {"main_bossbt2", {Kind::Glow, ""}},
        {"main_storebt1", {Kind::Button, "Store 1"}},
        {"main_storebt2", {Kind::Button, "Store 2"}},
        {"main_storebt3", {Kind::Button, "Store 3"}},
        {"main_storebtlock2", {Kind::Button, "Locked"}},
        {"main_storebtlock3", {Kind::Button, "Locked"}},
        {"main_board", {Kind::Button, "News"}},
        {"main_cardbt", {Kind::Button, "Cards"}},
        {"main_qianghua", {Kind::Button, "Annex"}},
        {"main_fightbt", {Kind::Button, "Fight"}},
        {"main_rafflebt", {Kind::Button, "Raffle"}},
        {"main_menubt", {Kind::Button, "Other"}},
        {"main_mallbt", {Kind::Button, "Mall"}},
        {"main_xiuliantab", {Kind::Title, "PvP"}},
        {"main_exploretab", {Kind::Title, "Campaign"}},
        {"main_towertab", {Kind::Title, "Tower"}},
        {"main_tishi", {Kind::Icon, "!"}},
        {"numbg", {Kind::Icon, "!"}},
        {"main_cloud1", {Kind::Glow, ""}},
        {"main_cloud2", {Kind::Glow, ""}},
        {"main_cloud3", {Kind::Glow, ""}},
        {"main_light", {Kind::Glow, ""}},
        {"main_potlight", {Kind::Glow, ""}},
        {"main_infolight", {Kind::Glow, ""}},
        {"main_zhuan", {Kind::Icon, ""}},
        {"main_yin", {Kind::Glow, ""}},
        {"main_explore", {Kind::House, ""}},
        {"main_xiulian", {Kind::House, ""}},
        {"main_mall", {Kind::House, ""}},
        {"wuqita001", {Kind::House, ""}},
        {"main_pot1", {Kind::Icon, ""}},
        {"main_pot2", {Kind::Bar, ""}},
        {"main_infobg", {Kind::Veil, ""}},
        {"cardmq2", {Kind::Ring, ""}},
        {"zhuanguang1", {Kind::Ring, ""}},
        {"zhuanguang2", {Kind::Ring, ""}},
        {"evol_round_05", {Kind::Ring, ""}},
        {"evol_round_all", {Kind::Ring, ""}},
        {"pot_light", {Kind::Glow, ""}},
        // The category menus.
        {"mu_back", {Kind::Button, "Back"}},
        {"mu_btc1", {Kind::Button, "Troop"}},
        {"mu_btc3", {Kind::Button, "Catalogue"}},
        {"mu_btc4", {Kind::Button, "Compose"}},
        {"mu_btf1", {Kind::Button, "Tower"}},
        {"mu_btf2", {Kind::Button, "PvP"}},
        {"mu_btf3", {Kind::Button, "Grades"}},
        {"mu_btf4", {Kind::Button, "Top 10"}},
        {"mu_btf5", {Kind::Button, "Behemoths"}},
        {"mu_bto1", {Kind::Button, "Player"}},
        {"mu_bto2", {Kind::Button, "Friends"}},
        {"mu_bto3", {Kind::Button, "Mail"}},
        {"mu_bto4", {Kind::Button, "Items"}},
        {"mu_bto5", {Kind::Button, "News"}},
        {"mu_bto6", {Kind::Button, "Help"}},
        {"mu_bto7", {Kind::Button, "Code"}},
        {"mu_bto9", {Kind::Button, "Settings"}},
        {"mu_addbt", {Kind::Button, "+"}},
        {"mu_kuo", {Kind::Button, "+ Room"}},
        {"mu_bcc", {Kind::Bar, ""}},
        {"set_title", {Kind::Title, "Settings"}},
        {"set_close", {Kind::Button, "Turn off"}},
        {"set_open", {Kind::Button, "Turn on"}},
        {"signin_title", {Kind::Title, "Daily sign-in"}},
        {"signin_flag", {Kind::Icon, ""}},
        {"btn_quest_back", {Kind::Button, "X"}},
        {"btn_quest_not", {Kind::Button, "Not yet"}},
        {"btn_quest_ok", {Kind::Button, "Take"}},
        // The list screens' bars and buttons.
        {"eb_backbt", {Kind::Button, "Back"}},
        {"bi_backbt", {Kind::Button, "Back"}},
        {"c_backbt", {Kind::Button, "Back"}},
        {"cc_backbt", {Kind::Button, "Back"}},
        {"eb_addsta", {Kind::Button, "+"}},
        {"bi_addbt", {Kind::Button, "+"}},
        {"eb_stac", {Kind::Bar, ""}},
        // The campaign and exploration.
        {"bm_title", {Kind::Title, "Campaign"}},
        {"eb_annexbt", {Kind::Button, "Annex"}},
        {"eb_cardtroop", {Kind::Button, "Troop"}},
        {"eb_backmain", {Kind::Button, "Home"}},
        {"eb_nextbt", {Kind::Button, "Next"}},
        {"eb_explorebt", {Kind::Button, ""}},
        {"eb_explorebt2", {Kind::Button, ""}},
        {"eb_explorebttext", {Kind::Title, "Explore"}},
        {"eb_explorebt2text", {Kind::Title, "Explore"}},
        {"eb_atkbt", {Kind::Button, "Fight"}},
        {"eb_requbt", {Kind::Button, "Befriend"}},
        {"eb_tower", {Kind::Button, "Tower"}},
        {"eb_bossbt", {Kind::Button, "Boss"}},
        {"talkhead1", {Kind::Figure, ""}},
        {"talkhead2", {Kind::Figure, ""}},
        {"explore_boss", {Kind::Figure, ""}},
        {"eb_boss1", {Kind::Figure, ""}},
        {"eb_boss2", {Kind::Figure, ""}},
        {"eb_boss3", {Kind::Figure, ""}},
        {"eb_boss4", {Kind::Figure, ""}},
        {"stage_pvp", {Kind::Backdrop, ""}},
        // The fights.
        {"vs", {Kind::Title, "VS"}},
        {"fr_v", {Kind::Title, "Victory"}},
        {"fr_lose", {Kind::Title, "Defeat"}},
        {"lu_title", {Kind::Title, "Level up!"}},
        {"f_light", {Kind::Glow, ""}},
        {"cba_light", {Kind::Glow, ""}},
        {"normalfightani_light1", {Kind::Glow, ""}},
        {"normalfightani_light2", {Kind::Glow, ""}},
        {"f_gyg", {Kind::Icon, "*"}},
        {"f_gys", {Kind::Icon, "*"}},
        // Behemoths, the tower, the PvP arena and the stage modes.
        {"honghuangjushou", {Kind::Title, "Behemoths"}},
        {"bi_zhandoujilu", {Kind::Title, "Fight log"}},
        {"bi_fightbt", {Kind::Button, "Fight"}},
        {"bi_salebt", {Kind::Button, "Annex"}},
        {"bi_troopbt", {Kind::Button, "Troop"}},
        {"bi_logbt", {Kind::Button, "Log"}},
        {"bi_card", {Kind::Button, "Troop"}},
        {"bi_hpbar", {Kind::Bar, ""}},
        {"bu_cardbt", {Kind::Button, "Cards"}},
        {"bu_getallbt", {Kind::Button, "Take all"}},
        {"bu_getallbt2", {Kind::Button, "Take all"}},
        {"evol_light_01", {Kind::Glow, ""}},
        {"evol_light_02", {Kind::Glow, ""}},
        {"evol_light_03", {Kind::Glow, ""}},
        {"evol_round_star", {Kind::Icon, "*"}},
        {"zhenyaota", {Kind::Title, "Tower"}},
        {"pvp_douxiantai", {Kind::Title, "Arena"}},
        {"pvp_selbt", {Kind::Button, "Find"}},
        {"pvp_gacha", {Kind::Button, "Draw"}},
        {"pvplist_title", {Kind::Title, "Opponents"}},
        {"pvplist_tiaozhanzhe", {Kind::Title, "Challengers"}},
        {"pvplist_fightbt", {Kind::Button, "Fight"}},
        {"pvplist_troopbt", {Kind::Button, "Troop"}},
        {"user_fightbt", {Kind::Button, "Fight"}},
        {"user_requbt", {Kind::Button, "Befriend"}},
        {"victory", {Kind::Button, "Wins"}},
        {"lose", {Kind::Button, "Losses"}},
        {"dr_title", {Kind::Title, "Stages"}},
        {"dr_modetitle1", {Kind::Title, "Sky Gate"}},
        {"dr_modetitle2", {Kind::Title, "Heaven Palace"}},
        {"dr_endtitle1", {Kind::Title, "Cleared"}},
        {"dr_endtitle2", {Kind::Title, "Run over"}},
        {"dr_rushbt", {Kind::Button, "Enter"}},
        {"dr_rushbt1", {Kind::Button, "Locked"}},
        {"dr_rushbt2", {Kind::Button, "Fight"}},
        {"dr_rushbt3", {Kind::Button, "Fight"}},
        {"dr_rushbt4", {Kind::Button, "None left"}},
        {"dr_salebt", {Kind::Button, "Annex"}},
        {"dr_troopbt", {Kind::Button, "Troop"}},
        {"dr_viewbt", {Kind::Button, "Rewards"}},
        // Cards.
        {"c_allbt", {Kind::Button, "All"}},
        {"c_usebt", {Kind::Button, "In use"}},
        {"c_rarebt", {Kind::Button, "Show rare"}},
        {"c_rarebt2", {Kind::Button, "Hide rare"}},
        {"c_selbt", {Kind::Button, "Select"}},
        {"c_skillbt", {Kind::Button, "Skill"}},
        {"c_okbt", {Kind::Button, "OK"}},
        {"c_sortbt", {Kind::Button, "Sort"}},
        {"c_s", {Kind::Icon, "*"}},
        {"c_g1", {Kind::Icon, "*"}},
        {"c_g2", {Kind::Icon, "*"}},
        {"c_g3", {Kind::Icon, "*"}},
        {"c_g4", {Kind::Icon, "*"}},
        {"c_g5", {Kind::Icon, "*"}},
        {"c_skillstar", {Kind::Icon, "*"}},
        {"c_skillstarlight", {Kind::Icon, "*"}},
        {"c_lv", {Kind::Bar, ""}},
        {"c_lv01", {Kind::Bar, ""}},
        {"cin_okbt", {Kind::Button, "OK"}},
        {"cin_1", {Kind::Button, "Form 1"}},
        {"cin_2", {Kind::Button, "Form 2"}},
        {"cin_3", {Kind::Button, "Form 3"}},
        {"cin_no", {Kind::Button, "Locked"}},
        {"bushu", {Kind::Title, "Troop"}},
        {"ct_putbt", {Kind::Button, "Put in"}},
        {"ct_headbt", {Kind::Button, "Leader"}},
        {"ct_changebt", {Kind::Button, "Change"}},
        {"ct_okbt", {Kind::Button, "OK"}},
        {"ct_autobt", {Kind::Button, "Auto"}},
        {"ct_allputbt", {Kind::Button, "Fill"}},
        {"tunshib", {Kind::Button, "Annex"}},
        {"tunshis", {Kind::Button, "Annex"}},
        {"shoumaib", {Kind::Button, "Sale"}},
        {"shoumais", {Kind::Button, "Sale"}},
        {"ca_annexbt", {Kind::Button, "Annex"}},
        {"ca_salebt", {Kind::Button, "Sell"}},
        {"ca_expbar", {Kind::Bar, ""}},
        {"ca_light", {Kind::Glow, ""}},
        {"listdelbt", {Kind::Button, "Remove"}},
        {"cc_yaoguaironghe", {Kind::Title, "Compose"}},
        {"cc_selbt", {Kind::Button, "Pick"}},
        {"cc_composebt", {Kind::Button, "Compose"}},
        {"cc_gy", {Kind::Icon, "*"}},
        {"ci_monsterillustration", {Kind::Title, "Catalogue"}},
        {"ci_leftar", {Kind::Button, "<"}},
        {"ci_rightar", {Kind::Button, ">"}},
        {"yaoguaisuipian", {Kind::Title, "Shards"}},
        {"sp_duihuan", {Kind::Title, "Trade"}},
        // Equipment and the stores.
        {"em_title", {Kind::Title, "Equipment"}},
        {"eq_title", {Kind::Title, "Equipment"}},
        {"em_sortbt", {Kind::Button, "Sort"}},
        {"eq_sortbt", {Kind::Button, "Sort"}},
        {"em_sellbt", {Kind::Button, "Sell"}},
        {"em_cancelbt", {Kind::Button, "Cancel"}},
        {"em_weapon", {Kind::Button, "Weapons"}},
        {"em_weapon2", {Kind::Button, "Weapons"}},
        {"em_armor", {Kind::Button, "Armour"}},
        {"em_armor2", {Kind::Button, "Armour"}},
        {"em_trinket", {Kind::Button, "Trinkets"}},
        {"em_trinket2", {Kind::Button, "Trinkets"}},
        {"em_lvupbt", {Kind::Button, "Level up"}},
        {"em_lvupbt2", {Kind::Button, "Level up"}},
        {"em_sellnobt", {Kind::Button, "No"}},
        {"em_sellyesbt", {Kind::Button, "Sell"}},
        {"em_lvuplight", {Kind::Glow, ""}},
        {"st_title1", {Kind::Title, "Store 1"}},
        {"st_title2", {Kind::Title, "Store 2"}},
        {"st_title3", {Kind::Title, "Store 3"}},
        {"st_buybt", {Kind::Button, "Buy"}},
        {"st_buybt2", {Kind::Button, "Buy"}},
        // The screen lays the refresh's cost and count on these two.
        {"st_refreshbt", {Kind::Button, ""}},
        {"st_refreshbt2", {Kind::Button, ""}},
        {"st_refreshbt3", {Kind::Button, "No refresh"}},
        {"st_5001", {Kind::Icon, ""}},
        {"st_5003", {Kind::Icon, ""}},
        {"st_5017", {Kind::Icon, ""}},
        // The raffle, the mall and the items.
        // The cloud band lies over the lower rows of the draw list.
        {"ri_yunbg", {Kind::Veil, ""}},
        {"ri_sbt", {Kind::Button, ""}},
        {"ri_gbt", {Kind::Button, ""}},
        {"ri_back", {Kind::Button, "Back"}},
        {"rr_again", {Kind::Button, "Again"}},
        {"rr_back", {Kind::Button, "Back"}},
        {"rr_title", {Kind::Title, "New cards"}},
        {"rc_chestbt", {Kind::Button, "Open"}},
        {"rc_chestcancelbt", {Kind::Button, "Close"}},
        {"pot_shadow", {Kind::Glow, ""}},
        {"item_usebt", {Kind::Button, "Use"}},
        {"item_usebthighlight", {Kind::Button, "Use"}},
        {"item_buybt", {Kind::Button, "Buy"}},
        {"item_buybthighlight", {Kind::Button, "Buy"}},
        {"item_daoju", {Kind::Title, "Items"}},
        {"sd-shangdians", {Kind::Button, "Items"}},
        {"sd-shangdianb", {Kind::Button, "Items"}},
        {"vip_jinghun", {Kind::Title, "Soul"}},
        // Friends, mail, rankings and the player info.
        {"fl_sendbtn", {Kind::Button, "Message"}},
        {"fl_addfriendbt", {Kind::Button, "Add"}},
        {"fl_delfriendbt", {Kind::Button, "Remove"}},
        {"fl_acceptbt", {Kind::Button, "Accept"}},
        {"fl_rejectbt", {Kind::Button, "Reject"}},
        {"fl_refresh", {Kind::Button, "Refresh"}},
        {"fl_haoyous", {Kind::Button, "Friends"}},
        {"fl_haoyoub", {Kind::Button, "Friends"}},
        {"fl_shenqings", {Kind::Button, "Requests"}},
        {"fl_shenqingb", {Kind::Button, "Requests"}},
        {"fl_sousuos", {Kind::Button, "Search"}},
        {"fl_sousuob", {Kind::Button, "Search"}},
        {"accept", {Kind::Button, "Accept"}},
        {"reject", {Kind::Button, "Reject"}},
        {"btn_msn_send", {Kind::Button, "Send"}},
        {"btn_msn_back", {Kind::Button, "X"}},
        {"ml_getallbt", {Kind::Button, "Take all"}},
        {"ml_youjians", {Kind::Button, "Mail"}},
        {"ml_youjianb", {Kind::Button, "Mail"}},
        {"ml_liuyans", {Kind::Button, "Messages"}},
        {"ml_liuyanb", {Kind::Button, "Messages"}},
        {"ml_get", {Kind::Button, "Take"}},
        {"ml_highlightget", {Kind::Button, "Take"}},
        {"ml_getflag", {Kind::Title, "Taken"}},
        {"ru_top10bt", {Kind::Button, "Top 10"}},
        {"ru_prebt", {Kind::Button, "Prev"}},
        {"ru_nextbt", {Kind::Button, "Next"}},
        {"ru_smallt01", {Kind::Button, "PvP pts"}},
        {"ru_bigt02", {Kind::Button, "PvP pts"}},
        {"ru_smallt02", {Kind::Button, "Boss pts"}},
        {"ru_bigt01", {Kind::Button, "Boss pts"}},
    };
    // Returned as a const reference, so a lookup copies neither the map nor its keys, and callers
    // cannot add rows at run time.
    return table;
}

// Compares the last characters of the text with the tail, case included. An empty tail matches any
// text, and a text shorter than the tail matches nothing.
bool endsWith(const std::string& text, const std::string& tail)
{
    // The length test has to come first: the sizes are unsigned, so with a shorter text the
    // subtraction would wrap to a huge position and compare would throw std::out_of_range. For
    // "hpbar" and "bar" the position is 5 - 3 = 2, and the three characters from there are
    // compared.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "bt", "bt2", "btn" at the end or before an underscore: a button's name.
bool namesButton(const std::string& name)
{
    // Tries each "bt" in turn, since an early one may sit inside another word while a later one is
    // the real ending. Searching again from at + 1 moves on by at least one character, so the loop
    // ends. In "subtitle_okbt" the first "bt" is followed by "i" and is passed over, and the
    // second ends the name.
    for (std::size_t at = name.find("bt"); at != std::string::npos; at = name.find("bt", at + 1)) {
        // From here `end` is the index just past what has been accepted as the button mark; the
        // steps below push it over an optional "n" and then over digits.
        std::size_t end = at + 2;
        // The "n" is taken before the digits, so "btn2" counts as a button's mark but "bt2n" does
        // not: there the digits are skipped and the "n" is left standing in the way.
        if (end < name.size() && name[end] == 'n')
            ++end;
        // Skips a number of any length, including none. The cast is needed because isdigit is
        // undefined for negative values, which a plain char can hold when a name has bytes outside
        // ASCII.
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])))
            ++end;
        // The end of the name is tested before the character is read. "btn_quest_back" passes
        // through the underscore at index 3 and "dr_rushbt2" through the end of the name, while
        // "main_storebtlock" fails on the "l", which is why such names need a row in the table.
        if (end == name.size() || name[end] == '_')
            return true;
    }
    // Reached when the name has no "bt" at all or when each one runs on into other letters, as in
    // "mu_btc1".
    return false;
}

}  // namespace

// Looks up the exact name, as the first step of styleFor does. When this is true, styleFor answers
// from the table and ignores the size; when it is false, the style would be a guess.
bool Picture::hasNamedStyle(const std::string& name)
{
    // A map's count is 0 or 1, so this is a plain test for presence; unlike operator[], it adds
    // nothing to the table.
    return styles().count(name) != 0;
}

// Decides in two stages: an exact row in the table, else a chain of guesses where the first match
// wins, so the order of the tests is part of the result. The guesses go from the most telling
// names down to the bare size, and they leave the caption empty because a name does not give the
// words. Pass the name without its extension: "eb_backbt.png" would miss its row and fail the
// button test too.
Picture::Style Picture::styleFor(const std::string& name, int width, int height)
{
    // The table comes before the guesses because it corrects them. "main_bossbt2" would be guessed
    // a button but is a glow, and "item_usebthighlight" would be guessed a glow, through the
    // "light" in it, but is a button.
    const auto found = styles().find(name);
    // The caption is copied into the Style's own string, so the caller may keep or change it
    // without touching the table.
    if (found != styles().end())
        return {found->second.kind, found->second.caption};
    // A working copy without its trailing digits, so that numbered pictures of one series are
    // judged alike. The table lookup above needs the digits, and the button, title and light tests
    // below use the full name as well.
    std::string trimmed = name;
    // The emptiness test guards back(), which is undefined on an empty string. It matters for
    // names made of digits alone: "5001" is stripped to nothing, matches neither of the tests on
    // the trimmed name, and is settled by its size.
    while (!trimmed.empty() && std::isdigit(static_cast<unsigned char>(trimmed.back())))
        trimmed.pop_back();
    // A whole-name match after trimming, not a prefix: "jijian_3" and "jijian_12" both become
    // "jijian_" and get a flag, whereas "jijian_bt1" goes on to the button test.
    if (trimmed == "jijian_")
        return {Kind::Flag, ""};
    // Stands ahead of the title and light tests, so a name with both marks, such as "title_okbt",
    // becomes a button. Moving it down would change the look of such pictures.
    if (namesButton(name))
        return {Kind::Button, ""};
    // The trimmed name lets "hpbar2" count as a bar. The height limit keeps taller pictures out:
    // at 30 points it is a bar, at 31 the later tests decide. Rows of the table with Kind::Bar are
    // not held to this limit.
    if (endsWith(trimmed, "bar") && height <= 30)
        return {Kind::Bar, ""};
    // Matches the word anywhere in the name, so "title_bg" and "bm_title3" both count, and a name
    // with both "title" and "light" becomes a title.
    if (name.find("title") != std::string::npos)
        return {Kind::Title, ""};
    // Also matches inside longer words: "highlight" contains "light", so a highlighted version of
    // some other element needs its own row in the table if it is not to become a glow.
    if (name.find("light") != std::string::npos)
        return {Kind::Glow, ""};
    // From here on the size decides alone. Both sides must reach 600, so a full screen of 640 by
    // 960 is a backdrop, while a strip of 640 by 88 is not.
    if (width >= 600 && height >= 600)
        return {Kind::Backdrop, ""};
    // Small squares up to and including 100 by 100 become badges. A square of 120, or a picture of
    // 96 by 95, falls through to the panel.
    if (width == height && width <= 100)
        return {Kind::Icon, ""};
    // The fallback for whatever no test claimed, for example a dialog background of 640 by 360, so
    // that each name and size gets some style.
    return {Kind::Panel, ""};
}
