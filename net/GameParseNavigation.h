#pragma once

#include "app/PopBoxTags.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include "protocol_block.pb.h"

#include <initializer_list>

class SubBattleInfoData;

namespace plat {
class Array;
class Dictionary;
}  // namespace plat

// The reply side of the protocol, reached through `shareGameParseNavigation`.
//
// The network pump hands it each received body: it deciphers it, parses the
// protocol_block and dispatches on the envelope type (1 gateway traffic to
// ParseGatewayBlock, 2 game traffic to ParseGameBlock, 3 and 4 the version
// and server-error alerts), on the game_block type and, in the feature
// parsers, on the wrapper and leaf types; the loading overlay is hidden after
// every reply, whatever became of it. A body that does not parse (malformed,
// a required field missing anywhere, an undeclared number in a required
// type) is dropped without a notice. A game_block of a type it does not know
// gets the parse-error notice; type 15 is answered with the home refresh.
//
// It holds the string table "font/gameParse_strings.xml", loaded when it is
// made: the texts of the network and server errors and of the two shared
// notices, the common error-code box (parseCommonErrorCode) and the
// parse-error notice (showErrorNotAllow). A key missing from the table shows
// as an empty text; the box is still shown.
//
// The feature parsers store what a reply carries in UserData and open or
// refresh a screen through SceneMgr; they are split by feature area into the
// GameParse*.cpp sources named below. Parsers take the decoded (sub-)block
// (an empty one when the reply lacks it), error-code handlers the failure's
// error_code.
//
// Main thread only.
class GameParseNavigation : public plat::Object {
public:
    static GameParseNavigation* shareGameParseNavigation();
    // Releases the singleton; the next call makes a new one and reads the
    // string table again.
    static void purge();

    // One received body: `length` enciphered bytes. The result is not used.
    int ParseRevResult(const char* data, int length);
    void ParseGameBlock(const google::protobuf::game_block& block);

    // The common error-code box (tag -6): codes without a text of their own.
    void parseCommonErrorCode(unsigned int code);
    // The parse-error notice (tag -6): a wrapper or leaf type not handled.
    void showErrorNotAllow();
    // The text of the string table under key; "" when it is missing.
    [[nodiscard]] const char* textForKey(const char* key) const;

    // The notices of the feature parsers, pop boxes without buttons or
    // delegate, their texts from the string table:
    // - keyed: no title, the text of `key`;
    // - titled: the text of `titleKey` over the text of `messageKey`;
    // - numbered: "commonErrorTitle" followed by the code, over the text of `messageKey`.
    void showKeyedNotice(const char* key, int boxTag = PopBoxTag::kParseNotice);
    void showTitledNotice(const char* titleKey, const char* messageKey, int boxTag = PopBoxTag::kParseNotice);
    void showNumberedNotice(unsigned int code, const char* messageKey);
    // One row of a feature's error-code map: the key of the code's keyed notice.
    struct ErrorText {
        unsigned int code;
        const char* key;
    };
    // The keyed notice of `code` from the map; a code not in it goes to
    // parseCommonErrorCode.
    void showErrorText(unsigned int code, std::initializer_list<ErrorText> texts,
                       int boxTag = PopBoxTag::kParseNotice);

    // --- Login and player state (GameParseLogin.cpp) ------------------------------------
    // Type 1 the login, 2 the server list.
    void ParseGatewayBlock(const google::protobuf::gateway_block& block);
    void ParseLoginBlock(const google::protobuf::login_block& block);
    void parseLoginErrorCode(unsigned int code);
    void ParseServerList(const google::protobuf::RepeatedPtrField<google::protobuf::server_address>& servers);
    void ParseNewPlayerBlock(const google::protobuf::new_player_block& block);
    void ParseNewPlayerErrorCode(unsigned int code);
    // The game login's reply.
    void ParsePlayerBlock(const google::protobuf::player_block& block);
    void ParsePlayerInfoBlock(const google::protobuf::player_info_block& block);
    void ParsePlayerResBlock(const google::protobuf::player_res_block& block);
    void ParsePlayerPropsBlock(const google::protobuf::player_props_block& block);
    void ParsePlayerCardlistBlock(const google::protobuf::player_cardlist_block& block);
    // The home-screen refresh.
    void ParseGameMainUIBlock(const google::protobuf::game_mainui_block& block);

