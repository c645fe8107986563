#pragma once

// The screen ids that SceneMgr keeps on its stack. 1001-1005 are the main
// tab screens: opening one starts a new history. The logo, resource
// loading and the two compose animations have no id. 1006, 1008, 1015,
// 1019, 1022, 1049, 1056 and 1059 are never used.
namespace ScreenId {

constexpr int kMainMenu = 1001;           // MainMenuLayer, the home screen
constexpr int kOtherMenu = 1002;          // OtherMenuLayer
constexpr int kFightMenu = 1003;          // FightMenuLayer
constexpr int kCardMenu = 1004;           // CardMenuLayer
constexpr int kRaffleMenu = 1005;         // RaffleMenuLayer
constexpr int kLastMainTab = 1006;        // ids up to this one empty the stack
constexpr int kNavigation = 1007;         // UserNavigationLayer
constexpr int kServerListFromNavigation = 1009;  // ServerListLayer opened from 1007
constexpr int kServerList = 1010;         // ServerListLayer opened from anywhere else
constexpr int kIllustration = 1011;       // IllustrationLayer
constexpr int kBattleMain = 1012;         // BattleMainLayer, the chapter list
constexpr int kBigBattle = 1013;          // BattleMainLayer, the stages of one chapter
constexpr int kSubBattle = 1014;          // SubBattleLayer2, the explore screen
constexpr int kTowerMain = 1016;          // TowerMainLayer
constexpr int kFriend = 1017;             // FriendLayer
constexpr int kCardManager = 1018;        // CardMangerLayer
constexpr int kFightPlayer = 1020;        // FightPlayerLayer
constexpr int kBossList = 1021;           // BossListLayer
constexpr int kCardAnnex = 1023;          // CardSaleAnnexLayer on its annex tab
constexpr int kCardSale = 1024;           // CardSaleAnnexLayer on its sale tab
constexpr int kCardTroop = 1025;          // CardTroopLayer
constexpr int kCardInfo = 1026;           // CardInfoLayer
constexpr int kPVPInfo = 1027;            // PVPInfoLayer, the PvP hub
constexpr int kTowerBossInfo = 1028;      // BossInfoLayer, kind 1
constexpr int kBehemothInfo = 1029;       // BossInfoLayer, kind 2
constexpr int kFightResult = 1030;        // FightResultLayer
constexpr int kMailList = 1031;           // MailListLayer
constexpr int kPVPList = 1032;            // PVPListLayer
constexpr int kUserInfo = 1033;           // UserInfoLayer
constexpr int kPVPGrade = 1034;           // PVPGradeLayer
constexpr int kRankList = 1035;           // RankListLayer
constexpr int kItemList = 1036;           // ItemListLayer
constexpr int kMall = 1037;               // MallListLayer
constexpr int kBossLog = 1038;            // BossLogLayer
constexpr int kSetting = 1039;            // SettingLayer
constexpr int kGuideFightPlayer = 1040;   // FightPlayerLayer in the tutorial
constexpr int kGuideBigBattle = 1041;     // GuideBattleMainLayer, one chapter
constexpr int kGuideSubBattle = 1042;     // GuideSubBattleLayer2
constexpr int kGuideBattleMain = 1043;    // GuideBattleMainLayer, the chapter list
constexpr int kGuideCardInfo = 1044;      // GuideCardInfoLayer
constexpr int kGuideCardManage = 1045;    // GuideCardManageLayer
constexpr int kGuideRaffleMenu = 1046;    // GuideRaffleMenuLayer
constexpr int kGuideTalk = 1047;          // GuideTalkView
constexpr int kGuidePVPList = 1048;       // GuidePVPListLayer
constexpr int kTowerTalk = 1050;          // TowerTalkView
constexpr int kCardCompose = 1051;        // CardComposeLayer
constexpr int kRaffleResult = 1052;       // RaffleResultLayer
constexpr int kWakenBoss = 1053;          // WakenBossLayer
constexpr int kFragmentMain = 1054;       // FragmentLayer
constexpr int kFragmentInfo = 1055;       // FragmentInfoLayer
constexpr int kStageMain = 1057;          // StageMainLayer
constexpr int kStageSub = 1058;           // StageSubLayer
constexpr int kEquipmentManager = 1060;   // EquipmentManagerLayer
constexpr int kStoreEquipment = 1061;     // StoreEquipmentLayer

}  // namespace ScreenId
