#pragma once

#include <cstddef>
#include <string>

namespace google::protobuf {
class protocol_block;
}

namespace plat {
class Array;
class String;
}  // namespace plat

// The request builders: static functions, one per request the game sends.
//
// Every builder has one shape (RequestEnvelope): the loading overlay (all
// but LoadingGame), a protocol_block of gateway (1) or game (2) traffic with
// the protocol version, for game traffic a game_block of the feature's type
// with the player's account_uid (all but the registration), the feature
// wrapper with its selector, the leaf block of type 1 (request) and its
// request body where it has one; only the fields named are set. The frame
// goes to the transport: gateway requests to the gateway (resetServer
// first), game requests to the current server. Nothing stays behind; the
// reply arrives through GameParseNavigation.
//
// The sources are split by feature area: LoadingServiceSession, ...Cards,
// ...Social, ...BossPvp, ...RaffleProps, ...TowerExplore, ...EquipmentMall,
// ...Stage.
//
// Main thread only.
class LoadingService {
public:
    LoadingService() = delete;

    // --- Session: gateway, registration, game logins, home refresh ---------------
    static void RequestForServerAddressList();
    // Sends the password as its MD5 digest.
    static void LoginWithName(const char* account, const char* password, int accountType);
    // Sends the device-account password.
    static void LoginWithMac(const char* account, int accountType);
    static void RegisterWithNickname(const char* nickname, int code);
    // The game login on the current server; no loading overlay.
    static void LoadingGame();
    // The game login on (address, port), which becomes the current server.
    static void LoadingGameWithUrl(const char* address, int port);
    // The home-screen refresh; its reply opens the home screen.
    static void RequestForBacktoMainUI();

    // --- Cards: troop, sale, annex, enlarge, compose, catalogue ---------------------
    static void RequestForIllustration();
    static void RequestForTroopCard(const char* troop, const char* leader);
    static void RequestForSaleCardWithCards(plat::Array* cardUids);
    static void RequestForAnnexCard(plat::String* mainCardUid, plat::Array* cardUids);
    static void RequestForEnlargeCardMax();
    static void RequestForEnterTroopCard();
    static void RequestForEnterComposeCard();
    static void RequestForComposeCardWithFormulaID(int formulaId, plat::Array* cardUids);

    // --- Social: friends, talk, mail, exchange codes ---------------------------------
    static void RequestForFriendList();
    static void RequestForFriendRequisitionList();
    static void AcceptFriendRequisitionWithFriendID(int playerUid);
    static void RejectFriendRequisitionWithFriendID(int playerUid);
    static void RequestForFriendInfoWithFriendID(int friendUid);
    static void AddFriendWithFriendCodeID(int inviteCode);
    // An invite code as the player typed it: sent only when it is all digits
    // (at least one) and fits an int; anything else shows a notice instead.
    static void AddFriendWithFriendCodeText(const char* typed);
    static void DelFriendWithFriendID(int friendUid);
    static void RequestForPlayerResultList();
    static void RequestForTalkList();
    static void RequestForGetTalkByTalkID(int talkId);
    // The text goes out cut to kTalkTextMaxBytes, back to the last whole
    // UTF-8 character.
    static void RequestForSendTalkByFriendID(int friendUid, const char* text);
    static constexpr std::size_t kTalkTextMaxBytes = 90;
    static void RequestForMailList();
    static void RequestForGetMailByMailID(plat::String* mailId);
    static void RequestForGetAllMail();
    static void RequestForExchangeCode(const char* code);

    // --- Bosses, PvP and the top-10 ranking -------------------------------------------
    static void RequestForBossList();
    // A null uid sends an empty one.
    static void RequestForBossInfoWithBossID(plat::String* bossUid);
    static void RequestForFightBossWithBossID(const char* bossUid, int multiplier);
    static void RequestForSearchBoss();
    static void RequestForGetAllBossReward();
    static void RequestForEnterPVP();
    static void RequestForPVPList();
    static void RequestForPVPFightWithPlayer(int playerId);
    static void RequestForGrade();
    static void RequestForGetPVPPlayerInfoWithUID(int playerUid);
    static void requestForRankListNum(int baseNumber, int rankType);
    // Rank type 5 while a ranking event runs (event "5"), else 3; stored as
    // the current rank type before the request is built.
    static void requestForRankListNum(int baseNumber);

    // --- Raffle, props, user info, tasks, fragments ------------------------------------
    static void RequestForEnterRaffle();
    static void RequestForRaffleGacha(int raffleId);
    static void RequestForUseStaminaMedic();
    static void RequestForUsePowerMedic();
    static void RequestForUseItem(int itemId);
    static void RequestForGetUserInfo();
    static void RequestForTaskInfo();
    static void RequestForTaskAchieve(int taskId);
    static void RequestForFragmentInfo();
    static void RequestForFragmentComposeInfo(int recipeId, bool useCommonFragments);

    // --- Tower and exploration -------------------------------------------------------
    static void RequestForEnterBattleMainUI();
    static void RequestForEnterBigBattleUIWithBigBattleID(int bigId);
    static void RequestForEnterSubBattleUIWithBigBattleID(int bigId, int subId);
    static void RequestForEnterNextSUbBattleUIWithSubBattleID(int subId);
    static void RequestForEnterTowerMainUI();
    static void RequestForFightTowerBossWithBossID(int bossId);
    static void RequestForTowerBossInfo(int bossId);

    // --- Equipment and mall --------------------------------------------------------------
    static void RequestForEquipmentEnter();
    // equipUids: the card's three slots (weapon, armor, trinket); 0 is empty.
    static void RequestForEquipmentAttach(const char* cardUid, const unsigned* equipUids);
    static void RequestForEquipmentUpgard(unsigned equipUid);
    // Texts whose decimal value is not above 0 are left out.
    static void RequestForEquipmentSale(plat::Array* equipUids);
    static void RequestForEquipmentUpgradeData(unsigned equipUid);
    static void RequestForBuyItem(int itemId, int count);
    static void RequestForEnterMall(int mallType, int requestType);
    static void RequestForEquipmentBuy(int shopType, int shopIndex);

    // --- Stage modes -------------------------------------------------------------------------
    static void RequestForStageEnter();
    // stageType: 0 the door line, 1 the sky line.
    static void RequestForStageBattle(int stageType);
    static void RequestForStageFight(int fightType);

    // --- Typed input -------------------------------------------------------------------
    // A number the player typed: true, with the value, when the text is one or
    // more decimal digits and no more than INT_MAX; false (value unchanged)
    // for anything else: empty, a sign, spaces, letters, too large.
    [[nodiscard]] static bool readTypedNumber(const char* text, int& value);

    // --- Framing ---------------------------------------------------------------------------
    // The frame of an envelope: 4-byte big-endian length n, then the n bytes
    // of the serialized block, enciphered. A required field left unset is
    // simply absent. Empty when the block cannot be serialized or enciphered.
    [[nodiscard]] static std::string encodePackData(const google::protobuf::protocol_block& block);
    // Serializes the block into n bytes and enciphers them into output (n
    // bytes); false when n is not the block's size or the cipher fails.
    static bool pack(const google::protobuf::protocol_block& block, int n, unsigned char* output);
    // Writes n as 4 big-endian bytes.
    static void encode_header(unsigned char* bytes, int n);
};