    // --- Cards: troop, sale, annex, enlarge, troop entry, compose, catalogue (GameParseCards.cpp) ---
    void ParseGameCardBlock(const google::protobuf::game_card_block& block);
    void ParseCardTrooopBlock(const google::protobuf::card_troop_block& block);
    void ParseCardTroopSucces(const google::protobuf::card_troop_block::card_troop_success& success);
    void ParseCardTroopErrorCode(unsigned int code);
    void ParseCardSaleBlock(const google::protobuf::card_sale_block& block);
    void ParseCardSaleErrorCode(unsigned int code);
    void ParseCardAnnexBlock(const google::protobuf::card_annex_block& block);
    void ParseCardAnnexBlockErrorCode(unsigned int code);
    void ParseCardEnlargeBlock(const google::protobuf::card_enlarge_block& block);
    void ParseCardEnlargeSuccess(const google::protobuf::card_enlarge_block::card_enlarge_success& success);
    void ParseCardEnlargeErrorCode(unsigned int code);
    void ParseCardTroopEnterBlock(const google::protobuf::card_troop_enter_block& block);
    void ParseCardTroopEnterSuccess(const google::protobuf::card_troop_enter_block::card_troop_enter_success& success);
    void ParseCardCompseBlock(const google::protobuf::card_compose_block& block);
    void ParseCardCompseSuccess(const google::protobuf::card_compose_block::card_compose_success& success);
    void ParseCardCompseErrorCode(unsigned int code);
    void ParseEnterComposeCardBlock(const google::protobuf::card_compose_block::card_compose_enter& enter);
    void ParseCardIllustrationBlock(const google::protobuf::card_illustration_block& block);

    // --- Social: friends, talk, exchange codes, mail (GameParseSocial.cpp) --------------
    void ParseFriendsBlock(const google::protobuf::game_friend_block& block);
    void ParseFriendListBlock(const google::protobuf::friend_list_block& block);
    void ParseFriendListBlockErrorCode(unsigned int code);
    void ParseFriendRequisitionBlock(const google::protobuf::friend_requisition_block& block);
    void ParseRequListBlock(const google::protobuf::friend_requ_list_block& block);
    void ParseRequListBlockErrorCode(unsigned int code);
    void ParseRequAcceptBlock(const google::protobuf::friend_requ_accept_block& block);
    void ParseRequAcceptBlockErrorCode(unsigned int code);
    void ParseRequRejectBlock(const google::protobuf::friend_requ_reject_block& block);
    void ParseFriendResultBlock(const google::protobuf::friend_result_block& block);
    void ParseFriendResultListBlock(const google::protobuf::friend_result_list_block& block);
    void ParseResultListSuccess(const google::protobuf::friend_result_list_block::friend_result_list_success& success);
    void ParseResultListBlockErrorCode(unsigned int code);
    void ParseFriendDetailInfoBlock(const google::protobuf::friend_detail_info_block& block);
    void ParseFriendDetailErrorCode(unsigned int code);
    void ParseFriendAddBlock(const google::protobuf::friend_add_block& block);
    void ParseFriendAddBlockErrorCode(unsigned int code);
    void ParseFriendDelBlock(const google::protobuf::friend_del_block& block);
    void ParseFriendDelBlockErrorCode(unsigned int code);
    // The search answer, in the friend list's field.
    void ParseFriendSearchListBlock(const google::protobuf::friend_list_block& block);
    void ParseGameTalkBlock(const google::protobuf::game_talk_block& block);
    void ParseTalkList(const google::protobuf::talk_list_block& block);
    void ParseTalkListErrorCode(unsigned int code);
    void ParseTalkGetBlock(const google::protobuf::talk_get_block& block);
    void ParseTalkSendBlock(const google::protobuf::talk_send_block& block);
    void ParseGameExchangecodeBlock(const google::protobuf::exchange_code_block& block);
    void ParseExchageCodeErrorCode(unsigned int code);
    void ParseGameMailBlock(const google::protobuf::game_mail_block& block);
    void ParseMailListBlock(const google::protobuf::mail_list_block& block);
    void ParseMailListErrorCode(unsigned int code);
    void ParseMailGetBlock(const google::protobuf::mail_get_block& block);
    void ParseMailGetAllBlock(const google::protobuf::mail_get_all_block& block);
    // Shared by get and get-all.
    void ParseMailGetErrorCode(unsigned int code);

