// The pack's part for the combat screens: the battle replay's sheets (its
// slot frames, the element icons, the big star row) and its line-up
// panel's halves.

#include "ResourcePack.h"

#include "GameTables.h"
#include "Picture.h"
#include "SpriteSheet.h"
#include "StringTables.h"

#include "platform/graphics/Image.h"

#include <string>

namespace {

// One row of a sheet table. Rows are brace-initialised in this order, so one with three values,
// such as { "vs.png", 240, 160 }, leaves hollow false, and a fourth value of true marks a frame
// that must let what lies beneath it show.
struct Frame {
    // The full frame name with its ".png", since the table loops hand it to addFrame unchanged.
    // The numbered helper differs: it takes a bare prefix and adds the extension itself. The
    // tables hold string literals, so the pointer stays valid for the whole run.
    const char* name;
    // Width comes before height. Both are plain ints, so a swapped pair would still compile and
    // simply give a picture of the wrong shape.
    int width;
    int height;
    // A hit area over other elements: a transparent middle.
    bool hollow = false;
};

// Fills a sheet from a table and writes it in one step. N is deduced from the array, so a row can
// be added to a table without a count to keep in step. The sheet is taken by value: callers pass a
// fresh temporary, or move in one they have already configured, as the big star sheet is. A sheet
// that mixes table rows with numbered frames can't use this, because the frames must all be in
// before the write.
template <std::size_t N>
bool writeSheet(const std::string& folder, SpriteSheet sheet, const Frame (&frames)[N])
{
    // Rows go in after whatever the caller has already set on the sheet, and in table order.
    for (const Frame& frame : frames)
        sheet.addFrame(frame.name, frame.width, frame.height, frame.hollow);
    // The sheet carries its own path relative to the pack, such as "card/cardinfo.plist", so the
    // folder given here is the pack's root and not the sheet's directory.
    return sheet.write(folder);
}

// The replay's own sheet: the line-up's slot frames (88 x 88 around a head
// of 72, a 96-point head at scale 0.75), the bars and boxes of the HUD and
// the pieces of the opening, the skill cut-in and the end sweep.
constexpr Frame kFightUiFrames[] = {
    { "f_iconbg1.png", 88, 88 },  { "f_iconbg2.png", 88, 88 },   { "f_midbg.png", 640, 60 },
    { "f_hpbg1.png", 640, 52 },   { "f_hpbg2.png", 640, 52 },    { "vs.png", 240, 160 },
    { "f_gybg1.png", 250, 44 },   { "f_gybg2.png", 250, 44 },    { "bgbar.png", 120, 40 },
    { "f_hp.png", 36, 36 },       { "f_atk.png", 36, 36 },       { "f_pro.png", 36, 36 },
    { "f_skillline.png", 24, 200 }, { "f_skillk.png", 560, 120 }, { "f_skilltextbg.png", 420, 96 },
    { "f_end.png", 100, 100 },
};
// The fight result: banners, emblems, the row background and its icons.
constexpr Frame kResultFrames[] = {
    { "fr_v.png", 640, 120 },      { "fr_lose.png", 640, 120 },  { "fr_v2.png", 280, 200 },
    { "fr_lose2.png", 280, 200 },  { "fr_cao.png", 220, 60 },    { "fr_lingshi.png", 48, 48 },
    { "fr_suipian.png", 48, 48 },  { "fr_yuanhun.png", 48, 48 }, { "fr_lamp.png", 56, 56 },
};
// The level-up pop-up: its title, the four lines (values at 250 and 392 of
// a line, the arrow at 286) and the closing text.
constexpr Frame kLevelUpFrames[] = {
    { "lu_title.png", 228, 60 },  { "lu_cost.png", 460, 100 }, { "lu_ap.png", 460, 100 },
    { "lu_bc.png", 460, 100 },    { "lu_friendbg.png", 460, 100 }, { "lu_text.png", 300, 60 },
    { "lu_ar.png", 80, 40 },
};
// The PvP hub's sheet: its panels, the lamps and buttons.
constexpr Frame kPvpUiFrames[] = {
    { "pvp_douxiantai.png", 188, 52 }, { "pvp_lbg01.png", 640, 90 },   { "pvp_ll.png", 44, 44 },
    { "pvp_lg.png", 44, 44 },          { "pvp_cbg.png", 290, 320 },    { "pvp_icon.png", 300, 200 },
    { "pvp_cinfobg.png", 616, 210 },   { "pvp_lbg.png", 640, 80 },     { "pvp_soulclick.png", 440, 48, true },
    { "pvp_soul.png", 110, 60 },       { "pvp_text.png", 200, 34 },    { "pvp_selbt.png", 208, 76 },
    { "pvp_gacha.png", 90, 60 },
};
// Shared by the combat screens: the top and bottom bars, the BC frame and
// its buttons.
constexpr Frame kBossCommonFrames[] = {
    { "bi_topbg.png", 640, 100 }, { "bi_bottombg.png", 640, 96 }, { "bi_backbt.png", 80, 60 },
    { "bi_bccbg.png", 300, 32 },  { "bi_bc.png", 70, 60 },        { "bi_addbt.png", 60, 60 },
};
// The boss info screen and its bottom bar.
constexpr Frame kBossInfoFrames[] = {
    { "bi_lbg.png", 640, 80 },      { "bi_infobg2.png", 640, 140 }, { "bi_hpcbg.png", 500, 40 },
    { "bi_levelbg.png", 70, 40 },   { "bi_fightbt.png", 160, 100 }, { "bi_card.png", 80, 60 },
    { "bi_cost.png", 60, 60 },      { "bi_salebt.png", 120, 80 },   { "bi_troopbt.png", 120, 80 },
    { "bi_logbt.png", 120, 80 },    { "bi_zhandoujilu.png", 228, 52 },
};
// The boss list's title and buttons.
constexpr Frame kBossListFrames[] = {
    { "honghuangjushou.png", 228, 52 }, { "bu_cardbt.png", 130, 80 }, { "bu_getallbt.png", 130, 76 },
    { "bu_getallbt2.png", 130, 76 },
};
// The awakening's rings, stars and rifts.
constexpr Frame kEvolFrames[] = {
    { "evol_round_01.png", 160, 160 }, { "evol_round_02.png", 160, 160 }, { "evol_round_03.png", 160, 160 },
    { "evol_round_04.png", 160, 160 }, { "evol_round_05.png", 520, 520, true }, { "evol_round_all.png", 600, 600, true },
    { "evol_round_star.png", 120, 120 }, { "evol_01.png", 400, 600, true }, { "evol_02.png", 400, 600, true },
    { "evol_03.png", 400, 600, true },   { "evol_light_01.png", 600, 200 }, { "evol_light_02.png", 600, 200 },
    { "evol_light_03.png", 600, 200 },
};
// The tower's floor rows: 512 x 120, 126 apart; boss buttons 110 wide,
// 124 apart.
constexpr Frame kTowerFrames[] = {
    { "tl_listbg.png", 512, 120 }, { "tl_close.png", 60, 60 }, { "tl_cost.png", 40, 40 },
    { "tl_openk.png", 104, 104 },  { "tl_closek.png", 104, 104 },       { "tl_open.png", 60, 28 },
    { "tl_new.png", 60, 28 },      { "zhenyaota.png", 180, 52 },
};
// The stage-challenge screens: the mode select's panels, the run screen's
// header, footer, troop bar, buttons, gate, hero and the two ground tiles
// (744 wide, so the gate keeps pace with them).
constexpr Frame kStageFrames[] = {
    { "dr_title.png", 228, 52 },           { "dr_modebg.png", 640, 560 },         { "dr_modetitle1.png", 220, 44 },
    { "dr_modetitle2.png", 220, 44 },      { "dr_modeintrobg.png", 640, 100 },    { "dr_rushbt.png", 120, 72 },
    { "dr_rushbt1.png", 120, 72 },         { "dr_rushbt2.png", 124, 124 },        { "dr_rushbt3.png", 124, 124 },
    { "dr_rushbt4.png", 124, 124 },        { "dr_rewardintrobg.png", 640, 172 },  { "dr_rewardbg.png", 576, 160 },
    { "dr_rewardbg2.png", 576, 160 },      { "dr_endtitle1.png", 128, 40 },       { "dr_endtitle2.png", 128, 40 },
    { "dr_challengetopbg.png", 640, 128 }, { "dr_challengetopbg2.png", 640, 128 }, { "dr_challengebottombg.png", 640, 94 },
    { "dr_challengebottombg2.png", 640, 94 }, { "dr_monsterlevelbg.png", 120, 30 }, { "dr_restrictionbar.png", 424, 40 },
    { "dr_restriction.png", 60, 60 },      { "dr_teambg.png", 640, 150 },         { "dr_salebt.png", 120, 76 },
    { "dr_troopbt.png", 120, 76 },         { "dr_viewbt.png", 150, 84 },          { "dr_gate.png", 200, 300, true },
    { "dr_ground1.png", 744, 120 },        { "dr_ground2.png", 744, 120 },        { "dr_shadow.png", 120, 30 },
    { "dr_sword.png", 60, 120 },
};
// The card info screen: bars, panels, the name bar, its buttons and the
// catalogue's status buttons.
constexpr Frame kCardInfoFrames[] = {
    { "c_blackbg.png", 640, 60 },   { "c_midbg.png", 520, 50, true }, { "c_atkup.png", 110, 50 },
    { "c_topbg.png", 640, 86 },     { "c_downbg.png", 640, 224 },     { "cin_downbg01.png", 640, 120 },
    { "c_name.png", 640, 60, true }, { "cin_okbt.png", 80, 60 },      { "c_backbt.png", 80, 60 },
    { "c_lvcao.png", 340, 28, true }, { "c_djbg.png", 200, 44 },      { "c_lvcao01.png", 340, 28, true },
    { "c_djbg01.png", 200, 44 },    { "cin_smallbg.png", 300, 60 },    { "cin_1.png", 80, 60 },
    { "cin_2.png", 80, 60 },        { "cin_3.png", 80, 60 },           { "cin_no.png", 80, 60 },
};
// The card carousel's marks.
constexpr Frame kCardCommonFrames[] = {
    { "card_atk_add.png", 100, 36 },
    { "c_seled.png", 120, 120, true },
    { "c_levelup.png", 40, 40 },
};
// The troop editor's slot pop-up and effect buttons.
constexpr Frame kCardTroopFrames[] = {
    { "ct_infobg2.png", 600, 60 }, { "ct_putbt.png", 120, 70 }, { "ct_headbt.png", 120, 70 },
    { "ct_changebt.png", 120, 70 }, { "base_1.png", 64, 64 },  { "base_2.png", 64, 64 },
    { "base_3.png", 64, 64 },      { "base_4.png", 64, 64 },   { "base_5.png", 64, 64 },
    { "base_6.png", 64, 64 },      { "base_7.png", 64, 64 },   { "combo_head.png", 120, 120, true },
    // The editor: six slot frames of 136 around 120-point heads, the info
    // panel under them, its buttons and marks.
    { "ct_cardbg01.png", 136, 136 }, { "ct_cardbg02.png", 136, 136 }, { "ct_cardbg03.png", 136, 136 },
    { "ct_cardbg04.png", 136, 136 }, { "ct_cardbg05.png", 136, 136 }, { "ct_cardbg06.png", 136, 136 },
    { "ct_infobg.png", 576, 190 },  { "bushu.png", 228, 48 },        { "ct_okbt.png", 110, 80 },
    { "ct_autobt.png", 130, 80 },   { "ct_allputbt.png", 130, 80 },  { "ct_sel.png", 136, 136, true },
    { "ct_icon.png", 48, 48 },
};
// Written as "card/comboicon.plist". The icons share the 64 x 64 size of the "base_1.png" to
// "base_7.png" buttons in the troop table.
constexpr Frame kComboIconFrames[] = {
    { "combo_1.png", 64, 64 },
    { "combo_2.png", 64, 64 },
    { "combo_3.png", 64, 64 },
};
// The annex and sale tabs: their tab buttons in the top bar, the panels'
// frames, the strips of the cash and the rare warning, the list rows.
constexpr Frame kCardAnnexFrames[] = {
    { "tunshib.png", 190, 56 },     { "shoumais.png", 190, 56 },   { "tunshis.png", 190, 56 },
    { "shoumaib.png", 190, 56 },    { "ca_maint.png", 184, 44 },   { "ca_xuanzesc.png", 184, 66 },
    { "ca_annexbt.png", 140, 70 },  { "ca_salebt.png", 140, 70 },  { "ca_mainbg.png", 640, 140 },
    { "ca_cashbg.png", 640, 36 },   { "ca_cash.png", 30, 30 },     { "ca_expbg.png", 340, 26 },
    { "ca_tips.png", 640, 40 },     { "ca_levelup.png", 48, 48 },  { "annex_k.png", 600, 140, true },
    { "annex_k2.png", 600, 170, true }, { "sale_k.png", 600, 250, true }, { "listsubbg_2.png", 640, 138 },
    { "listdelbt.png", 100, 60 },
};
// The compose screen, its formula chooser and the animation's pieces.
constexpr Frame kCardComposeFrames[] = {
    { "cc_mid1.png", 400, 400, true }, { "cc_mid2.png", 560, 560, true }, { "cc_yaoguaironghe.png", 236, 48 },
    { "cc_tipsbg.png", 400, 40 },   { "cc_selbg.png", 624, 220 },   { "cc_cbg.png", 460, 180 },
    { "cc_bottominfo.png", 640, 62 }, { "cc_cash.png", 30, 30 },    { "cc_coin.png", 30, 30 },
    { "cc_card.png", 30, 30 },      { "cc_k.png", 120, 120, true }, { "cc_gy.png", 30, 30 },
    { "cc_text.png", 540, 40 },     { "cc_composeid.png", 200, 44 }, { "cc_composebt.png", 156, 70 },
    { "cc_selbt.png", 90, 36 },     { "formulabg.png", 636, 620 },  { "cc_backbt.png", 110, 60 },
    { "cc_formulaitembg.png", 620, 120 },
};
// Written as "card/composeani.plist". The five numbered frames are listed by hand because they are
// hollow, and addNumbered has no way to ask for that.
constexpr Frame kComposeAniFrames[] = {
    { "ca_1.png", 120, 120, true }, { "ca_2.png", 120, 120, true }, { "ca_3.png", 120, 120, true },
    { "ca_4.png", 120, 120, true }, { "ca_5.png", 120, 120, true }, { "ca_light.png", 400, 400, true },
};
// The equipment bag, its level-up dialog and animation, its sale dialog.
constexpr Frame kEquipmentBagFrames[] = {
    { "em_listbg.png", 626, 134 },   { "em_sel.png", 110, 110, true }, { "em_selicon.png", 110, 110 },
    { "em_title.png", 188, 48 },     { "em_sortbt.png", 120, 70 },     { "em_sellbt.png", 120, 70 },
    { "em_cancelbt.png", 120, 70 },  { "em_weapon.png", 150, 64 },     { "em_weapon2.png", 150, 64 },
    { "em_armor.png", 150, 64 },     { "em_armor2.png", 150, 64 },     { "em_trinket.png", 150, 64 },
    { "em_trinket2.png", 150, 64 },  { "em_lvupbt.png", 110, 50 },     { "em_lvupbt2.png", 110, 50 },
    { "em_lvupbg.png", 420, 500 },   { "em_ar.png", 40, 24 },          { "em_lvupani1.png", 200, 200 },
    { "em_lvupani2.png", 200, 200 }, { "em_lvupani3.png", 200, 200 },  { "em_lvupani4.png", 200, 200 },
    { "em_lvupani5.png", 200, 200 }, { "em_lvuplight.png", 100, 100 }, { "em_sellinfobg.png", 484, 200 },
    { "em_sellinfobg02.png", 484, 280 }, { "em_sellnobt.png", 130, 60 }, { "em_sellyesbt.png", 130, 60 },
};
// The equipment stores: titles, the shop panel, goods tiles (sold out),
// the refresh and buy buttons, the detail panel, currency icons, the
// countdown bar and the bulletin strip.
constexpr Frame kStoreFrames[] = {
    { "st_title1.png", 188, 48 },     { "st_title2.png", 188, 48 },     { "st_title3.png", 188, 48 },
    { "st_bg.png", 640, 760 },        { "st_itembg1.png", 138, 200 },   { "st_itembg2.png", 138, 200 },
    { "st_itembg3.png", 138, 200, true }, { "st_refreshbt.png", 280, 56 }, { "st_refreshbt2.png", 280, 56 },
    { "st_refreshbt3.png", 280, 56 }, { "st_iteminfobg.png", 468, 230 }, { "st_iteminfobg2.png", 468, 230 },
    { "st_iteminfobg3.png", 468, 230 }, { "st_buybt.png", 120, 60 },    { "st_buybt2.png", 120, 60 },
    { "st_5001.png", 40, 40 },        { "st_5003.png", 40, 40 },        { "st_5017.png", 40, 40 },
    { "st_timebar.png", 120, 30 },    { "st_bar.png", 640, 40 },
};
// The raffle pot's frames (the chain's are numbered).
constexpr Frame kRaffleFrames[] = {
    { "ri_shuzibg.png", 640, 112, true }, { "ri_yunbg.png", 640, 160 }, { "ri_back.png", 140, 70 },
    { "ri_sbt.png", 540, 60 },      { "ri_gbt.png", 540, 60 },    { "pot_light.png", 200, 200, true },
};
// The equipment draw's panel and buttons (the chest's frames are numbered).
constexpr Frame kRaffleChestFrames[] = {
    { "rc_chestresult.png", 624, 240 }, { "rc_chestbt.png", 140, 60 }, { "rc_chestcancelbt.png", 140, 60 },
};
// The card draw result's buttons, title and marks. The buttons hang from
// y 116 over the bottom bar, whose buttons reach y 96: 20 points tall.
constexpr Frame kRaffleResultFrames[] = {
    { "rr_again.png", 200, 20 }, { "rr_back.png", 200, 20 },      { "rr_title.png", 224, 60 },
    { "rr_status1.png", 100, 28 }, { "rr_status2.png", 100, 28 },
};
// The mall's soul banner and its item tab.
constexpr Frame kMallFrames[] = {
    { "vip_jinghun.png", 240, 42 },
    { "sd-shangdians.png", 150, 50 },
    { "sd-shangdianb.png", 150, 50 },
};
// The equipment change screen over the card manager.
constexpr Frame kEquipmentChangeFrames[] = {
    { "eq_listbgs.png", 622, 134 }, { "eq_sel.png", 96, 96, true }, { "eq_selicon.png", 96, 96 },
    { "eq_title.png", 228, 48 },    { "eq_sortbt.png", 120, 70 },   { "eq_normalbg.png", 624, 140 },
    { "eq_listbg.png", 632, 600 },  { "eq_listtitle.png", 600, 30 }, { "eq_ar.png", 40, 24 },
};
// The card manager's own frames (some shared with the card info sheet).
constexpr Frame kCardManagerFrames[] = {
    { "c_name.png", 640, 60, true }, { "c_downbg.png", 640, 224 },   { "c_blackbg.png", 640, 60 },
    { "c_midbg.png", 520, 50, true }, { "c_iconbg.png", 640, 122 },  { "c_atkup.png", 110, 50 },
    { "c_djbg01.png", 160, 40 },    { "c_lvcao01.png", 340, 28, true }, { "c_backbt.png", 80, 60 },
    { "c_skillbt.png", 110, 70 },   { "c_sortbt.png", 120, 70 },     { "c_selbt.png", 120, 70 },
    { "c_okbt.png", 120, 70 },      { "c_usebt.png", 120, 70 },      { "c_allbt.png", 120, 70 },
    { "c_rarebt.png", 120, 70 },    { "c_rarebt2.png", 120, 70 },    { "c_sell.png", 400, 44 },
};
// The talk screens' portraits.
constexpr Frame kTalkFrames[] = {
    { "talkhead1.png", 320, 420 },
    { "talkhead2.png", 320, 420 },
};
// Written as "pvp/pvplist.plist": two titles of one size and two buttons of one size. Keep each
// pair equal if either is resized.
constexpr Frame kPvpListFrames[] = {
    { "pvplist_title.png", 180, 52 },  { "pvplist_tiaozhanzhe.png", 180, 52 },
    { "pvplist_fightbt.png", 108, 76 }, { "pvplist_troopbt.png", 108, 76 },
};
// Written as "pvp/userinfo.plist". The last two rows are hollow, so that the elements they cover
// stay visible. The badges shown for a player are not here but in "info/userinsign.plist", which
// writeSocialScreens builds.
constexpr Frame kUserInfoFrames[] = {
    { "user_fightbt.png", 100, 76 }, { "user_requbt.png", 100, 76 }, { "user_lvshengyu.png", 140, 36, true },
    { "user_smallbg.png", 620, 120, true },
};
// The message box of the friends screen.
constexpr Frame kMsnFrames[] = {
    { "msn_blank.png", 8, 8 }, { "msn_bg.png", 560, 400 }, { "btn_msn_send.png", 200, 64 }, { "btn_msn_back.png", 64, 64 },
};
// The friends screen: its bottom buttons (120 points apart from x 268) and
// the three tabs.
constexpr Frame kFriendFrames[] = {
    { "fl_friendbg.png", 640, 98, true }, { "fl_sendbtn.png", 116, 76 },  { "fl_addfriendbt.png", 116, 76 },
    { "fl_delfriendbt.png", 116, 76 },    { "fl_acceptbt.png", 116, 76 }, { "fl_rejectbt.png", 116, 76 },
    { "fl_refresh.png", 116, 76 },        { "fl_haoyous.png", 140, 60 },  { "fl_haoyoub.png", 140, 60 },
    { "fl_shenqings.png", 140, 60 },      { "fl_shenqingb.png", 140, 60 }, { "fl_sousuos.png", 140, 60 },
    { "fl_sousuob.png", 140, 60 },
};
// The mail screen: the card bar under the counts, take all and the tabs.
constexpr Frame kMailFrames[] = {
    { "ml_cardbt.png", 640, 94, true }, { "ml_getallbt.png", 130, 76 }, { "ml_youjians.png", 180, 60 },
    { "ml_youjianb.png", 180, 60 },     { "ml_liuyans.png", 180, 60 },  { "ml_liuyanb.png", 180, 60 },
};
// The rankings: the own-rank strip, the paging buttons and the tabs.
constexpr Frame kRankFrames[] = {
    { "ru_wanjiapm.png", 640, 94, true }, { "ru_top10bt.png", 130, 76 }, { "ru_prebt.png", 110, 76 },
    { "ru_nextbt.png", 110, 76 },         { "ru_smallt01.png", 180, 60 }, { "ru_smallt02.png", 180, 60 },
    { "ru_bigt01.png", 180, 60 },         { "ru_bigt02.png", 180, 60 },
};
// One table for two sheets: writeCombatScreens writes it as both "battle/comb.plist" and
// "list/comlist.plist", so a row added here lands in both. The friends' message box table has a
// frame of the same name and size, which should change together with this one.
constexpr Frame kMessageFrames[] = {
    { "msn_blank.png", 8, 8 },
};
// The campaign lists: rows of 512 x 120, 126 apart, their flags and the
// stage row's collection marks.
constexpr Frame kBattleMainFrames[] = {
    { "bm_title.png", 228, 52 },      { "bm_openbg.png", 512, 120 },   { "bm_closebg.png", 512, 120 },
    { "bm_eventtip.png", 90, 40 },    { "bm_closeflag.png", 70, 70 },  { "bm_passflag.png", 70, 70 },
    { "stageshort-10001.png", 260, 100 }, { "stageshort-10002.png", 260, 100 },
    { "stageshort-10003.png", 260, 100 }, { "stageshort-tower.png", 260, 100 },
};
// Written as "battle/subbattle.plist". The row background is 508 wide, 4 less than the 512 of the
// rows in the campaign table above, with the same height of 120. The two icons share one size.
constexpr Frame kSubBattleFrames[] = {
    { "sb_openbg.png", 508, 120 }, { "sb_cost.png", 60, 30 }, { "sb_icon.png", 64, 64 }, { "sb_icons.png", 64, 64 },
};
// Written as "fragment/suipian.plist". The pictures "sp_00.png" to "sp_03.png" have small twins
// "sp_s00.png" to "sp_s03.png" at a third of the size, 40 against 120, so a new fragment kind
// needs a row in both groups. Numbering starts at 00 here, which is why addNumbered, counting from
// 1, can't produce them.
constexpr Frame kFragmentFrames[] = {
    { "sp_kuang01.png", 88, 88 }, { "sp_kuang02.png", 88, 88 }, { "sp_kuang03.png", 88, 88 },
    { "sp_00.png", 120, 120 },    { "sp_01.png", 120, 120 },    { "sp_02.png", 120, 120 },
    { "sp_03.png", 120, 120 },
    // The fragment screen: the formula frames, the small fragment pictures,
    // the exchange mark, the info bar and the title.
    { "sp_card.png", 176, 300 },  { "sp_s00.png", 40, 40 },     { "sp_s01.png", 40, 40 },
    { "sp_s02.png", 40, 40 },     { "sp_s03.png", 40, 40 },     { "sp_duihuan.png", 120, 40 },
    { "sp_infobg.png", 640, 124 }, { "yaoguaisuipian.png", 228, 48 },
};
// The catalogue's grid and the page arrows it shares with the fragments.
constexpr Frame kIllustrationFrames[] = {
    { "ci_blankbg.png", 130, 130, true }, { "ci_infobg.png", 640, 100 }, { "ci_monsterillustration.png", 228, 48 },
    { "ci_leftar.png", 84, 84 },          { "ci_rightar.png", 84, 84 },
};
// The exploration's own sheet as the reward pop-up reads it: the card souls
// (k 1 and 2, with their halves), the fight and befriend buttons, the event
// point and the found behemoth.
constexpr Frame kExploreFrames[] = {
    { "hunpo01.png", 160, 160 },   { "hunpo01_1.png", 160, 80 },  { "hunpo01_2.png", 160, 80 },
    { "hunpo02.png", 160, 160 },   { "hunpo02_1.png", 160, 80 },  { "hunpo02_2.png", 160, 80 },
    { "eb_atkbt.png", 200, 72 },   { "eb_requbt.png", 200, 72 },  { "point.png", 60, 60 },
    { "explore_boss.png", 420, 560 }, { "eb_point.png", 70, 60 },
    // The explore menu and its bottom bar.
    { "eb_nextbt.png", 130, 70 },  { "eb_explorebt.png", 100, 90 }, { "eb_explorebt2.png", 100, 90 },
    { "eb_explorebttext.png", 80, 30 }, { "eb_explorebt2text.png", 80, 30 }, { "eb_bossbt.png", 160, 160 },
    { "eb_bossbt2.png", 160, 160, true }, { "eb_tower.png", 130, 90 }, { "eb_annexbt.png", 120, 80 },
    { "eb_cardtroop.png", 120, 80 }, { "eb_backmain.png", 120, 80 },
    // The exploration screen's panels and collection frames.
    { "eb_levelupbg.png", 640, 130 }, { "eb_infobg.png", 640, 200 }, { "eb_apbg.png", 272, 52 },
    { "eb_cost.png", 70, 56 },        { "eb_bcbg.png", 272, 52 },          { "eb_expbg.png", 640, 56 },
    { "eb_stone.png", 60, 60 },       { "eb_card.png", 80, 60 },           { "eb_rarek.png", 56, 56, true },
    { "eb_k.png", 56, 56, true },
};
// The announcements: the boss warning and the stage cleared.
constexpr Frame kWarningFrames[] = {
    { "gantan.png", 120, 200 },  { "xwo.png", 200, 200 },     { "eb_boss1.png", 140, 140 },
    { "eb_boss2.png", 140, 140 }, { "eb_boss3.png", 140, 140 }, { "eb_boss4.png", 140, 140 },
};
// Written as "battle/explorfinish.plist". The four text pieces are 140 wide each, 560 together, so
// they fit side by side within the 640 of the background.
constexpr Frame kFinishFrames[] = {
    { "ef_bg.png", 640, 300 },     { "ef_text1.png", 140, 140 }, { "ef_text2.png", 140, 140 },
    { "ef_text3.png", 140, 140 },  { "ef_text4.png", 140, 140 },
};
// Not a complete sheet: writeCombatScreens adds these two rows to "fight/normalfightani.plist"
// next to eleven numbered frames. Its loop passes on name and size alone, so a hollow flag set
// here would have no effect.
constexpr Frame kNormalHitFrames[] = {
    { "normalfightani_light1.png", 100, 100 },
    { "normalfightani_light2.png", 100, 100 },
};
// Written as "fight/comboani.plist". The three "cba_taiji" frames share one size, and so do the
// four "cba_up" frames; keep each group uniform when changing it.
constexpr Frame kComboFrames[] = {
    { "cba_taiji1.png", 150, 150 }, { "cba_taiji2.png", 150, 150 }, { "cba_taiji3.png", 150, 150 },
    { "cba_light.png", 200, 200 },  { "cba_blackbg.png", 640, 80 }, { "cba_up1.png", 200, 60 },
    { "cba_up2.png", 200, 60 },     { "cba_up3.png", 200, 60 },     { "cba_up4.png", 200, 60 },
};
// Written as "info/elm.plist". The numbers 1 to 6 are the same element range that the hit frame
// counts in writeCombatScreens and the empty equipment slots "ev_<kind>_<element>.png" use, so a
// seventh element would need additions in all three places.
constexpr Frame kElementFrames[] = {
    { "elm_1.png", 40, 40 }, { "elm_2.png", 40, 40 }, { "elm_3.png", 40, 40 },
    { "elm_4.png", 40, 40 }, { "elm_5.png", 40, 40 }, { "elm_6.png", 40, 40 },
};
// A star row starts its first star at x 0 or 232 of its 250-point background.
constexpr Frame kBigStarFrames[] = {
    { "f_gyg.png", 18, 18 },
    { "f_gys.png", 18, 18 },
};

// A picture whose left half is transparent: the right half of a panel laid
// over the whole width.
std::vector<unsigned char> rightHalf(int width, int height, const std::string& label)
{
    // The picture is painted at full width and then partly erased, rather than painted at half
    // width, so that the result keeps the size of the whole panel. For 640 x 380 the visible part
    // covers x 320 to 639, beside the 320 x 380 "embbg.png" that makes up the other half.
    const std::vector<unsigned char> png = Picture::png(width, height, label);
    plat::Image image;
    // Picture::png gives encoded data, so it has to be decoded before single pixels can be
    // changed. An empty vector is this function's sign of failure; it prints nothing itself.
    if (!image.initWithImageData(png.data(), png.size()))
        return {};
    // A separate copy of the pixels, so that the edit below works on a buffer this function owns
    // and can later give away.
    std::vector<unsigned char> pixels = image.getData();
    // Pixels lie row by row from the top index up, four bytes each with alpha last. With a width
    // of 640, row 0 clears bytes 3, 7 and so on up to 319 * 4 + 3 = 1279; the first alpha left
    // alone is at 1283, and row 1 starts again at 2563.
    for (int y = 0; y < height; ++y) {
        // An odd width rounds down, which leaves the middle column visible. Only alpha is cleared;
        // the colour bytes keep their values. The cast makes the index arithmetic run in size_t
        // instead of int.
        for (int x = 0; x < width / 2; ++x)
            pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 0;
    }
    plat::Image half;
    // The buffer is moved into the new image, so pixels must not be read after this call. The size
    // must be the one the buffer was decoded with.
    if (!half.initWithRawData(width, height, std::move(pixels)))
        return {};
    // Encoded again because writeFile stores bytes as they are given and the file is to be a PNG
    // like its neighbours.
    return half.encodePng();
}

// Numbered frames prefix + number + ".png", the number at least `digits` wide.
void addNumbered(SpriteSheet& sheet, const std::string& prefix, int count, int digits, int width, int height)
{
    // Numbering starts at 1 and includes count, so a count of 8 gives 1 to 8 and a count of 0 adds
    // nothing.
    for (int number = 1; number <= count; ++number) {
        std::string text = std::to_string(number);
        // Pads with zeros on the left: with four digits 9 becomes "0009" and 22 becomes "0022". A
        // number already wide enough stays whole, so one digit gives "1" to "17" unpadded. The
        // test is needed because the subtraction is unsigned: for "11" and one digit, 1 - 2 would
        // wrap to a huge count and the insert would throw.
        if (static_cast<int>(text.size()) < digits)
            text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
        // A zero that belongs to the prefix is kept as well: "rc_chestani0" with one digit gives
        // "rc_chestani01.png" to "rc_chestani08.png". That trick holds up to 9; a tenth frame
        // would be named "rc_chestani010.png", so longer runs need digits set to 2. Frames made
        // here share one size and are not hollow.
        sheet.addFrame(prefix + text + ".png", width, height);
    }
}

// A character map of 52 x 70 cells from '+' to '9', each cell its character
// in the map's colour.
std::vector<unsigned char> charMap(unsigned rgb)
{
    // Cells have a fixed width so that a character's place follows from its index alone. Changing
    // either constant changes the grid, and whoever reads the map must then use the same new cell
    // size.
    constexpr int kCell = 52;
    constexpr int kHeight = 70;
    // Fifteen consecutive ASCII codes, 43 to 57, so the cell index is the code minus that of '+':
    // '0' is 48 - 43 = 5 and starts at x 260. A character can't be dropped because it seems
    // unused; without ',' each later cell would sit 52 too far left for a lookup by code.
    const std::string characters = "+,-./0123456789";
    // 15 cells of 52 make a strip 780 wide and one cell high.
    const int width = kCell * static_cast<int>(characters.size());
    // Starts as 780 * 70 * 4 = 218400 zero bytes, which is fully transparent, and the cells are
    // then copied over it.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * kHeight * 4, 0);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Each cell arrives as a PNG of its own in the requested colour, so it is decoded before
        // its pixels can be placed in the strip.
        const std::vector<unsigned char> png = Picture::glyphCell(kCell, kHeight, characters[i], rgb);
        plat::Image cell;
        // One cell that can't be decoded drops the whole map and returns an empty vector, rather
        // than a strip with a gap in it.
        if (!cell.initWithImageData(png.data(), png.size()))
            return {};
        // Copied row by row because the two buffers have different row lengths: 52 pixels in a
        // cell, 780 in the strip. One block copy would smear the cell along the first rows.
        for (int y = 0; y < kHeight; ++y) {
            // The start of row y within the cell, at 208 bytes a row. The pointer is used in the
            // next statement, so it depends on getData referring to the cell's own buffer and on
            // cell still being alive. It also takes the decoded cell to be exactly 52 x 70 with
            // four bytes a pixel.
            const unsigned char* from = cell.getData().data() + static_cast<std::size_t>(y) * kCell * 4;
            // The target is the same row of the strip, shifted by i cells. For '0' (i = 5) and y =
            // 1, the source starts at byte 208 and the target at (780 + 260) * 4 = 4160; 208 bytes
            // are copied, which ends just where cell 6 begins.
            std::copy(from, from + kCell * 4, pixels.data() + (static_cast<std::size_t>(y) * width + i * kCell) * 4);
        }
    }
    plat::Image map;
    // The strip's buffer is moved into the image and must not be touched afterwards.
    if (!map.initWithRawData(width, kHeight, std::move(pixels)))
        return {};
    // writeCombatScreens calls this twice, for "red_images.png" and "green_images.png". The two
    // maps differ in colour alone and have the same grid.
    return map.encodePng();
}

}  // namespace

