/*
 * Translates the shape name of a sent request into the name of the builder that sends it. Two
 * constant tables hold the knowledge: one leads from shape to builder, the other from a second
 * builder to the one that stands for it in the first. builderOf reads only the first table, so a
 * tap that runs an aliased builder is reported under the standing name. The names are plain text
 * that nothing here checks against the builders, so a renamed builder needs its entry changed by
 * hand.
 */
#include "support/BuilderNames.h"

namespace builder_names {

// Hands out a reference to one shared table, which stays valid until the program's statics are
// destroyed, so callers may keep iterators into it.
const std::map<std::string, std::string>& byShape()
{
    // Built on the first call. The groups below are for the reader only, since the map orders its
    // entries by key. A shape listed twice would keep a single entry without any error, so check
    // for the key before adding a line.
    static const std::map<std::string, std::string> builders = {
        // Session
        { "serverlist", "RequestForServerAddressList" },
        { "login", "LoginWithName" },
        { "new_player", "RegisterWithNickname" },
        { "login_game", "LoadingGame" },
        { "mainui", "RequestForBacktoMainUI" },
        // Cards
        { "illustration", "RequestForIllustration" },
        { "card_troop", "RequestForTroopCard" },
        { "card_sale", "RequestForSaleCardWithCards" },
        { "card_annex", "RequestForAnnexCard" },
        { "card_enlarge", "RequestForEnlargeCardMax" },
        { "card_troop_enter", "RequestForEnterTroopCard" },
        { "card_compose_enter", "RequestForEnterComposeCard" },
        { "card_compose", "RequestForComposeCardWithFormulaID" },
        // Friends, talk, mail, codes
        { "friend_list", "RequestForFriendList" },
        { "friend_requ_list", "RequestForFriendRequisitionList" },
        { "friend_requ_accept", "AcceptFriendRequisitionWithFriendID" },
        { "friend_requ_reject", "RejectFriendRequisitionWithFriendID" },
        { "friend_detail_info", "RequestForFriendInfoWithFriendID" },
        { "friend_add", "AddFriendWithFriendCodeID" },
        { "friend_del", "DelFriendWithFriendID" },
        { "friend_search", "RequestForPlayerResultList" },
        { "talk_list", "RequestForTalkList" },
        { "talk_get", "RequestForGetTalkByTalkID" },
        { "talk_send", "RequestForSendTalkByFriendID" },
        { "mail_list", "RequestForMailList" },
        { "mail_get", "RequestForGetMailByMailID" },
        { "mail_get_all", "RequestForGetAllMail" },
        { "exchange_code", "RequestForExchangeCode" },
        // Bosses, PvP, rankings
        { "boss_enter", "RequestForBossList" },
        { "boss_info", "RequestForBossInfoWithBossID" },
        { "boss_fight", "RequestForFightBossWithBossID" },
        { "boss_search", "RequestForSearchBoss" },
        { "boss_get", "RequestForGetAllBossReward" },
        { "pvp_enter", "RequestForEnterPVP" },
        { "pvp_list", "RequestForPVPList" },
        { "pvp_fight", "RequestForPVPFightWithPlayer" },
        { "pvp_grade", "RequestForGrade" },
        { "pvp_get_info", "RequestForGetPVPPlayerInfoWithUID" },
        { "top10", "requestForRankListNum" },
        // Raffle, props, user info, tasks, fragments
        { "raffle_enter", "RequestForEnterRaffle" },
        { "raffle_gacha", "RequestForRaffleGacha" },
        { "props_body_med", "RequestForUseStaminaMedic" },
        { "props_fight_med", "RequestForUsePowerMedic" },
        { "props_use", "RequestForUseItem" },
        { "user_info", "RequestForGetUserInfo" },
        { "task_status", "RequestForTaskInfo" },
        { "task_achieve", "RequestForTaskAchieve" },
        { "fragment_overall", "RequestForFragmentInfo" },
        { "fragment_compose", "RequestForFragmentComposeInfo" },
        // Campaign, tower, stage modes
        { "battle_list", "RequestForEnterBattleMainUI" },
        { "bigbattle_info", "RequestForEnterBigBattleUIWithBigBattleID" },
        { "subbattle_info", "RequestForEnterSubBattleUIWithBigBattleID" },
        { "subbattle_next", "RequestForEnterNextSUbBattleUIWithSubBattleID" },
        { "tower_enter", "RequestForEnterTowerMainUI" },
        { "tower_fight", "RequestForFightTowerBossWithBossID" },
        { "tower_boss_info", "RequestForTowerBossInfo" },
        { "stage_enter", "RequestForStageEnter" },
        { "stage_battle", "RequestForStageBattle" },
        { "stage_fight", "RequestForStageFight" },
        // Equipment and mall
        { "equipment_enter", "RequestForEquipmentEnter" },
        { "equipment_attach", "RequestForEquipmentAttach" },
        { "equipment_upgrade", "RequestForEquipmentUpgard" },
        { "equipment_sale", "RequestForEquipmentSale" },
        { "equipment_upgrade_data", "RequestForEquipmentUpgradeData" },
        { "mall_buy", "RequestForBuyItem" },
        { "mall_enter", "RequestForEnterMall" },
        { "mall_equip_buy", "RequestForEquipmentBuy" },
    };
    return builders;
}

// Needed because a shape can name only one builder in byShape. A test that expects LoginWithMac
// has to look for "LoginWithName", which is what builderOf gives for the shape "login".
const std::map<std::string, std::string>& sameShapeAs()
{
    // Each value here must also be a value in byShape, spelled the same, or a comparison with
    // builderOf's result can't match. "LoadingGame", for example, is there under "login_game".
    static const std::map<std::string, std::string> aliases = {
        { "LoginWithMac", "LoginWithName" },
        { "LoadingGameWithUrl", "LoadingGame" },
        { "AddFriendWithFriendCodeText", "AddFriendWithFriendCodeID" },
    };
    return aliases;
}

// "friend_add" gives "AddFriendWithFriendCodeID", while a shape without an entry comes back
// unchanged, so a failure message still shows what was sent.
std::string builderOf(const std::string& shape)
{
    // Uses find because the table is const and operator[] would have to insert missing keys.
    auto found = byShape().find(shape);
    return found == byShape().end() ? shape : found->second;
}

}  // namespace builder_names