    // --- Bosses, PvP and the top-10 ranking (GameParseBossPvp.cpp) ----------------------
    void ParseGameBossBlock(const google::protobuf::game_boss_block& block);
    void ParseBossEnterBlock(const google::protobuf::boss_enter_block& block);
    void ParseBossEnterErrorCode(unsigned int code);
    void ParseBossInfoBlock(const google::protobuf::boss_info_block& block);
    void ParseBossInfoErrorCode(unsigned int code);
    void ParseBossFightBlock(const google::protobuf::boss_fight_block& block);
    void ParseBossFightErrorCode(unsigned int code);
    void ParseBossSearchBlock(const google::protobuf::boss_search_block& block);
    void ParseBossSearchErrorCode(unsigned int code);
    void ParseBossGetBlock(const google::protobuf::boss_get_block& block);
    void ParseBossGetErrorCode(unsigned int code);
    void ParseBossFightReward(const google::protobuf::boss_fight_reward_block& reward);
    // Also used by the tower fight.
    void ParseCardResultForFight(const google::protobuf::RepeatedPtrField<google::protobuf::card_result_block>& results);
    void ParseWakenSubbattleBehemoth(const google::protobuf::explore_subbattle_behemoth& behemoth);
    void ParseGamePVPBlock(const google::protobuf::game_pvp_block& block);
    void ParsePVPEnterBlock(const google::protobuf::pvp_enter_block& block);
    void ParsePVPEnterSuccess(const google::protobuf::pvp_enter_block::pvp_enter_success& success);
    void ParsePVPEnterErrorCode(unsigned int code);
    void ParsePVPListBlock(const google::protobuf::pvp_list_block& block);
    void ParsePVPListErrorCode(unsigned int code);
    void ParsePVPFightBlock(const google::protobuf::pvp_fight_block& block);
    void ParsePVPFightErrorCode(unsigned int code);
    void ParsePVPFightReward(const google::protobuf::pvp_fight_reward_block& reward);
    void ParsePVPGradeBlock(const google::protobuf::pvp_grade_block& block);
    void ParsePvpGradeErrorCode(unsigned int code, unsigned int bcCost);
    void ParsePVPGetInfoBlock(const google::protobuf::pvp_get_info_block& block);
    void ParsePVPGetInfoSuccess(const google::protobuf::pvp_get_info_block::pvp_get_info_success& success, unsigned int playerUid);
    void ParsePVPGetInfoErrorCode(unsigned int code);
    void ParseGameTop10Block(const google::protobuf::game_top10_block& block);
    void ParseGameTop10ErrorCode(unsigned int code);