// The equipment icons as the lists draw them: frames of one sheet, with
// the rarity frames "ei_0_1" to "ei_0_6"; as large as the empty slots
// ("ev_*", 120) they replace.
bool ResourcePack::writeEquipmentIcons()
{
    SpriteSheet icons("equip/equipicon.plist");
    // A named local rather than a temporary inside the loop header, so that the tables outlive the
    // loop whatever equipmentIcons hands back.
    const GameTables tables;
    // The names come from the game tables without an extension, so the sheet follows the tables:
    // equipment added there gets its icon here with no list to edit.
    for (const std::string& icon : tables.equipmentIcons())
        icons.addFrame(icon + ".png", 120, 120, Picture::Style { Picture::Kind::Tile, "" });
    // Hollow, and the same 120 x 120 as the icons, so that a rarity frame laid over an icon lines
    // up with its edges and leaves the icon visible. Written out as a loop because addNumbered
    // can't make hollow frames.
    for (int rarity = 1; rarity <= 6; ++rarity)
        icons.addFrame("ei_0_" + std::to_string(rarity) + ".png", 120, 120, true);
    // The one place where this sheet reaches the disk; the frames above are gathered first.
    return icons.write(m_folder);
}

// The card info screen's sheets, pictures, particles and texts.
bool ResourcePack::writeCardInfo()
{
    // Two rings of 300 x 300, hollow so that what they turn around stays visible. The sheet is
    // filled here but written in the chain at the end.
    SpriteSheet halos("ani/guangquanhuiguang.plist");
    halos.addFrame("zhuanguang1.png", 300, 300, true);
    halos.addFrame("zhuanguang2.png", 300, 300, true);
    // Collects the outcome of the title sheets written in the loop, because those writes happen
    // before the return chain and their failure has to be carried into it.
    bool rares = true;
    // Rarities 3 to 6 get a title sheet each, four files in all; none is made for 1 and 2.
    for (int rare = 3; rare <= 6; ++rare) {
        SpriteSheet title("card/rare" + std::to_string(rare) + "text.plist");
        // Five frames a sheet with the rarity in the name, so rarity 3 gives "rare3_1.png" to
        // "rare3_5.png" inside "card/rare3text.plist".
        addNumbered(title, "rare" + std::to_string(rare) + "_", 5, 1, 200, 48);
        // The flag stands on the left of the &&, so after one failure the later title sheets are
        // still filled but not written, and the flag stays false.
        rares = rares && title.write(m_folder);
    }
    // Files are written in the order of the chain, and the first failure skips the rest. The level
    // bars of 330 x 18 go with grooves of 340 x 28 in the sheet, which leaves 10 over in both
    // directions; resize them together. "lz_mon.png" comes before the three particle lists that
    // name it as their texture. Their emitters run 1, 1 and 7 seconds.
    return rares && writeSheet(m_folder, SpriteSheet("card/cardinfo.plist"), kCardInfoFrames) && halos.write(m_folder)
        && writeFile("card/cardmbg.png", Picture::png(640, 960, "cardmbg"))
        && writeFile("card/cardmq_1.png", Picture::png(640, 90, "cardmq_1"))
        && writeFile("card/cardmq_1s.png", Picture::png(640, 90, "cardmq_1s"))
        && writeFile("card/cardmq_1g.png", Picture::png(640, 90, "cardmq_1g"))
        && writeFile("card/cardmq2.png", Picture::png(560, 560, "cardmq2"))
        && writeFile("card/c_lv.png", Picture::png(330, 18, "c_lv"))
        && writeFile("card/c_lv01.png", Picture::png(330, 18, "c_lv01"))
        && writeFile("lz_mon.png", Picture::softDot(20)) && writeParticle("lz_mon_expup.plist", "lz_mon.png", 1.0)
        && writeParticle("lz_mon_complete.plist", "lz_mon.png", 1.0) && writeParticle("lz_mon_change.plist", "lz_mon.png", 7.0)
        && StringTables::writeTexts(m_folder, "font/cardinfo_strings.xml",
                                    {
                                        { "leftk", "[" },
                                        { "rightk", "] " },
                                        { "expup", "gained experience." },
                                        { "levelup", "rose levels: +" },
                                        { "hp", "HP" },
                                        { "atk", "ATK" },
                                        { "jiantou", "->" },
                                        { "levelmax", "level cap " },
                                        { "level", "Lv " },
                                        { "skillup", "skill level " },
                                        { "skillupfail", "skill did not rise this time." },
                                        { "status", "awakened to a new form!" },
                                        { "title", "About this card" },
                                    });
}