    // --- Raffle, props, user info, tasks, fragments and the item purchase (GameParseRaffleProps.cpp) ---
    void ParseGameRaffleBlock(const google::protobuf::game_raffle_block& block);
    void ParseRaffleEnterBlock(const google::protobuf::raffle_enter_block& block);
    void ParseRaffleEnterSuccess(const google::protobuf::raffle_enter_block::raffle_enter_success& success);
    void ParseRaffleEnterErrorCode(unsigned int code);
    void ParseRaffleGachaBlock(const google::protobuf::raffle_gacha_block& block);
    void ParseRaffleGachaSuccess(const google::protobuf::raffle_gacha_block::raffle_gacha_success& success, unsigned int raffleId);
    void ParseRaffleGachaErrorCode(unsigned int code);
    void ParseCardResultForGacha(const google::protobuf::RepeatedPtrField<google::protobuf::card_result_block>& results, unsigned int raffleId);
    void ParseGamePropsBlock(const google::protobuf::game_props_block& block);
    void ParsePropsBodyBlock(const google::protobuf::props_body_med_block& block);
    void ParsePropsBodyMedSuccess(const google::protobuf::props_body_med_block::props_body_med_success& success);
    void ParsePropsBodyMedErrorCode(unsigned int code);
    void ParsePropsFightBlock(const google::protobuf::props_fight_med_block& block);
    void ParsePropsFightMedSuccess(const google::protobuf::props_fight_med_block::props_fight_med_success& success);
    void ParsePropsFightMedErrorCode(unsigned int code);
    void ParsePropsUseBlock(const google::protobuf::props_use_block& block);
    void ParsePropsUseSuccess(const google::protobuf::props_use_block::props_use_success& success, unsigned int itemId);
    void ParsePropsUseErrorCode(unsigned int code);
    void ParseGameUserInfoBlock(const google::protobuf::game_user_info_block& block);
    void ParseGameUserInfoSuccess(const google::protobuf::game_user_info_block::game_user_info_success& success);
    void ParseGameUserInfoErrorCode(unsigned int code);
    void ParseGameTaskBlock(const google::protobuf::game_task_block& block);
    void ParseTaskStatusBlock(const google::protobuf::task_status_block& block);
    void ParseTaskAchieveBlock(const google::protobuf::task_achieve_block& block);
    void ParseGameFragmentBlock(const google::protobuf::game_fragment_block& block);
    void ParseFragmentOverall(const google::protobuf::game_fragment_overall_block& block);
    void ParseFragmentCompose(const google::protobuf::game_fragment_compose_block& block);
    // Called by ParseGameMallBlock.
    void ParseMallBuyBlock(const google::protobuf::mall_buy_block& block);
    void ParseMallBuyErrorCode(unsigned int code);
    // The shop error table; also for the equipment store purchase.
    void ParseMallEnterErrorCode(unsigned int code);

    // --- Tower and exploration (GameParseTowerExplore.cpp) ------------------------------
    void ParseBossTowerBlcok(const google::protobuf::boss_tower_block& block);
    void ParseTowerEnterBlock(const google::protobuf::tower_enter_block& block);
    void ParseTowerEnterBlockSuccess(const google::protobuf::tower_enter_block::tower_enter_success& success);
    void ParseTowerEnterBlockErrorCode(unsigned int code);
    void ParseTowerFightBlock(const google::protobuf::tower_fight_block& block);
    void ParseTowerFightBlockSuccess(const google::protobuf::tower_fight_block::tower_fight_success& success, unsigned int bossId);
    void ParseTowerFightBlockErrorCode(unsigned int code);
    void ParseFightRewardForTower(const google::protobuf::tower_fight_reward_block& reward);
    void ParseTowerInfoBlock(const google::protobuf::tower_boss_info_block& block);
    void ParseTowerInfoBlockSuccess(const google::protobuf::tower_boss_info_block::tower_boss_info_success& success);
    void ParseTowerInfoBlockErrorCode(unsigned int code);
    void ParseBattleBlock(const google::protobuf::player_battle_block& block);
    // The chapter list.
    void ParseBattleInfoBlock(const google::protobuf::battle_info_block& block);
    void ParseBigBattleInfoBlock(const google::protobuf::bigbattle_info_block& block);
    void ParseBigBattleEnterSuccess(const google::protobuf::bigbattle_info_block::bigbattle_enter_success& success, unsigned int bigId);
    void ParseBigBattleInfoBlockErrorCode(unsigned int code);
    void ParseSubBattleInfoBlock(const google::protobuf::subbattle_info_block& block);
    // One explore step.
    void ParseSubBattleEnterSuccess(const google::protobuf::subbattle_info_block::subbattle_enter_success& success, unsigned int subId, unsigned int bigId);
    void ParseSubBattleInfoBlockErrorCode(unsigned int code);
    void ParseExploreReward(const google::protobuf::explore_subbattle_reward& reward);
    void ParseExploreRewardPlus(const google::protobuf::explore_subbattle_reward_plus& bonus);
    void ParseSubBattleNextBlock(const google::protobuf::subbattle_next_block& block);
    void ParseSubBattleNextSuccess(const google::protobuf::subbattle_next_block::subbattle_next_success& success);
    void ParseSubBattleNextBlockErrorCode(unsigned int code);
    // The card-flag step of the stage fill.
    void ParseSubBattleCardVisitBlock(const google::protobuf::subbattle_card_visit_block& block, SubBattleInfoData* stage);

    // --- Equipment and the mall (GameParseEquipmentMall.cpp) ----------------------------
    void ParseEquipmentBlock(const google::protobuf::game_equipment_block& block);
    void ParseEquipmentEnterBlock(const google::protobuf::equipment_enter_block& block);
    void ParseEquipmentEnterSuccessBlock(const google::protobuf::equipment_enter_block::equipment_enter_success& success);
    void ParseEquipmentAttachBlock(const google::protobuf::equipment_attach_block& block);
    void ParseEquipmentAttachSuccessBlock(const google::protobuf::equipment_attach_block::equipment_attach_success& success);
    void ParseEquipmentUpgradeBlock(const google::protobuf::equipment_upgrade_block& block);
    void ParseEquipmentUpgradeSuccessBlock(const google::protobuf::equipment_upgrade_block::equipment_upgrade_success& success);
    void ParseEquipmentSaleBlock(const google::protobuf::equipment_sale_block& block);
    void ParseEquipmentSaleSuccess(const google::protobuf::equipment_sale_block::equipment_sale_success& success);
    void ParseEquipmentUpgradeDataBlock(const google::protobuf::equipment_upgrade_data_block& block);
    void ParseEquipmentUpgradeDataSuccessBlock(const google::protobuf::equipment_upgrade_data_block::equipment_upgrade_data_success& success);
    // Used by all five equipment leaves.
    void ParseEquipmentErrorCode(unsigned int code);
    // The index of the first text of `array` whose integer value is `value`;
    // -1 when there is none or the array is null.
    static int ObjectInIntArray(int value, plat::Array* array);
    void ParseGameMallBlock(const google::protobuf::game_mall_block& block);
    void ParseMallEnterBlock(const google::protobuf::mall_enter_block& block);
    void ParseMallEnterSuccessBlock(const google::protobuf::mall_enter_block::mall_enter_success& success);
    void ParseMallEquipBuyBlock(const google::protobuf::mall_equip_buy_block& block);
    void ParseMallEquipBuySuccessBlock(const google::protobuf::mall_equip_buy_block::mall_equip_buy_success& success);
    void ParseMallEquipBuyFailureBlock(const google::protobuf::mall_equip_buy_block::mall_equip_buy_failure& failure);
    // The shop data fill.
    void ParseMallDataBlock(const google::protobuf::mall_data_block& block);

    // --- Stage modes (GameParseStage.cpp) -----------------------------------------------
    void ParseGameStageBlock(const google::protobuf::game_stage_block& block);
    void ParseStageEnterBlock(const google::protobuf::stage_enter_block& block);
    void ParseStageEnterSuccess(const google::protobuf::stage_enter_block::stage_enter_success& success);
    void ParseStageBattleBlock(const google::protobuf::stage_battle_block& block);
    void ParseStageBattleSuccess(const google::protobuf::stage_battle_block::stage_battle_success& success);
    void ParseStageFightBlock(const google::protobuf::stage_fight_block& block);
    void ParseStageFightSuccess(const google::protobuf::stage_fight_block::stage_fight_success& success);
    void ParseStageFightReward(const google::protobuf::stage_fight_reward_block& reward);
    // All three stage leaves.
    void ParseGameStageErrorCode(unsigned int code);
private:
    GameParseNavigation();

    plat::RefPtr<plat::Dictionary> m_strings;
};