// The card manager's and the troop editor's sheets, pictures and texts.
bool ResourcePack::writeCardScreens()
{
    // The equipment slots: the panel, each kind's empty frame by element.
    SpriteSheet slots("equip/equipview.plist");
    // The two panels of the slots sheet. The list background has the same 626 x 134 as
    // "em_listbg.png" in the equipment bag's table.
    slots.addFrame("ev_bg.png", 86, 290);
    slots.addFrame("ev_listbg.png", 626, 134);
    // Three kinds times six elements give 18 empty slots, "ev_1_1.png" to "ev_3_6.png", with the
    // kind first and the element second. They are 120 x 120 like the equipment icons, so a filled
    // slot covers an empty one exactly; change both sizes together.
    for (int kind = 1; kind <= 3; ++kind) {
        for (int element = 1; element <= 6; ++element)
            slots.addFrame("ev_" + std::to_string(kind) + "_" + std::to_string(element) + ".png", 120, 120);
    }
    // The normal and highlighted versions of an item button must keep the same 90 x 80, or the
    // button would change size when pressed. The experience bar of 320 x 18 goes with the 340 x 26
    // "ca_expbg.png" of the annex sheet. Several texts are pieces of a sentence, such as "Use one
    // " and " left)?", so their leading and trailing spaces and the lone bracket belong to them
    // and must not be trimmed.
    return slots.write(m_folder) && writeSheet(m_folder, SpriteSheet("card/cardmanager.plist"), kCardManagerFrames)
        && writeSheet(m_folder, SpriteSheet("card/comboicon.plist"), kComboIconFrames)
        && writeFile("card/ctbg.png", Picture::png(640, 960, "ctbg"))
        && writeSheet(m_folder, SpriteSheet("card/cardannex.plist"), kCardAnnexFrames)
        && writeFile("card/ca_expbar.png", Picture::png(320, 18, "ca_expbar"))
        && writeSheet(m_folder, SpriteSheet("card/cardcompose.plist"), kCardComposeFrames)
        && writeSheet(m_folder, SpriteSheet("card/composeani.plist"), kComposeAniFrames)
        && writeFile("card/suolian4.png", Picture::png(60, 400, "suolian4"))
        && writeSheet(m_folder, SpriteSheet("card/cardillustration.plist"), kIllustrationFrames)
        && writeSheet(m_folder, SpriteSheet("equip/equipment.plist"), kEquipmentChangeFrames)
        && writeSheet(m_folder, SpriteSheet("equip/equipmanager.plist"), kEquipmentBagFrames)
        && writeSheet(m_folder, SpriteSheet("mall/vip.plist"), kMallFrames)
        && writeSheet(m_folder, SpriteSheet("mall/store.plist"), kStoreFrames)
        && writeFile("mall/item_daoju.png", Picture::png(164, 48, "item_daoju"))
        && writeFile("mall/item_usebt.png", Picture::png(90, 80, "item_usebt"))
        && writeFile("mall/item_usebthighlight.png", Picture::png(90, 80, "item_usebthighlight"))
        && writeFile("mall/item_buybt.png", Picture::png(90, 80, "item_buybt"))
        && writeFile("mall/item_buybthighlight.png", Picture::png(90, 80, "item_buybthighlight"))
        && writeFile("mall/mc.png", Picture::png(30, 30, "mc"))
        && StringTables::writeTexts(m_folder, "font/ItemList_strings.xml",
                                    {
                                        { "Title_1", "Use one " },
                                        { "Title_2", " left)?" },
                                        { "Title_3", "Use " },
                                        { "Title_4", "How many?" },
                                        { "Title_5", "Bought!" },
                                        { "ItemTips", "Nothing is on sale now." },
                                        { "buyDesc", "Not enough soul to buy this." },
                                        { "countError", "Type a count of one or more." },
                                    })
        && writeFile("card/ci_bg.png", Picture::png(640, 770, "ci_bg"))
        && StringTables::writeTexts(m_folder, "font/fagments_strings.xml",
                                    {
                                        { "tips", "Shards" },
                                        { "desc_1", "Trade shards for cards here. Tap a card to trade." },
                                        { "desc_2", "Not enough shards, even with universal shards." },
                                        { "desc_3", ": universal shards make them up. Trade?" },
                                        { "desc_4", "You found" },
                                        { "ma", "?" },
                                        { "left", "[" },
                                        { "right", "]" },
                                        { "num", "" },
                                        { "confirm", "Trade " },
                                        { "exchange", "for" },
                                        { "lack", "Missing " },
                                    })
        && StringTables::writeTexts(m_folder, "font/card_strings.xml",
                                    {
                                        { "cardAnnexTips", "A rare card is among the materials." },
                                        { "cardAnnexText", "Tap to choose the card to feed" },
                                        { "cardAnnexText1", "Own" },
                                        { "cardAnnexText2", "Cost" },
                                        { "cardAnnexChoose1", "Tap to choose the materials" },
                                        { "cardAnnexMainLv", " lv" },
                                        { "AnnexDesc01", "A rare card is among the materials. Feed it anyway?" },
                                        { "AnnexDesc02", "Choose a card to feed and its materials first." },
                                        { "SkillUpDesc", "A rare material may raise the skill. Feed it?" },
                                        { "cardSale1", "Tap to choose the cards to sell" },
                                        { "cardSaleText1", "Own" },
                                        { "cardSaleText2", "Get" },
                                        { "cardSaleTip1", "A rare card is among them." },
                                        { "SaleDesc01", "A rare card is among them. Sell anyway?" },
                                        { "SaleDesc02", "Choose the cards to sell first." },
                                        { "composeTips1", "Fill every slot to compose." },
                                        { "composeIconMenuTips", "Low lv" },
                                    });
}

// The raffle pot, the card draw result and the equipment draw: their
// sheets, the pot's pictures and particles and the raffle texts. The
// banners live in "gachabg.zip".
bool ResourcePack::writeRaffleScreens()
{
    // Three sources go into one sheet: the table and two numbered runs. writeSheet would write as
    // soon as the table was in, so the rows are added by a loop here and the write waits until the
    // end.
    SpriteSheet pot("raffle/raffleui.plist");
    for (const Frame& frame : kRaffleFrames)
        pot.addFrame(frame.name, frame.width, frame.height, frame.hollow);
    // Gives "pot_lian_s01.png" and "pot_lian_s02.png"; the zero is part of the prefix, not
    // padding.
    addNumbered(pot, "pot_lian_s0", 2, 1, 240, 120);
    // No zero here: "pot_lian1.png" to "pot_lian8.png". The loose picture "raffle/pot_lian01.png"
    // written below is a separate file with a name of its own, at the same 240 x 120, so the two
    // are not interchangeable by name.
    addNumbered(pot, "pot_lian", 8, 1, 240, 120);
    SpriteSheet chest("raffle/rafflechest.plist");
    // "rc_chestani01.png" to "rc_chestani08.png", eight frames of one size, so that the chest
    // keeps its place while the frames change.
    addNumbered(chest, "rc_chestani0", 8, 1, 160, 160);
    // Joins the draw's panel and buttons to the chest's frames, so one sheet serves the whole
    // equipment draw.
    for (const Frame& frame : kRaffleChestFrames)
        chest.addFrame(frame.name, frame.width, frame.height, frame.hollow);
    // The two mixed sheets are written first, then the result sheet straight from its table. The
    // spark picture precedes the particle list that uses it, whose emitter runs 3 seconds. The
    // texts are cut around values, for example " (stones: " and ")", so a count fits between them
    // only while both halves stay in step.
    return pot.write(m_folder) && chest.write(m_folder)
        && writeSheet(m_folder, SpriteSheet("raffle/raffleresult.plist"), kRaffleResultFrames)
        && writeFile("raffle/rafflebg.png", Picture::png(640, 960, "rafflebg"))
        && writeFile("raffle/pot1.png", Picture::png(300, 220, "pot front"))
        && writeFile("raffle/pot2.png", Picture::png(300, 260, "pot back"))
        && writeFile("raffle/pot_shadow.png", Picture::png(320, 50, "pot_shadow"))
        && writeFile("raffle/pot_lian01.png", Picture::png(240, 120, "pot_lian01"))
        && writeFile("raffle/suolian.png", Picture::png(40, 240, "suolian"))
        && writeFile("raffle/suolian2.png", Picture::png(40, 240, "suolian2"))
        && writeFile("raffle/raffle_spark.png", Picture::softDot(16))
        && writeParticle("raffle/raffleparticle.plist", "raffle/raffle_spark.png", 3.0)
        && StringTables::writeTexts(m_folder, "font/raffle_strings.xml",
                                    {
                                        { "yuanhun1", "Coins" },
                                        { "yuanhun2", "Coins come from fights and friends. A coin draw costs 200." },
                                        { "jinghun1", "Soul" },
                                        { "jinghun2", "Soul comes from the mall and the tasks. Soul draws give rare cards." },
                                        { "liuhe1", "Soul lamp draws" },
                                        { "liuhe2", "Each lit soul lamp gives a draw. One draw, one card." },
                                        { "raffleButton01", " (stones: " },
                                        { "raffleButton02", ")" },
                                        { "baoxiang1", "Open the chest" },
                                        { "baoxiang2", " (keys: " },
                                        { "baoxiang3", ")" },
                                        { "morvan1", "Draw" },
                                        { "morvan2", "Spend for " },
                                        { "morvan3", "?" },
                                        { "tishi1", "No level stones" },
                                        { "tishi2", "This draw takes a level stone. Win some in the tower." },
                                        { "result1", "Shards" },
                                        { "result2", "The draw also brought " },
                                        { "result3", " x" },
                                        { "result4", "." },
                                    });
}

// The friends, mail, rankings and player info screens: their sheets, the
// badges and the texts.
bool ResourcePack::writeSocialScreens()
{
    // Gathers 26 frames: 6 "insign_" badges, 18 "huizhang_" badges, one VIP badge and the strip
    // behind them.
    SpriteSheet badges("info/userinsign.plist");
    addNumbered(badges, "insign_", 6, 1, 90, 90);
    // Hollow badges, 102 x 102 against the 90 x 90 of the others, so each leaves 6 on every side
    // when centred on one of them. The hollow flag is the reason for a loop of its own; the
    // numbers carry no padding, "huizhang_1.png" to "huizhang_18.png".
    for (int number = 1; number <= 18; ++number)
        badges.addFrame("huizhang_" + std::to_string(number) + ".png", 102, 102, true);
    // The same 90 x 90 as the numbered "insign_" badges, so it takes up the same room as one of
    // them.
    badges.addFrame("vip00.png", 90, 90);
    badges.addFrame("userinsign_bg.png", 640, 110, true);
    // The three "list/ml_" pictures share 90 x 80 so that one can stand in for another without
    // moving the row. "ru_other.png" is the one hollow picture among the four rank marks, leaving
    // its middle free. Text keys belong to their own file: "lbTimeFlag" is "Seen" in the friends'
    // texts and "Wins" in the rankings, so equal keys must not be merged.
    return badges.write(m_folder) && writeSheet(m_folder, SpriteSheet("friend/friendlist.plist"), kFriendFrames)
        && writeSheet(m_folder, SpriteSheet("maillist/maillist.plist"), kMailFrames)
        && writeSheet(m_folder, SpriteSheet("rank/rankui.plist"), kRankFrames)
        && writeFile("friend/fl_tongguo.png", Picture::png(80, 60, "accept"))
        && writeFile("friend/fl_jujue.png", Picture::png(80, 60, "reject"))
        && writeFile("list/ml_get.png", Picture::png(90, 80, "ml_get"))
        && writeFile("list/ml_highlightget.png", Picture::png(90, 80, "ml_highlightget"))
        && writeFile("list/ml_getflag.png", Picture::png(90, 80, "ml_getflag"))
        && writeFile("rank/ru_1.png", Picture::png(140, 140, "ru_1"))
        && writeFile("rank/ru_2.png", Picture::png(140, 140, "ru_2"))
        && writeFile("rank/ru_3.png", Picture::png(140, 140, "ru_3"))
        && writeFile("rank/ru_other.png", Picture::hollowPng(140, 140, "ru_other"))
        && StringTables::writeTexts(m_folder, "font/Friend_strings.xml",
                                    {
                                        { "friendTips_0", "No one here yet." },
                                        { "friendTips_1", "Add friends by their invite code," },
                                        { "friendTips_2", "or ask the players the search tab suggests." },
                                        { "levelFlag", " lv" },
                                        { "friendNum", "Friends" },
                                        { "lbTimeFlag", "Seen" },
                                        { "dayTitle_1", "today" },
                                        { "dayTitle_2", " days ago" },
                                        { "friendCode", "Invite code" },
                                        { "msgTitle", "A message to " },
                                        { "msgInputTitle", "Type a message" },
                                    })
        && StringTables::writeTexts(m_folder, "font/Mail_strings.xml",
                                    {
                                        { "mailTips", "No mail. Gifts and rewards arrive here." },
                                        { "mailTips2", "Tap a selected mail to take its gift." },
                                    })
        && StringTables::writeTexts(m_folder, "font/Rank_strings.xml",
                                    {
                                        { "levelFlag", " lv" },
                                        { "friendNum", "Friends" },
                                        { "lbTimeFlag", "Wins" },
                                        { "lbNameTitle", "Boss pts" },
                                        { "lbNameTitle2", "PvP pts" },
                                        { "myRankFlag", "unranked" },
                                    })
        && StringTables::writeTexts(m_folder, "font/userinfo_strings.xml",
                                    {
                                        { "code", "Code" },
                                        { "yaoqing", "Invited" },
                                        { "shenji", "Exp " },
                                        { "ji", " lv" },
                                    });
}

// The stage-challenge sheets and texts.
bool ResourcePack::writeStageSheets()
{
    // The stage sheet mixes a table with a numbered run, so it is filled by hand and written in
    // the return chain.
    SpriteSheet stage("stage/dungeonrush.plist");
    for (const Frame& frame : kStageFrames)
        stage.addFrame(frame.name, frame.width, frame.height, frame.hollow);
    // Two digits because the run passes 9: "dr_charani01.png" to "dr_charani12.png". With one
    // digit the first nine names would lose their zero and no longer match.
    addNumbered(stage, "dr_charani", 12, 2, 90, 110);
    // Seven frames, "starani_1.png" to "starani_7.png", in a sheet separate from the stage's own,
    // so they can be loaded without it.
    SpriteSheet stars("ani/starani.plist");
    addNumbered(stars, "starani_", 7, 1, 48, 48);
    // Also writes the card carousel's marks and the troop editor's sheet. Stage texts are split
    // around numbers: "rewared1" and "rewared2" read "Stage ", a number, " won: ", so their spaces
    // matter.
    return stage.write(m_folder) && stars.write(m_folder)
        && writeSheet(m_folder, SpriteSheet("card/cardcommon.plist"), kCardCommonFrames)
        && writeSheet(m_folder, SpriteSheet("card/cardtroop.plist"), kCardTroopFrames)
        && StringTables::writeTexts(m_folder, "font/stage_strings.xml",
                                    {
                                        { "jindu", "Cleared " },
                                        { "jindu2", "Stage " },
                                        { "desc1", "Climb the Sky Gate stage by stage with your troop." },
                                        { "desc2", "The Heaven Palace: every stage asks your troop to keep a rule." },
                                        { "desc3", "Opens at level 30." },
                                        { "desc4", "Life coins wait at some stages." },
                                        { "tiaozhan", "Challenges left: " },
                                        { "ci", "" },
                                        { "shuaxin", "Refreshed every day" },
                                        { "tianmen", "Sky Gate" },
                                        { "tiangong", "Heaven Palace" },
                                        { "di", "Stage " },
                                        { "guan", ": coins " },
                                        { "dengji", "Lv " },
                                        { "stageTimeOutTitle", "Season over" },
                                        { "stageTimeOut", "This challenge season has ended. The next one starts now." },
                                        { "noticeSuccess1", "You won " },
                                        { "noticeSuccess2", " life coins" },
                                        { "noticeFailed1", "Your run ended at stage " },
                                        { "noticeFailed2", "." },
                                        { "noticeCleared", "You cleared every stage of the mode!" },
                                        { "rewared1", "Stage " },
                                        { "rewared2", " won: " },
                                        { "rewared3", "Next reward at stage " },
                                        { "rewared4", "" },
                                        { "rewared5", "Stage rewards" },
                                        { "rewared6", "This stage gives " },
                                        { "rule1", "Against" },
                                        { "rule2", "the element" },
                                        { "rule3", "a shared element" },
                                        { "rule4", "Too" },
                                        { "rule5", "rare / costly" },
                                        { "rule6", "Cost" },
                                        { "rule7", "too low" },
                                    });
}

// Writes the combat files and then pulls in the other parts of this source: the equipment icons,
// stage sheets, card info, card screens, raffle and social screens are called from its chain.
// Sheets that need more than one table are filled first, then one long && expression writes them.
// A false result means the chain stopped at the first failure; files written before it stay in the
// folder, since nothing here removes them.
bool ResourcePack::writeCombatScreens()
{
    // Built first but written last. It needs a call of its own, for the compressed texture's name,
    // before its frames go in, so it can't be made as a temporary inside the chain like the other
    // table sheets.
    SpriteSheet stars("fight/gybig.plist");
    stars.setCompressedTexture("gybig.pvr.ccz");

    // The element hits: "skill%d_%d.png", element 4's frames beside element 3's.
    const int hitFrames[] = { 11, 12, 12, 11, 13, 13 };
    // Remembers a failed write from the loop below, which runs ahead of the return chain; the
    // chain tests it first.
    bool hits = true;
    // Five files for six elements. There is no sheet 4 in the list, because element 4 is packed
    // into sheet 3.
    for (int sheet : { 1, 2, 3, 5, 6 }) {
        SpriteSheet skill("fight/skill" + std::to_string(sheet) + ".plist");
        // Runs once for most sheets and twice for sheet 3. Sheet 5 takes hitFrames[4] = 13 and
        // gets "skill5_1.png" to "skill5_13.png"; sheet 3 gets 12 frames for element 3 and 11 for
        // element 4, 23 together. Elements count from 1 and the array from 0, hence the minus one.
        for (int element = sheet; element <= (sheet == 3 ? 4 : sheet); ++element)
            addNumbered(skill, "skill" + std::to_string(element) + "_", hitFrames[element - 1], 1, 200, 200);
        // Once a sheet has failed, the later ones are no longer written and hits stays false.
        hits = hits && skill.write(m_folder);
    }
    // Combines the two light frames of the table with eleven numbered frames. The names share the
    // start "normalfightani" but can't collide, because the lights go on with "_light" and the
    // others with a digit.
    SpriteSheet normalHit("fight/normalfightani.plist");
    for (const Frame& frame : kNormalHitFrames)
        normalHit.addFrame(frame.name, frame.width, frame.height);
    addNumbered(normalHit, "normalfightani", 11, 1, 150, 150);
    // Two digits though the run stops at 7, giving "jinengfadong_01.png" to "jinengfadong_07.png".
    // The width is part of the names that are asked for, so it can't be reduced to match the
    // count.
    SpriteSheet burst("ani/jinengfadong.plist");
    addNumbered(burst, "jinengfadong_", 7, 2, 200, 200);
    SpriteSheet cash("ani/cashani.plist");
    addNumbered(cash, "cashani_", 8, 1, 80, 80);
    // This glow and the next have the same number of frames and the same size, 17 of 160 x 240,
    // and differ in their prefix and file. Change them as a pair to keep them alike.
    SpriteSheet apGlow("ani/huilv.plist");
    addNumbered(apGlow, "huilv_", 17, 1, 160, 240);
    SpriteSheet bcGlow("ani/huihong.plist");
    addNumbered(bcGlow, "huihong_", 17, 1, 160, 240);
    // A run of one frame. Going through addNumbered still gives it its number, "bossani1.png", and
    // more frames need just a higher count.
    SpriteSheet bossAni("battle/bossani.plist");
    addNumbered(bossAni, "bossani", 1, 1, 200, 200);
    // Four digits: "baoshixingxing0001.png" to "baoshixingxing0022.png". The two runs that follow
    // use the same width, while the runs before them use one or two digits, so the digits argument
    // has to be checked for each prefix.
    SpriteSheet sparkle("battle/exploremenuani.plist");
    addNumbered(sparkle, "baoshixingxing", 22, 4, 60, 60);
    SpriteSheet talkMarker("ani/yinboquan.plist");
    addNumbered(talkMarker, "yinboquan", 9, 4, 48, 48);
    // 23 frames as wide as the 640 of the replay's HP backgrounds, and 60 high against their 52,
    // so the effect can span a whole HP bar.
    SpriteSheet heal("ani/hpaddani.plist");
    addNumbered(heal, "jiaxuetiao", 23, 4, 640, 60);

    // The frames gathered above reach the disk through the write calls in this chain, so a new
    // sheet needs its entry here as well as its frames. Particle pictures precede their lists;
    // "flame.plist" runs for ever at -1. Bars stay smaller than their frames: 556 x 24 in 640 x 52
    // for the replay, 210 x 20 in 272 x 52 for stamina and power, 456 x 24 in 500 x 40 for the
    // boss. The star sheet is moved away in the last call, so it must not be used after that.
    return hits && normalHit.write(m_folder) && cash.write(m_folder) && apGlow.write(m_folder)
        && bcGlow.write(m_folder) && bossAni.write(m_folder)
        && writeSheet(m_folder, SpriteSheet("battle/explor2.plist"), kExploreFrames)
        && writeFile("battle/f_light.png", Picture::png(640, 960, "f_light")) && sparkle.write(m_folder)
        && writeFile("eb_ex_dianji.png", Picture::png(90, 24, "eb_ex_dianji"))
        && StringTables::writeTexts(m_folder, "font/ExploreReward_strings.xml",
                                    {
                                        { "lbCash", "Cash" },
                                        { "lbExp", "Exp" },
                                        { "bodyAdd", "Stamina" },
                                        { "fightAdd", "Power" },
                                    }) && burst.write(m_folder) && heal.write(m_folder)
        && writeSheet(m_folder, SpriteSheet("fight/comboani.plist"), kComboFrames)
        && writeSheet(m_folder, SpriteSheet("fight/fightresult.plist"), kResultFrames)
        && writeSheet(m_folder, SpriteSheet("battle/battlemain.plist"), kBattleMainFrames)
        && writeSheet(m_folder, SpriteSheet("battle/warnning.plist"), kWarningFrames)
        && writeSheet(m_folder, SpriteSheet("battle/explorfinish.plist"), kFinishFrames)
        && writeSheet(m_folder, SpriteSheet("battle/subbattle.plist"), kSubBattleFrames)
        && writeSheet(m_folder, SpriteSheet("fragment/suipian.plist"), kFragmentFrames)
        && writeSheet(m_folder, SpriteSheet("battle/comb.plist"), kMessageFrames)
        && writeEquipmentIcons()
        && writeFile("battle/eb_stac.png", Picture::png(288, 20, "eb_stac"))
        && writeFile("battle/eb_apbar.png", Picture::png(210, 20, "eb_apbar"))
        && writeFile("battle/eb_bcbar.png", Picture::png(210, 20, "eb_bcbar"))
        && writeFile("battle/eb_expbar2.png", Picture::png(440, 20, "eb_expbar2"))
        && writeFile("lz_boss.png", Picture::softDot(20)) && writeParticle("lz_boss.plist", "lz_boss.png", 2.0)
        && StringTables::writeTexts(m_folder, "font/BigBattle_strings.xml",
                                    {
                                        { "beingExplored", "Exploring" },
                                        { "throughTheTower", "Opens through the tower" },
                                        { "famPassed", "Cleared" },
                                        { "locking", "Locked" },
                                    })
        && writeSheet(m_folder, SpriteSheet("pvp/pvpui.plist"), kPvpUiFrames)
        && writeSheet(m_folder, SpriteSheet("info/bosscom.plist"), kBossCommonFrames)
        && writeSheet(m_folder, SpriteSheet("pvp/pvplist.plist"), kPvpListFrames)
        && writeSheet(m_folder, SpriteSheet("info/bossinfo.plist"), kBossInfoFrames)
        && writeSheet(m_folder, SpriteSheet("list/bossui.plist"), kBossListFrames)
        && writeSheet(m_folder, SpriteSheet("list/comlist.plist"), kMessageFrames)
        && writeSheet(m_folder, SpriteSheet("ani/evol_animate.plist"), kEvolFrames)
        && writeSheet(m_folder, SpriteSheet("info/towerlist.plist"), kTowerFrames)
        && writeStageSheets() && writeCardInfo() && writeCardScreens() && writeRaffleScreens() && writeSocialScreens()
        && writeSheet(m_folder, SpriteSheet("guide/duihua.plist"), kTalkFrames) && talkMarker.write(m_folder)
        && writeFile("guide/guide_frame.png", Picture::hollowPng(640, 960, "guide_frame"))
        && writeFile("guide/clicktext.png", Picture::png(200, 64, "skip"))
        && StringTables::writeTexts(m_folder, "font/Tower_strings.xml",
                                    {
                                        { "itemTipwrods01", "Beat the floor below" },
                                        { "itemTipwrods02", "Locked: " },
                                    })
        && writeFile("info/bi_hpbar.png", Picture::png(456, 24, "bi_hpbar"))
        && writeFile("maillist/tishitiao.png", Picture::png(640, 60, "tishitiao"))
        && StringTables::writeTexts(m_folder, "font/Boss_strings.xml",
                                    {
                                        { "levelFlag", " lv" },
                                        { "statusFlag", "Status" },
                                        { "statusFlag_0", "Waiting" },
                                        { "statusFlag_1", "Escaped" },
                                        { "statusFlag_2", "Beaten: loot waits" },
                                        { "statusFlag_3", "Looted" },
                                        { "statusFlag_4", "Fighting" },
                                        { "FinderFlag", "Found by" },
                                        { "FindTimeFlag", "Found at" },
                                        { "BossTips2", "Beat behemoths together, share the loot." },
                                        { "getTitle", "Cards received" },
                                        { "getTitle2", "Shards received" },
                                        { "bossLevel", "Lv " },
                                        { "bossCost", "Cost: " },
                                        { "bossTime", "Left:" },
                                        { "tishi", "Not enough power" },
                                        { "lackbc", "Your power is below the fight's cost. Fight anyway?" },
                                    })
        && StringTables::writeTexts(m_folder, "font/BossLog_strings.xml",
                                    {
                                        { "friendNum", "Rounds" },
                                        { "lbTimeFlag", "Damage" },
                                    })
        && writeSheet(m_folder, SpriteSheet("pvp/userinfo.plist"), kUserInfoFrames)
        && writeSheet(m_folder, SpriteSheet("msnui.plist"), kMsnFrames)
        && writeFile("pvp/pvp_highlightdjtz.png", Picture::png(92, 92, "djtz"))
        && writeFile("pvp/pvp_victorytab.png", Picture::png(92, 60, "victory"))
        && writeFile("pvp/pvp_losetab.png", Picture::png(92, 60, "lose"))
        && writeSheet(m_folder, SpriteSheet("battle/levelup.plist"), kLevelUpFrames)
        && writeFile("fight/fr2_bg.png", Picture::png(624, 944, "fr2_bg"))
        && writeFile("lz_levelup.png", Picture::softDot(24)) && writeParticle("lz_levelup.plist", "lz_levelup.png", 1.0)
        && StringTables::writeTexts(m_folder, "font/FightResult_string.xml",
                                    {
                                        { "coinDayMax", "Today's coins are full" },
                                        { "coinTotalMax", "Your coin purse is full" },
                                        { "bossPoint", "Points" },
                                        { "pvpPoint", "Duel pts" },
                                        { "exp", "Exp" },
                                        { "levelup", "Level" },
                                        { "reward", "Won:" },
                                        { "pushDesc3", "The behemoth still stands. Gather your power and fight again." },
                                    })
        && writeFile("fight/f_hpbar1.png", Picture::png(556, 24, "f_hpbar1"))
        && writeFile("fight/f_hpbar2.png", Picture::png(556, 24, "f_hpbar2"))
        && writeFile("red_images.png", charMap(0xc02020)) && writeFile("green_images.png", charMap(0x20a040))
        && writeFile("flame.png", Picture::softDot(16)) && writeFile("lz_dead.png", Picture::softDot(32))
        && writeParticle("flame.plist", "flame.png", -1.0) && writeParticle("lz_dead.plist", "lz_dead.png", 1.0)
        && writeFile("fight/embbg.png", Picture::png(320, 380, "embbg"))
        && writeFile("fight/embbg2.png", rightHalf(640, 380, "embbg2"))
        && writeSheet(m_folder, SpriteSheet("fight/fightui.plist"), kFightUiFrames)
        && writeSheet(m_folder, SpriteSheet("info/elm.plist"), kElementFrames)
        && writeSheet(m_folder, std::move(stars), kBigStarFrames);
}
